// The documents of the build: A4 PDFs with pages, every heading of their sources in their text;
// in the technical report, accuracy tables, figures and range tables whose numbers are the
// engine's, for both data sets.
#include "driver/CalcDriver.h"
#include "engine/CorrelationRanges.h"
#include "engine/SpeciesTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Document {
    const char* Name;
    const char* Pdf;
    const char* Source;
};

const std::array<Document, 3> Documents = {{
    {"Manual", KELD_MANUAL_PDF, KELD_DOCS_DIR "/manual_ja.md"},
    {"EnglishManual", KELD_MANUAL_EN_PDF, KELD_DOCS_DIR "/manual.md"},
    {"Report", KELD_REPORT_PDF, KELD_DOCS_DIR "/report.md"},
}};

//! Standard output of a command; the test fails when it does not end with status 0.
std::string RunCommand(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return out;
    }
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return out;
}

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

//! Runs of blanks become one space, so that table rows compare as words.
std::string Collapse(const std::string& text) {
    static const std::regex blanks("[ \\t]+");
    return std::regex_replace(text, blanks, " ");
}

std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> SplitCsv(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, ','))
        fields.push_back(field);
    if (!line.empty() && line.back() == ',')
        fields.emplace_back();
    return fields;
}

void PrintTo(const Document& document, std::ostream* out) {
    *out << document.Name;
}

class DocumentTest : public testing::TestWithParam<Document> {};

TEST_P(DocumentTest, IsAnA4PdfWithPages) {
    const std::string info = RunCommand("pdfinfo " + Quoted(GetParam().Pdf));
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
    std::smatch pages;
    ASSERT_TRUE(std::regex_search(info, pages, std::regex("Pages: +([0-9]+)"))) << info;
    EXPECT_GE(std::stoi(pages[1]), 2);
}

TEST_P(DocumentTest, HoldsTheTitleAndEveryHeadingOfItsSource) {
    const std::string text =
        Collapse(RunCommand("pdftotext -layout " + Quoted(GetParam().Pdf) + " -"));
    std::istringstream source(ReadAll(GetParam().Source));
    int headings = 0;
    for (std::string line; std::getline(source, line);) {
        if (line.rfind('#', 0) != 0)
            continue;
        const std::string heading = line.substr(line.find_first_not_of("# "));
        EXPECT_NE(text.find(Collapse(heading)), std::string::npos) << heading;
        ++headings;
    }
    EXPECT_GE(headings, 6);
}

INSTANTIATE_TEST_SUITE_P(Documents, DocumentTest, testing::ValuesIn(Documents),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Manuals, TablesOfTheEngineInTheEditionsLanguage) {
    // The mixture example's captions come from the engine's table through the translation.
    const std::string japanese =
        Collapse(RunCommand("pdftotext -layout " + Quoted(KELD_MANUAL_PDF) + " -"));
    const std::string english =
        Collapse(RunCommand("pdftotext -layout " + Quoted(KELD_MANUAL_EN_PDF) + " -"));
    for (const char* caption : {"動粘性係数", "熱伝導率", "流路断面積"}) {
        EXPECT_NE(japanese.find(caption), std::string::npos) << caption;
        EXPECT_EQ(english.find(caption), std::string::npos) << caption;
    }
    for (const char* caption : {"Kin. viscosity", "Conductivity", "Hydraulic D"})
        EXPECT_NE(english.find(caption), std::string::npos) << caption;
}

//! The engine's value of a property key of accuracy.csv (cp, Cp, mu, lambda, Pr) for a pure gas
//! or the program's air at 101325 Pa, from one data set with the default methods.
double EngineValue(const std::string& gas, double temperatureK, const std::string& property,
                   keld::DataSet dataSet) {
    keld::SpeciesSettings settings;
    settings.PropertyData = dataSet;
    keld::PerSpecies<double> amounts{};
    int species = -1;
    if (gas == "air")
        amounts = settings.AirComposition;
    for (int i = 0; i < keld::SpeciesCount; ++i)
        if (keld::SpeciesTable::ShortName(i) == gas) {
            amounts[i] = 1;
            species = i;
        }
    keld::PropertyState state;
    EXPECT_EQ(keld::Calculate(state, settings, 101325.0, temperatureK, amounts).Code, keld::CalcOk);
    if (property == "Cp") {
        EXPECT_GE(species, 0) << gas;
        return species >= 0 ? state.Cp[species] : 0.0;
    }
    const std::map<std::string, double> values = {{"cp", state.MixCp},
                                                  {"mu", state.MixViscosity},
                                                  {"lambda", state.MixConductivity},
                                                  {"Pr", state.MixPrandtl}};
    return values.at(property);
}

