// The keyboard focus of a framed control shown on its frame.
#pragma once

class QFrame;

// Width of the mark, in pixels, from the control's outer edge inwards.
constexpr int kPPFocusMarkWidth = 2;

// While `control` has the keyboard focus, its frame shows in the palette's
// highlight colour, kPPFocusMarkWidth pixels wide, over whatever lies there.
void PPShowFocusOnFrame(QFrame* control);
