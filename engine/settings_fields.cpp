/*
 * Describes the settings record as a table of names, offsets, kinds and sizes, so that code can
 * reach a field by its name at run time. The table is built from the struct itself on first use
 * and then stays unchanged, and lookups search it in record order.
 */
#include "engine/settings_fields.h"

#include "engine/settings.h"

namespace {

std::vector<PPFieldInfo> buildFields() {
  using K = PPFieldKind;
  std::vector<PPFieldInfo> f;
  // The title names below come from temporary strings that end with the call, so an entry must
  // keep its own copy of the name.
  auto add = [&](const char* name, std::size_t offset, K kind, std::size_t size) {
    f.push_back({name, offset, kind, size});
  };
// Name, offset and size all come from the one member name, so they can't drift apart; only the
// kind is chosen by hand. A new field in the record needs its own line here, or lookups won't find
// it.
#define PP_FIELD(name, kind) add(#name, offsetof(PPSettings, name), kind, sizeof(PPSettings::name))
  PP_FIELD(PPParentWindow, K::Int);
  PP_FIELD(PPDialogX, K::Int);
  PP_FIELD(PPDialogY, K::Int);
  PP_FIELD(PPDialogH, K::Int);
  PP_FIELD(PPDialogW, K::Int);
  PP_FIELD(PPFileName, K::Text);
  PP_FIELD(PPSpare1, K::Text);
  PP_FIELD(PPTextExtensions, K::Text);
  PP_FIELD(PPQuietMode, K::Int);
  PP_FIELD(PPQuietTo, K::Int);
  PP_FIELD(PPQuietFrom, K::Int);
  PP_FIELD(PPPrinterName, K::Text);
  PP_FIELD(PPOrientation, K::Int);
  PP_FIELD(PPPaperWidth, K::Real);
  PP_FIELD(PPPaperHeight, K::Real);
  PP_FIELD(PPMarginTop, K::Real);
  PP_FIELD(PPMarginLeft, K::Real);
  PP_FIELD(PPMarginBottom, K::Real);
  PP_FIELD(PPMarginRight, K::Real);
  PP_FIELD(PPAutoClose, K::Int);
  PP_FIELD(PPMarginOutlines, K::Int);
  PP_FIELD(PPWordWrap, K::Int);
  PP_FIELD(PPZoom, K::Int);
  // Stored as a 32-bit integer like the Int fields; the kind alone tells them apart.
  PP_FIELD(PPTextColor, K::Colour);
  PP_FIELD(PPBodyFontName, K::Text);
  PP_FIELD(PPBodyFontSize, K::Real);
  PP_FIELD(PPBodyScreenSize, K::Real);
  PP_FIELD(PPBodyFontStyle, K::Int);
  PP_FIELD(PPLineNumbers, K::Int);
  PP_FIELD(PPCustomFF, K::Int);
  PP_FIELD(PPCustomFFText, K::Text);
  PP_FIELD(PPSortMode, K::Int);
  PP_FIELD(PPLeftJustify, K::Int);
  PP_FIELD(PPSpare2, K::Int);
  PP_FIELD(PPShowBGImage, K::Int);
  PP_FIELD(PPBGGrayScale, K::Int);
  PP_FIELD(PPBGLighten, K::Int);
  PP_FIELD(PPSpare3, K::Int);
  PP_FIELD(PPBGImageFile, K::Text);
  PP_FIELD(PPBGColor, K::Colour);
// Pastes the band name into each member name, so one list serves both blocks. The titles are added
// one by one, since the array's own size would cover all three: PPFooterTitles[1] gets offset 3356
// + 260 = 3616 and size 260.
#define PP_BAND_FIELDS(Band)                                              \
  PP_FIELD(PPShow##Band, K::Int);                                         \
  PP_FIELD(PP##Band##ShowImage, K::Int);                                  \
  PP_FIELD(PP##Band##GrayScale, K::Int);                                  \
  PP_FIELD(PP##Band##Lighten, K::Int);                                    \
  PP_FIELD(PP##Band##Border, K::Int);                                     \
  PP_FIELD(PP##Band##Image, K::Text);                                     \
  PP_FIELD(PP##Band##Height, K::Real);                                    \
  PP_FIELD(PP##Band##ContainerW, K::Real);                                \
  PP_FIELD(PP##Band##ContainerH, K::Real);                                \
  PP_FIELD(PP##Band##NaturalSize, K::Int);                                \
  for (std::size_t t = 0; t < 3; ++t)                                     \
    add(("PP" #Band "Titles[" + std::to_string(t) + "]").c_str(),         \
        offsetof(PPSettings, PP##Band##Titles) + t * kPPPathField, K::Text, kPPPathField); \
  PP_FIELD(PP##Band##FontName, K::Text);                                  \
  PP_FIELD(PP##Band##FontSize, K::Real);                                  \
  PP_FIELD(PP##Band##ScreenSize, K::Real);                                \
  PP_FIELD(PP##Band##FontStyle, K::Int)
  PP_BAND_FIELDS(Header);
  PP_BAND_FIELDS(Footer);
#undef PP_BAND_FIELDS
#undef PP_FIELD
  return f;
}

}  // namespace

const std::vector<PPFieldInfo>& PPSettingsFields() {
  // A local static is built once, even when several threads make the first call together.
  static const std::vector<PPFieldInfo> fields = buildFields();
  return fields;
}

// The match is exact, so "PPHeaderTitles" without an index finds nothing. The pointer leads into
// the static table and stays valid until the program ends; an unknown name gives null.
const PPFieldInfo* PPFindSettingsField(std::string_view name) {
  for (const PPFieldInfo& f : PPSettingsFields())
    if (f.name == name) return &f;
  return nullptr;
}
