// Entries kept on disk between runs under the user's cache folder, each a
// payload found by its key: what is costly to make again and cheap to read.
// A cache that cannot be read or written only costs the making; an entry
// that does not read back whole is not found.
#pragma once

#include <string>
#include <string_view>

// The folder of a kind of entries: $XDG_CACHE_HOME/folioscope/KIND, or
// ~/.cache/folioscope/KIND when XDG_CACHE_HOME is unset or not absolute;
// empty when neither gives one.
std::string PPCacheFolder(std::string_view kind);

// The payload kept under the key; false when there is none.
bool PPReadCacheEntry(std::string_view kind, std::string_view key, std::string& payload);

// Keeps the payload under the key, written whole or not at all; beyond
// `most` entries of the kind the least recently written go.
void PPWriteCacheEntry(std::string_view kind, std::string_view key, std::string_view payload,
                       std::size_t most);
