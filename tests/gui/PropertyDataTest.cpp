// SPDX-License-Identifier: GPL-3.0-or-later
// The property data set in the preferences: shown, chosen, applied (the main window calculates
// with it at once), saved in config.txt and read back at the next start; and the windows'
// language on a page of its own.
#include "GuiFixture.h"

#include "driver/CalcDriver.h"
#include "platform/DataFolder.h"
#include "platform/QtText.h"
#include "settings/ConfigFile.h"
#include "settings/PreferencesDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace {

class PropertyDataTest : public GuiTest {
protected:
    //! Opens the preferences from the main window, runs steps in the dialog and returns when the
    //! main window has stored its outcome.
    void RunDialog(const std::function<void(TForm10&)>& steps) {
        ExpectModal([this, steps](QWidget*) { steps(*Form1().Form10); });
        Form1().Preference1Click();
    }

    //! The O2 heat capacity the driver gives for air at 1500 K with data set.
    static QString O2CpAt1500K(const keld::ConfigData& config, keld::DataSet dataSet) {
        keld::ConfigData settings = config;
        settings.PropertyData = dataSet;
        keld::PropertyState state;
        keld::CalcInput input;
        input.PressureText = "101325";
        input.TemperatureText = "1500";
        input.TemperatureUnit = 1;
        for (int i = 0; i < keld::SpeciesCount; ++i)
            input.AmountText[i] = i == 1 ? "21" : i == 2 ? "79" : "0";
        keld::CalcTexts texts;
        keld::RunCalculation(state, settings, input, &texts);
        return QString::fromStdString((*texts.Grid)[1][static_cast<int>(keld::GridColumn::Cp)]);
    }
};

constexpr int MethodPage = 1;
const int CpColumn = static_cast<int>(keld::GridColumn::Cp);

TEST_F(PropertyDataTest, WideRangeIsAppliedAtOnceSavedAndReadAtTheNextStart) {
    TForm1& f = Form1();
    ChooseUnit(f.ComboBox2, 0, 1);
    TypeText(f.LabeledEdit2, "1500");
    ASSERT_EQ(GridText(1, CpColumn), O2CpAt1500K(f.Config, keld::DataSet::Standard));
    ASSERT_EQ(Status(), QStringLiteral("相関式の範囲外の温度です"));
    ASSERT_NE(O2CpAt1500K(f.Config, keld::DataSet::Standard),
              O2CpAt1500K(f.Config, keld::DataSet::Wide));

    RunDialog([](TForm10& d) {
        QComboBox* list = d.PropertyDataList;
        // On the page of the methods it replaces.
        EXPECT_EQ(d.PageControl1->indexOf(list->parentWidget()), MethodPage);
        EXPECT_EQ(list->count(), 2);
        EXPECT_EQ(list->itemText(0), QStringLiteral("標準の相関式"));
        EXPECT_EQ(list->itemText(1), QStringLiteral("広範囲データ"));
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_TRUE(d.SpecHeatList[1]->isEnabled());
        list->setCurrentIndex(1);
        // The methods apply to the standard correlations only.
        for (int k = 0; k < keld::SpeciesCount; ++k) {
            EXPECT_FALSE(d.SpecHeatList[k]->isEnabled()) << k;
            EXPECT_FALSE(d.EnthalpyList[k]->isEnabled()) << k;
        }
        Click(d.Button2); // save and apply
    });
    EXPECT_EQ(f.PreferenceResult, 2);
    EXPECT_EQ(f.Config.PropertyData, keld::DataSet::Wide);
    EXPECT_EQ(GridText(1, CpColumn), O2CpAt1500K(f.Config, keld::DataSet::Wide));
    EXPECT_EQ(Status(), "") << "the wide set covers 1500 K";
    EXPECT_EQ(f.CalcResult, keld::CalcOk);

    keld::ConfigData saved;
    keld::LoadConfigFile(f.Session.Paths.ConfigFile, '.', saved,
                         [](const std::string& message) { ADD_FAILURE() << message; });
    EXPECT_EQ(saved.PropertyData, keld::DataSet::Wide);

    Restart();
    EXPECT_EQ(Form1().Config.PropertyData, keld::DataSet::Wide);
    RunDialog([](TForm10& d) {
        EXPECT_EQ(d.PropertyDataList->currentIndex(), 1);
        EXPECT_FALSE(d.SpecHeatList[0]->isEnabled());
        // Back to the standard correlations, applied without saving.
        d.PropertyDataList->setCurrentIndex(0);
        EXPECT_TRUE(d.SpecHeatList[0]->isEnabled());
        EXPECT_FALSE(d.SpecHeatList[6]->isEnabled()) << "CH3OH has no enthalpy correlation";
        Click(d.Button1);
    });
    EXPECT_EQ(Form1().PreferenceResult, 1);
    EXPECT_EQ(Form1().Config.PropertyData, keld::DataSet::Standard);
}

TEST_F(PropertyDataTest, CancelKeepsTheDataSet) {
    RunDialog([](TForm10& d) {
        d.PropertyDataList->setCurrentIndex(1);
        Click(d.Button3);
    });
    EXPECT_EQ(Form1().PreferenceResult, 0);
    EXPECT_EQ(Form1().Config.PropertyData, keld::DataSet::Standard);
}

TEST_F(PropertyDataTest, TheLanguageHasAPageOfItsOwn) {
    RunDialog([](TForm10& d) {
        QWidget* page = d.LanguageList->parentWidget();
        const int index = d.PageControl1->indexOf(page);
        EXPECT_EQ(d.PageControl1->tabText(index), QStringLiteral("表示言語"));
        EXPECT_FALSE(page->isAncestorOf(d.RadioButton1));
        auto* note = page->findChild<QLabel*>(QStringLiteral("LanguageNote"));
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text(), QStringLiteral("次回の起動から有効になります"));
        Click(d.Button3);
    });
}

} // namespace
