// The page composer: one page drawn from its frame on the surface's current
// target, whichever kind of page the frame describes.
#pragma once

#include "compose/page_frame.h"
#include "compose/surface.h"

// Paper and shadow (where the frame has a sheet), background image, header,
// footer, body and guides (before the body where the frame says so).
void PPComposeFramedPage(PPSurface& s, const PPPageFrame& frame);

// The header and footer bands that the record shows: images and titles.
void PPDrawBands(PPSurface& s, const PPPageFrame& frame);
// The current page's lines, with their numbers when the record asks.
void PPDrawPageBody(PPSurface& s, const PPPageFrame& frame);
// Lines at the printable edges, the band edges and the margins.
void PPDrawPageGuides(PPSurface& s, const PPPageFrame& frame);
