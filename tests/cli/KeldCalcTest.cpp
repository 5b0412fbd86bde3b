// SPDX-License-Identifier: GPL-3.0-or-later
// keld-calc from its argument list to its output and exit status, and the real binary end to
// end.
#include "cli/KeldCalcCli.h"
#include "platform/Version.h"
#include "tests/support/KeldCalcProcess.h"
#include "tests/support/KeldCalcRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <utility>

namespace keld {
namespace {

using test::Calc;
using test::Result;

TEST(KeldCalc, TextOutputOfTheStartConditions) {
    const Result r = Calc({});
    ASSERT_EQ(r.Status, ExitOk) << r.Err;
    EXPECT_EQ(r.Err, "");
    EXPECT_NE(r.Out.find("モル分率[-]"), std::string::npos);
    EXPECT_NE(r.Out.find("\nO2     "), std::string::npos);
    EXPECT_NE(r.Out.find("0.21"), std::string::npos);
    EXPECT_NE(r.Out.find("  2.885E+01  [kg/kmol]"), std::string::npos);
    EXPECT_NE(r.Out.find("エンタルピ"), std::string::npos);
}

TEST(KeldCalc, JsonCarriesFullPrecision) {
    const Result r = Calc({"--json", "--temperature", "100", "o2=21", "N2=79"});
    ASSERT_EQ(r.Status, ExitOk) << r.Err;
    const std::string& j = r.Out;
    for (const char* key :
         {"\"code\":0", "\"status\":\"\"", "\"pressure_pa\":101325", "\"temperature_k\":373.15,",
          "\"total_amount\":100", "\"name\":\"n-C4H10\"", "\"molar_mass\":28.850",
          "\"conductivity\":0.03067", "\"prandtl\":0.7056", "\"h2o_above_saturation\":false",
          "\"dew_point_c\":null", "\"critical_temperature_k\":408.1}"})
        EXPECT_NE(j.find(key), std::string::npos) << key << "\n" << j;
    EXPECT_EQ(j.back(), '\n');

    const Result wet = Calc({"--json", "N2=96", "H2O=4"});
    EXPECT_NE(wet.Out.find("\"h2o_above_saturation\":true"), std::string::npos);
    EXPECT_NE(wet.Out.find("\"dew_point_c\":29.18"), std::string::npos) << wet.Out;
}

// The number tokens of a JSON text (outside its strings).
std::vector<std::string> JsonNumbers(const std::string& json) {
    std::vector<std::string> numbers;
    bool inString = false;
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            i += c == '\\';
            inString = c != '"';
        } else if (c == '"') {
            inString = true;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            const size_t end = json.find_first_of(",}]", i);
            numbers.push_back(json.substr(i, end - i));
            i = end - 1;
        }
    }
    return numbers;
}

// Every number a JSON output carries is the shortest text that reads back to its double, as
// the sweeps write them: 25 C is 298.15 K, not 298.14999999999998.
TEST(KeldCalc, JsonNumbersAreTheShortestThatReadBack) {
    const Result start = Calc({"--defaults", "--json"});
    EXPECT_NE(start.Out.find("\"temperature_k\":298.15,"), std::string::npos) << start.Out;

    const std::vector<std::string> cases[] = {
        {"--defaults", "--json"},
        {"--defaults", "--json", "--temperature", "100", "N2=96", "H2O=4"},
        {"--defaults", "--json", "--temperature", "30", "--temperature-unit", "K"},
        {"flow", "--defaults", "--json", "--flow", "1", "--flow-unit", "kg/s", "--shape", "annulus",
         "--size", "50,20", "--size-unit", "mm"},
        {"duty", "--defaults", "--json", "--flow", "1000", "--flow-unit", "Nl/min", "--inlet", "25",
         "--outlet", "100", "N2=90", "H2O=10"},
        {"water", "--json", "--flow", "1", "--flow-unit", "mol/h", "--inlet", "25", "--outlet",
         "100", "--outlet-phase", "vapour"},
        {"--defaults", "--json", "--sweep", "temperature=0:100:7", "CH4=1", "N2=3"},
    };
    for (const std::vector<std::string>& args : cases) {
        SCOPED_TRACE(args[args.size() - 1]);
        const Result r = Calc(args);
        const std::vector<std::string> numbers = JsonNumbers(r.Out);
        EXPECT_GE(numbers.size(), 2u) << r.Out;
        for (const std::string& number : numbers) {
            double value = 0;
            const auto read = std::from_chars(number.data(), number.data() + number.size(), value);
            EXPECT_EQ(read.ptr, number.data() + number.size()) << number;
            char shortest[32];
            const auto written = std::to_chars(shortest, shortest + sizeof shortest, value);
            EXPECT_EQ(std::string(shortest, written.ptr), number);
        }
    }
}

