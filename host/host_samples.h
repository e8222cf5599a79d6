// The sample documents the host shows when it has no file.
#pragma once

#include <cstdint>
#include <string>

// Sample 0 to 3: the welcome text ten times, the paged text, the code lines
// ten times, the welcome text a thousand times; any other number is empty.
std::string HostSampleText(int32_t sampleNumber);

// The number after `sampleNumber`: one more, back to 0 after 3.
int32_t HostNextSampleNumber(int32_t sampleNumber);
