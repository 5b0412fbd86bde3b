// SPDX-License-Identifier: GPL-3.0-or-later
// keld-calc combust: its JSON equals the calculation of the same inputs, the sweep's rows equal
// single runs, --to-main hands on the composition, and bad input gives its reason and status.
#include "tests/support/KeldCalcRun.h"

#include "tools/CombustionValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace keld {
namespace {

using test::Calc;

// The number after "key": in a JSON line; NaN for null or a missing key.
double JsonNumber(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos)
        return NAN;
    const std::string rest = json.substr(at + key.size() + 3);
    if (rest.starts_with("null"))
        return NAN;
    return std::stod(rest);
}

TEST(KeldCalcCombust, JsonIsTheCalculation) {
    const test::Result r =
        Calc({"combust", "--defaults", "CH4=90", "C2H6=6", "N2=4", "--temperature", "15",
              "--air-ratio", "1.15", "--air-temperature", "30", "--humidity", "50", "--stack",
              "140", "--reference", "15/15", "--json"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    CombustionInput in;
    in.Fuel[7] = 0.90;
    in.Fuel[8] = 0.06;
    in.Fuel[N2Index] = 0.04;
    in.FuelTemperatureK = 288.15;
    in.AirRatio = 1.15;
    in.AirTemperatureK = 303.15;
    in.HumidityValue = 50;
    in.StackTemperatureK = 413.15;
    in.CombustionReferenceC = 15;
    in.MeteringReferenceC = 15;
    const CombustionResult expected = CalcCombustion(in);
    for (const CombustionValue& v : CombustionValues) {
        const std::optional<double> value = v.Read(in, expected);
        ASSERT_TRUE(value) << v.Key;
        EXPECT_NEAR(JsonNumber(r.Out, std::string(v.Key)), *value, 1e-12 * std::fabs(*value))
            << v.Key;
    }
    EXPECT_NE(r.Out.find("\"equilibrium\":{\"H2\":"), std::string::npos);
    EXPECT_NE(r.Out.find("\"status\":null"), std::string::npos);
}

TEST(KeldCalcCombust, SweepRowsEqualSingleRuns) {
    const test::Result sweep =
        Calc({"combust", "--defaults", "C3H8=1", "--sweep", "air_ratio=0.5:1.5:5", "--json"});
    ASSERT_EQ(sweep.Status, 0) << sweep.Err;
    std::istringstream lines(sweep.Out);
    std::string line;
    int rows = 0;
    for (const char* lambda : {"0.5", "0.75", "1", "1.25", "1.5"}) {
        ASSERT_TRUE(std::getline(lines, line));
        const test::Result single =
            Calc({"combust", "--defaults", "C3H8=1", "--air-ratio", lambda, "--json"});
        EXPECT_EQ(line + "\n", single.Out) << lambda;
        ++rows;
    }
    EXPECT_FALSE(std::getline(lines, line));
    const test::Result csv =
        Calc({"combust", "--defaults", "C3H8=1", "--sweep", "air_ratio=1:2:3"});
    ASSERT_EQ(csv.Status, 0);
    EXPECT_TRUE(csv.Out.starts_with("air_ratio,stoichiometric_o2_mol_per_mol,"));
    EXPECT_EQ(std::count(csv.Out.begin(), csv.Out.end(), '\n'), 4);
}

TEST(KeldCalcCombust, ToMainHandsOnTheFlueGas) {
    const test::Result lean =
        Calc({"combust", "--defaults", "CH4=1", "--air-ratio", "1.2", "--to-main", "flame"});
    ASSERT_EQ(lean.Status, 0) << lean.Err;
    EXPECT_NE(lean.Out.find("\"left_out\":null"), std::string::npos);
    EXPECT_NEAR(JsonNumber(lean.Out, "CO2"), 1.0 / (1.0 + 2.0 * 1.2 / 0.2095), 1e-12);
    const test::Result rich =
        Calc({"combust", "--defaults", "CH4=1", "--air-ratio", "0.8", "--to-main", "flame"});
    ASSERT_EQ(rich.Status, 0) << rich.Err;
    EXPECT_GT(JsonNumber(rich.Out, "OH"), 0.0);
    EXPECT_NE(rich.Out.find("\"note\":\""), std::string::npos);
    const test::Result stack =
        Calc({"combust", "--defaults", "CH4=1", "--to-main", "stack", "--stack", "150"});
    ASSERT_EQ(stack.Status, 0) << stack.Err;
    EXPECT_NEAR(JsonNumber(stack.Out, "temperature_k"), 423.15, 1e-9);
}

TEST(KeldCalcCombust, BadInput) {
    struct Case {
        std::vector<std::string> Args;
        int Status;
        std::string_view Message;
    };
    const Case cases[] = {
        {{"--air-ratio", "12"}, 1, CombustionStatusText(CombustionStatus::AirRatioRange)},
        {{"--o2-dry", "22"}, 1, CombustionStatusText(CombustionStatus::O2TargetUnreachable)},
        {{"--oxidizer", "O2=0,N2=1"}, 1, CombustionStatusText(CombustionStatus::NoOxygen)},
        {{"--humidity", "101"}, 1, CombustionStatusText(CombustionStatus::HumidityAboveSaturation)},
        {{"--air-ratio", "1", "--o2-dry", "3"}, 2, "exclude each other"},
        {{"--reference", "25/25"}, 2, "--reference"},
        {{"--sweep", "temperature=1:2:3"}, 2, "air_ratio"},
        {{"--to-main", "stack"}, 2, "--stack"},
        {{"--oxidizer", "Ar=1"}, 2, "--oxidizer"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"combust", "--defaults", "CH4=1", "--json"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const test::Result r = Calc(args);
        EXPECT_EQ(r.Status, c.Status) << c.Args[0];
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
        EXPECT_EQ(r.Out.find("nan"), std::string::npos);
        EXPECT_EQ(r.Out.find("inf"), std::string::npos);
        if (c.Status == 1) {
            EXPECT_EQ(r.Out.find("\"status\":null"), std::string::npos);
        }
    }
    const test::Result nothing = Calc({"combust", "--defaults", "N2=1", "CO2=1"});
    EXPECT_EQ(nothing.Status, 1);
    EXPECT_NE(nothing.Err.find(CombustionStatusText(CombustionStatus::NoCombustibles)),
              std::string::npos);
}

} // namespace
} // namespace keld