// The dew point follows from the partial pressure of the water vapour alone, whatever the gas
// temperature; none below about 15 Pa or above the critical pressure.
TEST(KeldCalc, DewPointOfTheWaterVapour) {
    const struct {
        std::vector<std::string> args;
        const char* dewPoint;
    } cases[] = {
        {{"--pressure", "10", "--pressure-unit", "atm", "N2=90", "H2O=10"}, "99.97337443946"},
        {{"--temperature", "400", "N2=90", "H2O=10"}, "46.06344696969"},
        {{"--temperature", "-20", "N2=90", "H2O=10"}, "46.06344696969"},
        {{"N2=99999", "H2O=1"}, "-60.4798066999"}, // frost point, as python3-iapws gives it
        {{"--pressure", "1e-36", "N2=99999", "H2O=1"}, "null"}, // frost point below 50 K
        {{"--pressure", "300", "--pressure-unit", "atm", "H2O=1"}, "null"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("--json");
        const Result r = Calc(args);
        EXPECT_EQ(r.Status, ExitOk) << r.Err;
        EXPECT_NE(r.Out.find(std::string("\"dew_point_c\":") + c.dewPoint), std::string::npos)
            << r.Out;
    }
}

// A settings file of a few sections at Documents/KELD-2/config.txt in a folder of its own.
class SettingsFile {
public:
    explicit SettingsFile(const std::string& text) {
        std::filesystem::create_directories(Path().parent_path());
        test::WriteBytes(Path(), text);
    }
    std::filesystem::path Path() const { return Folder / "Documents" / "KELD-2" / "config.txt"; }

    const test::TempFolder Folder;
};

// keld-calc on the built-in settings, its text output and its JSON object.
std::pair<Result, Result> TextAndJson(std::vector<std::string> args) {
    args.push_back("--defaults");
    Result text = Calc(args);
    args.push_back("--json");
    return {std::move(text), Calc(args)};
}

// What dew_point_c is, said plainly: a dew point over liquid water, a frost point over ice
// (below 0.01 C), or none: no water, a partial pressure below the ice line's range or above the
// critical pressure. Null with dew_point_c where the composition was not calculated. The text
// output gives the dew point as "Tsat ..." does, for a success with water.
TEST(KeldCalc, DewPointKindAndTheTsatLine) {
    const struct {
        std::vector<std::string> args;
        const char* json;
        const char* line; // the Tsat line of the text output; nullptr: none
    } cases[] = {
        {{"N2=90", "H2O=10"},
         "\"dew_point_kind\":\"dew\",\"dew_point_c\":46.06344696969",
         "飽和温度：46.0634 [℃], 1.0132E-02 [MPa]\n"},
        {{"N2=99999", "H2O=1"},
         "\"dew_point_kind\":\"frost\",\"dew_point_c\":-60.4798066999",
         "霜点：-60.4798 [℃], 1.0132E-06 [MPa]\n"},
        {{"N2=1"}, "\"dew_point_kind\":\"none\",\"dew_point_c\":null", nullptr},
        {{"--pressure", "1e-36", "N2=99999", "H2O=1"},
         "\"dew_point_kind\":\"none\",\"dew_point_c\":null",
         "正確な飽和温度が計算できません\n"},
        {{"--pressure", "300", "--pressure-unit", "atm", "--temperature", "400", "H2O=1"},
         "\"dew_point_kind\":\"none\",\"dew_point_c\":null",
         "正確な飽和温度が計算できません\n"},
        {{"--pressure", "abc", "H2O=1"}, "\"dew_point_kind\":null,\"dew_point_c\":null", nullptr},
        {{"H2=0"}, "\"dew_point_kind\":null,\"dew_point_c\":null", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto [text, json] = TextAndJson(c.args);
        EXPECT_EQ(json.Status, text.Status);
        EXPECT_NE(json.Out.find(c.json), std::string::npos) << json.Out;
        const bool hasLine = text.Out.find("飽和温度") != std::string::npos ||
                             text.Out.find("霜点") != std::string::npos ||
                             text.Out.find("正確な飽和温度") != std::string::npos;
        EXPECT_EQ(hasLine, c.line != nullptr) << text.Out;
        if (c.line) {
            EXPECT_TRUE(text.Out.ends_with(std::string("\n") + c.line)) << text.Out;
        }
    }
    std::ostringstream out, err;
    EXPECT_EQ(RunKeldCalc({"--defaults", "N2=99999", "H2O=1"}, out, err, Language::English),
              ExitOk);
    EXPECT_TRUE(out.str().ends_with("\nFrost point: -60.4798 [℃], 1.0132E-06 [MPa]\n"))
        << out.str();
}

// The data set of the properties: the settings file's, unless --data names one; the sweep and
// the report follow it as the single calculation does. The JSON object names it, the text
// output and the report say when it is the wide one.
TEST(KeldCalc, DataSetOfTheSettingsOrOfTheOption) {
    const SettingsFile wide("<property_data>\n1\n</property_data>\n");
    const std::string config = wide.Path().string();
    const std::vector<std::string> state = {"--json", "--temperature", "900", "CO2=1", "H2O=1"};
    auto run = [&state](std::vector<std::string> args) {
        args.insert(args.end(), state.begin(), state.end());
        return Calc(args);
    };
    const Result standard = run({"--defaults"});
    const Result wideOption = run({"--defaults", "--data", "wide"});
    const Result wideFile = run({"--config", config});
    const Result standardOption = run({"--config", config, "--data=standard"});
    for (const Result* r : {&standard, &wideOption, &wideFile, &standardOption})
        EXPECT_EQ(r->Status, ExitOk) << r->Err;
    EXPECT_NE(standard.Out.find("\"data_set\":\"standard\""), std::string::npos) << standard.Out;
    EXPECT_NE(wideOption.Out.find("\"data_set\":\"wide\""), std::string::npos) << wideOption.Out;
    EXPECT_EQ(wideFile.Out, wideOption.Out);
    EXPECT_EQ(standardOption.Out, standard.Out);
    const auto cp = [](const std::string& json) {
        const size_t at = json.find("\"cp\":");
        return json.substr(at, json.find(',', at) - at);
    };
    EXPECT_NE(cp(wideOption.Out), cp(standard.Out)) << "the wide set's own heat capacity";

    const Result text = Calc({"--defaults", "--data", "wide", "--temperature", "900", "CO2=1"});
    EXPECT_EQ(text.Status, ExitOk);
    EXPECT_TRUE(text.Out.ends_with("[J/kg]\n\n物性データ：広範囲データ\n")) << text.Out;
    EXPECT_EQ(Calc({"--defaults", "--temperature", "900", "CO2=1"}).Out.find("物性データ"),
              std::string::npos);

    const Result sweep = Calc({"--defaults", "--data", "wide", "--sweep", "temperature=900:1000:2",
                               "--columns", "cp", "CO2=1", "H2O=1"});
    EXPECT_EQ(sweep.Out.substr(0, sweep.Out.find('\n', sweep.Out.find('\n') + 1)),
              "cp [J/kg/K]\n" + cp(wideOption.Out).substr(5));

    const struct {
        std::vector<std::string> args;
        const char* message;
    } errors[] = {
        {{"--data", "broad"}, "unknown data set 'broad' for --data"},
        {{"--data"}, "option --data needs a value"},
        {{"--data", "wide", "--data=wide"}, "option --data given twice"},
        {{"water", "--flow", "1", "--flow-unit", "kg/h", "--inlet", "1", "--outlet", "2",
          "--outlet-phase", "liquid", "--data", "wide"},
         "'--data' of water"},
    };
    for (const auto& e : errors) {
        const Result r = Calc(e.args);
        EXPECT_EQ(r.Status, ExitUsage) << e.message;
        EXPECT_NE(r.Err.find(e.message), std::string::npos) << r.Err;
    }
    EXPECT_NE(Calc({"--help"}).Out.find("\n  --data standard|wide\n"), std::string::npos);
}

// A state that uses a correlation out of its range is a result all the same (status 0): the
// JSON object lists the properties of the species present out of range, the text output ends
// with the warning and the keys. Species without an amount are not named.
TEST(KeldCalc, OutsideRangeIsAWarningNotAFailure) {
    const std::vector<std::string> flueGas = {"--temperature", "-40",    "O2=3",
                                              "N2=72",         "CO2=10", "H2O=15"};
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
        const char* keys; // the JSON array; nullptr: null
    } cases[] = {
        {"air", {}, ExitOk, "[]"},
        // Only the properties whose errors, weighed by their shares, can move the mixture: CO2's
        // enthalpy (10 %) does not; H2O's transport below 280 K is not checked, not known off.
        {"flue gas at -40 C", flueGas, ExitOk, "[\"conductivity:N2\",\"conductivity:CO2\"]"},
        {"flue gas at -40 C, wide data",
         [&] {
             std::vector<std::string> args = flueGas;
             args.insert(args.end(), {"--data", "wide"});
             return args;
         }(),
         ExitOk, "[]"},
        {"no mixture at 30 K",
         {"--temperature", "30", "--temperature-unit", "K", "CO=1"},
         ExitCalcFailed,
         "[\"cp:CO\",\"enthalpy:CO\",\"conductivity:CO\",\"viscosity:CO\"]"},
        {"not a number", {"--pressure", "abc"}, ExitCalcFailed, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [text, json] = TextAndJson(c.args);
        EXPECT_EQ(text.Status, c.status);
        EXPECT_EQ(json.Status, c.status);
        EXPECT_NE(json.Out.find(std::string("\"outside_range\":") + (c.keys ? c.keys : "null") +
                                ",\"not_checked\":"),
                  std::string::npos)
            << json.Out;
        const bool warned = c.keys && std::string_view(c.keys) != "[]";
        EXPECT_EQ(text.Out.find("相関式の範囲外の温度です") != std::string::npos, warned)
            << text.Out;
        if (c.status == ExitOk) {
            EXPECT_EQ(text.Err, "");
            EXPECT_EQ(json.Err, "");
        }
    }
    std::vector<std::string> args = flueGas;
    args.push_back("--defaults");
    std::ostringstream out, err;
    EXPECT_EQ(RunKeldCalc(args, out, err, Language::English), ExitOk);
    EXPECT_NE(out.str().find("\n\nTemperature outside the range of a correlation (conductivity:N2, "
                             "conductivity:CO2)\nDew point: "),
              std::string::npos)
        << out.str();
}

TEST(KeldCalc, FailedCalculations) {
    const struct {
        std::vector<std::string> args;
        const char* status;
        const char* json;
    } cases[] = {
        {{"--pressure", "abc"},
         "圧力あるいは温度が数値になっていません",
         "\"code\":1,\"status\":\"圧力あるいは温度が数値になっていません\",\"pressure_pa\":null"},
        {{"--temperature=-300"}, "圧力あるいは絶対温度が負の値です", "\"species\":null"},
        {{"H2=0"}, "ガスがありません", "\"total_amount\":0,\"species\":null,\"mixture\":null"},
        {{"--temperature", "30", "--temperature-unit", "K"},
         "混合計算でエラーが起こります",
         "\"cp\":"},
    };
    for (const auto& c : cases) {
        const Result text = Calc(c.args);
        EXPECT_EQ(text.Status, ExitCalcFailed);
        EXPECT_NE(text.Out.find(c.status), std::string::npos);
        EXPECT_NE(text.Err.find(c.status), std::string::npos);
        std::vector<std::string> json = c.args;
        json.push_back("--json");
        const Result j = Calc(json);
        EXPECT_EQ(j.Status, ExitCalcFailed);
        EXPECT_NE(j.Out.find(c.json), std::string::npos) << j.Out;
    }
    const Result mix = Calc({"--json", "--temperature", "30", "--temperature-unit", "K"});
    EXPECT_NE(mix.Out.find("\"conductivity\":null"), std::string::npos) << mix.Out;
}

// The names of the top-level members of a one-line JSON object, in order.
std::vector<std::string> TopLevelKeys(const std::string& json) {
    std::vector<std::string> keys;
    int depth = 0;
    bool inString = false;
    std::string current;
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\')
                current += json[++i];
            else if (c == '"')
                inString = false;
            else
                current += c;
            continue;
        }
        if (c == '"') {
            inString = true;
            current.clear();
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ':' && depth == 1) {
            keys.push_back(current);
        }
    }
    return keys;
}

