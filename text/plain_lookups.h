// Which printable ASCII characters a face shapes as their own glyphs, moved
// only by pair kerning: read off the lookups that shaping would apply, so
// that words of those characters can be shaped without running them.
#pragma once

#include <hb.h>

#include <cstdint>

// Printable ASCII without the blank, U+0021 to U+007E.
inline constexpr int kPPPlainFirst = 0x21;
inline constexpr int kPPPlainCount = 0x7F - kPPPlainFirst;

// A run's script as shaping guesses it for ASCII: Latin when it holds a
// letter, else none (the default script's lookups).
enum class PPPlainScript : uint8_t { Latin = 0, Common = 1 };
inline constexpr int kPPPlainScripts = 2;

struct PPPlainLookups {
  // Whether each character may be shaped as its glyph in a run of the
  // script: no substitution and no positioning but pair kerning of the
  // first glyph's advance can reach it.
  bool plain[kPPPlainScripts][kPPPlainCount] = {};
  // Whether pairs of the script's characters may be kerned.
  bool kerns[kPPPlainScripts] = {};
};

// The plain characters of the face, for runs shaped left to right in the
// language shaping takes by default. A face with tables of other shaping
// models, or whose lookups cannot be read, has none.
PPPlainLookups PPPlainLookupsOf(hb_face_t* face);
