// SPDX-License-Identifier: GPL-3.0-or-later
// keld-calc's subcommands flow, duty and water: the tools' worked values in text and JSON, the
// results the flow tool leaves blank, the failures of the mixture and of the tools, and the
// usage errors of their options.
#include "cli/KeldCalcCli.h"
#include "driver/CalcDriver.h"
#include "tests/support/KeldCalcRun.h"
#include "tests/support/TempFolder.h"
#include "tools/FlowCalc.h"
#include "tools/HeatDuty.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace keld {
namespace {

using test::Calc;
using test::Result;

// A subcommand on the built-in settings, so that the user's settings file plays no part.
Result Tool(const std::string& name, std::vector<std::string> args, bool json = false) {
    args.insert(args.begin(), name);
    if (name != "water")
        args.push_back("--defaults");
    if (json)
        args.push_back("--json");
    return Calc(args);
}

// The text of the field on the line that starts with label and ends with two blanks and unit,
// without its leading blanks; "" for a blank field. Fails the test when there is no such line.
std::string FieldText(const std::string& out, const std::string& label, const std::string& unit) {
    const std::string tail = "  " + unit;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(label) || !line.ends_with(tail))
            continue;
        const std::string middle =
            line.substr(label.size(), line.size() - label.size() - tail.size());
        if (middle.find_first_not_of(" 0123456789.+-E") != std::string::npos)
            continue;
        const size_t start = middle.find_first_not_of(' ');
        return start == std::string::npos ? "" : middle.substr(start);
    }
    ADD_FAILURE() << "no field " << label << " ... " << unit << " in\n" << out;
    return "?";
}

using FlowTexts = std::array<std::string, FlowResultCount>;

FlowTexts FlowFields(const std::string& out) {
    FlowTexts texts;
    for (int k = 0; k < FlowResultCount; ++k)
        texts[k] =
            FieldText(out, std::string(FlowResults[k].Caption), std::string(FlowResults[k].Unit));
    return texts;
}

// Air of the start conditions: 25 C, 101325 Pa, O2 21 and N2 79.
TEST(KeldCalcFlow, WorkedValues) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        FlowTexts texts;
        const char* json;
    } cases[] = {
        {"pipe of 1 m",
         {"--flow", "1", "--flow-unit", "kg/s", "--shape", "pipe", "--size", "1"},
         {"7.8540E-01", "1.0797E+00", "1.0000E+00", "7.0304E+04", "4.0398E+00", "1.2732E+00"},
         "\"flow\":{\"area_m2\":0.7853981633974475,\"velocity_m_per_s\":1.07972249521536"},
        {"pipe of 1000 mm",
         {"--flow", "1", "--flow-unit", "kg/s", "--shape", "pipe", "--size", "1000", "--size-unit",
          "mm"},
         {"7.8540E-01", "1.0797E+00", "1.0000E+00", "7.0304E+04", "4.0398E+00", "1.2732E+00"},
         "\"hydraulic_diameter_m\":1,\"reynolds\":70303.7684001999"},
        {"laminar at 0.001 kg/s",
         {"--flow", "0.001", "--flow-unit", "kg/s", "--shape", "pipe", "--size", "1"},
         {"7.8540E-01", "1.0797E-03", "1.0000E+00", "7.0304E+01", "9.6014E-02", "1.2732E-03"},
         "\"reynolds\":70.303768400199"},
        {"square of 100 cm",
         {"--flow", "1", "--flow-unit", "kg/s", "--shape", "rectangle", "--size", "100,100",
          "--size-unit", "cm"},
         {"1.0000E+00", "8.4801E-01", "1.0000E+00", "5.5216E+04", "3.3299E+00", "1.0000E+00"},
         "\"area_m2\":1,"},
        {"annulus of 200 mm around 100 mm",
         {"--flow", "1", "--flow-unit", "kg/s", "--shape", "annulus", "--size", "200,100",
          "--size-unit", "mm"},
         {"2.3562E-02", "3.5991E+01", "1.0000E-01", "2.3435E+05", "1.0584E+02", "4.2441E+01"},
         "\"hydraulic_diameter_m\":0.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result text = Tool("flow", c.args);
        EXPECT_EQ(text.Status, ExitOk) << text.Err;
        EXPECT_EQ(FlowFields(text.Out), c.texts);
        const Result json = Tool("flow", c.args, true);
        EXPECT_EQ(json.Status, ExitOk) << json.Err;
        EXPECT_NE(json.Out.find(c.json), std::string::npos) << json.Out;
        EXPECT_TRUE(json.Out.ends_with(",\"status\":null},\"error\":null}\n")) << json.Out;
    }
}

