// SPDX-License-Identifier: GPL-3.0-or-later
// The driver core: codes and status texts, unit conversion, what keeps its value, the grid
// texts with the saturation mark and the mixture texts.
#include "driver/CalcDriver.h"
#include "engine/KeldError.h"

#include <gtest/gtest.h>

namespace keld {
namespace {

struct Inputs {
    std::string Pressure = "101325";
    int PressureUnit = 0;
    std::string Temperature = "25";
    int TemperatureUnit = 0;
    PerSpecies<std::string> Amount{"0", "21", "79", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
    char Separator = '.';

    CalcInput View() const {
        CalcInput in;
        in.PressureText = Pressure;
        in.PressureUnit = PressureUnit;
        in.TemperatureText = Temperature;
        in.TemperatureUnit = TemperatureUnit;
        for (int i = 0; i < SpeciesCount; ++i)
            in.AmountText[i] = Amount[i];
        in.DecimalSeparator = Separator;
        return in;
    }
};

struct RunResult {
    CalcOutcome Outcome;
    CalcTexts Texts;
    PropertyState State;
};

RunResult RunTexts(const Inputs& in, const ConfigData& config = {}, PropertyState state = {}) {
    RunResult r;
    r.State = state;
    r.Outcome = RunCalculation(r.State, config, in.View(), &r.Texts);
    return r;
}

TEST(CalcDriver, CodesAndStatusTexts) {
    const struct {
        const char* name;
        std::string pressure, temperature;
        int temperatureUnit;
        bool noGas;
        int code;
        const char* status;
    } cases[] = {
        {"start values", "101325", "25", 0, false, CalcOk, ""},
        {"empty pressure", "", "25", 0, false, CalcNotNumber,
         "圧力あるいは温度が数値になっていません"},
        {"comma number", "1,5", "25", 0, false, CalcNotNumber,
         "圧力あるいは温度が数値になっていません"},
        {"letters", "101325", "abc", 0, false, CalcNotNumber,
         "圧力あるいは温度が数値になっていません"},
        {"zero pressure", "0", "25", 0, false, CalcNotPositive, "圧力あるいは絶対温度が負の値です"},
        {"absolute zero", "101325", "-273.15", 0, false, CalcNotPositive,
         "圧力あるいは絶対温度が負の値です"},
        {"no gas", "101325", "25", 0, true, CalcNoGas, "ガスがありません"},
        {"30 K", "101325", "30", 1, false, CalcMixFailed, "混合計算でエラーが起こります"},
    };
    for (const auto& c : cases) {
        Inputs in;
        in.Pressure = c.pressure;
        in.Temperature = c.temperature;
        in.TemperatureUnit = c.temperatureUnit;
        if (c.noGas)
            in.Amount.fill("0");
        const RunResult r = RunTexts(in);
        EXPECT_EQ(r.Outcome.Code, c.code) << c.name;
        EXPECT_EQ(r.Texts.Status, c.status) << c.name;
        EXPECT_EQ(r.Texts.Grid.has_value(), c.code == CalcOk || c.code == CalcMixFailed) << c.name;
    }
    EXPECT_EQ(StatusText(CalcEditing), "組成の入力が完了していません");
    EXPECT_EQ(StatusText(CalcNotReady), "計算準備ができていません");
    EXPECT_EQ(StatusText(CalcFailed), "計算中にエラーが起こりました");
    EXPECT_EQ(StatusText(CalcFailed | CalcNoGas), "計算中にエラーが起こりました");
    EXPECT_EQ(StatusText(CalcFailed | CalcNotPositive), "圧力あるいは絶対温度が負の値です");
}

TEST(CalcDriver, UnitsAndWhatKeepsItsValue) {
    const struct {
        const char* text;
        int unit;
        double pa;
    } pressures[] = {{"1", 1, 101325}, {"1", 2, 98066.5}, {"2.5e5", 0, 250000}};
    for (const auto& p : pressures) {
        Inputs in;
        in.Pressure = p.text;
        in.PressureUnit = p.unit;
        EXPECT_EQ(RunTexts(in).State.Pressure, p.pa) << p.text << " unit " << p.unit;
    }
    Inputs kelvin;
    kelvin.Temperature = "400";
    kelvin.TemperatureUnit = 1;
    EXPECT_EQ(RunTexts(kelvin).State.Temperature, 400);

    PropertyState previous;
    previous.Pressure = 5;
    previous.Temperature = 7;
    Inputs bad;
    bad.Pressure = "x";
    const RunResult notNumber = RunTexts(bad, {}, previous);
    EXPECT_EQ(notNumber.State.Pressure, 5) << "a text that is not a number changes nothing";
    EXPECT_EQ(notNumber.State.Temperature, 7);

    Inputs negative;
    negative.Pressure = "-3";
    EXPECT_EQ(RunTexts(negative).State.Pressure, -3) << "the non-positive value is stored";

    Inputs noUnit;
    noUnit.TemperatureUnit = -1;
    EXPECT_EQ(RunTexts(noUnit, {}, previous).State.Temperature, 7);
}

TEST(CalcDriver, GridTextsMarkAndHint) {
    Inputs in;
    in.Amount = {"0", "0", "97", "0", "0", "3", "0", "0", "0", "0", "0", "0"};
    const RunResult dry = RunTexts(in);
    EXPECT_EQ((*dry.Texts.Grid)[H2OIndex][0], "0.03");
    EXPECT_FALSE(dry.Texts.Hint);
    EXPECT_FALSE(dry.Outcome.OverSaturated);

    in.Amount[2] = "96";
    in.Amount[5] = "4";
    const RunResult wet = RunTexts(in);
    EXPECT_EQ((*wet.Texts.Grid)[H2OIndex][0], "0.04*");
    ASSERT_TRUE(wet.Texts.Hint);
    EXPECT_EQ(*wet.Texts.Hint, "H2Oの分圧が飽和蒸気圧(0.00317[MPa])を超えています");

    const RunResult start = RunTexts(Inputs{});
    EXPECT_EQ((*start.Texts.Grid)[1][0], "0.21");
    EXPECT_EQ((*start.Texts.Grid)[2][0], "0.79");
    EXPECT_EQ((*start.Texts.Grid)[0][0], "0");
    EXPECT_EQ((*start.Texts.Grid)[0][7], "  1.300E+00");
    EXPECT_EQ(start.Texts.Total, "100");
    EXPECT_EQ(start.Texts.Mix[0], "  2.885E+01");
    for (int k = 0; k < MixPropCount; ++k)
        EXPECT_TRUE(start.Texts.Mix[k]);
    // Per-kilogram Cp in the grid: Cp / M * 1000.
    EXPECT_EQ(GridValue(start.State, 2, GridColumns[2]),
              start.State.Cp[2] / start.State.MolarMass[2] * 1000);
}

// A success says in its status what it carries: the condensation before the ranges; the cells
// and mixture values out of their correlation's range carry a tooltip naming the range.
TEST(CalcDriver, StatusAndMarksOfRangesAndCondensation) {
    const int cp = static_cast<int>(GridColumn::Cp);
    const int mixCp = static_cast<int>(MixValueId::Cp);
    const int density = static_cast<int>(MixValueId::Density);
    Inputs in;
    in.Temperature = "400";
    in.TemperatureUnit = 1;
    const RunResult air = RunTexts(in);
    EXPECT_EQ(air.Outcome.Code, CalcOk);
    EXPECT_FALSE(air.Outcome.OutsideRange);
    EXPECT_EQ(air.Texts.Status, "");
    ASSERT_TRUE(air.Texts.Marks);
    EXPECT_EQ(air.Texts.Marks->Grid[1][cp], "");
    EXPECT_EQ(air.Texts.Marks->Mix[mixCp], "");

    in.Temperature = "1500";
    const RunResult hot = RunTexts(in);
    EXPECT_EQ(hot.Outcome.Code, CalcOk);
    EXPECT_TRUE(hot.Outcome.OutsideRange);
    EXPECT_EQ(hot.Texts.Status, "相関式の範囲外の温度です");
    ASSERT_TRUE(hot.Texts.Marks);
    const std::string& tip = hot.Texts.Marks->Grid[1][cp];
    EXPECT_NE(tip.find("O2 定圧比熱：相関式の確認範囲 200～1185 K の外です"), std::string::npos)
        << tip;
    EXPECT_NE(tip.find("もう一方の物性データでは範囲内です"), std::string::npos) << tip;
    EXPECT_NE(hot.Texts.Marks->Mix[mixCp].find("O2 定圧比熱"), std::string::npos);
    EXPECT_EQ(hot.Texts.Marks->Mix[density], "");
    in.Temperature = "25";
    in.TemperatureUnit = 0;
    EXPECT_EQ(RunTexts(in).Texts.Status, "") << "the start state carries no warning";

    ConfigData wide;
    wide.PropertyData = DataSet::Wide;
    in.Temperature = "1500";
    in.TemperatureUnit = 1;
    const RunResult wideHot = RunTexts(in, wide);
    EXPECT_FALSE(wideHot.Outcome.OutsideRange);
    EXPECT_EQ(wideHot.Texts.Status, "");
    EXPECT_NE(wideHot.State.Cp[1], hot.State.Cp[1]) << "the settings' data set is used";

    // Water above saturation and out of range at once: the condensation takes the status line.
    in.Temperature = "250";
    in.Amount = {"0", "0", "50", "0", "0", "50", "0", "0", "0", "0", "0", "0"};
    const RunResult cold = RunTexts(in);
    ASSERT_TRUE(cold.Outcome.OverSaturated);
    ASSERT_TRUE(cold.Texts.Hint);
    EXPECT_EQ(cold.Texts.Status, *cold.Texts.Hint);
}

// A species without an amount whose heat capacity, conductivity, viscosity or Prandtl number
// comes out zero or negative is still shown, but marked; with an amount it fails the run.
TEST(CalcDriver, ImpossibleValuesAreMarkedOrFail) {
    const int conductivity = static_cast<int>(GridColumn::Conductivity);
    const int cp = static_cast<int>(GridColumn::Cp);
    Inputs in;
    in.Temperature = "100";
    in.TemperatureUnit = 1;
    in.Amount = {"0", "0", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
    const RunResult n2 = RunTexts(in);
    ASSERT_EQ(n2.Outcome.Code, CalcOk);
    ASSERT_LT(n2.State.Conductivity[4], 0.0);
    const std::string& cell = (*n2.Texts.Grid)[4][conductivity];
    EXPECT_EQ(cell.back(), '!') << cell;
    EXPECT_EQ(n2.Texts.Marks->Grid[4][conductivity],
              "物理的にありえない値です（この化学種は混合気に含まれていません）");
    EXPECT_NE((*n2.Texts.Grid)[4][cp].back(), '!') << "a positive value is a plain number";

    in.Amount = {"0", "0", "0", "0", "1", "0", "0", "0", "0", "0", "0", "0"};
    const RunResult co2 = RunTexts(in);
    EXPECT_EQ(co2.Outcome.Code, CalcMixFailed);
    EXPECT_EQ(co2.Texts.Status, "混合計算でエラーが起こります");
}

TEST(CalcDriver, FormatsAndSeparator) {
    ConfigData config;
    config.EachPropFormat[1] = "";   // mole fraction column blank
    config.EachPropFormat[2] = "%s"; // not a valid format: blank, never printf'd
    config.MixPropFormat[0] = "%.3f kg";
    Inputs in;
    in.Separator = ',';
    in.Pressure = "1,5";
    in.PressureUnit = 1;
    in.Amount[1] = "20,5";
    const RunResult r = RunTexts(in, config);
    ASSERT_EQ(r.Outcome.Code, CalcOk);
    EXPECT_EQ(r.State.Pressure, 1.5 * 101325);
    EXPECT_EQ((*r.Texts.Grid)[1][0], "");
    EXPECT_EQ((*r.Texts.Grid)[1][1], "");
    EXPECT_EQ(r.Texts.Total, "99,5");
    EXPECT_EQ(r.Texts.Mix[0]->substr(r.Texts.Mix[0]->size() - 3), " kg");
    EXPECT_NE(r.Texts.Mix[0]->find(','), std::string::npos);
    EXPECT_EQ(CompositionKey(5, config, '.'), "H2O     (18.0153)");
    EXPECT_EQ(CompositionKey(8, config, '.'), "C2H6    (30.069)");
}

TEST(CalcDriver, MixFailureShowsThreeFields) {
    Inputs in;
    in.Temperature = "3600";
    in.TemperatureUnit = 1;
    const RunResult r = RunTexts(in);
    EXPECT_EQ(r.Outcome.Code, CalcMixFailed);
    for (int k = 0; k < MixPropCount; ++k)
        EXPECT_EQ(r.Texts.Mix[k].has_value(), k < 3) << k;
    EXPECT_TRUE(r.Texts.Grid);
}

TEST(CalcDriver, NoGasShowsTheZeroTotal) {
    Inputs in;
    in.Amount.fill("0");
    const RunResult r = RunTexts(in);
    EXPECT_TRUE(r.Texts.Total);
    EXPECT_EQ(r.Texts.Total, "0");
}

TEST(CalcDriver, NumericCalculationIsTheTextRunsCore) {
    // A tool or a sweep that calls the numeric calculation gets the window's numbers bit for bit.
    Inputs in;
    in.Pressure = "2";
    in.PressureUnit = 1;
    in.Temperature = "350";
    in.Amount = {"1", "2", "70", "0", "9", "16", "0", "1", "0", "0", "0", "0.5"};
    const RunResult text = RunTexts(in);
    PropertyState state;
    const CalcOutcome numeric = Calculate(state, ConfigData{}, 2 * 101325.0, 350 + 273.15,
                                          {1, 2, 70, 0, 9, 16, 0, 1, 0, 0, 0, 0.5});
    EXPECT_EQ(numeric.Code, text.Outcome.Code);
    EXPECT_EQ(numeric.TotalAmount, text.Outcome.TotalAmount);
    EXPECT_EQ(numeric.PsatMPa, text.Outcome.PsatMPa);
    EXPECT_EQ(numeric.OverSaturated, text.Outcome.OverSaturated);
    for (const MixValueInfo& value : MixValues)
        EXPECT_EQ(MixValue(state, value), MixValue(text.State, value)) << value.JsonKey;
    for (const GridColumnInfo& column : GridColumns)
        for (int i = 0; i < SpeciesCount; ++i)
            EXPECT_EQ(GridValue(state, i, column), GridValue(text.State, i, column))
                << column.JsonKey << " " << i;

    const struct {
        double Pa, K;
        PerSpecies<double> Amounts;
        int Code;
    } codes[] = {
        {0, 300, {0, 21, 79}, CalcNotPositive},
        {101325, -1, {0, 21, 79}, CalcNotPositive},
        {101325, 300, {}, CalcNoGas},
        {101325, 30, {0, 21, 79}, CalcMixFailed},
    };
    for (const auto& c : codes) {
        PropertyState s;
        EXPECT_EQ(Calculate(s, ConfigData{}, c.Pa, c.K, c.Amounts).Code, c.Code)
            << c.Pa << " " << c.K;
        EXPECT_EQ(s.Pressure, c.Pa);
        EXPECT_EQ(s.Temperature, c.K);
    }
}

TEST(CalcDriver, AmountThatIsNotANumberRaises) {
    Inputs in;
    in.Amount[3] = "1x";
    EXPECT_THROW(RunTexts(in), ConversionError);
    Inputs huge;
    huge.Pressure = "1e308";
    huge.PressureUnit = 1;
    EXPECT_THROW(RunTexts(huge), ArithmeticError);
}

// The outcome carries the numbers the run read, for the property chart to sweep the same state:
// a unit of -1 gives the value the run kept, in Pa or K; nothing once a text is not a number.
// They are there before a later step throws.
TEST(CalcDriver, OutcomeCarriesTheInputsItRead) {
    PropertyState previous;
    previous.Pressure = 5;
    previous.Temperature = 400;
    const PerSpecies<double> air{0, 21, 79};
    const struct Case {
        const char* Name;
        Inputs In;
        int Code;
        std::optional<CalcInputValues> Read;
    } cases[] = {
        {"as typed", {"2", 1, "300", 1}, CalcOk, CalcInputValues{2, 1, 300, 1, air}},
        {"pressure unit -1", {"2", -1}, CalcOk, CalcInputValues{5, 0, 25, 0, air}},
        {"temperature unit -1", {"2", 1, "300", -1}, CalcOk, CalcInputValues{2, 1, 400, 1, air}},
        {"not positive", {"-2"}, CalcNotPositive, CalcInputValues{-2, 0, 25, 0, air}},
        {"pressure not a number", {"2x"}, CalcNotNumber, std::nullopt},
        {"not positive, amount not a number",
         {"-2", 0, "25", 0, {"0", "1x"}},
         CalcNotPositive,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const RunResult r = RunTexts(c.In, {}, previous);
        EXPECT_EQ(r.Outcome.Code, c.Code);
        ASSERT_EQ(r.Outcome.Inputs.has_value(), c.Read.has_value());
        if (!c.Read)
            continue;
        EXPECT_EQ(r.Outcome.Inputs->Pressure, c.Read->Pressure);
        EXPECT_EQ(r.Outcome.Inputs->PressureUnit, c.Read->PressureUnit);
        EXPECT_EQ(r.Outcome.Inputs->Temperature, c.Read->Temperature);
        EXPECT_EQ(r.Outcome.Inputs->TemperatureUnit, c.Read->TemperatureUnit);
        EXPECT_EQ(r.Outcome.Inputs->Amounts, c.Read->Amounts);
    }

    Inputs huge;
    huge.Pressure = "1e308";
    huge.PressureUnit = 1;
    PropertyState state;
    CalcOutcome outcome;
    EXPECT_THROW(RunCalculation(state, {}, huge.View(), nullptr, outcome), ArithmeticError);
    ASSERT_TRUE(outcome.Inputs);
    EXPECT_EQ(outcome.Inputs->Pressure, 1e308);
    EXPECT_EQ(outcome.Inputs->Amounts, air);
}

// A species out of its range marks its own cells always, the mixture only where its error,
// weighed by its share in the mixing rule, can move the mixture's value beyond the tolerance.
TEST(CalcDriver, MixtureMarkedOnlyWhereItsValueCanBeOff) {
    constexpr int H2 = 0, O2 = 1, N2 = 2, CO = 3, CO2 = 4, H2O = 5, CH4 = 7, C2H6 = 8, C3H8 = 9;
    ConfigData wide;
    wide.PropertyData = DataSet::Wide;
    const auto amounts = [](std::initializer_list<std::pair<int, double>> parts) {
        PerSpecies<double> a{};
        for (const auto& [i, x] : parts)
            a[i] = x;
        return a;
    };
    const PerSpecies<double> naturalGas =
        amounts({{CH4, 91}, {C2H6, 5}, {C3H8, 1}, {N2, 2}, {CO2, 1}});
    const PerSpecies<double> flueGas = amounts({{N2, 72}, {CO2, 10}, {H2O, 15}, {O2, 3}});
    const struct {
        const char* what;
        ConfigData config;
        PerSpecies<double> amounts;
        double temperatureK;
        int species;
        unsigned speciesBits; // the species' own bits that must be set
        bool mixtureMarked;
    } cases[] = {
        {"natural gas with 1 % CO2 at 15 C", {}, naturalGas, 288.15, CO2, OutEnthalpy, false},
        {"pure CO2 at 15 C", {}, amounts({{CO2, 1}}), 288.15, CO2, OutEnthalpy, true},
        {"flue gas at 700 K, wide set", wide, flueGas, 700, H2O, 0, false},
        {"flue gas at 1500 K, wide set (N2's conductivity 8.7 % off, 72 % of it)", wide, flueGas,
         1500, N2, OutConductivity, false},
        {"pure N2 at 1900 K, wide set", wide, amounts({{N2, 1}}), 1900, N2, OutConductivity, true},
        {"syngas at 300 K: CO's transport is not checked", wide,
         amounts({{H2, 50}, {CO, 40}, {CO2, 10}}), 300, CO, OutViscosity | OutConductivity, false},
    };
    for (const auto& c : cases) {
        PropertyState state;
        const CalcOutcome out = Calculate(state, c.config, 101325, c.temperatureK, c.amounts);
        ASSERT_EQ(out.Code, CalcOk) << c.what;
        EXPECT_EQ(out.OutOfRange[c.species] & c.speciesBits, c.speciesBits) << c.what;
        EXPECT_EQ(out.OutsideRange, c.mixtureMarked) << c.what;
        bool any = false;
        for (int i = 0; i < SpeciesCount; ++i)
            any |= out.MixOutOfRange[i] != 0;
        EXPECT_EQ(any, c.mixtureMarked) << c.what;
    }
    // CO is 40 % of the syngas: its unchecked viscosity and conductivity may move the mixture's
    // by more than the tolerance, a milder mark than a known error.
    PropertyState state;
    const CalcOutcome syngas =
        Calculate(state, wide, 101325, 300, amounts({{H2, 50}, {CO, 40}, {CO2, 10}}));
    EXPECT_EQ(syngas.NotChecked[CO], OutViscosity | OutConductivity);
    EXPECT_EQ(syngas.MixNotChecked[CO], OutViscosity | OutConductivity);
    EXPECT_EQ(syngas.MixNotChecked[H2], 0u);
}

// A calculation that faults after its first steps (the species at 1e120 K, after the total and
// the fractions) leaves nothing of them in the outcome but the inputs read, even where an
// earlier run filled it.
TEST(CalcDriver, FaultLeavesOnlyTheInputsInTheOutcome) {
    Inputs hot;
    hot.Temperature = "1e120";
    hot.TemperatureUnit = 1;
    PropertyState state;
    CalcOutcome outcome = RunTexts(Inputs{}).Outcome;
    ASSERT_EQ(outcome.TotalAmount, 100.0);
    EXPECT_THROW(RunCalculation(state, {}, hot.View(), nullptr, outcome), ArithmeticError);
    ASSERT_TRUE(outcome.Inputs);
    EXPECT_EQ(outcome.Inputs->Temperature, 1e120);
    CalcOutcome expected;
    expected.Inputs = outcome.Inputs;
    EXPECT_EQ(outcome.Code, expected.Code);
    EXPECT_EQ(outcome.TotalAmount, expected.TotalAmount);
    EXPECT_EQ(outcome.OutOfRange, expected.OutOfRange);
    EXPECT_EQ(outcome.MixOutOfRange, expected.MixOutOfRange);
    EXPECT_EQ(outcome.OutsideRange, expected.OutsideRange);
    EXPECT_EQ(outcome.PsatMPa, expected.PsatMPa);
    EXPECT_EQ(outcome.OverSaturated, expected.OverSaturated);
}

} // namespace
} // namespace keld
