/*
 * Builds sample documents by repeating text blocks, and steps the sample number round from 3 to 0.
 */
#include "host/host_samples.h"

#include <limits>

#include "engine/sample_texts.h"

std::string HostSampleText(int32_t sampleNumber) {
  switch (sampleNumber) {
    case 0: return PPRepeatTrimmed(PPWelcomeBlock(), 10);
    case 1: return PPRepeatTrimmed(PPPagedBlock(), 1);
    case 2: return PPRepeatTrimmed(PPCodeBlock(), 10);
    case 3: return PPRepeatTrimmed(PPWelcomeBlock(), 1000);
    default: return {};
  }
}

int32_t HostNextSampleNumber(int32_t sampleNumber) {
  if (sampleNumber == std::numeric_limits<int32_t>::max()) return 0;  // past 3 either way
  const int32_t next = sampleNumber + 1;
  // Only numbers above 3 wrap: -5 gives -4, for which HostSampleText returns empty text.
  return next > 3 ? 0 : next;
}
