// SPDX-License-Identifier: GPL-3.0-or-later
// The three tool windows and the "Tool" menu driven through their widgets: the opening state,
// the unit and shape switches, texts that are not numbers, the reasons of blank results, the
// heating duty's red frames, its latent-heat row and snapshots, the water tool's range warning,
// arithmetic faults, and "Tsat ..." with its message.
#include "GuiFixture.h"

#include "tools/DutyWindow.h"
#include "tools/FlowWindow.h"
#include "tools/WaterWindow.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

class ToolWindowTest : public GuiTest {
protected:
    //! Presses opener, runs body once the dialog is the active modal window, then closes it
    //! with Esc.
    void WithDialog(QDialog* dialog, const std::function<void()>& opener,
                    const std::function<void()>& body) {
        bool ran = false;
        ExpectModal([&](QWidget* modal) {
            EXPECT_EQ(modal, dialog);
            body();
            ran = true;
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        opener();
        EXPECT_TRUE(ran) << "the dialog did not open";
        EXPECT_FALSE(dialog->isVisible());
    }
    void WithFlowTool(const std::function<void(TForm7&)>& body) {
        TForm7& form = *Form1().Form7;
        WithDialog(
            &form, [this] { Click(Form1().SpeedButton7); }, [&] { body(form); });
    }
    void WithDutyTool(const std::function<void(TForm8&)>& body) {
        TForm8& form = *Form1().Form8;
        WithDialog(
            &form, [this] { Click(Form1().SpeedButton8); }, [&] { body(form); });
    }
    void WithWaterTool(const std::function<void(TForm9&)>& body) {
        TForm9& form = *Form1().Form9;
        WithDialog(
            &form, [this] { Form1().EnthalpyofWater1->trigger(); }, [&] { body(form); });
    }

    //! Opens the "Tool" menu as a click on it does, and closes it again.
    void OpenToolMenu() {
        QMenu* menu = Form1().Tool1;
        menu->popup(Form1().mapToGlobal(QPoint(0, 0)));
        menu->hide();
    }
};

// ---- flow properties ----------------------------------------------------------------------

TEST_F(ToolWindowTest, FlowToolOpensWithOneKgPerSecondThroughAOneMetrePipe) {
    WithFlowTool([](TForm7& t) {
        EXPECT_EQ(t.windowTitle(), "Flow property");
        EXPECT_EQ(t.LabeledEdit1->text(), "1");
        EXPECT_EQ(t.ComboBox1->currentText(), "kg/s");
        EXPECT_TRUE(t.RadioButton[0]->isChecked());
        EXPECT_EQ(t.LabeledEdit2->text(), "1");
        EXPECT_EQ(t.LabeledEdit2Label->text(), "管径[m]");
        EXPECT_FALSE(t.LabeledEdit3->isVisible());
        EXPECT_FALSE(t.LabeledEdit3Label->isVisible());
        EXPECT_EQ(t.ResultEdit[0]->text(), " 7.8540E-01"); // A
        EXPECT_EQ(t.ResultEdit[2]->text(), " 1.0000E+00"); // Dh
        EXPECT_EQ(t.ResultEdit[5]->text(), " 1.2732E+00"); // G = 1 kg/s over A
        for (QLineEdit* edit : t.ResultEdit) {
            EXPECT_EQ(edit->text().size(), 11);
            EXPECT_TRUE(edit->isReadOnly());
        }
    });
}

struct ShapeCase {
    const char* Name;
    int Shape; // button index
    int SizeUnit;
    const char* FirstLabel;
    const char* SecondLabel; // nullptr: the second dimension hidden
    const char* Area;        // of the opening's dimensions
    const char* HydraulicDiameter;
};

class FlowShapeTest : public ToolWindowTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(FlowShapeTest, LabelsFollowShapeAndSizeUnitWhileResultsStayInSi) {
    const ShapeCase& c = GetParam();
    Form1().Config.SizeUnit = c.SizeUnit;
    WithFlowTool([&c](TForm7& t) {
        Click(t.RadioButton[c.Shape]);
        EXPECT_TRUE(t.RadioButton[c.Shape]->isChecked());
        EXPECT_EQ(t.LabeledEdit2Label->text(), QString::fromUtf8(c.FirstLabel));
        EXPECT_EQ(t.LabeledEdit3->isVisible(), c.SecondLabel != nullptr);
        EXPECT_EQ(t.LabeledEdit3Label->isVisible(), c.SecondLabel != nullptr);
        if (c.SecondLabel) {
            EXPECT_EQ(t.LabeledEdit3Label->text(), QString::fromUtf8(c.SecondLabel));
        }
        EXPECT_EQ(t.ResultEdit[0]->text(), QString::fromUtf8(c.Area));
        EXPECT_EQ(t.ResultEdit[2]->text(), QString::fromUtf8(c.HydraulicDiameter));
    });
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FlowShapeTest,
    ::testing::Values(
        ShapeCase{"PipeInMillimetres", 0, 2, "管径[mm]", nullptr, " 7.8540E-07", " 1.0000E-03"},
        // The annulus starts with an inner diameter of half the outer one.
        ShapeCase{"AnnulusHalfAsWideInside", 1, 0, "外径[m]", "内径[m]", " 5.8905E-01",
                  " 5.0000E-01"},
        ShapeCase{"RectangleInMetres", 2, 0, "縦[m]", "横[m]", " 1.0000E+00", " 1.0000E+00"},
        ShapeCase{"RectangleInCentimetres", 2, 1, "縦[cm]", "横[cm]", " 1.0000E-04", " 1.0000E-02"},
        ShapeCase{"UnknownSizeUnitIsMetres", 0, 7, "管径[m]", nullptr, " 7.8540E-01",
                  " 1.0000E+00"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ToolWindowTest, FlowUnitSwitchRecalculatesAndIsKeptToTheNextOpening) {
    QString massFlowVelocity;
    WithFlowTool([&](TForm7& t) {
        massFlowVelocity = t.ResultEdit[5]->text();
        ChooseUnit(t.ComboBox1, 0, 1);
        EXPECT_EQ(t.ComboBox1->currentText(), "Nl/min");
        // 1 Nl/min is about 2.2e-5 kg/s of air, far less than 1 kg/s.
        EXPECT_NE(t.ResultEdit[5]->text(), massFlowVelocity);
        EXPECT_TRUE(t.ResultEdit[5]->text().endsWith("E-05"))
            << t.ResultEdit[5]->text().toStdString();
        Click(t.RadioButton[2]);
        TypeText(t.LabeledEdit2, "5");
    });
    WithFlowTool([&](TForm7& t) {
        EXPECT_EQ(t.ComboBox1->currentText(), "Nl/min");
        EXPECT_TRUE(t.RadioButton[0]->isChecked());
        EXPECT_EQ(t.LabeledEdit2->text(), "1");
        ChooseUnit(t.ComboBox1, 1, 0);
        EXPECT_EQ(t.ResultEdit[5]->text(), massFlowVelocity);
    });
}

TEST_F(ToolWindowTest, FlowTextThatIsNotANumberBlanksEveryResult) {
    WithFlowTool([](TForm7& t) {
        const auto allBlank = [&t] {
            for (QLineEdit* edit : t.ResultEdit) {
                if (!edit->text().isEmpty())
                    return false;
            }
            return true;
        };
        const struct {
            QLineEdit* Edit;
            const char* Text;
            bool Blank;
        } cases[] = {
            {t.LabeledEdit1, "", true},     {t.LabeledEdit1, "1x", true},
            {t.LabeledEdit1, "2", false},   {t.LabeledEdit2, "abc", true},
            {t.LabeledEdit2, "0", true},    {t.LabeledEdit2, "1", false},
            {t.LabeledEdit3, "abc", false}, // not read for the circular pipe
        };
        for (const auto& c : cases) {
            TypeText(c.Edit, QString::fromUtf8(c.Text));
            EXPECT_EQ(allBlank(), c.Blank)
                << c.Edit->objectName().toStdString() << " '" << c.Text << "'";
        }
        Click(t.RadioButton[1]); // the annulus reads the second dimension
        EXPECT_TRUE(allBlank());
        EXPECT_EQ(t.ResultEdit[5]->text(), "");
    });
}

// Every way the flow tool leaves its results blank says why under them, and a result clears it.
TEST_F(ToolWindowTest, FlowToolSaysWhyItsResultsAreBlank) {
    WithFlowTool([](TForm7& t) {
        EXPECT_EQ(t.Label1->text(), "");
        const struct {
            int Shape;
            const char* Flow;
            const char* Outer;
            const char* Inner;
            const char* Reason; // empty: the results show
        } cases[] = {
            {0, "", "1", "1", "数値になっていない入力があります"},
            {0, "1", "1x", "1", "数値になっていない入力があります"},
            {0, "-1", "1", "1", "流量が負の値です"},
            {0, "-0", "1", "1", "流量が負の値です"},
            {0, "1", "0", "1", "流路の寸法が0または負の値です"},
            {2, "1", "1", "-2", "流路の寸法が0または負の値です"},
            {1, "1", "1", "1", "内径が外径以上です"},
            {1, "1", "1", "2", "内径が外径以上です"},
            {1, "1", "1", "0.9999999", "内径と外径の差が小さすぎます"},
            {0, "1", "1e-200", "1", "計算の途中で値が扱える範囲を超えます"},
            {0, "1e308", "1e-10", "1", "計算の途中で値が扱える範囲を超えます"},
            {1, "1", "1", "0.5", ""},
            {0, "2", "1", "1", ""},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.Flow) + " " + c.Outer + " " + c.Inner);
            Click(t.RadioButton[c.Shape]);
            TypeText(t.LabeledEdit1, QString::fromUtf8(c.Flow));
            TypeText(t.LabeledEdit2, QString::fromUtf8(c.Outer));
            TypeText(t.LabeledEdit3, QString::fromUtf8(c.Inner));
            EXPECT_EQ(t.Label1->text(), QString::fromUtf8(c.Reason));
            EXPECT_TRUE(t.Label1->isVisible());
            EXPECT_TRUE(Fits(t.Label1, t.Label1->text()));
            for (QLineEdit* edit : t.ResultEdit)
                EXPECT_EQ(edit->text().isEmpty(), c.Reason[0] != 0);
        }
    });
}

// ---- heating duty -------------------------------------------------------------------------

TEST_F(ToolWindowTest, DutyToolOpensWithZeroDutyOnItsOwnSnapshots) {
    EXPECT_EQ(Form1().Form8->States(), nullptr);
    WithDutyTool([](TForm8& t) {
        EXPECT_EQ(t.windowTitle(), "Enthalpy");
        EXPECT_EQ(t.LabeledEdit1->text(), "1");
        EXPECT_EQ(t.ComboBox1->currentText(), "kg/s");
        EXPECT_EQ(t.Edit1->text(), "25");
        EXPECT_EQ(t.Edit2->text(), "25");
        EXPECT_EQ(t.Label1->text(), "℃　　　　→");
        EXPECT_EQ(t.Edit3->text(), " 0.0000E+00");
        EXPECT_TRUE(t.Edit3->isReadOnly());
        EXPECT_FALSE(t.Shape1->isVisible());
        EXPECT_FALSE(t.Shape2->isVisible());
        EXPECT_FALSE(t.Edit4->isVisible()); // air carries no water
        EXPECT_FALSE(t.Label4->isVisible());
        EXPECT_FALSE(t.Label5->isVisible());
        ASSERT_NE(t.States(), nullptr);
        EXPECT_EQ(t.States()->Inlet.Pressure, 101325.0);
    });
    EXPECT_EQ(Form1().Form8->States(), nullptr); // released at closing
}

TEST_F(ToolWindowTest, DutyOfAirFrom25To100CelsiusInEachFlowUnit) {
    const struct {
        int Unit;
        const char* Flow;
        const char* Duty;
    } cases[] = {{0, "1", " 7.6060E+04"}, {1, "1000", " 1.6317E+03"}, {2, "1000", " 6.0954E+02"}};
    WithDutyTool([&](TForm8& t) {
        TypeText(t.Edit2, "100");
        int unit = 0;
        for (const auto& c : cases) {
            ChooseUnit(t.ComboBox1, unit, c.Unit);
            unit = c.Unit;
            TypeText(t.LabeledEdit1, QString::fromUtf8(c.Flow));
            EXPECT_EQ(t.Edit3->text(), QString::fromUtf8(c.Duty))
                << t.ComboBox1->currentText().toStdString();
            EXPECT_FALSE(t.Edit4->isVisible());
        }
        // Exchanging the temperatures changes the sign only.
        TypeText(t.Edit1, "100");
        TypeText(t.Edit2, "25");
        EXPECT_EQ(t.Edit3->text(), "-6.0954E+02");
    });
    // The unit is kept, and the first run of an opening already gives the later value.
    WithDutyTool([](TForm8& t) {
        EXPECT_EQ(t.ComboBox1->currentText(), "mol/h");
        TypeText(t.LabeledEdit1, "1000");
        TypeText(t.Edit2, "100");
        EXPECT_EQ(t.Edit3->text(), " 6.0954E+02");
    });
}

TEST_F(ToolWindowTest, DutyToolFramesTheTemperatureWhoseStateFails) {
    const struct {
        const char* Inlet;
        const char* Outlet;
        bool InletFrame;
        bool OutletFrame;
        const char* Reason; // beside the frames; the inlet's first
    } cases[] = {
        {"-250", "25", true, false, "入口温度の状態が計算できません"},
        {"25", "3300", false, true, "出口温度の状態が計算できません"},
        {"-250", "3300", true, true, "入口温度の状態が計算できません"},
        {"25", "100", false, false, ""},
        {"25", "x", false, false, "数値になっていない入力があります"}, // no frame
    };
    SetComposition({{keld::H2OIndex, "10"}, {2, "90"}});
    WithDutyTool([&](TForm8& t) {
        for (const auto& c : cases) {
            TypeText(t.Edit1, QString::fromUtf8(c.Inlet));
            TypeText(t.Edit2, QString::fromUtf8(c.Outlet));
            const bool failed = c.InletFrame || c.OutletFrame;
            EXPECT_EQ(t.Shape1->isVisible(), c.InletFrame) << c.Inlet << " " << c.Outlet;
            EXPECT_EQ(t.Shape2->isVisible(), c.OutletFrame) << c.Inlet << " " << c.Outlet;
            const bool shown = !failed && c.Outlet[0] != 'x';
            EXPECT_EQ(!t.Edit3->text().isEmpty(), shown) << c.Inlet << " " << c.Outlet;
            EXPECT_EQ(t.Edit4->isVisible(), shown) << c.Inlet << " " << c.Outlet;
            EXPECT_EQ(!t.Edit4->text().isEmpty(), shown) << c.Inlet << " " << c.Outlet;
            EXPECT_EQ(t.Label6->text(), QString::fromUtf8(c.Reason)) << c.Inlet << " " << c.Outlet;
            EXPECT_TRUE(Fits(t.Label6, t.Label6->text()));
        }
    });
}

// A negative flow, -0 included, is refused with its reason: no duty, no latent heat, no frame.
TEST_F(ToolWindowTest, DutyToolRefusesANegativeFlow) {
    SetComposition({{keld::H2OIndex, "10"}, {2, "90"}});
    WithDutyTool([](TForm8& t) {
        TypeText(t.Edit2, "100");
        for (const char* flow : {"-1", "-0", "-1e-400"}) {
            TypeText(t.LabeledEdit1, QString::fromUtf8(flow));
            EXPECT_EQ(t.Edit3->text(), "") << flow;
            EXPECT_EQ(t.Edit4->text(), "") << flow;
            EXPECT_FALSE(t.Shape1->isVisible()) << flow;
            EXPECT_FALSE(t.Shape2->isVisible()) << flow;
            EXPECT_EQ(t.Label6->text(), "流量が負の値です") << flow;
        }
        TypeText(t.LabeledEdit1, "0");
        EXPECT_EQ(t.Edit3->text(), " 0.0000E+00");
        EXPECT_EQ(t.Label6->text(), "");
    });
}

TEST_F(ToolWindowTest, LatentHeatRowShowsOnlyWithWater) {
    const struct {
        const char* Name;
        std::initializer_list<std::pair<int, const char*>> Amounts;
        const char* Latent; // nullptr: the row hidden
    } cases[] = {
        {"dry air", {{1, "21"}, {2, "79"}}, nullptr},
        {"N2 90, H2O 10", {{2, "90"}, {keld::H2OIndex, "10"}}, " 1.5055E+05"},
    };
    for (const auto& c : cases) {
        SetComposition(c.Amounts);
        WithDutyTool([&c](TForm8& t) {
            EXPECT_EQ(t.Edit4->isVisible(), c.Latent != nullptr) << c.Name;
            EXPECT_EQ(t.Label4->isVisible(), c.Latent != nullptr) << c.Name;
            EXPECT_EQ(t.Label5->isVisible(), c.Latent != nullptr) << c.Name;
            EXPECT_EQ(t.Edit4->text(), c.Latent ? QString::fromUtf8(c.Latent) : QString())
                << c.Name;
            if (c.Latent) {
                EXPECT_EQ(t.Label4->text(), "蒸発潜熱");
                // Independent of the temperatures.
                TypeText(t.Edit2, "300");
                EXPECT_EQ(t.Edit4->text(), QString::fromUtf8(c.Latent)) << c.Name;
            }
        });
    }
}

TEST_F(ToolWindowTest, DutyToolWorksOnTheStateOfItsOpening) {
    QString duty;
    WithDutyTool([&](TForm8& t) {
        TypeText(t.Edit2, "100");
        duty = t.Edit3->text();
        // The main window's state changes under the open tool (only a program can do that):
        // the snapshots do not follow.
        SetComposition({{2, "90"}, {keld::H2OIndex, "10"}});
        TForm1& f = Form1();
        f.LabeledEdit1->setText("200000");
        ASSERT_EQ(f.CalcResult, keld::CalcOk);
        TypeText(t.Edit2, "100");
        EXPECT_EQ(t.Edit3->text(), duty);
        EXPECT_FALSE(t.Edit4->isVisible());
        EXPECT_EQ(t.States()->Inlet.Pressure, 101325.0);
        EXPECT_EQ(t.States()->Inlet.MassFraction[keld::H2OIndex], 0.0);
    });
    // The next opening takes the new state.
    WithDutyTool([&](TForm8& t) {
        EXPECT_TRUE(t.Edit4->isVisible());
        EXPECT_EQ(t.States()->Inlet.Pressure, 200000.0);
        TypeText(t.Edit2, "100");
        EXPECT_NE(t.Edit3->text(), duty);
    });
}

TEST_F(ToolWindowTest, DutyToolLetsAnArithmeticFaultReachTheErrorDisplay) {
    WithDutyTool([this](TForm8& t) {
        TypeText(t.Edit2, "100");
        QString message;
        ExpectMessage(&message);
        TypeText(t.LabeledEdit1, "1e308"); // 1e308 kg/s times 75 kJ/kg overflows
        EXPECT_EQ(message, "浮動小数点のオーバーフローまたは無効な演算：熱流量");
        EXPECT_TRUE(t.Edit3->text().isEmpty());
        EXPECT_TRUE(t.isVisible()); // the tool goes on
        TypeText(t.LabeledEdit1, "1");
        EXPECT_EQ(t.Edit3->text(), " 7.6060E+04");
    });
}

// ---- water heating ------------------------------------------------------------------------

TEST_F(ToolWindowTest, WaterToolGivesTheHeatOfEachUnitAndPhase) {
    const struct {
        int Unit;
        int Phase;
        const char* Outlet;
        const char* Result;
    } cases[] = {
        {0, 0, "25", " 0.00000E+00"},
        {0, 1, "100", " 4.28461E-02"},
        {2, 1, "25", " 6.73308E-01"},
        {1, 1, "100", " 1.28647E-02"},
    };
    WithWaterTool([&](TForm9& t) {
        EXPECT_EQ(t.windowTitle(), "Enthalpy of Water");
        EXPECT_EQ(t.LabeledEdit1->text(), "1");
        EXPECT_EQ(t.Edit2->text(), "25");
        EXPECT_EQ(t.Edit3->text(), "25");
        EXPECT_EQ(t.ComboBox1->currentText(), "g/min");
        EXPECT_EQ(t.ComboBox2->currentText(), "液体");
        EXPECT_EQ(t.Panel1->text(), "液体");
        EXPECT_EQ(t.Edit1->text(), " 0.00000E+00");
        EXPECT_EQ(t.Label3->font().pixelSize(), 24);
        int unit = 0;
        int phase = 0;
        for (const auto& c : cases) {
            ChooseUnit(t.ComboBox1, unit, c.Unit);
            ChooseUnit(t.ComboBox2, phase, c.Phase);
            unit = c.Unit;
            phase = c.Phase;
            TypeText(t.Edit3, QString::fromUtf8(c.Outlet));
            EXPECT_EQ(t.Edit1->text(), QString::fromUtf8(c.Result))
                << t.ComboBox1->currentText().toStdString() << " " << c.Outlet;
        }
        TypeText(t.Edit2, "50");
    });
    // Unit and phase are kept; the texts start again at "1", "25", "25".
    WithWaterTool([](TForm9& t) {
        EXPECT_EQ(t.ComboBox1->currentText(), "mol/h");
        EXPECT_EQ(t.ComboBox2->currentText(), "気体");
        EXPECT_EQ(t.Edit2->text(), "25");
        EXPECT_EQ(t.Edit3->text(), "25");
        EXPECT_FALSE(t.Edit1->text().isEmpty());
    });
}

TEST_F(ToolWindowTest, WaterToolBlanksOnATextThatIsNotANumber) {
    WithWaterTool([](TForm9& t) {
        const struct {
            QLineEdit* Edit;
            const char* Text;
            bool Blank;
        } cases[] = {
            {t.Edit2, "", true},          {t.Edit3, "", true},
            {t.Edit2, "25", true},        {t.Edit3, "25", false},
            {t.LabeledEdit1, "a", true},  {t.LabeledEdit1, "-1", true},
            {t.LabeledEdit1, "1", false}, {t.LabeledEdit1, "-0", true},
        };
        for (const auto& c : cases) {
            TypeText(c.Edit, QString::fromUtf8(c.Text));
            EXPECT_EQ(t.Edit1->text().isEmpty(), c.Blank)
                << c.Edit->objectName().toStdString() << " '" << c.Text << "'";
        }
    });
}

// The water tool says why its heat flow is blank, refusing a negative flow, and warns when the
// temperatures leave the range its enthalpies were checked in.
TEST_F(ToolWindowTest, WaterToolGivesItsReasonAndItsRangeWarning) {
    const QString warning =
        QStringLiteral("計算式の確認範囲外です（液体 0～200 ℃、気体 100～1000 ℃・1 atm）");
    WithWaterTool([&warning](TForm9& t) {
        EXPECT_EQ(t.Label5->text(), "");
        const struct {
            const char* Flow;
            const char* Inlet;
            const char* Outlet;
            int Phase;
            bool Shown;
            const char* Line; // nullptr: the range warning
        } cases[] = {
            {"-1", "25", "25", 0, false, "流量が負の値です"},
            {"-0", "25", "25", 0, false, "流量が負の値です"},
            {"a", "25", "25", 0, false, "数値になっていない入力があります"},
            {"1", "25", "", 0, false, "数値になっていない入力があります"},
            {"1", "25", "200", 0, true, ""},
            {"1", "25", "250", 0, true, nullptr},  // liquid above 200 ℃
            {"1", "-5", "50", 0, true, nullptr},   // below 0 ℃
            {"1", "25", "100", 1, true, ""},       // steam from 100 ℃
            {"1", "25", "90", 1, true, nullptr},   // steam below 100 ℃
            {"1", "25", "1200", 1, true, nullptr}, // above 1000 ℃
            {"1", "200", "1000", 1, true, ""},
        };
        int phase = 0;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.Flow) + " " + c.Inlet + " " + c.Outlet);
            ChooseUnit(t.ComboBox2, phase, c.Phase);
            phase = c.Phase;
            TypeText(t.LabeledEdit1, QString::fromUtf8(c.Flow));
            TypeText(t.Edit2, QString::fromUtf8(c.Inlet));
            TypeText(t.Edit3, QString::fromUtf8(c.Outlet));
            EXPECT_EQ(!t.Edit1->text().isEmpty(), c.Shown);
            EXPECT_EQ(t.Label5->text(), c.Line ? QString::fromUtf8(c.Line) : warning);
            EXPECT_TRUE(Fits(t.Label5, t.Label5->text()));
        }
    });
}

