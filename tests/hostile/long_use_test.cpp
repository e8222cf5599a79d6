// Long use: a hundred preview runs and a hundred print jobs leave no
// graphics object behind, and, in the sanitizer build, no memory either.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdint>
#include <string>

#include "engine/graphics_objects.h"
#include "hostile/hostile_support.h"
#include "output/print_job.h"
#include "preview_dialog/page_display.h"
#include "preview_dialog/preview_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define HOSTILE_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOSTILE_LEAK_CHECKED 1
#endif
#endif

#ifdef HOSTILE_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace {

constexpr int kRounds = 100;

// Nonzero when memory that nothing reaches any more is found (beyond the
// suppressed system caches); 0 without the checker.
int leaksNow() {
#ifdef HOSTILE_LEAK_CHECKED
  return __lsan_do_recoverable_leak_check();
#else
  return 0;
#endif
}

#ifdef HOSTILE_LEAK_CHECKED
// Blocks whose only pointers are kept scrambled, so that the leak checker
// sees them unreachable until they are unscrambled and freed.
constexpr uintptr_t kScramble = 0x5A5A5A5A5A5A5A5Aull;
__attribute__((noinline)) void allocateHidden(uintptr_t* hidden, int count) {
  for (int i = 0; i < count; ++i)
    hidden[i] = reinterpret_cast<uintptr_t>(new char[48]) ^ kScramble;
}
__attribute__((noinline)) void freeHidden(uintptr_t* hidden, int count) {
  for (int i = 0; i < count; ++i) delete[] reinterpret_cast<char*>(hidden[i] ^ kScramble);
}

TEST(LongUse, TheLeakCheckerRunsInThisProcess) {
  // Without it the counts below would prove nothing about memory.
  uintptr_t hidden[16];
  allocateHidden(hidden, 16);
  std::fprintf(stderr, "A leak report of 16 blocks of 48 bytes is expected next.\n");
  EXPECT_NE(leaksNow(), 0) << "LeakSanitizer is off (ASAN_OPTIONS=detect_leaks=0?)";
  freeHidden(hidden, 16);
  EXPECT_EQ(leaksNow(), 0);
}
#endif

TEST(LongUse, HundredPreviewRunsLeaveNothingBehind) {
  hostile::TempFolder folder;
  PPHostContext host;
  host.programFolder = "/nonexistent/";
  PPSettings settings = PPDefaultSettings(host);
  PPStoreText(settings.PPPrinterName, kPPPdfPrinterName);
  const std::string text = pagedDocument(4);

  // One run first, so that what the toolkit keeps for the process's life
  // (fonts, styles, caches) exists before counting.
  const auto oneRun = [&](int zoom) {
    settings.PPZoom = zoom;
    PPPreviewRun* run = PPStartPreviewRun(settings, text);
    ASSERT_NE(run, nullptr);
    PPOpenPreviewDialog(*run);
    QApplication::processEvents();
    run->engine.PPCurrentPage = run->engine.PPMaxPages;
    PPComposePage(*run);
    PPEndDialog(run->ui.dialog);
    PPSettings back = settings;
    std::string lines;
    PPFinishPreviewRun(back, lines);
    EXPECT_FALSE(PPCurrentRun());
  };
  oneRun(7);
  QApplication::processEvents();
  const int objects = PPGraphicsObjectCount();
  for (int i = 0; i < kRounds; ++i) {
    oneRun(1 + i % 9);
    ASSERT_EQ(PPGraphicsObjectCount(), objects) << "after run " << i + 1;
  }
  QApplication::processEvents();
  EXPECT_EQ(leaksNow(), 0);
}

TEST(LongUse, HundredPrintJobsLeaveNothingBehind) {
  hostile::TempFolder folder;
  PreviewFixture f(pagedDocument(2));
  const auto job = [&](int i) {
    const std::string pdf = folder / ("job" + std::to_string(i) + ".pdf");
    const PPPdfOutputScope pdfOutput(pdf);
    PPPrintJobRequest request;
    request.scope = i % 2 ? PPPrintAll : PPPrintCurrent;
    const PPPrintJobResult result = PPPrintJob(f.run->engine, f.run->draw, request);
    EXPECT_TRUE(result.status.ok()) << "job " << i;
    hostile::fs::remove(pdf);
  };
  job(0);
  const int objects = PPGraphicsObjectCount();
  for (int i = 1; i <= kRounds; ++i) {
    job(i);
    ASSERT_EQ(PPGraphicsObjectCount(), objects) << "after job " << i;
  }
  EXPECT_EQ(leaksNow(), 0);
}

}  // namespace
