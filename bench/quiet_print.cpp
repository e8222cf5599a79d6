// Quiet printing of one text file to the built-in PDF printer, timed.
//
//   quiet_print IN.txt OUT.pdf       prints IN with the host's default record
//                                    and writes the milliseconds of the call
//   quiet_print --write-sample OUT   writes the longest demonstration document
//                                    (the welcome block 5000 times), LF ends
//   quiet_print --write-real-text OUT  writes 4.4 MB of the licence texts and
//                                    changelogs installed under /usr/share, LF ends
#include <QApplication>
#include <QFileInfo>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/bench_documents.h"
#include "dialogs/dialog_responder.h"
#include "engine/program_folder.h"
#include "engine/sample_texts.h"
#include "engine/settings.h"
#include "engine/text_file.h"
#include "preview_dialog/folioscope.h"
#include "printing/printer.h"

namespace fs = std::filesystem;

namespace {

bool writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

int writeSample(const std::string& path, const std::string& crlf) {
  std::string lf;
  lf.reserve(crlf.size());
  for (std::size_t i = 0; i < crlf.size(); ++i)
    if (!(crlf[i] == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n')) lf += crlf[i];
  lf += '\n';
  if (!writeFile(path, lf)) {
    std::fprintf(stderr, "quiet_print: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}

int printFile(const std::string& in, const std::string& out) {
  std::ifstream file(in, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "quiet_print: cannot read %s\n", in.c_str());
    return 1;
  }
  std::ostringstream bytes;
  bytes << file.rdbuf();
  std::string text = PPLoneLineFeedsToCrLf(bytes.str());

  PPHostContext host;
  host.programFolder = PPProgramFolder();
  PPSettings s = PPDefaultSettings(host);
  PPStoreText(s.PPPrinterName, kPPPdfPrinterName);
  PPStoreText(s.PPFileName,
              QFileInfo(QString::fromStdString(in)).absoluteFilePath().toStdString());
  s.PPQuietMode = 1;

  // A message box would wait for a click: report it and go on.
  const PPDialogResponderScope responder([](const PPDialogRequest& r) {
    if (r.kind == PPDialogKind::MessageBox)
      std::fprintf(stderr, "quiet_print: %s\n", r.text.c_str());
    PPDialogAnswer answer;
    answer.button = kPPAnswerOk;
    return answer;
  });

  const std::string target = fs::absolute(out).string();
  std::error_code ec;
  fs::remove(target, ec);

  const auto start = std::chrono::steady_clock::now();
  {
    const PPPdfOutputScope pdfOutput(target);
    Folioscope(s, text);
  }
  const auto end = std::chrono::steady_clock::now();

  std::printf("%lld\n", static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::milliseconds>(end - start)
                                .count()));
  if (!fs::exists(target, ec)) {
    std::fprintf(stderr, "quiet_print: no PDF at %s\n", target.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--write-sample")
    return writeSample(argv[2], PPRepeatTrimmed(PPWelcomeBlock(), 5000));
  if (argc == 3 && std::string(argv[1]) == "--write-real-text")
    return writeSample(argv[2], PPBenchDocument(kPPBenchRealText));
  if (argc != 3) {
    std::fprintf(stderr,
                 "usage: quiet_print IN.txt OUT.pdf\n"
                 "       quiet_print --write-sample OUT.txt\n"
                 "       quiet_print --write-real-text OUT.txt\n");
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  return printFile(argv[1], argv[2]);
}
