// Reading a document file as the engine's 8-bit text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/shared_text.h"

// The largest document the engine's 32-bit counts hold, in bytes, as read
// and as converted.
constexpr std::uint64_t kPPDocumentLimit = 0x7FFFFFFF;

// The file's bytes as UTF-8 text: read as UTF-8, each byte that is not part
// of a well-formed sequence as its Windows-1252 character; a file that begins
// with a UTF-16 byte-order mark (little or big endian) converted from UTF-16,
// a lone surrogate as U+FFFD; a UTF-8 byte-order mark dropped. Then every
// line feed not preceded by a carriage return becomes CR LF. Nothing else
// changes. False when it is not a regular
// file that can be read, or is larger than the limit (`text` is then left as
// it was).
bool PPReadTextFile(const std::string& path, std::string& text);

// A document named on a command line, converted as PPReadTextFile does.
// Empty on success, else why it could not be read: "no such file", "is a
// folder", "not a regular file", "permission denied" (or another errno text,
// in lower case), "larger than 2 GiB". The names of standard input and of
// open descriptors (/dev/stdin, /dev/fd/N, as a process substitution gives)
// are read as streams; /dev/null is an empty document. `text` is set only
// on success.
std::string PPReadDocument(const std::string& path, std::string& text,
                           std::uint64_t limit = kPPDocumentLimit);
// Whether `path` is one of the names read as a stream above.
bool PPNamesOpenStream(const std::string& path);
// The same for an open stream, read to its end in chunks; reading stops as
// soon as it passes `limit`.
std::string PPReadDocumentStream(int fd, std::string& text, std::uint64_t limit = kPPDocumentLimit);

// Both the same, the text held as converted with its lines ending at its
// line feeds (PPLineEnds::kLineFeed), so that a document of bare line feeds
// is not held at twice its size. `limit` bounds the text as held. How the
// commands read their documents.
std::string PPReadDocument(const std::string& path, PPSharedText& text,
                           std::uint64_t limit = kPPDocumentLimit);
std::string PPReadDocumentStream(int fd, PPSharedText& text,
                                 std::uint64_t limit = kPPDocumentLimit);

// The conversions on their own, for bytes already read: all of the above,
// and the line feeds alone.
std::string PPDocumentText(std::string_view bytes);
std::string PPLoneLineFeedsToCrLf(std::string_view text);
// The same in place, the string growing by the returns it gains only.
void PPMakeLoneLineFeedsCrLf(std::string& text);

// errno's text in lower case, as the errors above give it ("no such file"
// for ENOENT, "is a folder" for EISDIR).
std::string PPErrnoText(int error);

// True for a path that names a regular file (or a link to one).
bool PPIsRegularFile(const std::string& path);