// A calculation stopped by an arithmetic fault still gives a script its one object: the fault's
// code and status, the error text, and every other member null.
TEST(KeldCalc, ArithmeticFaultStillGivesOneJsonObject) {
    const Result ok = Calc({"--json"});
    std::vector<std::string> keys = TopLevelKeys(ok.Out);
    ASSERT_EQ(keys.front(), "code");
    EXPECT_NE(ok.Out.find("\"error\":null"), std::string::npos) << ok.Out;
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"H2=1e308", "O2=1e308"},
         "Floating point overflow or invalid operation in the total amount"},
        {{"--temperature", "1e300"},
         "Floating point overflow or invalid operation in the species properties"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        std::vector<std::string> args = c.args;
        args.push_back("--json");
        const Result r = Calc(args);
        EXPECT_EQ(r.Status, ExitCalcFailed);
        EXPECT_EQ(r.Err, std::string("keld-calc: ") + c.error + "\n");
        EXPECT_EQ(TopLevelKeys(r.Out), keys) << r.Out;
        std::string expected = "{\"code\":4,\"status\":\"計算中にエラーが起こりました\"";
        for (size_t k = 2; k < keys.size(); ++k)
            expected += ",\"" + keys[k] +
                        "\":" + (keys[k] == "error" ? "\"" + std::string(c.error) + "\"" : "null");
        EXPECT_EQ(r.Out, expected + "}\n");
    }
}

