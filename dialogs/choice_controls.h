// Controls that offer a choice: a list of rows in columns, a drop-down list
// and a number box. A list and a drop-down list send a Command with code
// kPPSelectionChanged when the user chooses another entry, and a list one
// with code kPPDoubleClicked when a row is double-clicked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dialogs/dialog_handles.h"

class QWidget;

constexpr int kPPSelectionChanged = 2;
constexpr int kPPDoubleClicked = 3;

// Lists: a header of column captions and widths (pixels; the last column
// takes the rest), rows of cells, one selected row or none (-1).
void PPListSetColumns(PPHandle list, const std::vector<std::string>& captions,
                      const std::vector<int>& widths);
int PPListAddRow(PPHandle list, const std::vector<std::string>& cells);
void PPListClear(PPHandle list);
int PPListRowCount(PPHandle list);
std::string PPListCell(PPHandle list, int row, int column);
int PPListSelection(PPHandle list);
void PPListSelect(PPHandle list, int row);

// Drop-down lists: entries and the one chosen (-1 for none).
int PPComboAdd(PPHandle combo, std::string_view text);
void PPComboClear(PPHandle combo);
int PPComboCount(PPHandle combo);
std::string PPComboItem(PPHandle combo, int index);
int PPComboSelection(PPHandle combo);
void PPComboSelect(PPHandle combo, int index);

// Number boxes: a whole number within a range.
void PPNumberSetRange(PPHandle box, int least, int most);
int PPNumberValue(PPHandle box);
void PPNumberSetValue(PPHandle box, int value);

// The widgets behind the kinds List, ComboBox and NumberBox.
QWidget* PPMakeListWidget(QWidget* dialog, int style);
QWidget* PPMakeComboWidget(QWidget* dialog, int style);
QWidget* PPMakeNumberWidget(QWidget* dialog, int style);
