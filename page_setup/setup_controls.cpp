/*
 * Describes the page setup dialog as one table and moves values between its controls and the
 * settings record. Each row gives a control's id, kind, text and place, and a binding that says
 * where in the record its value lives. The four access functions work from that binding alone, by
 * byte offset, so they need no code for single fields. Reading the dialog back is a walk over the
 * table, with flags and texts stored through their own functions.
 */
#include "page_setup/setup_controls.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/number_forms.h"
#include "page_setup/setup_ids.h"

namespace {

using K = PPControlKind;

// A binding is the field's kind, its byte offset in PPSettings and its size. This is a macro
// because offsetof needs the member's name, which a function can't be given. Nothing compares the
// kind with the member's type, so the right macro has to be chosen for each row.
#define PP_BIND(kind, member) \
  PPFieldBinding { kind, offsetof(PPSettings, member), sizeof(PPSettings::member) }
// The member must be an int32_t, since that many bytes are copied whatever width the binding
// holds.
#define FLAG(member) PP_BIND(PPBindingKind::Flag, member)
#define TEXT(member) PP_BIND(PPBindingKind::Text, member)
// The member must be a float, for the same reason; an integer or double here would be misread.
#define NUMBER(member) PP_BIND(PPBindingKind::Number, member)
// The titles lie one after another, each kPPPathField bytes wide, so index 2 starts 2 *
// kPPPathField bytes into the member. PP_BIND would give the width of all the titles together and
// let one text run over the next.
#define TITLE(member, index) \
  PPFieldBinding { PPBindingKind::Text, offsetof(PPSettings, member) + (index)*kPPPathField, kPPPathField }

// For controls that hold no setting, such as frames, labels and buttons. It relies on
// PPFieldBinding's default kind being None, which the read-back skips.
constexpr PPFieldBinding kNone{};
constexpr int kSwatch = PPCtlBorder | PPCtlNotify;
// For the four margin boxes only, which also take PPExClientEdge; the other text boxes keep the
// default style.
constexpr int kMarginBox = PPCtlBorder | PPCtlTabStop | PPCtlCentre;

// The four numbers in a row are left, top, width and height: the header frame at 340, 10 is 320
// wide and ends at 660. Rows that stop at the binding take the default styles. QT_TRANSLATE_NOOP
// only marks a text and leaves it in the source language, so whoever shows it has to translate it.
// A control without a binding shows something that is never read back from it, so a new setting
// needs FLAG, TEXT, NUMBER or TITLE in its row.
const std::vector<PPSetupControl> kControls = {
    // Frames, the "Main Body" group and the dialog buttons.
    {PPIdMainBodyFrame, K::Frame, QT_TRANSLATE_NOOP("PPText", "Main Body"), 10, 10, 315, 415,
     kNone},
    {PPIdHeaderFrame, K::Frame, QT_TRANSLATE_NOOP("PPText", "Header"), 340, 10, 320, 205, kNone},
    {PPIdFooterFrame, K::Frame, QT_TRANSLATE_NOOP("PPText", "Footer"), 340, 220, 320, 205, kNone},
    {5049, K::CheckBox, QT_TRANSLATE_NOOP("PPText", "Portrait"), 20, 35, 90, 20,
     FLAG(PPOrientation)},
    {PPIdTextColorSwatch, K::Label, "", 20, 55, 15, 15, kNone, kSwatch},
    {5051, K::Label, QT_TRANSLATE_NOOP("PPText", "Text Color"), 40, 55, 90, 20, kNone},
    {PPIdBGColorSwatch, K::Label, "", 20, 75, 15, 15, kNone, kSwatch},
    {5053, K::Label, QT_TRANSLATE_NOOP("PPText", "BG Color"), 40, 75, 90, 20, kNone},
    {5054, K::CheckBox, QT_TRANSLATE_NOOP("PPText", "Show BG Image"), 20, 95, 90, 20,
     FLAG(PPShowBGImage)},
    {5057, K::CheckBox, QT_TRANSLATE_NOOP("PPText", "Word Wrap"), 130, 35, 80, 20,
     FLAG(PPWordWrap)},
    {5059, K::CheckBox, QT_TRANSLATE_NOOP("PPText", "AutoClose"), 130, 55, 90, 20,
     FLAG(PPAutoClose)},
    {5060, K::CheckBox, QT_TRANSLATE_NOOP("PPText", "Line Numbers"), 130, 75, 90, 20,
     FLAG(PPLineNumbers)},
    {5061, K::CheckBox, QT_TRANSLATE_NOOP("PPText", "Margin Outlines"), 130, 95, 100, 20,
     FLAG(PPMarginOutlines)},
    {5056, K::CheckBox, QT_TRANSLATE_NOOP("PPText", "Lighten"), 235, 35, 80, 20, FLAG(PPBGLighten)},
    {5055, K::CheckBox, QT_TRANSLATE_NOOP("PPText", "Gray Scale"), 235, 55, 90, 20,
     FLAG(PPBGGrayScale)},
    {PPIdBodyFontButton, K::ImageButton, "ppfont", 255, 80, 25, 25, kNone},
    {5062, K::CheckBox, QT_TRANSLATE_NOOP("PPText", "Custom FF:"), 20, 125, 90, 20,
     FLAG(PPCustomFF)},
    {5026, K::TextBox, "", 130, 125, 90, 20, TEXT(PPCustomFFText)},
    {5063, K::Label, QT_TRANSLATE_NOOP("PPText", "Text File Extensions:"), 20, 155, 120, 20, kNone},
    {5027, K::TextBox, "", 130, 155, 160, 20, TEXT(PPTextExtensions)},
    {PPIdBGImageButton, K::PushButton, QT_TRANSLATE_NOOP("PPText", "BG Image..."), 20, 190,
     80, 20, kNone},
    {PPIdBGImageBox, K::TextBox, "", 20, 215, 290, 20, TEXT(PPBGImageFile)},
    {PPIdFileNameButton, K::PushButton, QT_TRANSLATE_NOOP("PPText", "File Name..."), 20, 250,
     80, 20, kNone},
    {PPIdFileNameBox, K::TextBox, "", 20, 275, 290, 20, TEXT(PPFileName)},
    {5030, K::TextBox, "", 105, 338, 40, 20, NUMBER(PPMarginTop), kMarginBox, PPExClientEdge},
    {5031, K::TextBox, "", 70, 358, 40, 20, NUMBER(PPMarginLeft), kMarginBox, PPExClientEdge},
    {5032, K::TextBox, "", 140, 358, 40, 20, NUMBER(PPMarginRight), kMarginBox, PPExClientEdge},
    {5033, K::TextBox, "", 105, 380, 40, 20, NUMBER(PPMarginBottom), kMarginBox, PPExClientEdge},
    {5068, K::Label, QT_TRANSLATE_NOOP("PPText", "Margins:"), 20, 315, 50, 20, kNone},
    {5069, K::Label, QT_TRANSLATE_NOOP("PPText", "Top"), 115, 323, 30, 15, kNone},
    {5070, K::Label, QT_TRANSLATE_NOOP("PPText", "Left"), 45, 360, 25, 20, kNone},
    {5071, K::Label, QT_TRANSLATE_NOOP("PPText", "Right"), 185, 360, 30, 20, kNone},
    {5072, K::Label, QT_TRANSLATE_NOOP("PPText", "Bottom"), 110, 398, 35, 17, kNone},
    {PPIdSaveAndExit, K::PushButton, QT_TRANSLATE_NOOP("PPText", "Save && Exit"), 220, 435,
     70, 20, kNone},
    {PPIdApply, K::PushButton, QT_TRANSLATE_NOOP("PPText", "Apply"), 300, 435, 70, 20, kNone},
    {PPIdSetupCancel, K::PushButton, QT_TRANSLATE_NOOP("PPText", "Cancel"), 380, 435, 70, 20,
     kNone},

    // Header.
    {5073, K::CheckBox, QT_TRANSLATE_NOOP("PPText", "Show Header"), 350, 35, 90, 20,
     FLAG(PPShowHeader)},
    {5078, K::CheckBox, QT_TRANSLATE_NOOP("PPText", "Image"), 380, 60, 50, 20,
     FLAG(PPHeaderShowImage)},
    {5034, K::TextBox, "", 450, 35, 30, 20, NUMBER(PPHeaderHeight)},
    {5077, K::Label, QT_TRANSLATE_NOOP("PPText", "Height"), 485, 40, 50, 20, kNone},
    {5075, K::CheckBox, QT_TRANSLATE_NOOP("PPText", "Lighten"), 530, 35, 70, 20,
     FLAG(PPHeaderLighten)},
    {5079, K::CheckBox, QT_TRANSLATE_NOOP("PPText", "Border"), 450, 60, 50, 20,
     FLAG(PPHeaderBorder)},
    {5074, K::CheckBox, QT_TRANSLATE_NOOP("PPText", "GrayScale"), 530, 60, 70, 20,
     FLAG(PPHeaderGrayScale)},
    {5076, K::CheckBox, QT_TRANSLATE_NOOP("PPText", "Natural Size"), 530, 85, 90, 20,
     FLAG(PPHeaderNaturalSize)},
    {PPIdHeaderFontButton, K::ImageButton, "ppfont", 615, 35, 25, 25, kNone},
    {PPIdHeaderImageButton, K::PushButton, QT_TRANSLATE_NOOP("PPText", "Header Image..."),
     350, 90, 100, 20, kNone},
    {PPIdHeaderImageBox, K::TextBox, "", 350, 115, 295, 20, TEXT(PPHeaderImage)},
    {5084, K::Label, QT_TRANSLATE_NOOP("PPText", "Image Container Size (wxh):"), 350, 150,
     150, 20, kNone},
    {5035, K::TextBox, "", 510, 150, 40, 20, NUMBER(PPHeaderContainerW)},
    {5036, K::TextBox, "", 560, 150, 40, 20, NUMBER(PPHeaderContainerH)},
    {5085, K::Label, QT_TRANSLATE_NOOP("PPText", "Titles:"), 350, 180, 40, 20, kNone},
    {5037, K::TextBox, "", 390, 180, 80, 20, TITLE(PPHeaderTitles, 0)},
    {5038, K::TextBox, "", 480, 180, 80, 20, TITLE(PPHeaderTitles, 1)},
    {5039, K::TextBox, "", 570, 180, 80, 20, TITLE(PPHeaderTitles, 2)},

    // Footer: the header's controls 210 pixels lower.
    {5086, K::CheckBox, QT_TRANSLATE_NOOP("PPText", "Show Footer"), 350, 245, 90, 20,
     FLAG(PPShowFooter)},
    {5091, K::CheckBox, QT_TRANSLATE_NOOP("PPText", "Image"), 380, 270, 50, 20,
     FLAG(PPFooterShowImage)},
    {5040, K::TextBox, "", 450, 245, 30, 20, NUMBER(PPFooterHeight)},
    {5090, K::Label, QT_TRANSLATE_NOOP("PPText", "Height"), 485, 250, 50, 20, kNone},
    {5088, K::CheckBox, QT_TRANSLATE_NOOP("PPText", "Lighten"), 530, 245, 70, 20,
     FLAG(PPFooterLighten)},
    {5092, K::CheckBox, QT_TRANSLATE_NOOP("PPText", "Border"), 450, 270, 50, 20,
     FLAG(PPFooterBorder)},
    {5087, K::CheckBox, QT_TRANSLATE_NOOP("PPText", "GrayScale"), 530, 270, 70, 20,
     FLAG(PPFooterGrayScale)},
    {5089, K::CheckBox, QT_TRANSLATE_NOOP("PPText", "Natural Size"), 530, 295, 90, 20,
     FLAG(PPFooterNaturalSize)},
    {PPIdFooterFontButton, K::ImageButton, "ppfont", 615, 245, 25, 25, kNone},
    {PPIdFooterImageButton, K::PushButton, QT_TRANSLATE_NOOP("PPText", "Footer Image..."),
     350, 300, 100, 20, kNone},
    {PPIdFooterImageBox, K::TextBox, "", 350, 325, 295, 20, TEXT(PPFooterImage)},
    {5098, K::Label, QT_TRANSLATE_NOOP("PPText", "Image Container Size (wxh):"), 350, 360,
     150, 20, kNone},
    {5041, K::TextBox, "", 510, 360, 40, 20, NUMBER(PPFooterContainerW)},
    {5042, K::TextBox, "", 560, 360, 40, 20, NUMBER(PPFooterContainerH)},
    {5099, K::Label, QT_TRANSLATE_NOOP("PPText", "Titles:"), 350, 390, 40, 20, kNone},
    {5043, K::TextBox, "", 390, 390, 80, 20, TITLE(PPFooterTitles, 0)},
    {5044, K::TextBox, "", 480, 390, 80, 20, TITLE(PPFooterTitles, 1)},
    {5045, K::TextBox, "", 570, 390, 80, 20, TITLE(PPFooterTitles, 2)},
};

#undef TITLE
#undef NUMBER
#undef TEXT
#undef FLAG
#undef PP_BIND

// The offset counts bytes, so the record is viewed as char before adding it; added to a PPSettings
// pointer it would step over whole records. No range is checked: the binding must have been made
// from PPSettings itself.
char* bytesOf(PPSettings& s, const PPFieldBinding& field) {
  return reinterpret_cast<char*>(&s) + field.offset;
}
const char* bytesOf(const PPSettings& s, const PPFieldBinding& field) {
  return reinterpret_cast<const char*>(&s) + field.offset;
}

// A number beyond the float range becomes the infinity of its sign.
float toFloat(double value) {
  // Converting a double outside the float range is undefined in C++, so the size is compared
  // first, while still a double. 1e39 becomes infinity and -1e39 minus infinity. A NaN fails the
  // comparison and passes through the cast as a NaN.
  constexpr double kMax = std::numeric_limits<float>::max();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  if (std::fabs(value) > kMax) return value > 0 ? kInf : -kInf;
  return static_cast<float>(value);
}

}  // namespace

