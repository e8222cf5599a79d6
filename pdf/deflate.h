// Stream compression (FlateDecode, zlib format). Safe on any thread: each
// thread has its own compressor.
#pragma once

#include <string>
#include <string_view>

std::string PPDeflate(std::string_view data);
