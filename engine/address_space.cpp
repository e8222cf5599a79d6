/*
 * Weighs the process's soft address-space limit against what it already takes. The limit is read
 * afresh on each query, and without one both the fitting and the check return at once. Fitting
 * lowers process-wide defaults of malloc and pthread, while the check only compares numbers and
 * reserves nothing.
 */
#include "engine/address_space.h"

#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <new>

namespace {

constexpr std::size_t kHeapReserve = std::size_t{64} << 20;
constexpr std::size_t kThreadStack = std::size_t{2} << 20;

// The address space the process takes now, from /proc; 0 when unknown.
std::size_t addressSpaceUsed() {
  std::FILE* statm = std::fopen("/proc/self/statm", "re");
  if (!statm) return 0;
  unsigned long long pages = 0;
  // The first field is the total virtual size in pages, the same quantity RLIMIT_AS bounds.
  const bool read = std::fscanf(statm, "%llu", &pages) == 1;
  std::fclose(statm);
  return read ? static_cast<std::size_t>(pages) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE))
              : 0;
}

void useSmallThreadStacks() {
  pthread_attr_t attributes;
  if (pthread_getattr_default_np(&attributes) != 0) return;
  std::size_t stack = 0;
  // Only ever lowers the default: a stack size already at or below 2 MiB stays.
  if (pthread_attr_getstacksize(&attributes, &stack) == 0 && stack > kThreadStack &&
      pthread_attr_setstacksize(&attributes, kThreadStack) == 0)
    (void)pthread_setattr_default_np(&attributes);
  pthread_attr_destroy(&attributes);
}

}  // namespace

std::size_t PPAddressSpaceLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
  return static_cast<std::size_t>(limit.rlim_cur);
}

void PPFitToAddressSpace() {
  // The static initializer runs once even with concurrent callers; finding no limit also counts as
  // done.
  static const bool fitted = [] {
    const std::size_t limit = PPAddressSpaceLimit();
    if (!limit) return false;
    // A limit of 4 GiB gives 512 MiB / 64 MiB = 8 heaps. Below 512 MiB the quotient is 0, which
    // mallopt would take as no fixed cap, hence the lower bound of 1.
    const std::size_t heaps = std::clamp<std::size_t>(limit / 8 / kHeapReserve, 1, 64);
    mallopt(M_ARENA_MAX, static_cast<int>(heaps));
    useSmallThreadStacks();
    return true;
  }();
  (void)fitted;
}

void PPCheckAddressSpaceFor(std::size_t bytes) {
  const std::size_t limit = PPAddressSpaceLimit();
  if (!limit) return;
  const std::size_t used = addressSpaceUsed();
  // Tested in this order so that neither unsigned subtraction can wrap. An unknown use reads as 0,
  // so the whole limit then counts as free.
  if (used >= limit || limit - used < kPPLibraryRoom || limit - used - kPPLibraryRoom < bytes)
    throw std::bad_alloc();
}
