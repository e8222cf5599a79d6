#pragma once

// Ends the process with `status` once standard output and standard error are
// flushed, without running destructors or exit handlers: for commands that
// have finished every file they write. A build with the address sanitizer
// ends normally, so that its leak check still runs.
[[noreturn]] void PPEndWithoutTeardown(int status);