TEST(KeldCalc, UsageErrorsNameTheArgument) {
    const struct {
        std::vector<std::string> args;
        const char* named;
    } cases[] = {
        {{"--frobnicate"}, "--frobnicate"},
        {{"Xe=3"}, "Xe"},
        {{"H2=-1"}, "-1"},
        {{"H2=1,5"}, "1,5"},
        {{"--pressure-unit", "bar"}, "bar"},
        {{"--pressure"}, "--pressure"},
        {{"H2=1", "h2=2"}, "h2"},
        {{"stray"}, "stray"},
        // An option given twice is as much a mistake as a species given twice.
        {{"--pressure", "1", "--pressure", "2"}, "--pressure"},
        {{"--temperature=1", "--temperature", "2"}, "--temperature"},
        {{"--pressure-unit", "Pa", "--pressure-unit=atm"}, "--pressure-unit"},
        {{"--temperature-unit=K", "--temperature-unit=K"}, "--temperature-unit"},
        {{"--config", "a", "--config=b"}, "--config"},
        {{"--json", "--json"}, "--json"},
        {{"--defaults", "--defaults"}, "--defaults"},
    };
    for (const auto& c : cases) {
        const Result r = Calc(c.args);
        EXPECT_EQ(r.Status, ExitUsage) << c.named;
        EXPECT_EQ(r.Out, "");
        EXPECT_NE(r.Err.find(c.named), std::string::npos) << r.Err;
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    }
    EXPECT_EQ(Calc({"--help"}).Status, ExitOk);
    EXPECT_NE(Calc({"--help"}).Out.find("Usage: keld-calc"), std::string::npos);
    EXPECT_EQ(std::string(KeldVersion()), KELD_PROJECT_VERSION);
    EXPECT_NE(Calc({"--version"}).Out.find(KeldVersion()), std::string::npos);
}