TEST(KeldCalcFlow, TextShowsTheWindowsLabels) {
    const Result r = Tool("flow", {"--flow", "2.5", "--flow-unit", "Nl/min", "--shape", "annulus",
                                   "--size", "20,10", "--size-unit", "cm"});
    ASSERT_EQ(r.Status, ExitOk) << r.Err;
    EXPECT_EQ(r.Out, "流量          2.5 Nl/min\n"
                     "流路          二重管\n"
                     "外径[cm]      20\n"
                     "内径[cm]      10\n"
                     "流路断面積     2.3562E-02  [m2]\n"
                     "ガス流速       1.9302E-03  [m/s]\n"
                     "水力直径       1.0000E-01  [m]\n"
                     "Re数           1.2568E+01  [-]\n"
                     "対流熱伝達率   9.6014E-01  [W/m2/K]\n"
                     "質量速度       2.2762E-03  [kg/m2/s]\n");
}

TEST(KeldCalcFlow, SizeUnitOfTheSettings) {
    const test::TempFolder folder;
    const std::filesystem::path settings = folder / "config.txt";
    test::WriteBytes(settings, "<size_unit>\n2\n</size_unit>\n");
    const Result r = Calc({"flow", "--config", settings.string(), "--flow", "1", "--flow-unit",
                           "kg/s", "--shape", "pipe", "--size", "1000"});
    ASSERT_EQ(r.Status, ExitOk) << r.Err;
    EXPECT_NE(r.Out.find("\n管径[mm]      1000\n"), std::string::npos) << r.Out;
    EXPECT_EQ(FieldText(r.Out, "水力直径", "[m]"), "1.0000E+00");
    const Result metres = Calc({"flow", "--config", settings.string(), "--flow", "1", "--flow-unit",
                                "kg/s", "--shape", "pipe", "--size", "1", "--size-unit", "m"});
    EXPECT_NE(metres.Out.find("\n管径[m]       1\n"), std::string::npos) << metres.Out;
    EXPECT_EQ(FieldText(metres.Out, "水力直径", "[m]"), "1.0000E+00");
}

// What the window leaves blank is computed all the same: status 0, blank fields, nulls, and
// why: the status member of JSON, the last line of the text.
TEST(KeldCalcFlow, BlankResults) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {"annulus without area",
         {"--flow", "1", "--shape", "annulus", "--size", "1,1"},
         "内径が外径以上です"},
        {"inner diameter above the outer",
         {"--flow", "1", "--shape", "annulus", "--size", "1,2"},
         "内径が外径以上です"},
        {"rectangle of no height",
         {"--flow", "1", "--shape", "rectangle", "--size", "0,1"},
         "流路の寸法が0または負の値です"},
        {"pipe of no diameter",
         {"--flow", "1", "--shape", "pipe", "--size", "0"},
         "流路の寸法が0または負の値です"},
        {"negative side",
         {"--flow", "1", "--shape", "rectangle", "--size", "-1,1"},
         "流路の寸法が0または負の値です"},
        {"negative flow", {"--flow", "-1", "--shape", "pipe", "--size", "1"}, "流量が負の値です"},
        {"negative zero flow",
         {"--flow", "-0", "--shape", "pipe", "--size", "1"},
         "流量が負の値です"},
        {"flow below the doubles",
         {"--flow", "-1e-400", "--shape", "pipe", "--size", "1"},
         "流量が負の値です"},
        {"annulus without a gap",
         {"--flow", "1", "--shape", "annulus", "--size", "1,0.9999999999"},
         "内径と外径の差が小さすぎます"},
    };
    std::string nulls = "\"flow\":";
    for (const FlowResultInfo& info : FlowResults)
        nulls += (nulls.ends_with(":") ? "{\"" : ",\"") + std::string(info.JsonKey) + "\":null";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--flow-unit", "kg/s"});
        const Result text = Tool("flow", args);
        EXPECT_EQ(text.Status, ExitOk);
        EXPECT_EQ(text.Err, "");
        EXPECT_EQ(FlowFields(text.Out), FlowTexts{});
        EXPECT_TRUE(text.Out.ends_with("[kg/m2/s]\n" + std::string(c.reason) + "\n")) << text.Out;
        const Result json = Tool("flow", args, true);
        EXPECT_EQ(json.Status, ExitOk);
        EXPECT_NE(json.Out.find(nulls + ",\"status\":\"" + c.reason + "\"},\"error\":null}\n"),
                  std::string::npos)
            << json.Out;
    }
}

