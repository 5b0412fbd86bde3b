// The two documents of the build: A4 PDFs with pages, every heading of their sources in their
// text, and an accuracy table whose KELD-2 numbers are the engine's.
#include "driver/CalcDriver.h"
#include "engine/SpeciesTable.h"

#include <gtest/gtest.h>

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

//! The engine's cp, mu, lambda or Pr of a pure gas or of the program's air at 101325 Pa.
double EngineValue(const std::string& gas, double temperatureK, const std::string& property) {
    const keld::SpeciesSettings settings;
    keld::PerSpecies<double> amounts{};
    if (gas == "air")
        amounts = settings.AirComposition;
    for (int i = 0; i < keld::SpeciesCount; ++i)
        if (keld::SpeciesTable::ShortName(i) == gas)
            amounts[i] = 1;
    keld::PropertyState state;
    EXPECT_EQ(keld::Calculate(state, settings, 101325.0, temperatureK, amounts).Code, keld::CalcOk);
    const std::map<std::string, double> values = {{"cp", state.MixCp},
                                                  {"mu", state.MixViscosity},
                                                  {"lambda", state.MixConductivity},
                                                  {"Pr", state.MixPrandtl}};
    return values.at(property);
}

TEST(AccuracyTable, ShowsTheEnginesNumbersForEveryReferenceValue) {
    const std::string text =
        Collapse(RunCommand("pdftotext -layout " + Quoted(KELD_REPORT_PDF) + " -"));
    std::istringstream csv(ReadAll(KELD_ACCURACY_CSV));
    const std::map<std::string, std::string> shown = {
        {"cp", "cp"}, {"mu", "μ"}, {"lambda", "λ"}, {"Pr", "Pr"}};
    std::string line;
    std::getline(csv, line); // header
    int rows = 0;
    while (std::getline(csv, line)) {
        const std::vector<std::string> f = SplitCsv(line);
        ASSERT_EQ(f.size(), 10u) << line;
        const std::string& gas = f[0];
        const double t = std::stod(f[1]);
        const double mine = EngineValue(gas, t, f[2]);
        EXPECT_EQ(std::stod(f[4]), mine) << line;
        char text4[32];
        std::snprintf(text4, sizeof text4, "%.4g", mine);
        EXPECT_EQ(f[7], text4) << line;
        char deviation[32];
        std::snprintf(deviation, sizeof deviation, "%+.1f",
                      (mine - std::stod(f[3])) / std::stod(f[3]) * 100);
        EXPECT_EQ(f[8], deviation) << line;
        // The row of the PDF's table: gas, temperature, property, reference, KELD-2, deviation.
        const std::string row =
            gas + " " + f[1] + " " + shown.at(f[2]) + " " + f[6] + " " + f[7] + " " + f[8];
        EXPECT_NE(text.find(row), std::string::npos) << row;
        ++rows;
    }
    EXPECT_GE(rows, 50);
}

} // namespace
