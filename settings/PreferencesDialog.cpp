// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/PreferencesDialog.h"

#include "engine/NumberText.h"
#include "engine/ValueTables.h"
#include "platform/QtText.h"
#include "platform/QtWindows.h"
#include "settings/ConfigFile.h"
#include "settings/Preferences.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

#include <exception>

using keld::ToQString;
using keld::ToUtf8;

namespace {

// Wide enough for the five page captions side by side, high enough for the data set above the
// twelve rows of methods.
constexpr int ClientWidth = 480;
constexpr int ClientHeight = 407;
constexpr int PageControlHeight = 352;
constexpr int ButtonTop = ClientHeight - 35;
constexpr int ButtonsLeft = (ClientWidth - 315) / 2; // the three buttons centred
constexpr int FormatPage = 2;

//! The format captions of the two groups, in the order of their format slots.
using FormatCaptions = std::array<std::string_view, keld::FormatCount>;
constexpr FormatCaptions Captions(std::string_view (*caption)(int)) {
    FormatCaptions captions{};
    for (int slot = 0; slot < keld::FormatCount; ++slot)
        captions[slot] = caption(slot);
    return captions;
}
constexpr FormatCaptions EachFormatCaption = Captions(keld::EachFormatCaption);
constexpr FormatCaptions MixFormatCaption = Captions(keld::MixFormatCaption);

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

TForm10::TForm10(const keld::RSession& session, QWidget* parent)
    : QDialog(parent)
    , Session(session) {
    keld::SetUpDialog(this, "Form10", tr("環境設定"), ClientWidth, ClientHeight);
    EachFormatTitle = tr("化学種ごとの物性値");
    MixFormatTitle = tr("混合ガスの物性値");

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(8, 8, ClientWidth - 16, PageControlHeight);
    // A child created after the tab widget, so that it is destroyed after it.
    auto* tabStyle = new RCompactTabStyle;
    tabStyle->setParent(this);
    PageControl1->tabBar()->setStyle(tabStyle);
    PageControl1->addTab(BuildAirPage(), tr("空気の組成"));
    PageControl1->addTab(BuildMethodPage(), tr("定圧比熱／エンタルピ計算手法"));
    PageControl1->addTab(BuildFormatPage(), tr("値の表示形式"));
    PageControl1->addTab(BuildSizeUnitPage(), tr("管サイズの単位"));
    PageControl1->addTab(BuildLanguagePage(), tr("表示言語"));

    Button1 = new QPushButton(tr("保存なしで適用"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(ButtonsLeft, ButtonTop, 108, 25);
    Button2 = new QPushButton(tr("保存して適用"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(ButtonsLeft + 120, ButtonTop, 108, 25);
    Button2->setDefault(true);
    Button3 = new QPushButton(tr("Cancel"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(ButtonsLeft + 240, ButtonTop, 75, 25);

    // Ctrl+Tab and Ctrl+PgDn (Ctrl+Shift+Tab and Ctrl+PgUp back) change pages wherever the
    // focus is: in a field, a list or on the buttons below the pages, which would keep the keys
    // from the tab widget or take Ctrl+PgDn for themselves.
    const struct {
        QKeySequence Key;
        int Step;
    } pageKeys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& pageKey : pageKeys) {
        auto* shortcut = new QShortcut(pageKey.Key, this);
        connect(shortcut, &QShortcut::activated, this, [this, step = pageKey.Step] {
            const int count = PageControl1->count();
            PageControl1->setCurrentIndex((PageControl1->currentIndex() + step + count) % count);
        });
    }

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
    AddLabel(tr("物性データ："), page, 24, 6, 70);
    PropertyDataList = new QComboBox(page);
    PropertyDataList->setObjectName(QStringLiteral("PropertyDataList"));
    // In the order of keld::DataSet.
    PropertyDataList->addItems({tr("標準の相関式"), tr("広範囲データ")});
    PropertyDataList->setGeometry(96, 6, 288, 21);
    connect(PropertyDataList, &QComboBox::currentIndexChanged, this, &TForm10::EnableMethodLists);

    AddLabel(tr("定圧比熱"), page, 96, 34, 140);
    AddLabel(tr("エンタルピ"), page, 244, 34, 140);
    for (int k = 0; k < keld::SpeciesCount; ++k) {
        const int y = 56 + k * 22;
        AddLabel(ToQString(keld::SpeciesTable::ShortName(k)), page, 24, y, 64);
        SpecHeatList[k] = new QComboBox(page);
        SpecHeatList[k]->setObjectName(QStringLiteral("SpecHeatList%1").arg(k));
        SpecHeatList[k]->addItems({tr("エンタルピの微分"), tr("比熱近似式")});
        SpecHeatList[k]->setGeometry(96, y, 140, 21);
        EnthalpyList[k] = new QComboBox(page);
        EnthalpyList[k]->setObjectName(QStringLiteral("EnthalpyList%1").arg(k));
        EnthalpyList[k]->addItems({tr("エンタルピ近似式"), tr("比熱の積分")});
        EnthalpyList[k]->setGeometry(244, y, 140, 21);
    }
    EnableMethodLists();
    return page;
}

void TForm10::EnableMethodLists() {
    const bool standard =
        keld::DataSetAt(PropertyDataList->currentIndex()) == keld::DataSet::Standard;
    for (int k = 0; k < keld::SpeciesCount; ++k) {
        // Without an enthalpy correlation only the heat-capacity methods can work.
        const bool choosable = standard && keld::SpeciesTable::HasEnthalpyCorrelation(k);
        SpecHeatList[k]->setEnabled(choosable);
        EnthalpyList[k]->setEnabled(choosable);
    }
}

QWidget* TForm10::BuildFormatPage() {
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("TabSheet3"));
    auto buildGroup = [page](const QString& title, const QString& name, int x,
                             const FormatCaptions& captions,
                             std::array<QLineEdit*, keld::FormatCount>& edits) {
        auto* group = new QGroupBox(title, page);
        group->setObjectName(name);
        group->setGeometry(x, 4, 192, 290);
        for (int i = 0; i < keld::FormatCount; ++i) {
            const int y = 22 + i * 26;
            AddLabel(keld::CoreText(captions[i]), group, 10, y, 78);
            edits[i] = AddEdit(name + QStringLiteral("Edit%1").arg(i), group, 90, y, 92);
        }
    };
    buildGroup(EachFormatTitle, QStringLiteral("GroupBox1"), 36, EachFormatCaption, EachFormatEdit);
    buildGroup(MixFormatTitle, QStringLiteral("GroupBox2"), 234, MixFormatCaption, MixFormatEdit);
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

QWidget* TForm10::BuildLanguagePage() {
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("TabSheet5"));
    LanguageList = new QComboBox(page);
    LanguageList->setObjectName(QStringLiteral("LanguageList"));
    // In the order of keld::LanguageChoice; each language named in itself.
    LanguageList->addItems({tr("自動"), QStringLiteral("日本語"), QStringLiteral("English")});
    LanguageList->setGeometry(32, 24, 140, 21);
    auto* note = AddLabel(tr("次回の起動から有効になります"), page, 32, 56, 340);
    note->setObjectName(QStringLiteral("LanguageNote"));
    return page;
}

void TForm10::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TForm10::FormShow() {
    Reported = {0, false, Session.Config, Session.StoredLanguage};
    LanguageList->setCurrentIndex(static_cast<int>(Reported.Language));
    const keld::ConfigData& config = Reported.Settings;
    PropertyDataList->setCurrentIndex(keld::DataSetIndex(config.PropertyData));
    for (int k = 0; k < keld::SpeciesCount; ++k) {
        AirEdit[k]->setText(
            ToQString(keld::GeneralText(config.AirComposition[k], Session.Separators.Decimal)));
        SpecHeatList[k]->setCurrentIndex(ListPosition(config.SpecHeatMethod[k]));
        EnthalpyList[k]->setCurrentIndex(ListPosition(config.EnthalpyMethod[k]));
    }
    for (int i = 0; i < keld::FormatCount; ++i) {
        EachFormatEdit[i]->setText(ToQString(config.EachPropFormat[i]));
        MixFormatEdit[i]->setText(ToQString(config.MixPropFormat[i]));
    }
    if (config.SizeUnit == 1)
        RadioButton2->setChecked(true);
    else if (config.SizeUnit == 0)
        RadioButton1->setChecked(true);
    else
        RadioButton3->setChecked(true);
    Button2->setFocus();
}

int TForm10::ApplyConfig() {
    RefusedFormat = nullptr;
    RefusedFormatName.clear();

    keld::RPreferenceTexts texts;
    for (int k = 0; k < keld::SpeciesCount; ++k) {
        texts.Air[k] = ToUtf8(AirEdit[k]->text());
        texts.SpecHeatPosition[k] = SpecHeatList[k]->currentIndex();
        texts.EnthalpyPosition[k] = EnthalpyList[k]->currentIndex();
    }
    for (int i = 0; i < keld::FormatCount; ++i) {
        texts.EachFormat[i] = ToUtf8(EachFormatEdit[i]->text());
        texts.MixFormat[i] = ToUtf8(MixFormatEdit[i]->text());
    }
    if (RadioButton1->isChecked())
        texts.SizeUnit = 0;
    else if (RadioButton2->isChecked())
        texts.SizeUnit = 1;
    else
        texts.SizeUnit = 2;
    texts.PropertyDataPosition = PropertyDataList->currentIndex();

    keld::RRefusal refusal;
    const int result =
        keld::ApplyPreferenceTexts(texts, Session.Separators.Decimal, Reported.Settings, &refusal);
    if (result == keld::ApplyDone) {
        Reported.Applied = true;
        Reported.Language = static_cast<keld::LanguageChoice>(LanguageList->currentIndex());
    }
    if (refusal.Group == keld::EachFormatGroup) {
        RefusedFormat = EachFormatEdit[refusal.Entry];
        RefusedFormatName = EachFormatTitle + QStringLiteral(" / ") +
                            keld::CoreText(EachFormatCaption[refusal.Entry]);
    } else if (refusal.Group == keld::MixFormatGroup) {
        RefusedFormat = MixFormatEdit[refusal.Entry];
        RefusedFormatName = MixFormatTitle + QStringLiteral(" / ") +
                            keld::CoreText(MixFormatCaption[refusal.Entry]);
    }
    return result;
}

QString TForm10::RefusalText(int result) const {
    switch (result) {
    case keld::ApplyAirNotNumber:
        return tr("空気の組成がおかしい");
    case keld::ApplyAirNotPositive:
        return tr("空気の成分がない");
    case keld::ApplyBadFormat:
        return tr("値の表示形式が正しくありません：") + RefusedFormatName;
    default:
        return {};
    }
}

void TForm10::ShowRefusal(int result) {
    keld::ShowMessage(this, RefusalText(result));
    if (result == keld::ApplyBadFormat && RefusedFormat != nullptr) {
        PageControl1->setCurrentIndex(FormatPage);
        RefusedFormat->setFocus();
        RefusedFormat->selectAll();
    }
}

void TForm10::Button1Click() {
    const int result = ApplyConfig();
    if (result != keld::ApplyDone) {
        ShowRefusal(result);
        return;
    }
    Reported.Result = 1;
    done(Accepted);
}

void TForm10::Button2Click() {
    const int result = ApplyConfig();
    if (result != keld::ApplyDone) {
        ShowRefusal(result);
        return;
    }
    // From here on the settings are applied, whether the save succeeds or not.
    int saved = 0;
    try {
        saved = keld::SaveConfig(Session.Paths.ConfigFile, Reported.Settings,
                                 Session.Separators.Decimal);
    } catch (const std::exception& e) {
        // Writing failed after the file was created (a full disk): the earlier file is intact.
        keld::ShowErrorBox(QString::fromUtf8(e.what()));
        return;
    }
    if (saved != 0) {
        keld::ShowMessage(this, tr("config.txtが作成できません"));
        return;
    }
    Reported.Result = 2;
    done(Accepted);
}

void TForm10::Button3Click() {
    done(Rejected);
}