TEST(KeldCalcDuty, WorkedValues) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* duty;
        const char* latent; // nullptr: no latent-heat line
        const char* json;
    } cases[] = {
        {"air 1 kg/s",
         {"--flow", "1", "--flow-unit", "kg/s", "--inlet", "25", "--outlet", "100"},
         "7.6060E+04",
         nullptr,
         "\"duty\":{\"heat_flow_w\":76059.64445714402,\"latent_heat_flow_w\":null,"
         "\"inlet_failed\":false,\"outlet_failed\":false,\"status\":null}"},
        {"air 1000 Nl/min",
         {"--flow", "1000", "--flow-unit", "Nl/min", "--inlet", "25", "--outlet", "100"},
         "1.6317E+03",
         nullptr,
         "\"heat_flow_w\":1631.67860268"},
        {"air 1000 mol/h",
         {"--flow", "1000", "--flow-unit", "mol/h", "--inlet", "25", "--outlet", "100"},
         "6.0954E+02",
         nullptr,
         "\"heat_flow_w\":609.540596252"},
        {"air cooled",
         {"--flow", "1", "--flow-unit", "kg/s", "--inlet", "100", "--outlet", "25"},
         "-7.6060E+04",
         nullptr,
         "\"heat_flow_w\":-76059.644457144"},
        {"moist nitrogen",
         {"--flow", "1", "--flow-unit", "kg/s", "--inlet", "25", "--outlet", "25", "N2=90",
          "H2O=10"},
         "0.0000E+00",
         "1.5055E+05",
         "\"heat_flow_w\":0,\"latent_heat_flow_w\":150545.322124"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result text = Tool("duty", c.args);
        EXPECT_EQ(text.Status, ExitOk) << text.Err;
        EXPECT_EQ(FieldText(text.Out, "", "W"), c.duty);
        EXPECT_EQ(text.Out.find("蒸発潜熱") != std::string::npos, c.latent != nullptr);
        if (c.latent) {
            EXPECT_EQ(FieldText(text.Out, "蒸発潜熱", "W"), c.latent);
        }
        const Result json = Tool("duty", c.args, true);
        EXPECT_EQ(json.Status, ExitOk) << json.Err;
        EXPECT_NE(json.Out.find(c.json), std::string::npos) << json.Out;
    }
    EXPECT_EQ(Tool("duty", cases[0].args).Out, "流量          1 kg/s\n"
                                               "25 ℃　　　　→ 100 ℃\n"
                                               "               7.6060E+04  W\n");
}

