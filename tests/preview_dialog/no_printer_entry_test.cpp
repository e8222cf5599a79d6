// With no printer at all, the entry says so and hands nothing back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "dialogs/dialog_responder.h"
#include "preview_dialog/folioscope.h"
#include "preview_dialog/preview_run.h"
#include "support/no_printers.h"

namespace {

// Runs the entry once with a printer name and once with an empty one, because the wording differs:
// "Gone" gives "Printers not available!", the empty name "Printer not available!".
TEST(NoPrinterEntry, TheAttachMessageAndNothingCopiedBack) {
  struct Case { const char* printer; const char* message; };
  for (auto c : {Case{"Gone", "Printers not available!"}, Case{"", "Printer not available!"}}) {
    std::vector<PPDialogRequest> asked;
    // Declared after the list it fills by reference, so it is destroyed before that list.
    const PPDialogResponderScope responder([&](const PPDialogRequest& r) {
      asked.push_back(r);
      return PPDialogAnswer{};
    });
    PPSettings settings = PPDefaultSettings({});
    PPStoreText(settings.PPPrinterName, c.printer);
    const PPSettings before = settings;
    std::string text = "text";
    Folioscope(settings, text);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, PPDialogKind::MessageBox);
    EXPECT_EQ(asked[0].text, c.message);
    EXPECT_EQ(asked[0].title, "Attaching to Printer");
    EXPECT_EQ(asked[0].icon, PPMessageIcon::Exclamation);
    // Compares the two records byte for byte, so a change to a field not named here fails too.
    EXPECT_EQ(std::memcmp(&before, &settings, sizeof before), 0);
    EXPECT_EQ(text, "text");
    EXPECT_EQ(PPCurrentRun(), nullptr);
  }
}

}  // namespace
