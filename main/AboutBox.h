// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: the application's picture, the product's name, the version of the running
// program, the credit and rights lines and the link to the project's home page.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class TForm3 : public QDialog {
    Q_OBJECT

public:
    //! A box over parent, linking to the home page the build was configured with.
    explicit TForm3(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;       //!< the application's picture
    QLabel* Label1 = nullptr;       //!< the product's name
    QLabel* Label2 = nullptr;       //!< the version line
    QLabel* Label3 = nullptr;       //!< first credit line
    QLabel* Label4 = nullptr;       //!< second credit line
    QLabel* Label5 = nullptr;       //!< the rights notice
    QLabel* LinkLabel1 = nullptr;   //!< "Visit website ..."
    QPushButton* Button1 = nullptr; //!< "Close"

    //! The link's target; an empty address hides the link.
    void SetHomepage(const QString& url);
    const QString& Homepage() const { return HomepageUrl; }

    //! On every show: the version line of the running program.
    void FormShow();
    void Button1Click();
    //! Opens link with the desktop's browser; a failure is not reported.
    void LinkLabel1LinkClick(const QString& link);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString HomepageUrl;
};