// A state the mixture step cannot calculate is what the window frames in red: no heat flow and
// status 1. A fault the step does not turn into a status ends the run with its text.
TEST(KeldCalcDuty, FailedStates) {
    const struct {
        const char* name;
        const char* inlet;
        const char* outlet;
        const char* json;
        const char* err;
        const char* reason; // the last line of the text output; nullptr: not checked
    } cases[] = {
        {"inlet at -250 C", "-250", "25",
         "\"duty\":{\"heat_flow_w\":null,\"latent_heat_flow_w\":null,\"inlet_failed\":true,"
         "\"outlet_failed\":false,\"status\":\"入口温度の状態が計算できません\"},\"error\":null}",
         "keld-calc: the mixture cannot be calculated at the inlet temperature\n",
         "入口温度の状態が計算できません\n"},
        {"outlet at 3300 C", "25", "3300",
         "\"inlet_failed\":false,\"outlet_failed\":true,"
         "\"status\":\"出口温度の状態が計算できません\"}",
         "keld-calc: the mixture cannot be calculated at the outlet temperature\n",
         "出口温度の状態が計算できません\n"},
        {"both", "-250", "3300",
         "\"inlet_failed\":true,\"outlet_failed\":true,"
         "\"status\":\"入口温度の状態が計算できません\"}",
         "keld-calc: the mixture cannot be calculated at the inlet and the outlet temperature\n",
         "入口温度の状態が計算できません\n"},
        {"inlet at absolute zero", "-273.15", "25",
         "\"duty\":null,\"error\":\"Floating point overflow or invalid operation in the mixture "
         "density or specific heat\"}",
         "keld-calc: Floating point overflow or invalid operation in the mixture density or "
         "specific heat\n",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> args = {"--flow",  "1",     "--flow-unit", "kg/s",
                                               "--inlet", c.inlet, "--outlet",    c.outlet,
                                               "N2=90",   "H2O=10"};
        const Result text = Tool("duty", args);
        EXPECT_EQ(text.Status, ExitCalcFailed);
        EXPECT_EQ(text.Err, c.err);
        EXPECT_EQ(text.Out.find("E+"), std::string::npos) << text.Out;
        if (c.reason) {
            EXPECT_TRUE(text.Out.ends_with(std::string("  W\n") + c.reason)) << text.Out;
        }
        const Result json = Tool("duty", args, true);
        EXPECT_EQ(json.Status, ExitCalcFailed);
        EXPECT_NE(json.Out.find("\"dew_point_c\":46.06344696969697,\"duty\":"), std::string::npos)
            << json.Out;
        EXPECT_NE(json.Out.find(c.json), std::string::npos) << json.Out;
    }
}

TEST(KeldCalcWater, WorkedValues) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* text;
        const char* json;
    } cases[] = {
        {"opening",
         {"--flow", "1", "--flow-unit", "g/min", "--inlet", "25", "--outlet", "25",
          "--outlet-phase", "liquid"},
         "0.00000E+00",
         "{\"code\":0,\"status\":null,\"heat_flow_kw\":0,\"outside_range\":false,"
         "\"error\":null}\n"},
        {"1 g/min to vapour at 100 C",
         {"--flow", "1", "--flow-unit", "g/min", "--inlet", "25", "--outlet", "100",
          "--outlet-phase", "vapour"},
         "4.28461E-02",
         "{\"code\":0,\"status\":null,\"heat_flow_kw\":0.042846061627434456,"
         "\"outside_range\":false,\"error\":null}\n"},
        {"1 kg/h evaporated at 25 C",
         {"--flow", "1", "--flow-unit", "kg/h", "--inlet", "25", "--outlet", "25", "--outlet-phase",
          "vapour"},
         "6.73308E-01",
         "{\"code\":0,\"status\":null,\"heat_flow_kw\":0.6733080418092593,"
         "\"outside_range\":true,\"error\":null}\n"},
        {"1 mol/h to vapour at 100 C",
         {"--flow", "1", "--flow-unit", "mol/h", "--inlet", "25", "--outlet", "100",
          "--outlet-phase", "vapour"},
         "1.28647E-02",
         "{\"code\":0,\"status\":null,\"heat_flow_kw\":0.012864729951924789,"
         "\"outside_range\":false,\"error\":null}\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result text = Tool("water", c.args);
        EXPECT_EQ(text.Status, ExitOk) << text.Err;
        EXPECT_EQ(FieldText(text.Out, "", "kW"), c.text);
        // Vapour at 25 C is outside the range in which the method was checked.
        const bool outside =
            std::string_view(c.json).find("\"outside_range\":true") != std::string_view::npos;
        EXPECT_EQ(text.Out.ends_with("  kW\n計算式の確認範囲外です（液体 0～200 ℃、気体 100～1000 "
                                     "℃・1 atm）\n"),
                  outside)
            << text.Out;
        const Result json = Tool("water", c.args, true);
        EXPECT_EQ(json.Status, ExitOk) << json.Err;
        EXPECT_EQ(json.Out, c.json);
    }
    EXPECT_EQ(Tool("water", cases[1].args).Out, "流量          1 g/min\n"
                                                "25 ℃ 液体 → 100 ℃ 気体\n"
                                                "               4.28461E-02  kW\n");
}

