#include "cli/process_end.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define PP_FULL_EXIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PP_FULL_EXIT 1
#endif
#endif

void PPEndWithoutTeardown(int status) {
#ifdef PP_FULL_EXIT
  std::exit(status);
#else
  // A failed flush of what was already reported cannot change the outcome
  // any more than it would at a normal exit.
  std::fflush(stdout);
  std::fflush(stderr);
  ::_exit(status);
#endif
}
