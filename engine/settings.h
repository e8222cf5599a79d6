// The 4408-byte settings record: one fixed layout that is also the disk image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/status.h"

constexpr std::size_t kPPSettingsSize = 4408;
constexpr std::size_t kPPPathField = 260;
constexpr std::size_t kPPMarkerField = 20;

// Field names are the record's own. All numbers are little-endian, as on
// every platform this builds for.
struct PPSettings {
  int32_t PPParentWindow;
  int32_t PPDialogX;
  int32_t PPDialogY;
  int32_t PPDialogH;
  int32_t PPDialogW;
  char PPFileName[kPPPathField];
  char PPSpare1[260];
  char PPTextExtensions[kPPPathField];
  int32_t PPQuietMode;
  int32_t PPQuietTo;
  int32_t PPQuietFrom;
  char PPPrinterName[kPPPathField];
  int32_t PPOrientation;
  float PPPaperWidth;
  float PPPaperHeight;
  float PPMarginTop;
  float PPMarginLeft;
  float PPMarginBottom;
  float PPMarginRight;
  int32_t PPAutoClose;
  int32_t PPMarginOutlines;
  int32_t PPWordWrap;
  int32_t PPZoom;
  int32_t PPTextColor;
  char PPBodyFontName[kPPPathField];
  float PPBodyFontSize;
  float PPBodyScreenSize;
  int32_t PPBodyFontStyle;
  int32_t PPLineNumbers;
  int32_t PPCustomFF;
  char PPCustomFFText[kPPMarkerField];
  int32_t PPSortMode;
  int32_t PPLeftJustify;
  int32_t PPSpare2;
  int32_t PPShowBGImage;
  int32_t PPBGGrayScale;
  int32_t PPBGLighten;
  int32_t PPSpare3;
  char PPBGImageFile[kPPPathField];
  int32_t PPBGColor;

  // Header block (1348 bytes).
  int32_t PPShowHeader;
  int32_t PPHeaderShowImage;
  int32_t PPHeaderGrayScale;
  int32_t PPHeaderLighten;
  int32_t PPHeaderBorder;
  char PPHeaderImage[kPPPathField];
  float PPHeaderHeight;
  float PPHeaderContainerW;
  float PPHeaderContainerH;
  int32_t PPHeaderNaturalSize;
  char PPHeaderTitles[3][kPPPathField];
  char PPHeaderFontName[kPPPathField];
  float PPHeaderFontSize;
  float PPHeaderScreenSize;
  int32_t PPHeaderFontStyle;

  // Footer block, the same layout.
  int32_t PPShowFooter;
  int32_t PPFooterShowImage;
  int32_t PPFooterGrayScale;
  int32_t PPFooterLighten;
  int32_t PPFooterBorder;
  char PPFooterImage[kPPPathField];
  float PPFooterHeight;
  float PPFooterContainerW;
  float PPFooterContainerH;
  int32_t PPFooterNaturalSize;
  char PPFooterTitles[3][kPPPathField];
  char PPFooterFontName[kPPPathField];
  float PPFooterFontSize;
  float PPFooterScreenSize;
  int32_t PPFooterFontStyle;
};

static_assert(std::is_trivially_copyable_v<PPSettings>);
static_assert(std::is_standard_layout_v<PPSettings>);
static_assert(sizeof(float) == 4 && sizeof(int32_t) == 4);
static_assert(sizeof(PPSettings) == kPPSettingsSize, "the record is 4408 bytes");

// Header and footer blocks seen through one shape, so code can treat them alike.
template <bool Const>
struct PPBasicBand {
  template <class T>
  using Ref = std::conditional_t<Const, const T&, T&>;
  using Field = char[kPPPathField];
  using TitleFields = char[3][kPPPathField];

  Ref<int32_t> Show;
  Ref<int32_t> ShowImage;
  Ref<int32_t> GrayScale;
  Ref<int32_t> Lighten;
  Ref<int32_t> Border;
  Ref<Field> Image;
  Ref<float> Height;
  Ref<float> ContainerW;
  Ref<float> ContainerH;
  Ref<int32_t> NaturalSize;
  Ref<TitleFields> Titles;  // left, centre, right
  Ref<Field> FontName;
  Ref<float> FontSize;
  Ref<float> ScreenSize;
  Ref<int32_t> FontStyle;
};
using PPBand = PPBasicBand<false>;
using PPConstBand = PPBasicBand<true>;

PPBand PPHeaderBand(PPSettings& s);
PPBand PPFooterBand(PPSettings& s);
PPConstBand PPHeaderBand(const PPSettings& s);
PPConstBand PPFooterBand(const PPSettings& s);

// Stores `text` into a zN field: at most N - 1 bytes, cut on a UTF-8
// character boundary, then one zero byte; the bytes after it keep their values.
void PPStoreText(char* field, std::size_t width, std::string_view text);
template <std::size_t N>
void PPStoreText(char (&field)[N], std::string_view text) {
  PPStoreText(field, N, text);
}

// The field's text up to its first zero byte, never past the field's end.
std::string_view PPReadText(const char* field, std::size_t width);
template <std::size_t N>
std::string_view PPReadText(const char (&field)[N]) {
  return PPReadText(field, N);
}

// What the host puts into a fresh record besides the fixed defaults.
struct PPHostContext {
  std::string programFolder;  // with a trailing "/"
  int32_t parentWindow = 0;
  std::string fileName;
  int32_t quietFrom = 1;
  int32_t quietTo = 2;
};

// A zero record with the host defaults assigned.
PPSettings PPDefaultSettings(const PPHostContext& host);

bool PPSettingsEqual(const PPSettings& a, const PPSettings& b);

// Disk image. Saving writes exactly 4408 bytes through a temporary file that
// replaces the target, so a failed write leaves the old file whole. Loading
// reads up to 4408 bytes over the record without validation; a shorter file
// leaves the rest of the record as it was. Saving fails with its cause,
// loading reports whether the file could be read.
PPStatus PPSaveSettingsFile(const PPSettings& s, const std::string& path);
bool PPLoadSettingsFile(PPSettings& s, const std::string& path);
