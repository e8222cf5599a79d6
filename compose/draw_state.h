// The drawing state of one target; each target keeps its own, so a pen set
// on the printer stays with the printer.
#pragma once

#include <QPointF>
#include <cstdint>

class PPFont;

struct PPDrawState {
  int32_t foreground = 0;          // 0x00BBGGRR
  int32_t background = 0xFFFFFF;   // -2: transparent
  int penWidth = 1;
  int penStyle = 0;                // 0 solid to 4 dash-dot-dot
  const PPFont* font = nullptr;    // must outlive its selection
  QPointF position;
};
