// Beeps and the mouse pointer shown while the program works.
#pragma once

void PPBeep();
// The hourglass pointer over every window of the program, until the arrow.
void PPShowWaitPointer();
void PPShowArrowPointer();
bool PPWaitPointerShown();
