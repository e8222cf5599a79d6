/*
 * Creates the C numeric locale on the first call and hands out that same object from then on,
 * never freeing it.
 */
#include "engine/c_numbers.h"

locale_t PPCNumericLocale() {
  static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
  return c;
}
