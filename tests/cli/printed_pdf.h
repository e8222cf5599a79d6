// What the PDF of a print job holds, read with qpdf and poppler's tools.
#pragma once

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/pdf_tools.h"

namespace cli_test {

// qpdf's findings beyond its usual lines: empty for a sound file.
inline std::string qpdfFindings(const std::string& pdf) {
  const std::string report = runCommand("qpdf --check '" + pdf + "' 2>&1; echo \"exit $?\"");
  std::istringstream lines(report);
  std::string findings;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("checking ", 0) == 0 || line.rfind("PDF Version: ", 0) == 0 ||
        line == "File is not encrypted" || line == "File is not linearized" ||
        line == "No syntax or stream encoding errors found; the file may still contain" ||
        line == "errors that qpdf cannot detect" || line == "exit 0")
      continue;
    findings += line + "\n";
  }
  return findings;
}

// The rows of pdffonts that are not an embedded subset with a Unicode map,
// or a line saying there are no fonts at all.
inline std::string fontsNotEmbeddedSubsets(const std::string& pdf) {
  std::istringstream lines(runCommand("pdffonts '" + pdf + "' 2>&1"));
  std::string line, faults;
  int fonts = 0;
  std::getline(lines, line);  // the heading
  std::getline(lines, line);  // its rule
  const std::regex subset(R"(^[A-Z]{6}\+\S+ .* yes yes yes +[0-9]+ +[0-9]+ *$)");
  while (std::getline(lines, line)) {
    ++fonts;
    if (!std::regex_match(line, subset)) faults += line + "\n";
  }
  return fonts ? faults : "no fonts\n";
}

// The lines of page `page` that are the document's: those starting with
// `prefix`, stripped of the spaces around them and inside them made single.
inline std::vector<std::string> bodyLines(const std::string& pdf, int page,
                                          const std::string& prefix) {
  std::istringstream lines(pdfText(pdf, page));
  std::vector<std::string> body;
  for (std::string line; std::getline(lines, line);) {
    line = std::regex_replace(line, std::regex(R"(\s+)"), " ");
    line = std::regex_replace(line, std::regex(R"(^ | $)"), "");
    if (line.rfind(prefix, 0) == 0) body.push_back(line);
  }
  return body;
}

struct ImageUse {
  int page = 0;
  std::string object;  // "6 0"
};

// Every image drawn, by page, as pdfimages lists them.
inline std::vector<ImageUse> imagesDrawn(const std::string& pdf) {
  std::istringstream lines(runCommand("pdfimages -list '" + pdf + "' 2>&1"));
  std::vector<ImageUse> uses;
  const std::regex row(R"(^ *([0-9]+) +[0-9]+ +image +(?:\S+ +){7}([0-9]+) +([0-9]+) .*$)");
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_match(line, m, row)) uses.push_back({std::stoi(m[1]), m[2].str() + " " + m[3].str()});
  }
  return uses;
}

}  // namespace cli_test
