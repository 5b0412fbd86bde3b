// SPDX-License-Identifier: GPL-3.0-or-later
// What the three tool windows share: the placing of their controls, the look of their result
// fields and the line that says why a result is blank.
#pragma once

#include "tools/ToolStatus.h"

#include <QString>

#include <span>
#include <string_view>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace keld {

//! Fills a list with core texts through the translator and selects the first item.
void FillList(QComboBox* list, std::span<const std::string_view> items);

//! A label right-aligned on the left of edit, as a labelled edit shows its caption.
QLabel* EditLabel(QLineEdit* edit, const QString& caption, int width);

//! A result field: read-only, right-aligned, without a border, blue text on the window's colour.
void MakeResultField(QLineEdit* edit);

//! The line of a tool that says why its results are blank, or warns about them: red text at
//! left, top, width x height [px] of parent, wrapped onto a further line where height holds one.
QLabel* ReasonLabel(QWidget* parent, const char* name, int left, int top, int width, int height);

//! Shows in label the text of reason (ToolBlankText, translated), or clears it for None.
void ShowReason(QLabel* label, ToolBlank reason);

} // namespace keld
