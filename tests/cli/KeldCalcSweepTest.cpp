// SPDX-License-Identifier: GPL-3.0-or-later
// keld-calc --sweep: the CSV and JSON lines of small sweeps against single calculations, and
// every kind of bad sweep input with its exit status and message.
#include "cli/KeldCalcCli.h"
#include "tests/support/KeldCalcRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <sstream>

namespace keld {
namespace {

using test::Result;

// keld-calc on the built-in settings, so that the user's settings file plays no part.
Result Calc(std::vector<std::string> args) {
    args.push_back("--defaults");
    return test::Calc(args);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

double Read(std::string_view text) {
    double value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(r.ptr, text.data() + text.size()) << text;
    return value;
}

// The number after "key": in a JSON text.
double JsonNumber(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\":");
    EXPECT_NE(at, std::string::npos) << key;
    const size_t start = at + key.size() + 3;
    return Read(std::string_view(json).substr(start, json.find_first_of(",}", start) - start));
}

// Each row holds the numbers keld-calc gives for its temperature alone.
TEST(KeldCalcSweep, CsvRowsEqualSingleCalculations) {
    const Result r = Calc({"--sweep", "temperature=0:100:3", "--columns",
                           "temperature_k,code,density,cp,cp_j_per_kg_k:CH4", "CH4=1", "N2=3"});
    ASSERT_EQ(r.Status, ExitOk) << r.Err;
    EXPECT_EQ(r.Err, "");
    const std::vector<std::string> lines = Lines(r.Out);
    ASSERT_EQ(lines.size(), 4u) << r.Out;
    EXPECT_EQ(lines[0], "temperature_k [K],code,density [kg/m3],cp [J/kg/K],"
                        "cp_j_per_kg_k:CH4 [J/kg/K]");
    const char* temperatures[] = {"0", "50", "100"};
    for (int k = 0; k < 3; ++k) {
        const Result single = Calc({"--json", "--temperature", temperatures[k], "CH4=1", "N2=3"});
        ASSERT_EQ(single.Status, ExitOk);
        std::vector<std::string> fields;
        std::istringstream in(lines[k + 1]);
        for (std::string field; std::getline(in, field, ',');)
            fields.push_back(field);
        ASSERT_EQ(fields.size(), 5u) << lines[k + 1];
        EXPECT_EQ(Read(fields[0]), JsonNumber(single.Out, "temperature_k"));
        EXPECT_EQ(fields[1], "0");
        EXPECT_EQ(Read(fields[2]), JsonNumber(single.Out, "density"));
        EXPECT_EQ(Read(fields[3]), JsonNumber(single.Out, "cp"));
        const std::string methane = single.Out.substr(single.Out.find("\"name\":\"CH4\""));
        EXPECT_EQ(Read(fields[4]), JsonNumber(methane, "cp_j_per_kg_k"));
    }
}

TEST(KeldCalcSweep, DefaultColumnsAndMarkedPoints) {
    const Result r = Calc({"--sweep", "amount:h2o=0:20:3", "--temperature", "20", "N2=80"});
    ASSERT_EQ(r.Status, ExitOk) << r.Err;
    const std::vector<std::string> lines = Lines(r.Out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "pressure_pa [Pa],temperature_k [K],amount:H2O,code,h2o_above_saturation,"
                        "molar_mass [kg/kmol],density [kg/m3],cp [J/kg/K],conductivity [W/m/K],"
                        "viscosity [Pa s],kinematic_viscosity [m2/s],gas_constant [J/kg/K],"
                        "prandtl [-],prandtl_eucken [-],enthalpy [J/kg]");
    EXPECT_EQ(lines[1].substr(0, 25), "101325,293.15,0,0,0,28.01");
    // 10 of 90 parts water at 20 C is far above saturation: kept, marked, without values.
    EXPECT_EQ(lines[2], "101325,293.15,10,0,1,,,,,,,,,,");
    EXPECT_EQ(lines[3], "101325,293.15,20,0,1,,,,,,,,,,");

    // Below absolute zero, then too cold for the viscosity correlations.
    const Result cold = Calc({"--sweep", "temperature=-300:-250:2", "--columns", "code,cp"});
    EXPECT_EQ(cold.Status, ExitOk);
    EXPECT_EQ(cold.Out, "code,cp [J/kg/K]\n2,\n16,\n") << cold.Out;
}

// Small sweeps whose every byte is known.
TEST(KeldCalcSweep, ExactOutputOfSmallSweeps) {
    const struct {
        const char* Name;
        std::vector<std::string> Args;
        const char* Out;
    } cases[] = {
        // Each amount column holds its own species' amount, the swept one and those that stay.
        {"amounts in a temperature sweep",
         {"--sweep", "temperature=0:100:3", "--columns", "temperature_k,amount:CH4,amount:N2",
          "CH4=5", "N2=95"},
         "temperature_k [K],amount:CH4,amount:N2\n273.15,5,95\n323.15,5,95\n373.15,5,95\n"},
        {"amounts in an amount sweep",
         {"--sweep", "amount:ch4=0:10:3", "--columns", "amount:N2,amount:CH4,amount:H2", "N2=95"},
         "amount:N2,amount:CH4,amount:H2\n95,0,0\n95,5,0\n95,10,0\n"},
        {"amounts of the start conditions",
         {"--json", "--sweep", "pressure=1:2:2", "--columns", "amount:O2,amount:N2"},
         "{\"amount:O2\":21,\"amount:N2\":79}\n{\"amount:O2\":21,\"amount:N2\":79}\n"},
        // No output holds inf or nan, whatever the range: ends too far apart for their
        // difference.
        {"temperatures beyond the doubles",
         {"--sweep", "temperature=-1e308:1.7e308:3", "--columns", "temperature_k,code"},
         "temperature_k [K],code\n-1e+308,2\n3.4999999999999996e+307,4\n1.7e+308,4\n"},
        {"kelvin beyond the doubles, down",
         {"--sweep", "temperature=1e308:-1e308:3", "--temperature-unit", "K", "--columns",
          "temperature_k,code"},
         "temperature_k [K],code\n1e+308,4\n0,2\n-1e+308,2\n"},
        {"pressures beyond the doubles",
         {"--json", "--sweep", "pressure=-1.5e308:1.5e308:3", "--columns", "pressure_pa,code"},
         "{\"pressure_pa\":-1.5e+308,\"code\":2}\n{\"pressure_pa\":0,\"code\":2}\n"
         "{\"pressure_pa\":1.5e+308,\"code\":4}\n"},
        // A pressure whose conversion overflows fails every point with code 4; the swept
        // temperature stays in its column, so that the rows can be told apart.
        {"pressure conversion overflows",
         {"--sweep", "temperature=0:100:3", "--pressure", "1e308", "--pressure-unit", "atm",
          "--columns", "temperature_k,pressure_pa,code"},
         "temperature_k [K],pressure_pa [Pa],code\n273.15,,4\n323.15,,4\n373.15,,4\n"},
        {"pressure conversion overflows, JSON",
         {"--json", "--sweep", "temperature=0:100:2", "--pressure", "1e308", "--pressure-unit",
          "atm", "--columns", "temperature_k,pressure_pa"},
         "{\"temperature_k\":273.15,\"pressure_pa\":null}\n"
         "{\"temperature_k\":373.15,\"pressure_pa\":null}\n"},
        // The decades of a logarithmic sweep between powers of ten are written as typed.
        {"logarithmic decades",
         {"--sweep", "pressure=1:1000:4", "--log", "--columns", "pressure_pa,code"},
         "pressure_pa [Pa],code\n1,0\n10,0\n100,0\n1000,0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const Result r = Calc(c.Args);
        EXPECT_EQ(r.Status, ExitOk) << r.Err;
        EXPECT_EQ(r.Out, c.Out);
    }
}

// The token after "key": in a JSON text: a number's text, null, or an array up to its bracket.
std::string JsonToken(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos) {
        ADD_FAILURE() << key << " in " << json;
        return "";
    }
    const size_t start = at + key.size() + 3;
    const size_t end =
        json[start] == '[' ? json.find(']', start) + 1 : json.find_first_of(",}", start);
    return json.substr(start, end - start);
}

// The saturation pressure and the dew point of each point are those of keld-calc's single
// calculation at the point's temperature, null where it has none: not above absolute zero (code
// 2), no dew point without water; both with a failed mixture (16) or over-saturated water.
TEST(KeldCalcSweep, SaturationPressureAndDewPointAsInTheSingleCalculation) {
    const std::vector<std::string> mixtures[] = {{"N2=90", "H2O=10"}, {"N2=1"}, {"H2=0"}};
    for (const std::vector<std::string>& mixture : mixtures) {
        SCOPED_TRACE(mixture[0]);
        std::vector<std::string> args = {"--temperature-unit",
                                         "K",
                                         "--sweep",
                                         "temperature=-120:1230:10",
                                         "--columns",
                                         "temperature_k,code,saturation_pressure_mpa,dew_point_c"};
        args.insert(args.end(), mixture.begin(), mixture.end());
        const Result sweep = Calc(args);
        ASSERT_EQ(sweep.Status, ExitOk) << sweep.Err;
        const std::vector<std::string> lines = Lines(sweep.Out);
        ASSERT_EQ(lines.size(), 11u) << sweep.Out;
        EXPECT_EQ(lines[0], "temperature_k [K],code,saturation_pressure_mpa [MPa],dew_point_c [C]");
        for (size_t k = 1; k < lines.size(); ++k) {
            const std::string temperature = lines[k].substr(0, lines[k].find(','));
            std::vector<std::string> single = {"--json", "--temperature-unit", "K", "--temperature",
                                               temperature};
            single.insert(single.end(), mixture.begin(), mixture.end());
            const Result one = Calc(single);
            std::string expected = temperature + "," + JsonToken(one.Out, "code");
            for (const char* key : {"saturation_pressure_mpa", "dew_point_c"}) {
                const std::string token = JsonToken(one.Out, key);
                expected += "," + (token == "null" ? "" : token);
            }
            EXPECT_EQ(lines[k], expected);
        }
        EXPECT_NE(sweep.Out.find("\n-120,2,,\n"), std::string::npos) << sweep.Out;
    }
    const Result wet = Calc({"--json", "--sweep", "temperature=0:100:2", "--columns",
                             "saturation_pressure_mpa,dew_point_c", "N2=1", "H2O=1"});
    const Result one = Calc({"--json", "--temperature", "100", "N2=1", "H2O=1"});
    ASSERT_EQ(Lines(wet.Out).size(), 2u) << wet.Out;
    for (const char* key : {"saturation_pressure_mpa", "dew_point_c"})
        EXPECT_EQ(JsonToken(Lines(wet.Out)[1], key), JsonToken(one.Out, key)) << key;
    EXPECT_NE(JsonToken(Lines(wet.Out)[0], "dew_point_c"), "null") << "over-saturated at 0 C";
}

// The outside_range column holds, in CSV and in JSON, what the single calculation's key of that
// name holds at the point's temperature, with the data set of --data; the points keep their
// values. The default columns leave it out.
TEST(KeldCalcSweep, OutsideRangeAsInTheSingleCalculation) {
    const std::vector<std::string> mixture = {"O2=3", "N2=72", "CO2=10", "H2O=15"};
    size_t withKeys = 0;
    for (const char* data : {"standard", "wide"}) {
        SCOPED_TRACE(data);
        std::vector<std::string> args = {"--temperature-unit",
                                         "K",
                                         "--data",
                                         data,
                                         "--sweep",
                                         "temperature=-100:3500:7",
                                         "--columns",
                                         "temperature_k,code,outside_range,cp"};
        args.insert(args.end(), mixture.begin(), mixture.end());
        const Result csv = Calc(args);
        args.push_back("--json");
        const Result json = Calc(args);
        ASSERT_EQ(csv.Status, ExitOk) << csv.Err;
        ASSERT_EQ(json.Status, ExitOk) << json.Err;
        const std::vector<std::string> rows = Lines(csv.Out), objects = Lines(json.Out);
        ASSERT_EQ(rows.size(), 8u) << csv.Out;
        ASSERT_EQ(objects.size(), 7u) << json.Out;
        EXPECT_EQ(rows[0], "temperature_k [K],code,outside_range,cp [J/kg/K]");
        for (size_t k = 0; k < objects.size(); ++k) {
            const std::string temperature = JsonToken(objects[k], "temperature_k");
            std::vector<std::string> single = {"--json", "--temperature-unit", "K",        "--data",
                                               data,     "--temperature",      temperature};
            single.insert(single.end(), mixture.begin(), mixture.end());
            const Result one = Calc(single);
            const std::string keys = JsonToken(one.Out, "outside_range");
            EXPECT_EQ(JsonToken(objects[k], "outside_range"), keys) << temperature;
            std::string joined;
            if (keys != "null")
                for (char c : keys.substr(1, keys.size() - 2))
                    if (c != '"')
                        joined += c == ',' ? ';' : c;
            const std::string code = JsonToken(one.Out, "code");
            const bool hasValues =
                code == "0" && JsonToken(one.Out, "h2o_above_saturation") == "false";
            const std::string cp = hasValues ? JsonToken(one.Out, "cp") : "";
            EXPECT_EQ(rows[k + 1], temperature + "," + code + "," + joined + "," + cp);
            withKeys += joined.find(':') != std::string::npos && !cp.empty();
        }
    }
    EXPECT_GT(withKeys, 2u) << "points out of range that keep their values";
    const Result defaults = Calc({"--sweep", "temperature=-40:40:2", "CO2=1"});
    EXPECT_EQ(defaults.Out.find("outside_range"), std::string::npos) << defaults.Out;
}

TEST(KeldCalcSweep, JsonLinesCarryTheSingleCalculationsKeys) {
    const Result r =
        Calc({"--json", "--sweep", "pressure=1:100:3", "--log", "--pressure-unit", "atm"});
    ASSERT_EQ(r.Status, ExitOk) << r.Err;
    const std::vector<std::string> lines = Lines(r.Out);
    ASSERT_EQ(lines.size(), 3u) << r.Out;
    const double pressures[] = {101325, 1013250, 10132500};
    for (int k = 0; k < 3; ++k) {
        const std::string& line = lines[k];
        EXPECT_EQ(line.front(), '{');
        EXPECT_EQ(line.back(), '}');
        for (const char* key :
             {"\"temperature_k\":298.15,", "\"code\":0,", "\"h2o_above_saturation\":false,",
              "\"molar_mass\":28.850334,", "\"prandtl_eucken\":", "\"enthalpy\":"})
            EXPECT_NE(line.find(key), std::string::npos) << key << " in " << line;
        EXPECT_NEAR(JsonNumber(line, "pressure_pa"), pressures[k], 1e-9 * pressures[k]);
    }
    EXPECT_EQ(Read(std::string_view(lines[2]).substr(15, 8)), 10132500); // the end exactly
}

TEST(KeldCalcSweep, BadInputEndsWithUsageStatusAndOneLine) {
    const struct {
        std::vector<std::string> Args;
        const char* Message;
    } cases[] = {
        {{"--sweep", "temperature=0:1:1"}, "at least 2 points, not 1"},
        {{"--sweep", "temperature=0:1:0"}, "at least 2 points, not 0"},
        {{"--sweep", "temperature=0:1:100000001"}, "at most 100000000 points"},
        {{"--sweep", "temperature=0:1:99999999999999999999999"}, "at most 100000000 points"},
        {{"--sweep", "temperature=0:1:-3"}, "'-3' of --sweep is not a whole number"},
        {{"--sweep", "temperature=0:1:1e3"}, "'1e3' of --sweep is not a whole number"},
        {{"--sweep", "temperature=x:1:10"}, "value 'x' of --sweep is not a number"},
        {{"--sweep", "temperature=0:1,5:10"}, "value '1,5' of --sweep is not a number"},
        {{"--sweep", "temperature=0:1"}, "range '0:1' of --sweep is not START:STOP:POINTS"},
        {{"--sweep", "temperature=0:1:2:3"}, "is not START:STOP:POINTS"},
        {{"--sweep", "temperature"}, "--sweep 'temperature' is not VARIABLE=START:STOP:POINTS"},
        {{"--sweep", "volume=0:1:10"}, "unknown variable 'volume' of --sweep"},
        {{"--sweep", "amount:Xe=0:1:10"}, "unknown species 'Xe' in --sweep"},
        {{"--sweep", "amount:H2=-1:1:10"}, "a swept amount cannot be negative: -1 to 1"},
        {{"--sweep", "temperature=300:1500:10", "Xe=3"}, "unknown species 'Xe'"},
        {{"--sweep", "temperature=0:1:10", "--columns", "cp,heat"}, "unknown column 'heat'"},
        {{"--sweep", "temperature=0:1:10", "--columns", "cp_j_per_kg_k:Ar"},
         "unknown column 'cp_j_per_kg_k:Ar'"},
        {{"--sweep", "temperature=0:1:10", "--columns", ""}, "unknown column ''"},
        {{"--sweep", "temperature=-10:10:10", "--log"},
         "a logarithmic sweep cannot reach or cross zero: -10 to 10"},
        {{"--sweep", "pressure=0:10:10", "--log"},
         "a logarithmic sweep cannot reach or cross zero: 0 to 10"},
        {{"--sweep", "pressure=5:-0:10", "--log"}, "cannot reach or cross zero: 5 to -0"},
        {{"--log"}, "--log goes with --sweep"},
        {{"--columns", "cp"}, "--columns goes with --sweep"},
        {{"--sweep", "temperature=0:1:10", "--report", "-"}, "--sweep and --report exclude"},
        {{"flow", "--sweep", "temperature=0:1:10"}, "--sweep goes without a subcommand"},
        {{"--sweep", "temperature=0:1:10", "--sweep", "pressure=1:2:10"}, "given twice"},
        {{"--sweep", "temperature=0:1:10", "--pressure", "high"},
         "value 'high' of --pressure is not a number"},
        // The swept input's own option is read too, though the sweep sets its value.
        {{"--sweep", "temperature=0:1:10", "--temperature", "banana"},
         "value 'banana' of --temperature is not a number"},
        {{"--sweep", "pressure=1:2:10", "--pressure", "1,5"},
         "value '1,5' of --pressure is not a number"},
    };
    for (const auto& c : cases) {
        const Result r = Calc(c.Args);
        EXPECT_EQ(r.Status, ExitUsage) << c.Message;
        EXPECT_EQ(r.Out, "") << c.Message;
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
        EXPECT_EQ(r.Err.rfind("keld-calc: ", 0), 0u) << r.Err;
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    }
}

} // namespace
} // namespace keld
