// SPDX-License-Identifier: GPL-3.0-or-later
// The report notice: the small dialog that confirms a written text report and offers to open it
// in the plain-text editor. It lives as long as the main window, so its check box keeps its
// state from one report to the next for the run.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class TForm4 : public QDialog {
    Q_OBJECT

public:
    explicit TForm4(QWidget* parent);

    QLabel* FileLabel = nullptr;    //!< where the report was written
    QCheckBox* CheckBox1 = nullptr; //!< "出力ファイルを開く", unchecked at start
    QPushButton* Button1 = nullptr; //!< "Close", the default button

    //! "Close": ends the dialog with Accepted; the caller then takes the check box's state as
    //! its open-after-writing choice. Any other way out ends it with Rejected and the choice
    //! stays as it was.
    void Button1Click();

    //! Shows where the report was written: the file's name, with the whole path as its tooltip.
    void ShowFile(const QString& path);
};
