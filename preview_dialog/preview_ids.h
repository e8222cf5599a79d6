// Identifiers of the preview dialog: commands and controls share one
// numbering, from PPIdPrinter to PPIdLineNumbers; the page setup's
// identifiers lie in its gaps.
#pragma once

#include <cstdint>

#include "engine/version.h"

enum PPPreviewId : int {
  // Toolbar buttons.
  PPIdPrinter = 5000,
  PPIdSettings = 5001,
  PPIdPrior = 5002,
  PPIdNext = 5003,
  PPIdPrintAll = 5004,
  PPIdPrintPage = 5005,
  PPIdPrintRange = 5006,
  PPIdZoom = 5007,
  PPIdOrientation = 5008,
  PPIdMargins = 5009,
  PPIdWordWrap = 5010,
  PPIdHeader = 5011,
  PPIdFooter = 5012,
  PPIdPagePlaceholder = 5013,
  PPIdRangePlaceholder = 5014,
  PPIdHome = 5016,
  PPIdEnd = 5017,
  PPIdHelp = 5018,
  PPIdCancel = 5019,
  // The toolbar's commands, which have tooltips.
  PPIdFirstButton = PPIdPrinter,
  PPIdLastButton = PPIdCancel,
  // Controls.
  PPIdToolbar = 5020,
  PPIdPageView = 5021,
  PPIdPageField = 5022,
  PPIdFromField = 5023,
  PPIdToField = 5024,
  PPIdStatusBar = 5025,  // made only when it has a note
  // Commands reached by keys only.
  PPIdToneToggle = 5103,
  PPIdTestPrint = 5104,
  PPIdVersion = 5105,
  PPIdProperties = 5106,
  // Zoom menu: one item for each zoom level, 1 to 9, from PPIdZoomFirst.
  PPIdZoomFirst = 5107,
  PPIdZoom100 = PPIdZoomFirst + 6,  // level 7
  PPIdZoomLast = PPIdZoomFirst + 8,
  PPIdSeparator = 5116,
  // Page menu.
  PPIdFirstPage = 5117,
  PPIdLastPage = 5118,
  PPIdNextPage = 5119,
  PPIdPriorPage = 5120,
  PPIdCopyPageImage = 5121,
  PPIdSavePageBmp = 5122,
  PPIdSavePageJpg = 5123,
  PPIdCopyPageText = 5124,
  PPIdCopyDocumentText = 5125,
  PPIdSortAscending = 5131,
  PPIdSortDescending = 5132,
  PPIdNaturalOrder = 5133,
  PPIdLeftJustify = 5134,
  // Edit menu of the text fields.
  PPIdEditCut = 5135,
  PPIdEditCopy = 5136,
  PPIdEditPaste = 5137,
  PPIdEditDelete = 5138,
  PPIdSaveAs = 5139,
  PPIdOpenFile = 5140,
  PPIdOpenSavedFile = 5141,
  PPIdSampleText = 5142,
  PPIdLineNumbers = 5143,
};

// The zoom menu's item of a zoom level, and the level of an item.
constexpr int PPZoomId(int32_t level) { return PPIdZoomFirst + level - 1; }
constexpr int32_t PPZoomLevelOf(int id) { return id - PPIdZoomFirst + 1; }
