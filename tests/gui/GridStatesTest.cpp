// SPDX-License-Identifier: GPL-3.0-or-later
// The grid and the mixture fields for a table of states typed into the main window. With
// $KELD_GRID_STATES_OUT set, their texts are written to that file as well: the build for Windows
// runs this test under Wine and its file is compared with that of the build for this machine
// (tests/CMakeLists.txt, GridStatesMatchNative).
#include "GuiFixture.h"

#include <QFile>
#include <QTableWidget>

#include <initializer_list>
#include <utility>

namespace {

struct GridState {
    const char* Pressure;    // Pa
    const char* Temperature; // ℃
    std::initializer_list<std::pair<int, const char*>> Amounts;
};

// Air, wet air, fuel gases, every species at once, a near-vacuum below freezing (the state at
// which the two C libraries' pow and exp were seen to differ in the last digit), hot and cold.
const GridState GridStates[] = {
    {"101325", "25", {{1, "21"}, {2, "79"}}},
    {"101325", "100", {{1, "21"}, {2, "79"}, {5, "5"}}},
    {"0.001",
     "-11.15",
     {{0, "1"},
      {1, "1"},
      {2, "1"},
      {3, "1"},
      {4, "1"},
      {5, "1"},
      {6, "1"},
      {7, "1"},
      {8, "1"},
      {9, "1"},
      {10, "1"},
      {11, "1"}}},
    {"2500000", "850", {{7, "90"}, {8, "6"}, {9, "3"}, {10, "1"}}},
    {"50000", "-40", {{0, "2"}, {3, "40"}, {4, "58"}}},
    {"1000000", "1200", {{2, "71"}, {4, "12"}, {5, "15"}, {1, "2"}}},
    {"101325", "60", {{6, "10"}, {5, "20"}, {2, "70"}}},
};

TEST_F(GuiTest, GridAndMixtureForATableOfStates) {
    TForm1& f = Form1();
    QString text;
    for (const GridState& state : GridStates) {
        SCOPED_TRACE(std::string(state.Pressure) + " Pa, " + state.Temperature + " C");
        TypeText(f.LabeledEdit1, QString::fromLatin1(state.Pressure));
        TypeText(f.LabeledEdit2, QString::fromUtf8(state.Temperature));
        SetComposition(state.Amounts);
        text += QStringLiteral("%1 Pa, %2 C\n")
                    .arg(QLatin1String(state.Pressure), QString::fromUtf8(state.Temperature));
        for (int species = 0; species < keld::SpeciesCount; ++species) {
            QStringList row;
            for (int column = 0; column < f.StringGrid1->columnCount(); ++column)
                row.append(GridText(species, column));
            text += row.join(u'|') + u'\n';
        }
        for (int k = 0; k < keld::MixPropCount; ++k) {
            EXPECT_FALSE(MixText(k).trimmed().isEmpty()) << k;
            text += MixText(k) + u'\n';
        }
    }
    const QString out = qEnvironmentVariable("KELD_GRID_STATES_OUT");
    if (!out.isEmpty()) {
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }
}

} // namespace
