/*
 * Turns a face name and style into a face with its fallbacks, kept in a cache of recently used
 * choices, and tells why a name gives no readable face.
 */
#include "text/face_choice.h"

#include <string>
#include <utility>

#include "text/face_warmup.h"
#include "text/recently_used.h"

PPFaceChoice::PPFaceChoice(std::string_view name, int32_t style)
    : face(&PPFaceOf(PPMatchFace(name, style))), fallbacks(name, style) {}

std::shared_ptr<const PPFaceChoice> PPSharedFaceChoice(std::string_view name, int32_t style) {
  // Choices kept beyond their last font: the faces of a few records.
  static PPRecentlyUsed<std::pair<std::string, int32_t>, PPFaceChoice> choices(16);
  return choices.get({std::string(name), style},
                     [&] { return std::make_shared<const PPFaceChoice>(name, style); });
}

PPStatus PPFindFace(std::string_view name, int32_t style) {
  // Asked first, so that trouble with the configuration is told as such and no face is chosen.
  std::string cause = PPFontConfigurationTrouble();
  if (cause.empty()) {
    // Masking the other bits lets such styles share a cached choice: style 5 becomes 1.
    const auto choice = PPSharedFaceChoice(name, style & (kPPTextBold | kPPTextItalic));
    const std::string& file = choice->face->where().file;
    if (file.empty()) cause = "fontconfig knows no fonts";
    else if (!choice->face->loaded()) cause = "cannot read " + file;
  }
  if (cause.empty()) return PPStatus::success();
  return PPStatus::failure("no font found for " + std::string(name) + ": " + cause);
}
