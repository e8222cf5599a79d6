#include "output/document_text.h"

#include "engine/atomic_file.h"
#include "engine/pagination.h"
#include "engine/sample_texts.h"

namespace {
int demoCounter = 0;
}

bool PPSaveLinesTo(const PPEngineState& run, const std::string& path) {
  return PPWriteFileAtomically(path, PPJoinLines(run.PPLines));
}

namespace {

PPFileDialogSpec textDialogSpec(const PPEngineState& run, const char* title,
                                const char* extension) {
  const std::string patterns(PPReadText(run.settings.PPTextExtensions));
  PPFileDialogSpec spec;
  spec.title = title;
  spec.filterDescription = "Text Files (" + patterns + ")";
  spec.filterPattern = patterns;
  spec.defaultExtension = extension;
  spec.initialFolder = PPStartFolderFor(std::string(PPReadText(run.settings.PPFileName)));
  return spec;
}

}  // namespace

PPFileDialogSpec PPSaveTextDialogSpec(const PPEngineState& run) {
  return textDialogSpec(run, "Save Displayed Text As", ".txt");
}

PPFileDialogSpec PPOpenTextDialogSpec(const PPEngineState& run) {
  return textDialogSpec(run, "Open Text File", "txt");
}

std::string PPDemoText() {
  std::string text;
  switch (demoCounter) {
    case 0: text = PPRepeatTrimmed(PPWelcomeBlock(), 10); break;
    case 1: text = PPRepeatTrimmed(PPPagedBlock(), 1); break;
    case 2: text = PPRepeatTrimmed(PPLettersBlock(), 10); break;
    default: text = PPRepeatTrimmed(PPWelcomeBlock(), 5000); break;
  }
  ++demoCounter;
  if (demoCounter > 3) demoCounter = 0;
  return text;
}

int PPDemoCounter() { return demoCounter; }
void PPSetDemoCounter(int counter) { demoCounter = counter; }
