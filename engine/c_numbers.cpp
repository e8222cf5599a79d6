#include "engine/c_numbers.h"

namespace {

locale_t cLocale() {
  static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
  return c;
}

}  // namespace

PPCNumbersScope::PPCNumbersScope()
    : previous_(cLocale() ? uselocale(cLocale()) : static_cast<locale_t>(nullptr)) {}

PPCNumbersScope::~PPCNumbersScope() {
  if (previous_) uselocale(previous_);
}
