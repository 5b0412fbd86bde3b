// What the three tool windows share: the placing of their controls and the look of their result
// fields.
#pragma once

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

} // namespace keld
