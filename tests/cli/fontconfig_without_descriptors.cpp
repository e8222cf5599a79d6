// Preloaded into the program by tests (LD_PRELOAD): every file and folder
// that fontconfig opens fails as it does when the process has no descriptor
// to spare (EMFILE), while the rest of the program opens what it needs.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>

namespace {

bool fromFontconfig(const void* caller) {
  Dl_info info{};
  return dladdr(caller, &info) != 0 && info.dli_fname &&
         std::strstr(info.dli_fname, "libfontconfig") != nullptr;
}

template <typename F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
  if (fromFontconfig(__builtin_return_address(0))) {
    errno = EMFILE;
    return -1;
  }
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list args;
    va_start(args, flags);
    mode = va_arg(args, mode_t);
    va_end(args);
  }
  static const auto real = next<int (*)(const char*, int, ...)>("open");
  return real(path, flags, mode);
}

// The checked open that a fortified build calls.
extern "C" int __open_2(const char* path, int flags) {
  if (fromFontconfig(__builtin_return_address(0))) {
    errno = EMFILE;
    return -1;
  }
  static const auto real = next<int (*)(const char*, int)>("__open_2");
  return real(path, flags);
}

extern "C" DIR* opendir(const char* path) {
  if (fromFontconfig(__builtin_return_address(0))) {
    errno = EMFILE;
    return nullptr;
  }
  static const auto real = next<DIR* (*)(const char*)>("opendir");
  return real(path);
}
