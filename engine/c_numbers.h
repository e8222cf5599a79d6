// Numbers written and read alike in every locale, with "." as the decimal
// point: the C library's number forms in the C locale, whatever the user's.
#pragma once

#include <locale.h>

// The C locale's numbers, for uselocale; null when it cannot be had.
locale_t PPCNumericLocale();

// Runs `f` while this thread formats and parses numbers in the C locale.
template <class F>
auto PPWithCNumbers(F&& f) {
  struct Restore {
    locale_t previous;
    ~Restore() {
      if (previous) uselocale(previous);
    }
  } restore{PPCNumericLocale() ? uselocale(PPCNumericLocale()) : locale_t{}};
  return f();
}
