/*
 * Resolves the bidirectional levels of a line with FriBidi and turns levels into the order in
 * which parts show. Bytes are decoded to characters for FriBidi, and its results are carried back
 * to bytes or parts. PPVisualOrder does it all in one call, finding the direction itself.
 * PPEmbeddingLevels is told the direction, which PPRightToLeftParagraph can supply, and
 * PPReorderLevels then wants one level for each part, not for each byte.
 */
#include "text/visual_order.h"

#include <fribidi.h>

#include <algorithm>
#include <numeric>

#include "text/utf8_decode.h"

namespace {

bool isRightToLeftType(FriBidiCharType t) {
  return FRIBIDI_IS_RTL(t) || FRIBIDI_IS_EXPLICIT(t) || FRIBIDI_IS_ISOLATE(t);
}

}  // namespace

bool PPNeedsVisualOrder(std::string_view line) {
  for (std::size_t at = 0; at < line.size();) {
    // No ASCII character is right-to-left or a bidirectional control, so plain text is passed
    // without decoding.
    if (static_cast<unsigned char>(line[at]) < 0x80) {
      ++at;
      continue;
    }
    const PPDecodedChar d = PPDecodeUtf8(line, at);
    if (isRightToLeftType(fribidi_get_bidi_type(d.code))) return true;
    at += d.length;
  }
  return false;
}

std::vector<std::size_t> PPVisualOrder(std::string_view line, const std::vector<PPLinePart>& parts) {
  std::vector<std::size_t> order(parts.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::vector<FriBidiChar> codes;
  std::vector<std::size_t> charOfByte(line.size() + 1);
  for (std::size_t at = 0; at < line.size();) {
    const PPDecodedChar d = PPDecodeUtf8(line, at);
    for (std::size_t k = 0; k < d.length; ++k) charOfByte[at + k] = codes.size();
    codes.push_back(d.code);
    at += d.length;
  }
  // A part that ends with the line looks up this entry. For a one-byte letter and a two-byte one
  // the table is 0, 1, 1, 2.
  charOfByte[line.size()] = codes.size();
  const auto len = static_cast<FriBidiStrIndex>(codes.size());
  if (len == 0) return order;

  std::vector<FriBidiCharType> types(codes.size());
  std::vector<FriBidiBracketType> brackets(codes.size());
  std::vector<FriBidiLevel> levels(codes.size());
  std::vector<FriBidiStrIndex> map(codes.size());
  fribidi_get_bidi_types(codes.data(), len, types.data());
  fribidi_get_bracket_types(codes.data(), len, types.data(), brackets.data());
  // Lets FriBidi take the direction from the text; it writes the one found back, for the
  // reordering below.
  FriBidiParType direction = FRIBIDI_PAR_ON;
  if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &direction,
                                           levels.data()))
    return order;
  // FriBidi permutes the map it is given, so it must start as the identity.
  std::iota(map.begin(), map.end(), FriBidiStrIndex{0});
  if (!fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), len, 0, direction, levels.data(),
                            nullptr, map.data()))
    return order;
  // The map gives the character at each visual place; this is its inverse, the place of each
  // character.
  std::vector<std::size_t> visualOf(codes.size());
  for (std::size_t v = 0; v < codes.size(); ++v) visualOf[static_cast<std::size_t>(map[v])] = v;

  std::vector<std::size_t> key(parts.size());
  for (std::size_t p = 0; p < parts.size(); ++p) {
    const std::size_t first = charOfByte[parts[p].first], last = charOfByte[parts[p].second];
    // Starts beyond every place, so an empty part sorts last. In a line of two Hebrew letters,
    // each a part, the keys are 1 and 0 and the order 1, 0.
    std::size_t k = codes.size();
    for (std::size_t c = first; c < last; ++c) k = std::min(k, visualOf[c]);
    key[p] = k;
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return key[a] < key[b]; });
  return order;
}

bool PPRightToLeftParagraph(std::string_view line) {
  // The depth of open isolates: letters inside them are passed over, and a closing one without an
  // opener is ignored.
  int isolates = 0;
  for (std::size_t at = 0; at < line.size();) {
    const unsigned char byte = static_cast<unsigned char>(line[at]);
    if (byte < 0x80) {
      // Setting bit 0x20 folds capitals onto small letters.
      const bool letter = (byte | 0x20) >= 'a' && (byte | 0x20) <= 'z';
      if (letter && isolates == 0) return false;
      ++at;
      continue;
    }
    const PPDecodedChar d = PPDecodeUtf8(line, at);
    at += d.length;
    const FriBidiCharType t = fribidi_get_bidi_type(d.code);
    if (FRIBIDI_IS_ISOLATE(t) && t != FRIBIDI_TYPE_PDI) {
      ++isolates;
    } else if (t == FRIBIDI_TYPE_PDI) {
      if (isolates > 0) --isolates;
    } else if (isolates == 0 && FRIBIDI_IS_LETTER(t)) {
      return FRIBIDI_IS_RTL(t);
    }
  }
  return false;
}

void PPEmbeddingLevels(std::string_view line, bool rightToLeft, std::vector<uint8_t>& levels) {
  // Filled first, so that the early returns below leave each byte at the paragraph's level.
  levels.assign(line.size(), rightToLeft ? 1 : 0);
  std::vector<FriBidiChar> codes;
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < line.size();) {
    const PPDecodedChar d = PPDecodeUtf8(line, at);
    codes.push_back(d.code);
    starts.push_back(at);
    at += d.length;
  }
  const auto len = static_cast<FriBidiStrIndex>(codes.size());
  if (len == 0) return;
  std::vector<FriBidiCharType> types(codes.size());
  std::vector<FriBidiBracketType> brackets(codes.size());
  std::vector<FriBidiLevel> resolved(codes.size());
  fribidi_get_bidi_types(codes.data(), len, types.data());
  fribidi_get_bracket_types(codes.data(), len, types.data(), brackets.data());
  FriBidiParType direction = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
  if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &direction,
                                           resolved.data()))
    return;
  // Trailing white space back at the paragraph's level.
  if (!fribidi_reorder_line(0, types.data(), len, 0, direction, resolved.data(), nullptr,
                            nullptr))
    return;
  for (std::size_t c = 0; c < codes.size(); ++c) {
    const std::size_t end = c + 1 < codes.size() ? starts[c + 1] : line.size();
    for (std::size_t b = starts[c]; b < end; ++b) levels[b] = static_cast<uint8_t>(resolved[c]);
  }
}

void PPReorderLevels(const std::vector<uint8_t>& levels, std::vector<std::size_t>& order) {
  order.resize(levels.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (levels.empty()) return;
  const uint8_t highest = *std::max_element(levels.begin(), levels.end());
  // The lowest odd level not below the lowest one present: 0 and 1 give 1, while 2 gives 3, so
  // parts all at level 2 stay as they are.
  const int lowestOdd = *std::min_element(levels.begin(), levels.end()) | 1;
  // Levels 0, 1, 2, 2 give the order 0, 1, 3, 2 after the pass for level 2, and 0, 2, 3, 1 after
  // that for level 1.
  for (int level = highest; level >= lowestOdd && level > 0; --level) {
    for (std::size_t i = 0; i < order.size();) {
      // Read through the order, as earlier passes have moved parts.
      if (levels[order[i]] < level) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < order.size() && levels[order[j]] >= level) ++j;
      std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                   order.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
}