// Hands out the table itself, not a copy. It is filled while the program loads, so initialisers of
// globals in other files can't count on it being ready.
const std::vector<PPSetupControl>& PPSetupControls() { return kControls; }

// Flags and unbound controls give an empty text; a flag is read with PPBoundFlag instead.
std::string PPBoundText(const PPSettings& s, const PPFieldBinding& field) {
  if (field.kind == PPBindingKind::Text)
    return std::string(PPReadText(bytesOf(s, field), field.width));
  if (field.kind == PPBindingKind::Number) {
    float value = 0.0f;
    // Copied byte by byte because the field is known only as an address of chars; reading it
    // through a cast float pointer would lean on alignment and type rules that memcpy does not.
    std::memcpy(&value, bytesOf(s, field), sizeof value);
    // One decimal is all the text keeps: 12.34 gives "12.3", and storing that text again leaves
    // 12.3 in the record.
    return PPFormatFixed(value, 1);
  }
  return {};
}

// The reverse of PPBoundText. A binding of another kind changes nothing, so a flag can't be
// overwritten with characters by mistake.
void PPStoreBoundText(PPSettings& s, const PPFieldBinding& field, std::string_view text) {
  if (field.kind == PPBindingKind::Text) {
    // The width goes along because a bare pointer into the record no longer carries the size of
    // the field's array.
    PPStoreText(bytesOf(s, field), field.width, text);
  } else if (field.kind == PPBindingKind::Number) {
    // Narrowed before the copy: the field has room for a float, and the bytes of a double would
    // spill into the next one.
    const float value = toFloat(PPNumberFromText(text));
    std::memcpy(bytesOf(s, field), &value, sizeof value);
  }
}

// Gives 0 for a binding that is not a flag, which can't be told from a flag that is off; check the
// kind first where that matters.
int32_t PPBoundFlag(const PPSettings& s, const PPFieldBinding& field) {
  int32_t value = 0;
  if (field.kind == PPBindingKind::Flag) std::memcpy(&value, bytesOf(s, field), sizeof value);
  return value;
}

void PPStoreBoundFlag(PPSettings& s, const PPFieldBinding& field, int32_t value) {
  // The value is stored as it comes, not reduced to 0 or 1, so a caller that needs one of those
  // two has to pass it.
  if (field.kind == PPBindingKind::Flag) std::memcpy(bytesOf(s, field), &value, sizeof value);
}
