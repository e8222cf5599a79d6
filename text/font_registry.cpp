#include "text/font_registry.h"

#include <string>
#include <tuple>

#include "text/recently_used.h"

std::shared_ptr<const PPTextFont> PPSharedTextFont(std::string_view faceName, int32_t style,
                                                   double points) {
  // Fonts kept beyond their last user: the print and screen fonts of a few
  // zooms.
  static PPRecentlyUsed<std::tuple<std::string, int32_t, double>, PPTextFont> fonts(24);
  return fonts.get({std::string(faceName), style, points}, [&] {
    return std::make_shared<const PPTextFont>(faceName, style, points);
  });
}
