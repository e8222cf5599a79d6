// Identifiers of the page setup dialog's controls that its code names.
#pragma once

enum PPSetupId : int {
  // Every control of the dialog has an id in this range.
  PPIdSetupFirst = 5026,
  PPIdSetupLast = 5102,
  // The text boxes that get the edit menu.
  PPIdEditMenuFirst = 5026,
  PPIdEditMenuLast = 5045,

  PPIdBGImageBox = 5028,
  PPIdFileNameBox = 5029,
  PPIdMainBodyFrame = 5046,
  PPIdHeaderFrame = 5047,
  PPIdFooterFrame = 5048,
  PPIdTextColorSwatch = 5050,
  PPIdBGColorSwatch = 5052,
  PPIdBodyFontButton = 5064,
  PPIdBGImageButton = 5066,
  PPIdFileNameButton = 5067,
  PPIdHeaderFontButton = 5080,
  PPIdHeaderImageButton = 5082,
  PPIdHeaderImageBox = 5083,
  PPIdFooterFontButton = 5094,
  PPIdFooterImageButton = 5096,
  PPIdFooterImageBox = 5097,
  PPIdSaveAndExit = 5100,
  PPIdApply = 5101,
  PPIdSetupCancel = 5102,
};
