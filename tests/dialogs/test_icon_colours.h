// Colours of the generated test icon, as 0xAARRGGBB.
#pragma once

constexpr unsigned kTestIconEdge = 0xFF1040C0u;
constexpr unsigned kTestIconCentre = 0xFFF08020u;
