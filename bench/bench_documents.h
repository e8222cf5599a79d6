// The 4.4 MB documents the text benchmarks lay out: the demonstration
// document, French, Cyrillic, text with tabs and real text.
#pragma once

#include <string>

enum PPBenchKind { kPPBenchDemonstration, kPPBenchFrench, kPPBenchCyrillic, kPPBenchTabs,
                   kPPBenchRealText, kPPBenchKinds };

// Made on first use, lines ending in CR LF.
const std::string& PPBenchDocument(int kind);
const char* PPBenchKindName(int kind);