TEST_F(ToolWindowTest, WaterToolIsOpenAfterAFailedRunAndShowsAnOverflow) {
    TForm1& f = Form1();
    TypeText(f.LabeledEdit1, "x");
    ASSERT_NE(f.CalcResult, keld::CalcOk);
    EXPECT_TRUE(f.EnthalpyofWater1->isEnabled());
    WithWaterTool([this](TForm9& t) {
        QString message;
        ExpectMessage(&message);
        TypeText(t.Edit3, "1e200"); // its cube overflows
        EXPECT_EQ(message, "浮動小数点のオーバーフローまたは無効な演算：水のエンタルピー");
        EXPECT_EQ(t.Label5->text(), "");
        EXPECT_TRUE(t.Edit1->text().isEmpty());
    });
}

// ---- the Tool menu and "Tsat ..." ---------------------------------------------------------

TEST_F(ToolWindowTest, TsatIsEnabledOnlyForASuccessfulRunWithWater) {
    TForm1& f = Form1();
    const struct {
        const char* Name;
        std::initializer_list<std::pair<int, const char*>> Amounts;
        const char* Pressure;
        bool Enabled;
        const char* Message; // the start of "Tsat ..."'s message, for an enabled command
    } cases[] = {
        {"dry air", {{1, "21"}, {2, "79"}}, "101325", false, nullptr},
        {"N2 90, H2O 10", {{2, "90"}, {keld::H2OIndex, "10"}}, "101325", true, "飽和温度：46."},
        {"wet but failed", {{2, "90"}, {keld::H2OIndex, "10"}}, "x", false, nullptr},
        {"a trace of water: its frost point",
         {{2, "1000000"}, {keld::H2OIndex, "1"}},
         "101325",
         true,
         "霜点：-76.1857 [℃]"},
    };
    for (const auto& c : cases) {
        TypeText(f.LabeledEdit1, "101325");
        SetComposition(c.Amounts);
        TypeText(f.LabeledEdit1, QString::fromUtf8(c.Pressure));
        f.Tsat1->setEnabled(!c.Enabled);
        OpenToolMenu();
        EXPECT_EQ(f.Tsat1->isEnabled(), c.Enabled) << c.Name;
        EXPECT_TRUE(f.EnthalpyofWater1->isEnabled()) << c.Name;
        if (c.Enabled) {
            QString message;
            ExpectMessage(&message);
            f.Tsat1->trigger();
            EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.Message)))
                << c.Name << ": " << message.toStdString();
        }
    }
}

TEST_F(ToolWindowTest, TsatMessageGivesTheDewPointAndThePartialPressure) {
    SetComposition({{2, "90"}, {keld::H2OIndex, "10"}});
    QString message;
    ExpectMessage(&message);
    Form1().Tsat1Click();
    // 10 % of 101325 Pa: 0.0101325 MPa, "%11.4E" of its double.
    EXPECT_TRUE(message.startsWith("飽和温度：46.")) << message.toStdString();
    EXPECT_TRUE(message.endsWith(" [℃], 1.0132E-02 [MPa]")) << message.toStdString();
    // A dry mixture has no dew point.
    SetComposition({{1, "21"}, {2, "79"}});
    ExpectMessage(&message);
    Form1().Tsat1Click();
    EXPECT_EQ(message, "正確な飽和温度が計算できません");
}

} // namespace
