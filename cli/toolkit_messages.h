// The toolkit's and the image decoders' own messages: kept from standard
// error, which carries only the program's lines; the last one is kept for
// an error line it explains.
#pragma once

#include <string>

// Installs the message handler: warnings, notes and debug output are kept
// back; a fatal message is still written before the program ends.
void PPKeepToolkitMessages();

// The last message kept since the handler was installed or the last
// PPForgetToolkitMessage(); empty when there was none.
std::string PPLastToolkitMessage();
void PPForgetToolkitMessage();