// --defaults, the built-in settings, is taken as by the other subcommands; water reads no
// settings, so it changes nothing.
TEST(KeldCalcWater, DefaultsChangeNothing) {
    const std::vector<std::string> args = {"water", "--flow",         "1",     "--flow-unit",
                                           "g/min", "--inlet",        "25",    "--outlet",
                                           "100",   "--outlet-phase", "vapour"};
    for (const bool json : {false, true}) {
        std::vector<std::string> plain = args;
        if (json)
            plain.push_back("--json");
        std::vector<std::string> defaults = plain;
        defaults.insert(defaults.begin() + 1, "--defaults");
        const Result without = Calc(plain);
        const Result with = Calc(defaults);
        EXPECT_EQ(with.Status, ExitOk) << with.Err;
        EXPECT_EQ(with.Err, "");
        EXPECT_EQ(with.Out, without.Out);
        EXPECT_NE(with.Out.find(json ? "0.042846061627434456" : "4.28461E-02"), std::string::npos)
            << with.Out;
    }
}

TEST(KeldCalcWater, OverflowIsAFailure) {
    const std::vector<std::string> args = {"--flow",         "1",     "--flow-unit", "kg/h",
                                           "--inlet",        "1e200", "--outlet",    "25",
                                           "--outlet-phase", "liquid"};
    const char* error = "Floating point overflow or invalid operation in the water enthalpy";
    const Result text = Tool("water", args);
    EXPECT_EQ(text.Status, ExitCalcFailed);
    EXPECT_EQ(text.Out, "");
    EXPECT_EQ(text.Err, std::string("keld-calc: ") + error + "\n");
    const Result json = Tool("water", args, true);
    EXPECT_EQ(json.Status, ExitCalcFailed);
    EXPECT_EQ(json.Out,
              std::string("{\"code\":4,\"status\":\"計算の途中で値が扱える範囲を超えます\","
                          "\"heat_flow_kw\":null,\"outside_range\":null,\"error\":\"") +
                  error + "\"}\n");
}

// A negative flow, -0 and a negative number below the doubles included, is refused by duty and
// water as by flow: no heat flow, the reason in its place, status 0.
TEST(KeldCalcTools, NegativeFlowsAreRefused) {
    for (const char* flow : {"-1", "-0", "-1e-400"}) {
        SCOPED_TRACE(flow);
        const std::vector<std::string> duty = {"--flow",  flow, "--flow-unit", "kg/s",
                                               "--inlet", "25", "--outlet",    "100"};
        const Result dutyText = Tool("duty", duty);
        EXPECT_EQ(dutyText.Status, ExitOk) << dutyText.Err;
        EXPECT_EQ(dutyText.Err, "");
        EXPECT_EQ(dutyText.Out, std::string("流量          ") + flow +
                                    " kg/s\n25 ℃　　　　→ 100 ℃\n" + std::string(27, ' ') +
                                    "W\n流量が負の値です\n");
        const Result dutyJson = Tool("duty", duty, true);
        EXPECT_EQ(dutyJson.Status, ExitOk) << dutyJson.Err;
        EXPECT_NE(dutyJson.Out.find("\"duty\":{\"heat_flow_w\":null,\"latent_heat_flow_w\":null,"
                                    "\"inlet_failed\":false,\"outlet_failed\":false,"
                                    "\"status\":\"流量が負の値です\"},\"error\":null}\n"),
                  std::string::npos)
            << dutyJson.Out;

        const std::vector<std::string> water = {"--flow",         flow,    "--flow-unit", "kg/h",
                                                "--inlet",        "25",    "--outlet",    "100",
                                                "--outlet-phase", "vapour"};
        const Result waterText = Tool("water", water);
        EXPECT_EQ(waterText.Status, ExitOk) << waterText.Err;
        EXPECT_EQ(waterText.Out, std::string("流量          ") + flow +
                                     " kg/h\n25 ℃ 液体 → 100 ℃ 気体\n" + std::string(27, ' ') +
                                     "kW\n流量が負の値です\n");
        const Result waterJson = Tool("water", water, true);
        EXPECT_EQ(waterJson.Status, ExitOk) << waterJson.Err;
        EXPECT_EQ(waterJson.Out,
                  "{\"code\":0,\"status\":\"流量が負の値です\",\"heat_flow_kw\":null,"
                  "\"outside_range\":false,\"error\":null}\n");
    }
}

