#include "settings/Unit10.h"

#include "engine/NumberText.h"
#include "main/Application.h"
#include "settings/ConfigFile.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <cmath>
#include <exception>
#include <string>
#include <string_view>

namespace {

constexpr int ClientWidth = 420;
constexpr int ClientHeight = 385;
constexpr int FormatPage = 2;

constexpr std::array<const char*, keld::FormatCount> EachFormatCaption = {
    "分子量",   "体積分率", "質量分率",   "定圧比熱", "熱伝導率",
    "粘性係数", "Pr数",     "エンタルピ", "臨界圧力", "臨界温度"};
constexpr std::array<const char*, keld::FormatCount> MixFormatCaption = {
    "分子量",     "密度",     "定圧比熱", "熱伝導率",  "粘性係数",
    "動粘性係数", "ガス定数", "Pr数",     "Pr Eucken", "エンタルピ"};
const QString EachFormatGroup = QStringLiteral("化学種ごとの物性値");
const QString MixFormatGroup = QStringLiteral("混合ガスの物性値");

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}

//! The list position of a method value: 0 and 1 select their item, anything else none.
int ListPosition(std::int32_t method) {
    return method == 0 || method == 1 ? method : -1;
}

QLabel* AddLabel(const QString& text, QWidget* parent, int x, int y, int width) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, width, 21);
    return label;
}

QLineEdit* AddEdit(const QString& name, QWidget* parent, int x, int y, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(x, y, width, 21);
    return edit;
}

//! Tabs with less space beside their captions, so that the four page captions fit side by side
//! in the dialog's width instead of hiding behind scroll arrows.
class RCompactTabStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_TabBarTabHSpace)
            return 12;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

