// embed_example FILE: prints FILE on the built-in PDF printer without a
// window; the job lands where FOLIOSCOPE_PDF_DIR says.
#include <folioscope.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: embed_example FILE\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  if (!in) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }

  PPHostContext host;  // no program folder of its own: no default images
  host.fileName = argv[1];
  PPSettings settings = PPDefaultSettings(host);
  PPStoreText(settings.PPPrinterName, "PDF File");
  settings.PPQuietMode = 1;  // print every page, show nothing
  Folioscope(settings, text);
  return 0;
}