// The English terminal text of duty and water: a labelled line each for the inlet, the outlet
// and the heat flow, and no ideographic space; the statuses in English.
TEST(KeldCalcTools, EnglishLayoutOfDutyAndWater) {
    const auto english = [](std::vector<std::string> args) {
        std::ostringstream out, err;
        const int status = RunKeldCalc(args, out, err, Language::English);
        EXPECT_EQ(status, ExitOk) << err.str();
        return out.str();
    };
    const std::string duty = english({"duty", "--defaults", "--flow", "1", "--flow-unit", "kg/s",
                                      "--inlet", "25", "--outlet", "25", "N2=90", "H2O=10"});
    EXPECT_EQ(duty, "Flow          1 kg/s\n"
                    "Inlet         25 ℃\n"
                    "Outlet        25 ℃\n"
                    "Heat flow      0.0000E+00  W\n"
                    "Latent heat    1.5055E+05  W\n");
    const std::string water = english({"water", "--flow", "1", "--flow-unit", "kg/h", "--inlet",
                                       "25", "--outlet", "25", "--outlet-phase", "vapour"});
    EXPECT_EQ(water, "Flow          1 kg/h\n"
                     "Inlet         25 ℃ Liquid\n"
                     "Outlet        25 ℃ Vapour\n"
                     "Heat flow      6.73308E-01  kW\n"
                     "Outside the checked range of the method (liquid 0–200 ℃, vapour 100–1000 ℃ "
                     "at 1 atm)\n");
    const std::string negative = english({"duty", "--defaults", "--flow", "-0", "--flow-unit",
                                          "kg/s", "--inlet", "25", "--outlet", "100"});
    EXPECT_TRUE(
        negative.ends_with("\nHeat flow" + std::string(18, ' ') + "W\nThe flow is negative\n"))
        << negative;
    for (const std::string& out : {duty, water, negative})
        EXPECT_EQ(out.find("\u3000"), std::string::npos) << out;
    const std::string json =
        english({"water", "--json", "--flow", "-1", "--flow-unit", "kg/h", "--inlet", "25",
                 "--outlet", "25", "--outlet-phase", "vapour"});
    EXPECT_NE(json.find("\"status\":\"The flow is negative\""), std::string::npos) << json;
}