constexpr char N2DerivativeSettings[] = "<eachprop_format>\n%.6g\n%.3f\n</eachprop_format>\n"
                                        "<specheat_method>\n1\n1\n0\n</specheat_method>\n";

TEST(KeldCalc, FollowsTheUserSettings) {
    const SettingsFile settings(N2DerivativeSettings);
    const std::string path = settings.Path().string();
    const Result text = Calc({"--config", path});
    ASSERT_EQ(text.Status, ExitOk) << text.Err;
    EXPECT_NE(text.Out.find("0.210"), std::string::npos) << "the mole fraction format is read";

    // N2's heat capacity from the derivative of its enthalpy correlation: 28.5573 J/(mol K).
    const Result json = Calc({"--json", "--config=" + path});
    EXPECT_NE(json.Out.find("\"cp_j_per_kg_k\":1019.4"), std::string::npos) << json.Out;

    // The user's own file in the documents folder, unless --defaults is given.
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    setenv("HOME", settings.Folder.Path().c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    const Result user = Calc({"--json"});
    const Result defaults = Calc({"--json", "--defaults"});
    setenv("HOME", savedHome.c_str(), 1);
    EXPECT_NE(user.Out.find("\"cp_j_per_kg_k\":1019.4"), std::string::npos) << user.Out;
    EXPECT_NE(defaults.Out.find("\"cp_j_per_kg_k\":1041.5"), std::string::npos) << defaults.Out;
}

TEST(KeldCalc, SettingsMessagesAndErrorsGoToStderr) {
    const SettingsFile corrected("<enthalpy_method>\n0\n0\n0\n0\n0\n0\n0\n</enthalpy_method>\n");
    const Result r = Calc({"--config", corrected.Path().string()});
    EXPECT_EQ(r.Status, ExitOk);
    EXPECT_NE(r.Err.find("エンタルピ近似式を使ったエンタルピ計算ができません"), std::string::npos);
    EXPECT_NE(r.Err.find("CH3OH"), std::string::npos);

    const SettingsFile broken("<size_unit>\nmm\n</size_unit>\n");
    const Result b = Calc({"--config", broken.Path().string()});
    EXPECT_EQ(b.Status, ExitOk) << "a reading error leaves the settings read so far";
    EXPECT_NE(b.Err.find("mm"), std::string::npos) << b.Err;

    EXPECT_EQ(Calc({"--config", "/nonexistent/config.txt"}).Status, ExitUsage);
    EXPECT_EQ(Calc({"--config", corrected.Path().string(), "--defaults"}).Status, ExitUsage);
}

TEST(KeldCalc, TemplateSettingsReadUnderACommaLocale) {
    // The template holds "0.21": under a comma locale it reads without a message, and a
    // settings file that does not convert names itself and its line.
    const std::string templatePath =
        (std::filesystem::path(KELD_TEST_DATA_DIR).parent_path().parent_path().parent_path() /
         "main" / "config.txt")
            .string();
    const SettingsFile broken("<size_unit>\nmm\n</size_unit>\n");
    const char* saved = std::getenv("LC_ALL");
    const std::string savedText = saved ? saved : "";
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    const Result r = Calc({"--json", "--config", templatePath, "--temperature", "100"});
    const Result b = Calc({"--config", broken.Path().string()});
    saved ? setenv("LC_ALL", savedText.c_str(), 1) : unsetenv("LC_ALL");
    EXPECT_EQ(r.Status, ExitOk);
    EXPECT_EQ(r.Err, "");
    EXPECT_NE(r.Out.find("\"temperature_k\":373.15,"), std::string::npos) << r.Out;
    EXPECT_EQ(b.Err, "keld-calc: " + broken.Path().string() +
                         ", line 2: 'mm' is not a valid integer value\n");
}

TEST(KeldCalc, BinaryEndToEnd) {
    const test::ProgramRun ok =
        test::RunKeldCalcProcess({"--json", "--pressure", "1", "--pressure-unit", "atm", "CH4=1"});
    EXPECT_EQ(ok.Status, 0) << ok;
    EXPECT_NE(ok.Out.find("\"pressure_pa\":101325"), std::string::npos) << ok.Out;
    EXPECT_EQ(test::RunKeldCalcProcess({"--temperature", "x"}).Status, 1);
    EXPECT_EQ(test::RunKeldCalcProcess({"Ar=1"}).Status, 2);
}

} // namespace
} // namespace keld
