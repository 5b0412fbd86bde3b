// SPDX-License-Identifier: GPL-3.0-or-later
// The combustion window: it follows every run of the main window, gives a reason for every
// blank value, keeps its inputs in config.txt and hands the flue gas to the main window.
#include "GuiFixture.h"

#include "settings/ConfigFile.h"
#include "tools/CombustionWindow.h"

#include <QFile>

namespace {

class CombustionWindowTest : public GuiTest {
protected:
    TForm12& Open() {
        Form1().Combustion1->trigger();
        TForm12& window = *Form1().Form12;
        EXPECT_TRUE(window.isVisible());
        return window;
    }

    //! The row of a value of the table by its key.
    static int Row(std::string_view key) {
        for (int k = 0; k < keld::CombustionValueCount; ++k)
            if (keld::CombustionValues[k].Key == key)
                return k;
        return -1;
    }
    static QString Value(const TForm12& w, std::string_view key) {
        return w.Table1->item(Row(key), 1)->text();
    }
    static QString Reason(const TForm12& w, std::string_view key) {
        return w.Table1->item(Row(key), 3)->text();
    }
};

TEST_F(CombustionWindowTest, FollowsTheMainWindowAndExplainsBlanks) {
    SetComposition({{7, "100"}});
    TForm12& w = Open();
    EXPECT_FALSE(w.isModal());
    EXPECT_EQ(w.Label1->text(), QString());
    EXPECT_EQ(Value(w, "hhv_kj_per_mol"), "890.58");
    EXPECT_EQ(Value(w, "air_ratio"), "1.2");
    EXPECT_FALSE(Value(w, "flame_temperature_equilibrium_k").isEmpty());
    // No stack temperature: the losses are blank, each with its reason.
    EXPECT_TRUE(Value(w, "stack_loss_net_percent").isEmpty());
    EXPECT_EQ(Reason(w, "stack_loss_net_percent"), "排ガス温度が入力されていません");
    EXPECT_FALSE(w.Button2->isEnabled());

    // A keystroke in the main window: the fuel is now hydrogen.
    SetComposition({{0, "100"}});
    EXPECT_EQ(Value(w, "hhv_kj_per_mol"), "285.83");

    // Rich: the complete-combustion values are blank with their reason, the equilibrium is not.
    TypeText(w.Edit4, "0.8");
    EXPECT_TRUE(Value(w, "flame_temperature_complete_k").isEmpty());
    EXPECT_EQ(Reason(w, "flame_temperature_complete_k"), "完全燃焼の値は空気比1以上で求まります");
    EXPECT_FALSE(Value(w, "flame_temperature_equilibrium_k").isEmpty());
    EXPECT_FALSE(w.Label2->text().isEmpty()); // the minor species left out of the twelve

    // An air ratio out of range: every value of the air on blank, with the reason.
    TypeText(w.Edit4, "12");
    EXPECT_EQ(w.Label1->text(), "空気比は0.5から10の範囲で指定してください");
    EXPECT_TRUE(Value(w, "air_ratio").isEmpty());
    EXPECT_EQ(Reason(w, "air_ratio"), w.Label1->text());
    EXPECT_FALSE(Value(w, "hhv_kj_per_mol").isEmpty());
    EXPECT_FALSE(w.Button1->isEnabled());
}

TEST_F(CombustionWindowTest, HandsTheFlueGasToTheMainWindow) {
    SetComposition({{7, "100"}});
    TForm12& w = Open();
    TypeText(w.Edit4, "1");
    TypeText(w.Edit5, "150");
    ASSERT_TRUE(w.Button2->isEnabled());
    Click(w.Button2);
    // 1 CO2, 2 H2O, 2/0.2095*0.7905 N2 per mole of methane, at 150 C.
    const double n2 = 2.0 / 0.2095 * 0.7905;
    EXPECT_NEAR(Form1().PropState.Temperature, 423.15, 1e-9);
    EXPECT_NEAR(Form1().PropState.MoleFraction[keld::CO2Index], 1.0 / (3.0 + n2), 1e-9);
    EXPECT_NEAR(Form1().PropState.MoleFraction[keld::H2OIndex], 2.0 / (3.0 + n2), 1e-9);
    // The window follows the main window's run: the flue gas is now its fuel, which does not burn.
    EXPECT_EQ(w.Label1->text(), "燃料に燃える成分がありません");
}

TEST_F(CombustionWindowTest, InputsPersistInTheSettings) {
    TForm12& w = Open();
    TypeText(w.Edit1, "30");
    TypeText(w.Edit3, "55");
    w.close();
    EXPECT_EQ(Form1().Config.Combustion.OxidizerO2Percent, 30.0);
    EXPECT_EQ(Form1().Config.Combustion.Humidity, 55.0);
    Restart();
    TForm12& again = Open();
    EXPECT_EQ(again.Edit1->text(), "30");
    EXPECT_EQ(again.Edit3->text(), "55");
}

} // namespace
