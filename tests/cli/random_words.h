// Documents of random words for layout tests: the same words for a seed on
// every run and machine.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace cli_test {

// `count` words of 1 to 14 letters, narrow and wide ones mixed, in
// paragraphs of 20 to 150 words separated by single blanks.
inline std::vector<std::string> randomWords(uint32_t seed, int count) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzaeiouetnrsMWQOIlijft";
  std::mt19937 rng(seed);
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) {
    std::string w(1 + rng() % 14, ' ');
    for (char& c : w) c = kLetters[rng() % (sizeof kLetters - 1)];
    words.push_back(w);
  }
  return words;
}

inline std::string paragraphsOf(const std::vector<std::string>& words, uint32_t seed) {
  std::mt19937 rng(seed);
  std::string doc;
  std::size_t left = 0;
  for (const std::string& w : words) {
    if (left == 0) {
      if (!doc.empty()) doc += '\n';
      left = 20 + rng() % 131;
    } else {
      doc += ' ';
    }
    doc += w;
    --left;
  }
  return doc + '\n';
}

}  // namespace cli_test
