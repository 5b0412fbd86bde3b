// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/DutyWindow.h"

#include "platform/QtText.h"
#include "platform/QtWindows.h"
#include "tools/ToolWindow.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

using keld::CoreText;
using keld::Place;

namespace {

constexpr int ClientWidth = 324;
constexpr int ClientHeight = 192;

//! A red outline just around edit, under it in the stacking order; hidden at start.
QFrame* RedFrame(QLineEdit* edit, const char* name) {
    constexpr int Margin = 3; // px around the edit
    auto* frame = Place(new QFrame(edit->parentWidget()), name, 0, 0, 0, 0);
    frame->setGeometry(edit->geometry().adjusted(-Margin, -Margin, Margin, Margin));
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(2);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    frame->setPalette(palette);
    frame->stackUnder(edit);
    frame->hide();
    return frame;
}

} // namespace

TForm8::TForm8(const keld::RSession& session, QWidget* parent)
    : QDialog(parent)
    , Session(session) {
    keld::SetUpDialog(this, "Form8", tr("Enthalpy"), ClientWidth, ClientHeight);

    LabeledEdit1 = Place(new QLineEdit(this), "LabeledEdit1", 76, 16, 89, 21);
    LabeledEdit1->setAlignment(Qt::AlignRight);
    keld::EditLabel(LabeledEdit1, tr("流量"), 60);
    ComboBox1 = Place(new QComboBox(this), "ComboBox1", 171, 16, 73, 21);
    keld::FillList(ComboBox1, keld::HeatDutyUnitNames);

    Edit1 = Place(new QLineEdit(this), "Edit1", 76, 56, 65, 21);
    Edit1->setAlignment(Qt::AlignRight);
    Label1 = Place(new QLabel(tr("℃　　　　→"), this), "Label1", 145, 56, 76, 21);
    Edit2 = Place(new QLineEdit(this), "Edit2", 224, 56, 65, 21);
    Edit2->setAlignment(Qt::AlignRight);
    Label2 = Place(new QLabel(tr("℃"), this), "Label2", 296, 56, 20, 21);
    Shape1 = RedFrame(Edit1, "Shape1");
    Shape2 = RedFrame(Edit2, "Shape2");
    // Two lines under the frames.
    Label6 = keld::ReasonLabel(this, "Label6", 8, 84, 308, 30);

    Bevel1 = Place(new QFrame(this), "Bevel1", 8, 120, 308, 2);
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    Edit3 = Place(new QLineEdit(this), "Edit3", 76, 132, 121, 21);
    keld::MakeResultField(Edit3);
    Label3 = Place(new QLabel(tr("W"), this), "Label3", 201, 132, 16, 21);
    Edit4 = Place(new QLineEdit(this), "Edit4", 76, 160, 121, 21);
    keld::MakeResultField(Edit4);
    Label4 = keld::EditLabel(Edit4, tr("蒸発潜熱"), 64);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label5 = Place(new QLabel(tr("W"), this), "Label5", 201, 160, 16, 21);
    ShowLatentRow(false);

    connect(LabeledEdit1, &QLineEdit::textChanged, this, &TForm8::CalcEnthalpyDistance);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm8::CalcEnthalpyDistance);
    connect(Edit1, &QLineEdit::textChanged, this, &TForm8::CalcEnthalpyDistance);
    connect(Edit2, &QLineEdit::textChanged, this, &TForm8::CalcEnthalpyDistance);
    // Every way out of the dialog (Esc, the close box, done) ends in finished.
    connect(this, &QDialog::finished, this, &TForm8::FormClose);
}

TForm8::~TForm8() = default;

void TForm8::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm8::FormShow() {
    Ready = false;
    ShowLatentRow(false);
    LabeledEdit1->setText(QStringLiteral("1"));
    Edit1->setText(QStringLiteral("25"));
    Edit2->setText(QStringLiteral("25"));
    DutyStates = std::make_unique<keld::HeatDutyStates>(Session.PropState, Session.Config);
    Ready = true;
    CalcEnthalpyDistance();
    LabeledEdit1->setFocus();
    LabeledEdit1->selectAll();
}

void TForm8::FormClose() {
    Ready = false;
    DutyStates.reset();
}

void TForm8::ShowLatentRow(bool shown) {
    for (QWidget* part : {static_cast<QWidget*>(Label4), static_cast<QWidget*>(Edit4),
                          static_cast<QWidget*>(Label5)}) {
        if (part->isVisibleTo(this) != shown)
            part->setVisible(shown);
    }
}

void TForm8::CalcEnthalpyDistance() {
    // Blank results and no frames unless this run shows them; each field is written once.
    if (!Ready || !DutyStates) {
        ShowTexts({}, false);
        return;
    }
    const QByteArray flow = LabeledEdit1->text().toUtf8();
    const QByteArray inlet = Edit1->text().toUtf8();
    const QByteArray outlet = Edit2->text().toUtf8();
    keld::HeatDutyTexts texts;
    try {
        texts = keld::HeatDutyResultTexts(
            *DutyStates, std::string_view(flow.constData(), flow.size()), ComboBox1->currentIndex(),
            std::string_view(inlet.constData(), inlet.size()),
            std::string_view(outlet.constData(), outlet.size()), Session.Separators.Decimal);
    } catch (...) {
        // An arithmetic fault: the results blank, the error on to the application's display.
        ShowTexts({}, true);
        throw;
    }
    ShowTexts(texts, true);
}

void TForm8::ShowTexts(const keld::HeatDutyTexts& texts, bool latentRow) {
    keld::SetFieldText(Edit3, keld::ToQString(texts.Duty));
    keld::SetFieldText(Edit4, keld::ToQString(texts.Latent));
    if (latentRow)
        ShowLatentRow(texts.LatentShown);
    Shape1->setVisible(texts.InletFrame);
    Shape2->setVisible(texts.OutletFrame);
    keld::ShowReason(Label6, texts.Reason);
}