// The tools work on a calculated mixture only, as the window enables them only then.
TEST(KeldCalcTools, FailedMixtureLeavesTheToolOut) {
    const std::vector<std::string> flow = {"--flow",  "1",    "--flow-unit", "kg/s",
                                           "--shape", "pipe", "--size",      "1"};
    const std::vector<std::string> duty = {"--flow",  "1",  "--flow-unit", "kg/s",
                                           "--inlet", "25", "--outlet",    "100"};
    const struct {
        const char* tool;
        std::vector<std::string> args;
        const char* status;
        const char* json;
    } cases[] = {
        {"flow", {"--pressure", "abc"}, "圧力あるいは温度が数値になっていません", "\"code\":1,"},
        {"duty", {"H2=0"}, "ガスがありません", "\"code\":8,"},
        {"flow",
         {"--temperature", "30", "--temperature-unit", "K"},
         "混合計算でエラーが起こります",
         "\"code\":16,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        std::vector<std::string> args = std::string(c.tool) == "flow" ? flow : duty;
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result text = Tool(c.tool, args);
        EXPECT_EQ(text.Status, ExitCalcFailed);
        EXPECT_EQ(text.Out, std::string(c.status) + "\n");
        EXPECT_EQ(text.Err, std::string("keld-calc: ") + c.status + "\n");
        const Result json = Tool(c.tool, args, true);
        EXPECT_EQ(json.Status, ExitCalcFailed);
        EXPECT_TRUE(json.Out.starts_with(std::string("{") + c.json)) << json.Out;
        EXPECT_TRUE(json.Out.ends_with(",\"" + std::string(c.tool) + "\":null,\"error\":null}\n"))
            << json.Out;
    }
    const Result fault = Tool("flow",
                              {"--flow", "1", "--flow-unit", "kg/s", "--shape", "pipe", "--size",
                               "1", "--temperature", "1e300"},
                              true);
    EXPECT_EQ(fault.Status, ExitCalcFailed);
    EXPECT_NE(fault.Out.find("\"dew_point_c\":null,\"flow\":null,\"error\":\"Floating point"),
              std::string::npos)
        << fault.Out;
}

// The subcommands show what the tools show on the main window's state of the same options.
TEST(KeldCalcTools, ToolsWorkOnTheStateOfTheMixtureOptions) {
    const std::vector<std::string> mixture = {"--pressure",    "2",  "--pressure-unit", "atm",
                                              "--temperature", "80", "CH4=1",           "N2=3"};
    PropertyState state;
    const ConfigData settings;
    PerSpecies<double> amounts{};
    amounts[7] = 1;
    amounts[2] = 3;
    ASSERT_EQ(Calculate(state, settings, 2 * 101325.0, 80 + 273.15, amounts).Code, CalcOk);

    std::vector<std::string> args = {"--flow",    "500",    "--flow-unit", "Nl/min",      "--shape",
                                     "rectangle", "--size", "30,10",       "--size-unit", "cm"};
    args.insert(args.end(), mixture.begin(), mixture.end());
    const Result flow = Tool("flow", args);
    ASSERT_EQ(flow.Status, ExitOk) << flow.Err;
    FlowTexts expected =
        FlowResultTexts({"500", 1, FlowShape::Rectangle, "30", "10", 1, '.'}, FlowGasOf(state));
    for (std::string& text : expected)
        text.erase(0, text.find_first_not_of(' '));
    EXPECT_EQ(FlowFields(flow.Out), expected);

    args = {"--flow", "3", "--flow-unit", "mol/h", "--inlet", "-40", "--outlet", "600"};
    args.insert(args.end(), mixture.begin(), mixture.end());
    const Result duty = Tool("duty", args);
    ASSERT_EQ(duty.Status, ExitOk) << duty.Err;
    HeatDutyStates states(state, settings);
    const HeatDutyTexts texts = HeatDutyResultTexts(states, "3", 2, "-40", "600", '.');
    EXPECT_EQ(FieldText(duty.Out, "", "W"), texts.Duty.substr(texts.Duty.find_first_not_of(' ')));
}

TEST(KeldCalcTools, UsageErrors) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"flow", "--flow-unit", "kg/s", "--shape", "pipe", "--size", "1"}, "flow needs --flow"},
        {{"flow", "--flow", "1", "--shape", "pipe", "--size", "1"}, "flow needs --flow-unit"},
        {{"flow", "--flow", "1", "--flow-unit", "kg/s", "--size", "1"}, "flow needs --shape"},
        {{"flow", "--flow", "1", "--flow-unit", "kg/s", "--shape", "pipe"}, "flow needs --size"},
        {{"duty", "--flow", "1", "--flow-unit", "kg/s", "--outlet", "1"}, "duty needs --inlet"},
        {{"water", "--flow", "1", "--flow-unit", "kg/h", "--inlet", "1", "--outlet", "2"},
         "water needs --outlet-phase"},
        {{"flow", "--flow", "1", "--flow-unit", "mol/h"}, "unknown unit 'mol/h' for --flow-unit"},
        {{"duty", "--flow-unit", "g/min"}, "unknown unit 'g/min' for --flow-unit"},
        {{"water", "--flow-unit", "kg/s"}, "unknown unit 'kg/s' for --flow-unit"},
        {{"flow", "--shape", "oval"}, "unknown shape 'oval' for --shape"},
        {{"flow", "--size-unit", "in"}, "unknown unit 'in' for --size-unit"},
        {{"water", "--outlet-phase", "gas"}, "unknown phase 'gas' for --outlet-phase"},
        {{"flow", "--flow", "x"}, "value 'x' of --flow is not a number"},
        {{"duty", "--inlet", "1,5"}, "value '1,5' of --inlet is not a number"},
        {{"flow", "--flow", "1", "--flow-unit", "kg/s", "--shape", "pipe", "--size", "1,2"},
         "the shape pipe takes one dimension, not --size '1,2'"},
        {{"flow", "--flow", "1", "--flow-unit", "kg/s", "--shape", "annulus", "--size", "1"},
         "the shape annulus takes two dimensions A,B, not --size '1'"},
        {{"flow", "--flow", "1", "--flow-unit", "kg/s", "--shape", "rectangle", "--size", "1,2,3"},
         "the shape rectangle takes two dimensions A,B, not --size '1,2,3'"},
        {{"flow", "--size", "1,", "--flow", "1", "--flow-unit", "kg/s", "--shape", "rectangle"},
         "value '' of --size is not a number"},
        {{"flow", "--inlet", "25"},
         "option --inlet is not an option of flow (it belongs to duty, "
         "water)"},
        {{"duty", "--shape", "pipe"},
         "option --shape is not an option of duty (it belongs to flow)"},
        {{"water", "--size-unit", "mm"}, "option --size-unit is not an option of water"},
        {{"duty", "--outlet-phase", "liquid"}, "option --outlet-phase is not an option of duty"},
        {{"water", "--pressure", "1"}, "'--pressure' of water (it takes no mixture options)"},
        {{"water", "H2O=1"}, "'H2O=1' of water"},
        {{"water", "--config", "config.txt"}, "'--config' of water"},
        {{"water", "--defaults", "--defaults"}, "option --defaults given twice"},
        {{"--flow", "1"}, "option --flow belongs to a subcommand: flow, duty, water"},
        {{"--json", "flow"}, "the subcommand 'flow' comes first"},
        {{"duty", "water"}, "the subcommand 'water' comes first"},
        {{"flow", "--flow", "1", "--flow=2"}, "option --flow given twice"},
    };
    for (const auto& c : cases) {
        const Result r = Calc(c.args);
        EXPECT_EQ(r.Status, ExitUsage) << c.message;
        EXPECT_EQ(r.Out, "");
        EXPECT_NE(r.Err.find(c.message), std::string::npos) << r.Err;
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
        const std::string help =
            c.args[0].starts_with("--") ? "keld-calc --help" : "keld-calc " + c.args[0] + " --help";
        EXPECT_NE(r.Err.find("(see " + help + ")"), std::string::npos) << r.Err;
    }
}

