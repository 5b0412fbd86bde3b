// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window's parts share of their look: the number font, the flat buttons, the fixed
// cells and the row height of its two tables. Defined in MainWindowBuild.cpp.
#pragma once

#include <QFont>
#include <QString>

class QBrush;
class QTableWidgetItem;
class QToolButton;
class QWidget;

namespace keld {

//! Height of a row of the composition editor and of the property grid [px].
inline constexpr int TableRowHeight = 18;

//! The font of the numbers in the grid, the composition editor and the mixture fields.
QFont NumberFont();

//! A flat button with caption at the given place in parent, reached with Tab and pressed with
//! Space.
QToolButton* FlatButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height);

//! A cell that cannot be selected or edited, on background.
QTableWidgetItem* FixedItem(const QBrush& background);

} // namespace keld