//! A deviation as the report prints it: one decimal with its sign, "0.0" for any zero.
std::string DeviationText(double percent) {
    char text[32];
    std::snprintf(text, sizeof text, "%+.1f", percent);
    const std::string s = text;
    return s == "+0.0" || s == "-0.0" ? "0.0" : s;
}

//! The report's text from its heading "6. 計算結果の精度" on, blanks collapsed.
std::string AccuracyChapter() {
    const std::string text =
        Collapse(RunCommand("pdftotext -layout " + Quoted(KELD_REPORT_PDF) + " -"));
    const std::size_t start = text.find("6. 計算結果の精度");
    EXPECT_NE(start, std::string::npos);
    return start == std::string::npos ? std::string() : text.substr(start);
}

TEST(AccuracyTable, ShowsTheEnginesNumbersOfBothDataSetsForEveryReferenceValue) {
    const std::string text = AccuracyChapter();
    std::istringstream csv(ReadAll(KELD_ACCURACY_CSV));
    const std::map<std::string, std::string> shown = {
        {"cp", "cp"}, {"Cp", "Cp"}, {"mu", "μ"}, {"lambda", "λ"}, {"Pr", "Pr"}};
    const keld::DataSet dataSets[] = {keld::DataSet::Standard, keld::DataSet::Wide};
    std::string line;
    std::getline(csv, line); // header
    int rows = 0;
    std::map<std::string, int> perGas;
    while (std::getline(csv, line)) {
        // gas, T, property, reference, then value and deviation of each data set, then the
        // texts: reference, value and deviation of each data set; then the source.
        const std::vector<std::string> f = SplitCsv(line);
        ASSERT_EQ(f.size(), 14u) << line;
        const std::string& gas = f[0];
        const double t = std::stod(f[1]);
        const double reference = std::stod(f[3]);
        std::string row = gas + " " + f[1] + " " + shown.at(f[2]) + " " + f[8];
        for (int d = 0; d < 2; ++d) {
            const double mine = EngineValue(gas, t, f[2], dataSets[d]);
            EXPECT_EQ(std::stod(f[4 + 2 * d]), mine) << line;
            char digits[32];
            std::snprintf(digits, sizeof digits, f[2] == "Cp" ? "%.5g" : "%.4g", mine);
            EXPECT_EQ(f[9 + 2 * d], digits) << line;
            EXPECT_EQ(f[10 + 2 * d], DeviationText((mine - reference) / reference * 100)) << line;
            row += " " + f[9 + 2 * d] + " " + f[10 + 2 * d];
        }
        // The row of the PDF's table: gas, temperature, property, reference, then the value
        // and deviation of the standard and of the wide set.
        EXPECT_NE(text.find(row), std::string::npos) << row;
        ++rows;
        ++perGas[gas];
    }
    EXPECT_GE(rows, 200);
    // Every species with a heat capacity table from 200 (or 300) to 2000 K, and air to 2000 K.
    for (const char* gas : {"air", "H2", "O2", "N2", "CO", "CO2", "H2O", "CH4"})
        EXPECT_GE(perGas[gas], 9) << gas;
    EXPECT_NE(ReadAll(KELD_ACCURACY_CSV).find("air,2000,lambda"), std::string::npos);
}

TEST(AccuracyTable, SummaryNamesBothDataSetsForEveryGasWithoutANegativeZero) {
    const std::string chapter = AccuracyChapter();
    for (const char* name : {"標準データ", "広範囲データ"})
        EXPECT_NE(chapter.find(name), std::string::npos) << name;
    // The summary: from its header to the header of the table of every value.
    const std::size_t start = chapter.find("ガス データ cp, Cp [%]");
    const std::size_t end = chapter.find("ガス T [K] 物性", start);
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    const std::string summary = chapter.substr(start, end - start);
    for (const char* gas : {"air", "H2", "O2", "N2", "CO", "CO2", "H2O", "CH4"})
        for (const char* set : {" 標準 ", " 広範囲 "})
            EXPECT_NE(summary.find("\n" + std::string(gas) + set), std::string::npos) << gas << set;
    // A deviation that rounds to zero prints as 0.0, in the summary and in every row.
    static const std::regex negativeZero("(^|[ \n])-0\\.0([ \n]|$)");
    EXPECT_FALSE(std::regex_search(summary, negativeZero)) << summary;
    const std::string rows = chapter.substr(end, chapter.find("6.2 図", end) - end);
    EXPECT_FALSE(std::regex_search(rows, negativeZero));
}

