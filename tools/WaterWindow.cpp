// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/WaterWindow.h"

#include "platform/QtText.h"
#include "platform/QtWindows.h"
#include "tools/ToolWindow.h"
#include "tools/WaterHeating.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

using keld::CoreText;
using keld::Place;

namespace {

constexpr int ClientWidth = 392;
constexpr int ClientHeight = 156;
constexpr int ArrowPixels = 24; // font size of the arrow between the temperatures

} // namespace

TForm9::TForm9(const keld::RSession& session, QWidget* parent)
    : QDialog(parent)
    , Session(session) {
    keld::SetUpDialog(this, "Form9", tr("Enthalpy of Water"), ClientWidth, ClientHeight);

    LabeledEdit1 = Place(new QLineEdit(this), "LabeledEdit1", 56, 16, 81, 21);
    LabeledEdit1->setAlignment(Qt::AlignRight);
    keld::EditLabel(LabeledEdit1, tr("流量"), 44);
    ComboBox1 = Place(new QComboBox(this), "ComboBox1", 143, 16, 73, 21);
    keld::FillList(ComboBox1, keld::WaterUnitNames);

    Edit1 = Place(new QLineEdit(this), "Edit1", 232, 16, 121, 21);
    keld::MakeResultField(Edit1);
    Label1 = Place(new QLabel(tr("kW"), this), "Label1", 357, 16, 28, 21);

    Edit2 = Place(new QLineEdit(this), "Edit2", 56, 56, 65, 21);
    Edit2->setAlignment(Qt::AlignRight);
    Label2 = Place(new QLabel(tr("℃"), this), "Label2", 125, 56, 16, 21);
    Label3 = Place(new QLabel(tr("→"), this), "Label3", 146, 48, 36, 37);
    QFont arrowFont = Label3->font();
    arrowFont.setPixelSize(ArrowPixels);
    Label3->setFont(arrowFont);
    Label3->setAlignment(Qt::AlignCenter);
    Edit3 = Place(new QLineEdit(this), "Edit3", 188, 56, 65, 21);
    Edit3->setAlignment(Qt::AlignRight);
    Label4 = Place(new QLabel(tr("℃"), this), "Label4", 257, 56, 16, 21);

    Panel1 = Place(new QLabel(CoreText(keld::WaterPhaseNames[0]), this), "Panel1", 56, 88, 65, 21);
    Panel1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel1->setAlignment(Qt::AlignCenter);
    ComboBox2 = Place(new QComboBox(this), "ComboBox2", 188, 88, 65, 21);
    keld::FillList(ComboBox2, keld::WaterPhaseNames);
    Label5 = keld::ReasonLabel(this, "Label5", 8, 118, 376, 32);

    connect(LabeledEdit1, &QLineEdit::textChanged, this, &TForm9::CalcWaterEnthalpy);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm9::CalcWaterEnthalpy);
    connect(Edit2, &QLineEdit::textChanged, this, &TForm9::CalcWaterEnthalpy);
    connect(Edit3, &QLineEdit::textChanged, this, &TForm9::CalcWaterEnthalpy);
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TForm9::CalcWaterEnthalpy);
}

void TForm9::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm9::FormShow() {
    Ready = false;
    Edit2->setText(QStringLiteral("25"));
    Edit3->setText(QStringLiteral("25"));
    LabeledEdit1->setText(QStringLiteral("1"));
    Ready = true;
    CalcWaterEnthalpy();
    LabeledEdit1->setFocus();
    LabeledEdit1->selectAll();
}

void TForm9::CalcWaterEnthalpy() {
    if (!Ready) {
        keld::SetFieldText(Edit1, QString());
        Label5->clear();
        return;
    }
    const QByteArray flow = LabeledEdit1->text().toUtf8();
    const QByteArray inlet = Edit2->text().toUtf8();
    const QByteArray outlet = Edit3->text().toUtf8();
    keld::WaterHeatingTexts texts;
    try {
        texts = keld::WaterHeatingTextsOf(
            std::string_view(flow.constData(), flow.size()), ComboBox1->currentIndex(),
            std::string_view(inlet.constData(), inlet.size()),
            std::string_view(outlet.constData(), outlet.size()),
            static_cast<keld::WaterPhase>(ComboBox2->currentIndex()), Session.Separators.Decimal);
    } catch (...) {
        // An arithmetic fault: the result blank, the error on to the application's display.
        keld::SetFieldText(Edit1, QString());
        Label5->clear();
        throw;
    }
    keld::SetFieldText(Edit1, keld::ToQString(texts.Result));
    if (texts.Reason == keld::ToolBlank::None && texts.OutsideRange)
        Label5->setText(CoreText(keld::WaterRangeWarning));
    else
        keld::ShowReason(Label5, texts.Reason);
}
