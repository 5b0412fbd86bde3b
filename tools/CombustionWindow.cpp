// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/CombustionWindow.h"

#include "engine/KeldError.h"
#include "engine/NumberText.h"
#include "platform/QtText.h"
#include "platform/QtWindows.h"
#include "tools/ToolWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

using keld::CoreText;
using keld::ToQString;
using keld::ToUtf8;

namespace {

constexpr int ClientWidth = 1000;
constexpr int ClientHeight = 720;

QLineEdit* NumberEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAlignment(Qt::AlignRight);
    edit->setMaximumWidth(100);
    return edit;
}

QTableWidgetItem* Cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

QString Number(double value, char separator, const char* format = "%.6g") {
    return ToQString(keld::FormatValue(format, value, separator));
}

} // namespace

TForm12::TForm12(const keld::RSession& session, QWidget* parent)
    : QDialog(parent)
    , Session(session) {
    keld::SetUpDialog(this, "Form12", tr("燃焼"), ClientWidth, ClientHeight);
    // Beside the main window, which stays usable: it follows what is typed there. Resizable.
    setModal(false);
    setMinimumSize(ClientWidth / 2, ClientHeight / 2);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizeGripEnabled(true);

    auto* inputs = new QGridLayout;
    Edit1 = NumberEdit(this, "Edit1");
    Edit2 = NumberEdit(this, "Edit2");
    Edit3 = NumberEdit(this, "Edit3");
    Edit4 = NumberEdit(this, "Edit4");
    Edit5 = NumberEdit(this, "Edit5");
    Edit5->setPlaceholderText(tr("なし"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({tr("% (相対湿度)"), tr("g/kg (乾き空気)")});
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems({tr("空気比 λ"), tr("乾き排ガスのO2 [%]")});
    ComboBox3 = new QComboBox(this);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    for (int c : keld::CombustionReferences)
        ComboBox3->addItem(QString::number(c) + QStringLiteral(" ℃"), c);
    ComboBox4 = new QComboBox(this);
    ComboBox4->setObjectName(QStringLiteral("ComboBox4"));
    for (int c : keld::MeteringReferences)
        ComboBox4->addItem(QString::number(c) + QStringLiteral(" ℃"), c);

    auto row = [&](int r, const QString& caption, QWidget* field, QWidget* unit) {
        inputs->addWidget(new QLabel(caption, this), r, 0);
        inputs->addWidget(field, r, 1);
        inputs->addWidget(unit, r, 2);
    };
    row(0, tr("酸化剤のO2（残りはN2、空気のアルゴンはN2として）"), Edit1, new QLabel("%", this));
    row(1, tr("空気温度"), Edit2, new QLabel(tr("℃"), this));
    row(2, tr("湿度"), Edit3, ComboBox1);
    inputs->addWidget(ComboBox2, 3, 0);
    inputs->addWidget(Edit4, 3, 1);
    row(4, tr("排ガス温度（損失用）"), Edit5, new QLabel(tr("℃"), this));
    row(5, tr("発熱量の燃焼基準温度（ISO 6976）"), ComboBox3, new QLabel(this));
    row(6, tr("体積の計量基準温度（101325 Pa）"), ComboBox4, new QLabel(this));
    inputs->setColumnStretch(3, 1);

    Label1 = keld::ReasonLabel(this, "Label1", 0, 0, 0, 0);
    Label1->setMinimumHeight(20);

    Table1 = new QTableWidget(keld::CombustionValueCount, 4, this);
    Table1->setObjectName(QStringLiteral("Table1"));
    Table1->setHorizontalHeaderLabels({tr("値"), tr("結果"), tr("単位"), tr("空欄の理由")});
    Table1->verticalHeader()->hide();
    Table1->horizontalHeader()->setStretchLastSection(true);
    for (int k = 0; k < keld::CombustionValueCount; ++k) {
        const keld::CombustionValue& v = keld::CombustionValues[k];
        Table1->setItem(k, 0, Cell(CoreText(v.Caption)));
        Table1->setItem(k, 1, Cell(QString(), Qt::AlignRight));
        Table1->setItem(k, 2, Cell(ToQString(v.Unit)));
        Table1->setItem(k, 3, Cell(QString()));
    }
    Table2 = new QTableWidget(keld::FlameSpeciesCount, 4, this);
    Table2->setObjectName(QStringLiteral("Table2"));
    Table2->setHorizontalHeaderLabels(
        {tr("成分"), tr("排ガス 湿り [%]"), tr("排ガス 乾き [%]"), tr("平衡組成 [モル分率]")});
    Table2->verticalHeader()->hide();
    Table2->horizontalHeader()->setStretchLastSection(true);
    for (QTableWidget* table : {Table1, Table2}) {
        table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
        table->setWordWrap(false);
    }
    for (int i = 0; i < keld::FlameSpeciesCount; ++i) {
        Table2->setItem(i, 0, Cell(ToQString(keld::FlameSpeciesName(i))));
        for (int c = 1; c < 4; ++c)
            Table2->setItem(i, c, Cell(QString(), Qt::AlignRight));
    }
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);

    Button1 = new QPushButton(tr("火炎温度で主画面へ"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(tr("排ガス温度で主画面へ"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(tr("閉じる"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch(1);
    buttons->addWidget(Button3);

    auto* tables = new QHBoxLayout;
    tables->addWidget(Table1, 5);
    tables->addWidget(Table2, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(inputs);
    layout->addWidget(Label1);
    layout->addLayout(tables, 1);
    layout->addWidget(Label2);
    layout->addLayout(buttons);

    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5})
        connect(edit, &QLineEdit::textChanged, this, &TForm12::CalcCombustion);
    for (QComboBox* list : {ComboBox1, ComboBox2, ComboBox3, ComboBox4})
        connect(list, &QComboBox::currentIndexChanged, this, &TForm12::CalcCombustion);
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (Filling)
            return;
        // The value kept for the other way of giving the air.
        const keld::CombustionSettings kept = Session.Config.Combustion;
        const char separator = Session.Separators.Decimal;
        Edit4->setText(ToQString(
            keld::GeneralText(index == 1 ? kept.O2DryPercent : kept.AirRatio, separator)));
    });
    connect(Button1, &QPushButton::clicked, this, [this] { HandOff(keld::HandOffPoint::Flame); });
    connect(Button2, &QPushButton::clicked, this, [this] { HandOff(keld::HandOffPoint::Stack); });
    connect(Button3, &QPushButton::clicked, this, &QDialog::close);
}

void TForm12::FillInputs(const keld::CombustionSettings& s) {
    Filling = true;
    const char separator = Session.Separators.Decimal;
    auto text = [separator](double v) { return ToQString(keld::GeneralText(v, separator)); };
    Edit1->setText(text(s.OxidizerO2Percent));
    Edit2->setText(text(s.AirTemperatureC));
    Edit3->setText(text(s.Humidity));
    ComboBox1->setCurrentIndex(s.HumidityUnit == 1 ? 1 : 0);
    ComboBox2->setCurrentIndex(s.AirAmount == 1 ? 1 : 0);
    Edit4->setText(text(s.AirAmount == 1 ? s.O2DryPercent : s.AirRatio));
    ComboBox3->setCurrentIndex(std::max(0, ComboBox3->findData(s.CombustionReferenceC)));
    ComboBox4->setCurrentIndex(std::max(0, ComboBox4->findData(s.MeteringReferenceC)));
    Filling = false;
}

keld::CombustionTexts TForm12::Texts() const {
    keld::CombustionTexts t;
    t.OxidizerO2Percent = ToUtf8(Edit1->text());
    t.AirTemperatureC = ToUtf8(Edit2->text());
    t.Humidity = ToUtf8(Edit3->text());
    t.AirValue = ToUtf8(Edit4->text());
    t.StackC = ToUtf8(Edit5->text());
    t.HumidityUnit = ComboBox1->currentIndex();
    t.AirAmount = ComboBox2->currentIndex();
    t.CombustionReferenceC = ComboBox3->currentData().toInt();
    t.MeteringReferenceC = ComboBox4->currentData().toInt();
    return t;
}

keld::CombustionSettings TForm12::Settings() const {
    keld::CombustionSettings s = Session.Config.Combustion;
    const char separator = Session.Separators.Decimal;
    auto take = [separator](const QLineEdit* edit, double& value) {
        double v = 0;
        if (keld::TryParseNumber(ToUtf8(edit->text()), separator, v) && std::isfinite(v))
            value = v;
    };
    take(Edit1, s.OxidizerO2Percent);
    take(Edit2, s.AirTemperatureC);
    take(Edit3, s.Humidity);
    take(Edit4, ComboBox2->currentIndex() == 1 ? s.O2DryPercent : s.AirRatio);
    s.HumidityUnit = ComboBox1->currentIndex();
    s.AirAmount = ComboBox2->currentIndex();
    s.CombustionReferenceC = ComboBox3->currentData().toInt();
    s.MeteringReferenceC = ComboBox4->currentData().toInt();
    return s;
}

void TForm12::MainInputChanged(const std::optional<keld::CalcInputValues>& inputs) {
    MainInputs = inputs;
    if (isVisible())
        CalcCombustion();
}

void TForm12::CalcCombustion() {
    if (Filling || !isVisible())
        return;
    const char separator = Session.Separators.Decimal;
    Input = keld::CombustionInput{};
    InputOk = keld::ReadCombustionTexts(MainInputs, Texts(), separator, Input);
    Last = keld::CombustionResult{};
    if (!InputOk) {
        Last.Status = keld::CombustionStatus::NotANumber;
    } else {
        try {
            Last = keld::CalcCombustion(Input);
        } catch (const keld::ArithmeticError&) {
            Last = keld::CombustionResult{};
            Last.Status = keld::CombustionStatus::NotANumber;
            InputOk = false;
        }
    }
    Label1->setText(CoreText(keld::CombustionStatusText(Last.Status)));
    for (int k = 0; k < keld::CombustionValueCount; ++k) {
        const keld::CombustionValue& v = keld::CombustionValues[k];
        const std::optional<double> value = InputOk ? v.Read(Input, Last) : std::nullopt;
        Table1->item(k, 1)->setText(value ? Number(*value, separator) : QString());
        Table1->item(k, 3)->setText(
            value ? QString()
                  : CoreText(InputOk ? keld::CombustionBlankReason(v, Input, Last)
                                     : keld::CombustionStatusText(Last.Status)));
    }
    for (int i = 0; i < keld::FlameSpeciesCount; ++i) {
        const bool flue = Last.FlueSet && i < keld::SpeciesCount;
        Table2->item(i, 1)->setText(flue ? Number(100.0 * Last.FlueWet[i], separator, "%.4f")
                                         : QString());
        Table2->item(i, 2)->setText(flue ? Number(100.0 * Last.FlueDry[i], separator, "%.4f")
                                         : QString());
        Table2->item(i, 3)->setText(
            Last.EquilibriumSet ? Number(Last.Equilibrium[i], separator, "%.4e") : QString());
    }
    Table1->resizeColumnsToContents();
    Table2->resizeColumnsToContents();
    const keld::HandOff flame = keld::MainWindowHandOff(Input, Last, keld::HandOffPoint::Flame);
    Label2->setText(flame.Set ? ToQString(keld::HandOffNote(flame, Session.TextLanguage))
                              : QString());
    Button1->setEnabled(flame.Set);
    Button2->setEnabled(keld::MainWindowHandOff(Input, Last, keld::HandOffPoint::Stack).Set);
}

void TForm12::HandOff(keld::HandOffPoint point) {
    const keld::HandOff h = keld::MainWindowHandOff(Input, Last, point);
    if (h.Set)
        emit HandOffRequested(keld::HandOffConditions(h));
}

void TForm12::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        FillInputs(Session.Config.Combustion);
        CalcCombustion();
    }
}

void TForm12::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    const keld::CombustionSettings settings = Settings();
    if (!(settings == Session.Config.Combustion))
        emit SettingsChanged(settings);
}
