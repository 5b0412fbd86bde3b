// What the three tool windows share: the placing of their controls and the look of their result
// fields.
#pragma once

#include <QString>

#include <span>
#include <string_view>

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QWidget;

namespace keld {

//! Names widget and puts it at left, top with the size width x height [px].
template <class W>
W* PlaceTool(W* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

//! A tool window's dialog: its object name and caption, the font of the window it opens over,
//! a fixed client size width x height [px], modal.
void SetUpToolDialog(QDialog* dialog, const char* name, const QString& caption, int width,
                     int height);

//! Fills a list with core texts through the translator and selects the first item.
void FillList(QComboBox* list, std::span<const std::string_view> items);

//! A label right-aligned on the left of edit, as a labelled edit shows its caption.
QLabel* EditLabel(QLineEdit* edit, const QString& caption, int width);

//! A result field: read-only, right-aligned, without a border, blue text on the window's colour.
void MakeResultField(QLineEdit* edit);

//! Writes text only when it differs: setText also resets the cursor and the undo history, and an
//! unchanged field then needs no repaint.
void SetFieldText(QLineEdit* edit, const QString& text);

} // namespace keld
