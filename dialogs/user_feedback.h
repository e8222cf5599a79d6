// Beeps and the mouse pointer shown while the program works.
#pragma once

void PPBeep();
// Beeps so far in this program run.
int PPBeepCount();
// The hourglass pointer over every window of the program, until the arrow.
void PPShowWaitPointer();
void PPShowArrowPointer();
bool PPWaitPointerShown();