TEST(AccuracyFigures, OneImagePerPropertyWithItsCaption) {
    const std::string chapter = AccuracyChapter();
    for (const char* caption :
         {"図 1 定圧比熱 cp", "図 2 粘性係数 μ", "図 3 熱伝導率 λ", "図 4 プラントル数 Pr"})
        EXPECT_NE(chapter.find(caption), std::string::npos) << caption;
    // pdfimages lists two header lines, then one line per image: the report has no other.
    const std::string list = RunCommand("pdfimages -list " + Quoted(KELD_REPORT_PDF));
    std::istringstream lines(list);
    int images = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.find(" image ") != std::string::npos) {
            ++images;
            EXPECT_NE(line.find(" 1680 "), std::string::npos) << line;
        }
    EXPECT_EQ(images, 4) << list;
}

TEST(RangeTables, ShowTheEnginesRangeOfEveryCorrelationOfBothDataSets) {
    const std::string chapter = AccuracyChapter();
    const std::size_t start = chapter.find("6.3 相関式の記載範囲");
    ASSERT_NE(start, std::string::npos);
    std::istringstream text(chapter.substr(start));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line.substr(line.find_first_not_of(' ') == std::string::npos
                                        ? line.size()
                                        : line.find_first_not_of(' ')));
    const std::pair<keld::CorrelationKind, const char*> rows[] = {
        {keld::CorrelationKind::CpDerivative, "Cp 方法 0（H 式の微分）"},
        {keld::CorrelationKind::CpCubic, "Cp 方法 1（三次式）"},
        {keld::CorrelationKind::EnthalpyCorrelation, "H 方法 0（H 式）"},
        {keld::CorrelationKind::EnthalpyIntegral, "H 方法 1（Cp の積分）"},
        {keld::CorrelationKind::Conductivity, "λ "},
        {keld::CorrelationKind::Viscosity, "μ "},
    };
    const auto rangeText = [](keld::TemperatureRange r) {
        if (r.Tmin > r.Tmax)
            return std::string("なし");
        char text[64];
        std::snprintf(text, sizeof text, "%g–%g", r.Tmin, r.Tmax);
        return std::string(text);
    };
    for (int i = 0; i < keld::SpeciesCount; ++i) {
        const std::string name(keld::SpeciesTable::ShortName(i));
        const auto title = std::find(lines.begin(), lines.end(), name);
        ASSERT_NE(title, lines.end()) << name;
        for (const auto& [kind, label] : rows) {
            const auto row = std::find_if(
                title, lines.end(), [&](const std::string& l) { return l.rfind(label, 0) == 0; });
            ASSERT_NE(row, lines.end()) << name << " " << label;
            const std::string expected =
                rangeText(keld::CorrelationRange(keld::DataSet::Standard, i, kind)) + " " +
                "[^ ]+ [0-9]+ " + rangeText(keld::CorrelationRange(keld::DataSet::Wide, i, kind));
            EXPECT_TRUE(std::regex_search(*row, std::regex(expected)))
                << name << ": " << *row << " should hold " << expected;
        }
    }
    // The example of the brief: O2's cubic cp ends near 1195 K, as the engine says.
    EXPECT_NEAR(
        keld::CorrelationRange(keld::DataSet::Standard, 1, keld::CorrelationKind::CpCubic).Tmax,
        1195, 50);
}

TEST(Report, NamesTheFormulasAsTheEngineComputesThem) {
    // Without any blank, so that a phrase broken across lines of the page still matches.
    const auto squeeze = [](const std::string& s) {
        return std::regex_replace(s, std::regex("[ \t\n\f]+"), "");
    };
    const std::string text =
        squeeze(RunCommand("pdftotext -layout " + Quoted(KELD_REPORT_PDF) + " -"));
    const struct {
        const char* Phrase;
        bool Present;
    } cases[] = {
        // Nu = 0.023 Re^0.8 Pr^(1/3) is Colburn's equation; Dittus-Boelter's has Pr^0.4 or ^0.3.
        {"Colburn の式 Nu = 0.023·Re^0.8·Pr^(1/3)", true},
        {"Dittus–Boelter の式 Nu = 0.023", false},
        // H_i in J/mol and M in kg/kmol: the mixture enthalpy in J/kg needs the factor 1000.
        {"h = Σ xᵢHᵢ·1000 / M [J/kg]", true},
        {"h = Σ xᵢHᵢ / M [J/kg]", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text.find(squeeze(c.Phrase)) != std::string::npos, c.Present) << c.Phrase;
}

} // namespace
