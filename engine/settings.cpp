/*
 * Fixes the byte layout of the settings record, and fills, compares, saves and loads it as one
 * block of bytes. The offset checks guard the layout at compile time, since the image in memory is
 * also the one on disk. The header and footer blocks are reached through bands of references, so
 * writing to a band writes to the record itself; the defaults are set that way, on a zeroed
 * record.
 */
#include "engine/settings.h"

#include <cstring>
#include <fstream>

#include "engine/atomic_file.h"
#include "engine/utf8.h"

// Adding, resizing or moving a field shifts those after it and stops the build here, rather than
// letting files saved earlier load into the wrong fields.
#define PP_AT(field, offset) \
  static_assert(offsetof(PPSettings, field) == (offset), #field " lies at " #offset)

PP_AT(PPParentWindow, 0);
PP_AT(PPDialogX, 4);
PP_AT(PPDialogY, 8);
PP_AT(PPDialogH, 12);
PP_AT(PPDialogW, 16);
PP_AT(PPFileName, 20);
PP_AT(PPSpare1, 280);
PP_AT(PPTextExtensions, 540);
PP_AT(PPQuietMode, 800);
PP_AT(PPQuietTo, 804);
PP_AT(PPQuietFrom, 808);
PP_AT(PPPrinterName, 812);
PP_AT(PPOrientation, 1072);
PP_AT(PPPaperWidth, 1076);
PP_AT(PPPaperHeight, 1080);
PP_AT(PPMarginTop, 1084);
PP_AT(PPMarginLeft, 1088);
PP_AT(PPMarginBottom, 1092);
PP_AT(PPMarginRight, 1096);
PP_AT(PPAutoClose, 1100);
PP_AT(PPMarginOutlines, 1104);
PP_AT(PPWordWrap, 1108);
PP_AT(PPZoom, 1112);
PP_AT(PPTextColor, 1116);
PP_AT(PPBodyFontName, 1120);
PP_AT(PPBodyFontSize, 1380);
PP_AT(PPBodyScreenSize, 1384);
PP_AT(PPBodyFontStyle, 1388);
PP_AT(PPLineNumbers, 1392);
PP_AT(PPCustomFF, 1396);
PP_AT(PPCustomFFText, 1400);
PP_AT(PPSortMode, 1420);
PP_AT(PPLeftJustify, 1424);
PP_AT(PPSpare2, 1428);
PP_AT(PPShowBGImage, 1432);
PP_AT(PPBGGrayScale, 1436);
PP_AT(PPBGLighten, 1440);
PP_AT(PPSpare3, 1444);
PP_AT(PPBGImageFile, 1448);
PP_AT(PPBGColor, 1708);

// The two band blocks share one layout, 1348 bytes each.
#define PP_BAND_AT(suffix, rel)                                                   \
  PP_AT(PPHeader##suffix, 1712 + (rel));                                          \
  PP_AT(PPFooter##suffix, 3060 + (rel))
// These two stand apart because their names put Show before Header or Footer, which the macro's
// pasted prefix can't form.
PP_AT(PPShowHeader, 1712);
PP_AT(PPShowFooter, 3060);
PP_BAND_AT(ShowImage, 4);
PP_BAND_AT(GrayScale, 8);
PP_BAND_AT(Lighten, 12);
PP_BAND_AT(Border, 16);
PP_BAND_AT(Image, 20);
PP_BAND_AT(Height, 280);
PP_BAND_AT(ContainerW, 284);
PP_BAND_AT(ContainerH, 288);
PP_BAND_AT(NaturalSize, 292);
PP_BAND_AT(Titles, 296);
PP_BAND_AT(FontName, 1076);
PP_BAND_AT(FontSize, 1336);
PP_BAND_AT(ScreenSize, 1340);
PP_BAND_AT(FontStyle, 1344);
// Each title takes 260 bytes: the header's start at 1712 + 296 = 2008, so the second lies at 2268
// and the third at 2528.
static_assert(offsetof(PPSettings, PPHeaderTitles[1]) == 2268);
static_assert(offsetof(PPSettings, PPHeaderTitles[2]) == 2528);
static_assert(offsetof(PPSettings, PPFooterTitles[0]) == 3356);
static_assert(offsetof(PPSettings, PPFooterTitles[1]) == 3616);
static_assert(offsetof(PPSettings, PPFooterTitles[2]) == 3876);
static_assert(offsetof(PPSettings, PPFooterFontStyle) + 4 == kPPSettingsSize);
#undef PP_BAND_AT
#undef PP_AT

namespace {

// One template serves the writable and the read-only record. Members are bound by position, so
// their order must be that of PPBasicBand; two neighbours of one type swapped here would still
// compile.
template <class S, class Band>
Band headerOf(S& s) {
  return Band{s.PPShowHeader,       s.PPHeaderShowImage,  s.PPHeaderGrayScale,
              s.PPHeaderLighten,    s.PPHeaderBorder,     s.PPHeaderImage,
              s.PPHeaderHeight,     s.PPHeaderContainerW, s.PPHeaderContainerH,
              s.PPHeaderNaturalSize, s.PPHeaderTitles,    s.PPHeaderFontName,
              s.PPHeaderFontSize,   s.PPHeaderScreenSize, s.PPHeaderFontStyle};
}

template <class S, class Band>
Band footerOf(S& s) {
  return Band{s.PPShowFooter,       s.PPFooterShowImage,  s.PPFooterGrayScale,
              s.PPFooterLighten,    s.PPFooterBorder,     s.PPFooterImage,
              s.PPFooterHeight,     s.PPFooterContainerW, s.PPFooterContainerH,
              s.PPFooterNaturalSize, s.PPFooterTitles,    s.PPFooterFontName,
              s.PPFooterFontSize,   s.PPFooterScreenSize, s.PPFooterFontStyle};
}

}  // namespace

PPBand PPHeaderBand(PPSettings& s) { return headerOf<PPSettings, PPBand>(s); }
PPBand PPFooterBand(PPSettings& s) { return footerOf<PPSettings, PPBand>(s); }
PPConstBand PPHeaderBand(const PPSettings& s) {
  return headerOf<const PPSettings, PPConstBand>(s);
}
PPConstBand PPFooterBand(const PPSettings& s) {
  return footerOf<const PPSettings, PPConstBand>(s);
}

// `width` counts the ending zero too: a 20-byte field takes at most 19 bytes of text. A width of 0
// returns early, as width - 1 would wrap round to a huge size.
void PPStoreText(char* field, std::size_t width, std::string_view text) {
  if (width == 0) return;
  std::size_t n = PPUtf8CutLength(text, width - 1);
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

// A field with no zero byte gives its full width. The result is a view into the field, so it holds
// only while the record lives and the field is unchanged.
std::string_view PPReadText(const char* field, std::size_t width) {
  const void* zero = std::memchr(field, '\0', width);
  std::size_t n = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - field) : width;
  return std::string_view(field, n);
}

PPSettings PPDefaultSettings(const PPHostContext& host) {
  PPSettings s;
  // Fields not assigned below, such as the printer name and the spares, stay zero. So do the bytes
  // after each text, which PPStoreText doesn't touch but comparing and saving include.
  std::memset(&s, 0, sizeof s);
  s.PPParentWindow = host.parentWindow;
  s.PPDialogX = 0;
  s.PPDialogY = 100;
  s.PPDialogH = 500;
  s.PPDialogW = 850;
  PPStoreText(s.PPFileName, host.fileName);
  PPStoreText(s.PPTextExtensions, "*.bas;*.txt;*.inc;*.htm");
  s.PPQuietMode = 0;
  s.PPQuietTo = host.quietTo;
  s.PPQuietFrom = host.quietFrom;
  s.PPOrientation = 1;
  s.PPPaperWidth = 8.5f;
  s.PPPaperHeight = 11.0f;
  s.PPMarginTop = s.PPMarginLeft = s.PPMarginBottom = s.PPMarginRight = 1.0f;
  s.PPAutoClose = 0;
  s.PPMarginOutlines = 1;
  s.PPWordWrap = 1;
  s.PPZoom = 5;
  s.PPTextColor = 0;
  PPStoreText(s.PPBodyFontName, "Times New Roman");
  s.PPBodyFontSize = 10.0f;
  s.PPBodyScreenSize = 10.0f;
  s.PPBodyFontStyle = 0;
  s.PPLineNumbers = 0;
  s.PPCustomFF = 1;
  PPStoreText(s.PPCustomFFText, ".Page");
  s.PPSortMode = 0;
  s.PPLeftJustify = 0;
  s.PPShowBGImage = 0;
  s.PPBGGrayScale = 0;
  s.PPBGLighten = 0;
  PPStoreText(s.PPBGImageFile, host.programFolder + "background/archer.jpg");
  s.PPBGColor = 0xFFFFFF;

  const char* const headerTitles[3] = {"<d>", "<pagen>", "<t>"};
  const char* const footerTitles[3] = {"<page>", "<filename>", "<page>"};
  const char* const images[2] = {"background/chess.jpg", "background/cowgirl.bmp"};
  PPBand bands[2] = {PPHeaderBand(s), PPFooterBand(s)};
  for (int b = 0; b < 2; ++b) {
    PPBand& band = bands[b];
    band.Show = 1;
    band.ShowImage = 1;
    band.GrayScale = 0;
    band.Lighten = 0;
    band.Border = 1;
    PPStoreText(band.Image, host.programFolder + images[b]);
    band.Height = 1.0f;
    band.ContainerW = 2.0f;
    band.ContainerH = 1.0f;
    band.NaturalSize = 0;
    for (int t = 0; t < 3; ++t)
      PPStoreText(band.Titles[t], b == 0 ? headerTitles[t] : footerTitles[t]);
    PPStoreText(band.FontName, "Arial");
    band.FontSize = 12.0f;
    band.ScreenSize = 12.0f;
    band.FontStyle = 1;
  }
  return s;
}

// Compares bytes, not meanings: leftovers after a text's zero byte make two records differ though
// both texts read the same, and so do 0.0 and -0.0.
bool PPSettingsEqual(const PPSettings& a, const PPSettings& b) {
  return std::memcmp(&a, &b, sizeof(PPSettings)) == 0;
}

PPStatus PPSaveSettingsFile(const PPSettings& s, const std::string& path) {
  return PPWriteFileAtomically(path,
                               std::string_view(reinterpret_cast<const char*>(&s), sizeof s));
}

bool PPLoadSettingsFile(PPSettings& s, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.read(reinterpret_cast<char*>(&s), sizeof s);
  // Reading fewer bytes than asked sets the end and fail bits but not the bad bit, so a short or
  // even empty file still counts as read.
  return !in.bad();
}