TForm10::TForm10(keld::ConfigData& config, int& preferenceResult,
                 const std::filesystem::path& configPath, QWidget* parent)
    : QDialog(parent)
    , Config(config)
    , PreferenceResult(preferenceResult)
    , ConfigPath(configPath) {
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("環境設定"));
    if (parent != nullptr)
        setFont(parent->font());
    setFixedSize(ClientWidth, ClientHeight);
    setModal(true);

    const QString point = QLocale().decimalPoint();
    if (!point.isEmpty() && point.at(0).unicode() < 128)
        DecimalSeparatorChar = static_cast<char>(point.at(0).unicode());

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(8, 8, ClientWidth - 16, 330);
    // A child created after the tab widget, so that it is destroyed after it.
    auto* tabStyle = new RCompactTabStyle;
    tabStyle->setParent(this);
    PageControl1->tabBar()->setStyle(tabStyle);
    PageControl1->addTab(BuildAirPage(), QStringLiteral("空気の組成"));
    PageControl1->addTab(BuildMethodPage(), QStringLiteral("定圧比熱／エンタルピ計算手法"));
    PageControl1->addTab(BuildFormatPage(), QStringLiteral("値の表示形式"));
    PageControl1->addTab(BuildSizeUnitPage(), QStringLiteral("管サイズの単位"));

    Button1 = new QPushButton(QStringLiteral("保存なしで適用"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(52, 350, 108, 25);
    Button2 = new QPushButton(QStringLiteral("保存して適用"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(172, 350, 108, 25);
    Button2->setDefault(true);
    Button3 = new QPushButton(QStringLiteral("Cancel"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(292, 350, 75, 25);

    connect(Button1, &QPushButton::clicked, this, &TForm10::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm10::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm10::Button3Click);
}

QWidget* TForm10::BuildAirPage() {
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("TabSheet1"));
    constexpr int RowsPerColumn = keld::SpeciesCount / 2;
    for (int k = 0; k < keld::SpeciesCount; ++k) {
        const int x = 32 + (k / RowsPerColumn) * 190;
        const int y = 24 + (k % RowsPerColumn) * 36;
        AddLabel(ToQString(keld::SpeciesTable::ShortName(k)), page, x, y, 60);
        AirEdit[k] = AddEdit(QStringLiteral("AirEdit%1").arg(k), page, x + 64, y, 100);
        AirEdit[k]->setAlignment(Qt::AlignRight);
    }
    return page;
}

QWidget* TForm10::BuildMethodPage() {
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("TabSheet2"));
    AddLabel(QStringLiteral("定圧比熱"), page, 96, 2, 140);
    AddLabel(QStringLiteral("エンタルピ"), page, 244, 2, 140);
    for (int k = 0; k < keld::SpeciesCount; ++k) {
        const int y = 24 + k * 22;
        AddLabel(ToQString(keld::SpeciesTable::ShortName(k)), page, 24, y, 64);
        SpecHeatList[k] = new QComboBox(page);
        SpecHeatList[k]->setObjectName(QStringLiteral("SpecHeatList%1").arg(k));
        SpecHeatList[k]->addItems(
            {QStringLiteral("エンタルピの微分"), QStringLiteral("比熱近似式")});
        SpecHeatList[k]->setGeometry(96, y, 140, 21);
        EnthalpyList[k] = new QComboBox(page);
        EnthalpyList[k]->setObjectName(QStringLiteral("EnthalpyList%1").arg(k));
        EnthalpyList[k]->addItems(
            {QStringLiteral("エンタルピ近似式"), QStringLiteral("比熱の積分")});
        EnthalpyList[k]->setGeometry(244, y, 140, 21);
        // Without an enthalpy correlation only the heat-capacity methods can work.
        const bool choosable = keld::SpeciesTable::HasEnthalpyCorrelation(k);
        SpecHeatList[k]->setEnabled(choosable);
        EnthalpyList[k]->setEnabled(choosable);
    }
    return page;
}

QWidget* TForm10::BuildFormatPage() {
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("TabSheet3"));
    auto buildGroup = [page](const QString& title, const QString& name, int x,
                             const std::array<const char*, keld::FormatCount>& captions,
                             std::array<QLineEdit*, keld::FormatCount>& edits) {
        auto* group = new QGroupBox(title, page);
        group->setObjectName(name);
        group->setGeometry(x, 4, 192, 290);
        for (int i = 0; i < keld::FormatCount; ++i) {
            const int y = 22 + i * 26;
            AddLabel(QString::fromUtf8(captions[i]), group, 10, y, 78);
            edits[i] = AddEdit(name + QStringLiteral("Edit%1").arg(i), group, 90, y, 92);
        }
    };
    buildGroup(EachFormatGroup, QStringLiteral("GroupBox1"), 6, EachFormatCaption, EachFormatEdit);
    buildGroup(MixFormatGroup, QStringLiteral("GroupBox2"), 204, MixFormatCaption, MixFormatEdit);
    return page;
}

QWidget* TForm10::BuildSizeUnitPage() {
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("TabSheet4"));
    auto addRadio = [page](const QString& text, const QString& name, int y) {
        auto* radio = new QRadioButton(text, page);
        radio->setObjectName(name);
        radio->setGeometry(32, y, radio->sizeHint().width(), 21);
        return radio;
    };
    RadioButton1 = addRadio(QStringLiteral("[m]"), QStringLiteral("RadioButton1"), 24);
    RadioButton2 = addRadio(QStringLiteral("[cm]"), QStringLiteral("RadioButton2"), 56);
    RadioButton3 = addRadio(QStringLiteral("[mm]"), QStringLiteral("RadioButton3"), 88);
    return page;
}

void TForm10::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TForm10::FormShow() {
    PreferenceResult = 0;
    for (int k = 0; k < keld::SpeciesCount; ++k) {
        AirEdit[k]->setText(
            ToQString(keld::GeneralText(Config.AirComposition[k], DecimalSeparatorChar)));
        SpecHeatList[k]->setCurrentIndex(ListPosition(Config.SpecHeatMethod[k]));
        EnthalpyList[k]->setCurrentIndex(ListPosition(Config.EnthalpyMethod[k]));
    }
    for (int i = 0; i < keld::FormatCount; ++i) {
        EachFormatEdit[i]->setText(ToQString(Config.EachPropFormat[i]));
        MixFormatEdit[i]->setText(ToQString(Config.MixPropFormat[i]));
    }
    if (Config.SizeUnit == 1)
        RadioButton2->setChecked(true);
    else if (Config.SizeUnit == 0)
        RadioButton1->setChecked(true);
    else
        RadioButton3->setChecked(true);
    Button2->setFocus();
}

int TForm10::ApplyConfig() {
    RefusedFormat = nullptr;
    RefusedFormatName.clear();

    keld::PerSpecies<double> amount{};
    for (int k = 0; k < keld::SpeciesCount; ++k) {
        if (!keld::TryParseNumber(ToUtf8(AirEdit[k]->text()), DecimalSeparatorChar, amount[k]))
            return ApplyAirNotNumber;
    }
    double sum = 0;
    for (const double value : amount)
        sum += value;
    // Amounts too large to add up are no composition either, nor are fractions beyond the
    // largest number (a tiny positive sum of large amounts of both signs).
    if (!std::isfinite(sum))
        return ApplyAirNotNumber;
    if (sum <= 0)
        return ApplyAirNotPositive;
    keld::PerSpecies<double> fraction{};
    for (int k = 0; k < keld::SpeciesCount; ++k) {
        fraction[k] = amount[k] / sum;
        if (!std::isfinite(fraction[k]))
            return ApplyAirNotNumber;
    }

    // A format is handed to printf by the display: refuse anything but one number conversion.
    auto isBlank = [](const QLineEdit* edit) { return edit->text().trimmed().isEmpty(); };
    auto findBadFormat = [&](const std::array<QLineEdit*, keld::FormatCount>& edits,
                             const std::array<const char*, keld::FormatCount>& captions,
                             const QString& group) {
        for (int i = 0; i < keld::FormatCount; ++i) {
            if (!isBlank(edits[i]) && !keld::IsValidFormat(ToUtf8(edits[i]->text()))) {
                RefusedFormat = edits[i];
                RefusedFormatName = group + QStringLiteral(" / ") + QString::fromUtf8(captions[i]);
                return true;
            }
        }
        return false;
    };
    if (findBadFormat(EachFormatEdit, EachFormatCaption, EachFormatGroup) ||
        findBadFormat(MixFormatEdit, MixFormatCaption, MixFormatGroup))
        return ApplyBadFormat;

    for (int k = 0; k < keld::SpeciesCount; ++k) {
        Config.AirComposition[k] = fraction[k];
        Config.SpecHeatMethod[k] = SpecHeatList[k]->currentIndex();
        Config.EnthalpyMethod[k] = EnthalpyList[k]->currentIndex();
    }
    for (int i = 0; i < keld::FormatCount; ++i) {
        if (!isBlank(EachFormatEdit[i]))
            Config.EachPropFormat[i] = ToUtf8(EachFormatEdit[i]->text());
        if (!isBlank(MixFormatEdit[i]))
            Config.MixPropFormat[i] = ToUtf8(MixFormatEdit[i]->text());
    }
    if (RadioButton1->isChecked())
        Config.SizeUnit = 0;
    else if (RadioButton2->isChecked())
        Config.SizeUnit = 1;
    else
        Config.SizeUnit = 2;
    return ApplyDone;
}

QString TForm10::RefusalText(int result) const {
    switch (result) {
    case ApplyAirNotNumber:
        return QStringLiteral("空気の組成がおかしい");
    case ApplyAirNotPositive:
        return QStringLiteral("空気の成分がない");
    case ApplyBadFormat:
        return QStringLiteral("値の表示形式が正しくありません：") + RefusedFormatName;
    default:
        return {};
    }
}

void TForm10::ShowRefusal(int result) {
    ShowMessage(this, RefusalText(result));
    if (result == ApplyBadFormat && RefusedFormat != nullptr) {
        PageControl1->setCurrentIndex(FormatPage);
        RefusedFormat->setFocus();
        RefusedFormat->selectAll();
    }
}

void TForm10::Button1Click() {
    const int result = ApplyConfig();
    if (result != ApplyDone) {
        ShowRefusal(result);
        return;
    }
    PreferenceResult = 1;
    accept();
}

void TForm10::Button2Click() {
    const int result = ApplyConfig();
    if (result != ApplyDone) {
        ShowRefusal(result);
        return;
    }
    int saved = 0;
    try {
        saved = keld::SaveConfig(ConfigPath, Config, DecimalSeparatorChar);
    } catch (const std::exception& e) {
        // Writing failed after the file was created (a full disk): the earlier file is intact.
        TApplication::ShowException(QString::fromUtf8(e.what()));
        return;
    }
    if (saved != 0) {
        ShowMessage(this, QStringLiteral("config.txtが作成できません"));
        return;
    }
    PreferenceResult = 2;
    accept();
}

void TForm10::Button3Click() {
    reject();
}
