// The print server's client library, libcups.so.2, loaded when a queue is
// first asked for instead of linked: with what it brings along it costs
// every run milliseconds at startup, and most runs never ask a print server.
// Its headers still give the types, the constants and the functions' types.
#pragma once

#include <cups/cups.h>
#include <cups/pwg.h>

#include <string>

// Every function of the library that the queues and the jobs call.
#define PP_CUPS_FUNCTIONS(X) \
  X(cupsAddOption)           \
  X(cupsCancelJob2)          \
  X(cupsDoRequest)           \
  X(cupsEncodeOptions2)      \
  X(cupsEncryption)          \
  X(cupsFinishDocument)      \
  X(cupsFreeDests)           \
  X(cupsFreeOptions)         \
  X(cupsGetDests2)           \
  X(cupsGetOption)           \
  X(cupsLastError)           \
  X(cupsLastErrorString)     \
  X(cupsServer)              \
  X(cupsStartDocument)       \
  X(cupsUser)                \
  X(cupsWriteRequestData)    \
  X(httpAssembleURI)         \
  X(httpClose)               \
  X(httpConnect2)            \
  X(httpSetTimeout)          \
  X(ippAddString)            \
  X(ippAddStrings)           \
  X(ippDelete)               \
  X(ippFindAttribute)        \
  X(ippGetBoolean)           \
  X(ippGetCollection)        \
  X(ippGetCount)             \
  X(ippGetInteger)           \
  X(ippGetRange)             \
  X(ippGetResolution)        \
  X(ippGetString)            \
  X(ippGetValueTag)          \
  X(ippNewRequest)           \
  X(ippPort)                 \
  X(pwgMediaForPWG)          \
  X(pwgMediaForSize)

// The library's functions under their own names: cups.cupsDoRequest(...).
struct PPCupsLibrary {
#define PP_CUPS_POINTER(name) decltype(&::name) name = nullptr;
  PP_CUPS_FUNCTIONS(PP_CUPS_POINTER)
#undef PP_CUPS_POINTER
};

// The file PPCups() loads.
inline constexpr const char* kPPCupsLibraryFile = "libcups.so.2";

// Loads `file` privately and every function above from it. False when the
// file or one of the functions cannot be loaded: `error` then says so in one
// line, "printing to print queues needs libcups2: " and the loader's reason,
// and nothing of the file stays loaded.
bool PPLoadCupsLibrary(const char* file, PPCupsLibrary& functions, std::string& error);

// kPPCupsLibraryFile's functions, loaded once by the first call from any
// thread; null when it could not be loaded.
const PPCupsLibrary* PPCups();

// Why PPCups() is null, in one line; empty when it is not.
const std::string& PPCupsError();

// Whether a call of PPCups() has found that the library cannot be loaded.
// Loads nothing: false in a run that never asked for it.
bool PPCupsLibraryMissing();
