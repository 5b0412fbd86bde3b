// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/FlowWindow.h"

#include "platform/QtText.h"
#include "platform/QtWindows.h"
#include "tools/ToolWindow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShowEvent>

#include <algorithm>

using keld::CoreText;
using keld::Place;

namespace {

constexpr int ClientWidth = 472;
constexpr int ClientHeight = 220;
constexpr int RowStep = 28; // px from one result to the next

} // namespace

TForm7::TForm7(const keld::RSession& session, QWidget* parent)
    : QDialog(parent)
    , Session(session) {
    keld::SetUpDialog(this, "Form7", tr("Flow property"), ClientWidth, ClientHeight);

    LabeledEdit1 = Place(new QLineEdit(this), "LabeledEdit1", 56, 16, 81, 21);
    LabeledEdit1->setAlignment(Qt::AlignRight);
    keld::EditLabel(LabeledEdit1, tr("流量"), 44);
    ComboBox1 = Place(new QComboBox(this), "ComboBox1", 143, 16, 73, 21);
    keld::FillList(ComboBox1, keld::FlowUnitNames);

    GroupBox1 = Place(new QGroupBox(tr("流路"), this), "GroupBox1", 8, 52, 208, 132);
    // Side by side, each 62 px wide or as wide as its caption needs.
    for (int k = 0, left = 12; k < keld::FlowShapeCount; ++k) {
        const QByteArray name = "RadioButton" + QByteArray::number(k + 1);
        auto* radio = new QRadioButton(CoreText(keld::FlowShapeNames[k]), GroupBox1);
        const int width = std::max(62, radio->sizeHint().width());
        RadioButton[k] = Place(radio, name.constData(), left, 24, width, 21);
        left += width + 2;
        connect(RadioButton[k], &QRadioButton::clicked, this, &TForm7::RadioButton1Click);
    }
    RadioButton[0]->setChecked(true);
    LabeledEdit2 = Place(new QLineEdit(GroupBox1), "LabeledEdit2", 96, 60, 89, 21);
    LabeledEdit2->setAlignment(Qt::AlignRight);
    LabeledEdit2Label = keld::EditLabel(LabeledEdit2, QString(), 80);
    LabeledEdit3 = Place(new QLineEdit(GroupBox1), "LabeledEdit3", 96, 96, 89, 21);
    LabeledEdit3->setAlignment(Qt::AlignRight);
    LabeledEdit3Label = keld::EditLabel(LabeledEdit3, QString(), 80);

    for (int k = 0; k < keld::FlowResultCount; ++k) {
        const keld::FlowResultInfo& result = keld::FlowResults[k];
        const QByteArray name = "LabeledEdit" + QByteArray::number(k + 4);
        const int top = 16 + RowStep * k;
        ResultEdit[k] = Place(new QLineEdit(this), name.constData(), 316, top, 89, 21);
        ResultEdit[k]->setReadOnly(true);
        ResultEdit[k]->setAlignment(Qt::AlignRight);
        ResultEdit[k]->setFocusPolicy(Qt::ClickFocus);
        keld::EditLabel(ResultEdit[k], CoreText(result.Caption), 84);
        Place(new QLabel(keld::ToQString(result.Unit), this), (name + "Unit").constData(), 409, top,
              60, 21);
    }

    Label1 = keld::ReasonLabel(this, "Label1", 8, 192, 456, 21);

    connect(LabeledEdit1, &QLineEdit::textChanged, this, &TForm7::CalcFlowProperty);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm7::CalcFlowProperty);
    connect(LabeledEdit2, &QLineEdit::textChanged, this, &TForm7::CalcFlowProperty);
    connect(LabeledEdit3, &QLineEdit::textChanged, this, &TForm7::CalcFlowProperty);
}

void TForm7::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm7::FormShow() {
    Ready = false;
    SizeUnit = Session.Config.SizeUnit;
    LabeledEdit1->setText(QStringLiteral("1"));
    RadioButton[0]->setChecked(true);
    RadioButton1Click();
    LabeledEdit2->setText(QStringLiteral("1"));
    LabeledEdit3->setText(QStringLiteral("1"));
    Ready = true;
    CalcFlowProperty();
    LabeledEdit1->setFocus();
    LabeledEdit1->selectAll();
}

keld::FlowShape TForm7::Shape() const {
    for (int k = 0; k < keld::FlowShapeCount; ++k) {
        if (RadioButton[k]->isChecked())
            return static_cast<keld::FlowShape>(k);
    }
    return keld::FlowShape::CircularPipe;
}

void TForm7::RadioButton1Click() {
    // The opening's dimensions, "1" and "1", are no annulus: its inner diameter starts at half
    // the outer one. Dimensions the user typed stay as they are.
    if (Shape() == keld::FlowShape::Annulus && !LabeledEdit2->isModified() &&
        !LabeledEdit3->isModified())
        LabeledEdit3->setText(QStringLiteral("0") + QChar(Session.Separators.Decimal) + u'5');
    ApplyShape();
    CalcFlowProperty();
}

void TForm7::ApplyShape() {
    const keld::DimensionLabels labels =
        keld::ShapeDimensionLabels(Shape(), SizeUnit, Session.TextLanguage);
    LabeledEdit2Label->setText(keld::ToQString(labels.First));
    LabeledEdit3Label->setText(keld::ToQString(labels.Second));
    LabeledEdit3->setVisible(labels.SecondShown);
    LabeledEdit3Label->setVisible(labels.SecondShown);
}

void TForm7::CalcFlowProperty() {
    // The results are blank unless this run shows them; each field is written once.
    keld::FlowTexts texts;
    if (Ready) {
        const QByteArray flow = LabeledEdit1->text().toUtf8();
        const QByteArray first = LabeledEdit2->text().toUtf8();
        const QByteArray second = LabeledEdit3->text().toUtf8();
        keld::FlowTextInput input;
        input.FlowText = std::string_view(flow.constData(), flow.size());
        input.FlowUnit = ComboBox1->currentIndex();
        input.Shape = Shape();
        input.Dimension1Text = std::string_view(first.constData(), first.size());
        input.Dimension2Text = std::string_view(second.constData(), second.size());
        input.SizeUnit = SizeUnit;
        input.DecimalSeparator = Session.Separators.Decimal;
        texts = keld::FlowTextsOf(input, keld::FlowGasOf(Session.PropState));
    }
    for (int k = 0; k < keld::FlowResultCount; ++k)
        keld::SetFieldText(ResultEdit[k], keld::ToQString(texts.Results[k]));
    keld::ShowReason(Label1, texts.Reason);
}
