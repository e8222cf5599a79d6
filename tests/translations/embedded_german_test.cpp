// A Qt program of its own, started under a German locale without loading
// any translation, embeds the preview through the library entry: the
// preview speaks German, and Qt's texts stay as the program chose them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <cstdlib>
#include <string>

#include "dialogs/dialog_handles.h"
#include "dialogs/dialog_window.h"
#include "dialogs/modal_answer.h"
#include "dialogs/translation.h"
#include "engine/version.h"
#include "german_locale.h"
#include "preview_dialog/folioscope.h"
#include "printing/printer.h"
#include "support/test_process.h"

namespace {

TEST(EmbeddedInGerman, TheLibraryEntryShowsThePreviewInGerman) {
  EXPECT_EQ(PPText::tr("Page Setup").toStdString(), "Page Setup") << "nothing loaded before";
  PPHostContext host;
  host.programFolder = "/nonexistent/";
  PPSettings settings = PPDefaultSettings(host);
  PPStoreText(settings.PPPrinterName, kPPPdfPrinterName);
  std::string text = "one line";
  std::string title;
  AnswerWhenShown<QDialog>([&title](QDialog* preview) {
    title = preview->windowTitle().toStdString();
    PPEndDialog(PPHandleOf(preview));
  });
  Folioscope(settings, text);
  EXPECT_EQ(title, std::string("Folioscope   v") + kPPVersion + "          Seite 1 von  1");
  EXPECT_EQ(PPText::tr("Page Setup").toStdString(), "Seite einrichten");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Cancel");
}

}  // namespace

int main(int argc, char** argv) {
  SetUpTestProcess();
  ::testing::InitGoogleTest(&argc, argv);
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const auto locale = UseGermanLocale();
  QApplication program(argc, argv);
  return RUN_ALL_TESTS();
}
