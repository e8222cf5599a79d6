// Numbers written and read alike in every locale, with "." as the decimal
// point: the C library's number forms in the C locale, whatever the user's.
#pragma once

#include <locale.h>

// While it lives, this thread formats and parses numbers in the C locale.
class PPCNumbersScope {
 public:
  PPCNumbersScope();
  ~PPCNumbersScope();
  PPCNumbersScope(const PPCNumbersScope&) = delete;
  PPCNumbersScope& operator=(const PPCNumbersScope&) = delete;

 private:
  locale_t previous_;
};