TEST(KeldCalcTools, Help) {
    const Result general = Calc({"--help"});
    EXPECT_EQ(general.Status, ExitOk);
    for (const char* line :
         {"\n  flow  ", "\n  duty  ", "\n  water  ", "keld-calc flow|duty", "keld-calc water"})
        EXPECT_NE(general.Out.find(line), std::string::npos) << line;
    const struct {
        std::vector<std::string> args;
        const char* usage;
        const char* option;
    } cases[] = {
        {{"flow", "--help"}, "Usage: keld-calc flow --flow Q", "--shape"},
        {{"duty", "--flow", "x", "--help"}, "Usage: keld-calc duty --flow Q", "--inlet"},
        {{"water", "--json", "--help"}, "Usage: keld-calc water --flow Q", "--outlet-phase"},
    };
    for (const auto& c : cases) {
        const Result r = Calc(c.args);
        EXPECT_EQ(r.Status, ExitOk);
        EXPECT_TRUE(r.Out.starts_with(c.usage)) << r.Out;
        EXPECT_NE(r.Out.find(std::string("\n  ") + c.option), std::string::npos) << r.Out;
        EXPECT_EQ(r.Out.find("--pressure-unit"), std::string::npos) << "the mixture's own usage";
    }
}

} // namespace
} // namespace keld
