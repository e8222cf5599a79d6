// Stream compression (FlateDecode, zlib format). Safe on any thread: each
// thread has its own compressors.
#pragma once

#include <string>
#include <string_view>

// For what a job writes once: fonts, images, forms.
std::string PPDeflate(std::string_view data);
// For what it writes on every page, at the fastest level: page content is
// mostly repeated operators and glyph codes, which that level finds nearly
// as well (about 5 % larger) in half the time.
std::string PPDeflateFast(std::string_view data);
