// folioscope: for now the text front of the engine. It divides a document
// into page lines with a fixed-pitch measure (the real fonts and the windows
// come with the drawing and dialog layers).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/pagination.h"
#include "engine/program_folder.h"
#include "engine/sample_texts.h"

namespace {

int usage(std::FILE* to, int status) {
  std::fprintf(to,
               "usage: folioscope [lines [FILE|-]]\n"
               "  lines   print the page lines of FILE (standard input for -, the\n"
               "          welcome sample when none is given) and the page count\n");
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "lines";
  if (command == "--help" || command == "-h") return usage(stdout, 0);
  if (command != "lines" || argc > 3) return usage(stderr, 2);

  PPHostContext host;
  host.programFolder = PPProgramFolder();
  PPEngineState run;
  run.settings = PPDefaultSettings(host);

  if (argc == 3) {
    std::string name = argv[2];
    std::ostringstream bytes;
    if (name == "-") {
      bytes << std::cin.rdbuf();
    } else {
      std::ifstream in(name, std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "folioscope: cannot read %s\n", name.c_str());
        return 1;
      }
      bytes << in.rdbuf();
    }
    run.PPDocText = bytes.str();
  } else {
    run.PPDocText = PPRepeatTrimmed(PPWelcomeBlock(), 10);
  }

  // Letter paper with 1-inch margins at 96 pixels per inch, about 6 pixels a byte.
  PPFixedPitchMeasure measure(6);
  run.measure = &measure;
  run.metrics.PPMaxTextWidth = 576;
  run.metrics.PPLinesPerPage = 42;
  PPPaginate(run);

  std::string text = PPJoinLines(run.PPLines);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fprintf(stdout, "\r\n");
  std::fprintf(stderr, "%d pages of %d lines\n", run.PPMaxPages, run.metrics.PPLinesPerPage);
  return 0;
}
