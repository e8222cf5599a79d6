#include "printing/cups_library.h"

#include <dlfcn.h>

#include <atomic>

namespace {

// The loader's reason for its last failure.
std::string loaderReason() {
  const char* reason = dlerror();
  return reason && *reason ? reason : "no reason given";
}

// Sets `function` to the symbol `name` of `handle`; false with `reason` set
// when there is none.
template <typename Function>
bool find(void* handle, const char* name, Function& function, std::string& reason) {
  dlerror();
  void* symbol = dlsym(handle, name);
  if (!symbol) {
    reason = loaderReason();
    return false;
  }
  function = reinterpret_cast<Function>(symbol);
  return true;
}

struct LoadedCups {
  PPCupsLibrary functions;
  std::string error;
  bool loaded = false;
};

// Set once the first call has tried to load the library and failed.
std::atomic<bool> loadFailed{false};

const LoadedCups& loadedCups() {
  static const LoadedCups cups = [] {
    LoadedCups c;
    c.loaded = PPLoadCupsLibrary(kPPCupsLibraryFile, c.functions, c.error);
    if (!c.loaded) loadFailed = true;
    return c;
  }();
  return cups;
}

}  // namespace

bool PPLoadCupsLibrary(const char* file, PPCupsLibrary& functions, std::string& error) {
  const auto fail = [&](const std::string& reason) {
    error = "printing to print queues needs libcups2: " + reason;
    return false;
  };
  void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return fail(loaderReason());
  PPCupsLibrary found;
  std::string reason;
#define PP_CUPS_FIND(name) &&find(handle, #name, found.name, reason)
  const bool complete = true PP_CUPS_FUNCTIONS(PP_CUPS_FIND);
#undef PP_CUPS_FIND
  if (!complete) {
    dlclose(handle);
    return fail(reason);
  }
  // The functions stay loaded for the life of the process.
  functions = found;
  error.clear();
  return true;
}

const PPCupsLibrary* PPCups() {
  const LoadedCups& cups = loadedCups();
  return cups.loaded ? &cups.functions : nullptr;
}

const std::string& PPCupsError() { return loadedCups().error; }

bool PPCupsLibraryMissing() { return loadFailed; }
