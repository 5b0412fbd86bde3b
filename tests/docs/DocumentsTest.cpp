// SPDX-License-Identifier: GPL-3.0-or-later
// The documents of the build: A4 PDFs with pages, every heading of their sources in their text
// and none alone at the foot of a page, under the names Help opens; in the manuals, the numbers
// as the windows show them and the texts the windows show; in both editions of the technical
// report, accuracy tables, figures and range tables whose numbers are the engine's, for both
// data sets.
#include "driver/CalcDriver.h"
#include "engine/CorrelationRanges.h"
#include "engine/Saturation.h"
#include "engine/SpeciesTable.h"
#include "platform/ProgramFiles.h"
#include "settings/ConfigData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

//! The folder the documents are built in, beside keld-2.
const std::filesystem::path BuildFolder = std::filesystem::path(KELD_REPORT_PDF).parent_path();

//! The English report, under the name Help opens it by.
const std::string EnglishReportPdf =
    (BuildFolder / std::filesystem::path(keld::TechnicalReportEnglishDocumentName)).string();

struct Document {
    const char* Name;
    std::string Pdf;
    const char* Source;
};

const std::array<Document, 4> Documents = {{
    {"Manual", KELD_MANUAL_PDF, KELD_DOCS_DIR "/manual_ja.md"},
    {"EnglishManual", KELD_MANUAL_EN_PDF, KELD_DOCS_DIR "/manual.md"},
    {"Report", KELD_REPORT_PDF, KELD_DOCS_DIR "/report.md"},
    {"EnglishReport", EnglishReportPdf, KELD_DOCS_DIR "/report_en.md"},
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

//! The headings of a Markdown source, without their marks.
std::vector<std::string> Headings(const std::string& sourcePath) {
    std::istringstream source(ReadAll(sourcePath));
    std::vector<std::string> headings;
    for (std::string line; std::getline(source, line);)
        if (line.rfind('#', 0) == 0)
            headings.push_back(line.substr(line.find_first_not_of("# ")));
    return headings;
}

TEST_P(DocumentTest, HoldsTheTitleAndEveryHeadingOfItsSource) {
    const std::string text =
        Collapse(RunCommand("pdftotext -layout " + Quoted(GetParam().Pdf) + " -"));
    const std::vector<std::string> headings = Headings(GetParam().Source);
    for (const std::string& heading : headings)
        EXPECT_NE(text.find(Collapse(heading)), std::string::npos) << heading;
    EXPECT_GE(headings.size(), 6u);
}

int PageCount(const std::string& pdf) {
    const std::string info = RunCommand("pdfinfo " + Quoted(pdf));
    std::smatch pages;
    return std::regex_search(info, pages, std::regex("Pages: +([0-9]+)")) ? std::stoi(pages[1]) : 0;
}

TEST_P(DocumentTest, NoHeadingEndsAPage) {
    // The headings of the source, and the species' names that head the report's range tables.
    std::set<std::string> headings;
    for (const std::string& heading : Headings(GetParam().Source))
        headings.insert(Collapse(heading));
    for (int i = 0; i < keld::SpeciesCount; ++i)
        headings.insert(std::string(keld::SpeciesTable::ShortName(i)));
    static const std::regex pageNumber("\\s+[0-9]+$");
    const int pages = PageCount(GetParam().Pdf);
    ASSERT_GE(pages, 2);
    for (int page = 1; page <= pages; ++page) {
        const std::string number = std::to_string(page);
        std::istringstream text(RunCommand("pdftotext -layout -f " + number + " -l " + number +
                                           " " + Quoted(GetParam().Pdf) + " -"));
        // The last line with text, without the page number printed at its right.
        std::string last;
        for (std::string line; std::getline(text, line);) {
            line.erase(std::remove(line.begin(), line.end(), '\f'), line.end());
            line = std::regex_replace(Collapse(line), pageNumber, "");
            const std::size_t start = line.find_first_not_of(' ');
            const std::size_t end = line.find_last_not_of(' ');
            if (start != std::string::npos &&
                line.find_first_not_of("0123456789 ") != std::string::npos)
                last = line.substr(start, end - start + 1);
        }
        EXPECT_EQ(headings.count(last), 0u) << "page " << page << " ends with " << last;
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, DocumentTest, testing::ValuesIn(Documents),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Documents, HelpFindsEveryDocumentUnderItsName) {
    for (const std::u8string_view name :
         {keld::ManualDocumentName, keld::TechnicalReportDocumentName,
          keld::TechnicalReportEnglishDocumentName})
        EXPECT_FALSE(keld::FindDocumentFile(BuildFolder, std::filesystem::path(name)).empty())
            << std::string(name.begin(), name.end());
}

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

//! One edition of the user manual and what its language shows.
struct ManualEdition {
    const char* Name;
    const char* Pdf;
    const char* Source;
    keld::Language Language;
    //! The headings of the sections on the buttons, the warnings and the preferences.
    std::vector<const char*> Sections;
    //! The words before the number of a result code.
    const char* ResultCode;
};

const std::array<ManualEdition, 2> Manuals = {{
    {"Japanese",
     KELD_MANUAL_PDF,
     KELD_DOCS_DIR "/manual_ja.md",
     keld::Language::Japanese,
     {"1.1 記憶した条件：「条件の記憶」、Prev.、Next",
      "1.2 結果の書き出し：Clipboard、Text file、Copy", "1.3 警告と計算できないとき", "6. 環境設定",
      "6.2 定圧比熱とエンタルピの計算手法、物性データ", "6.3 値の表示形式",
      "6.4 管サイズの単位と表示言語"},
     "結果コード "},
    {"English",
     KELD_MANUAL_EN_PDF,
     KELD_DOCS_DIR "/manual.md",
     keld::Language::English,
     {"1.1 Remembered conditions: Remember, Prev. and Next",
      "1.2 The results elsewhere: Clipboard, Text file and Copy",
      "1.3 Warnings and calculations that fail", "6. Preferences",
      "6.2 Heat capacity and enthalpy methods, property data", "6.3 Formats",
      "6.4 Size unit and language"},
     "result code "},
}};

void PrintTo(const ManualEdition& edition, std::ostream* out) {
    *out << edition.Name;
}

class ManualTest : public testing::TestWithParam<ManualEdition> {
protected:
    //! The manual's text, blanks collapsed.
    std::string Text() const {
        return Collapse(RunCommand("pdftotext -layout " + Quoted(GetParam().Pdf) + " -"));
    }
};

//! The texts the main window shows for 21 O2, 79 N2 and 2 H2O at 1 atm and 100 ℃ with the
//! built-in settings, in language.
keld::CalcTexts WindowTexts(keld::Language language) {
    keld::CalcInput input;
    input.PressureText = "1";
    input.PressureUnit = 1; // atm
    input.TemperatureText = "100";
    input.TemperatureUnit = 0; // ℃
    input.AmountText = {"0", "21", "79", "0", "0", "2", "0", "0", "0", "0", "0", "0"};
    input.TextLanguage = language;
    keld::PropertyState state;
    keld::CalcTexts texts;
    EXPECT_EQ(keld::RunCalculation(state, keld::ConfigData{}, input, &texts).Code, keld::CalcOk);
    return texts;
}

std::string Trimmed(const std::string& text) {
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : text.substr(start);
}

TEST_P(ManualTest, ShowsTheMixtureAsTheWindowDoes) {
    const std::string text = Text();
    const keld::CalcTexts texts = WindowTexts(GetParam().Language);
    // Each row of the example's table: the caption, the unit and the text of the window's field.
    for (const keld::MixValueInfo& value : keld::MixValues) {
        const std::optional<std::string>& shown = texts.Mix[static_cast<int>(value.Id)];
        ASSERT_TRUE(shown.has_value());
        const std::string row = std::string(keld::Translate(value.Caption, GetParam().Language)) +
                                " " + std::string(value.Unit) + " " + Trimmed(*shown);
        EXPECT_NE(text.find(row), std::string::npos) << row;
    }
    EXPECT_NE(text.find("2.109E-05"), std::string::npos); // the example's viscosity
    // No number in C's own exponent form ("2.10906e-05"): the windows print none.
    static const std::regex lowerExponent("[0-9]e[-+][0-9]");
    std::smatch found;
    EXPECT_FALSE(std::regex_search(text, found, lowerExponent)) << found.str();
}

TEST_P(ManualTest, ShowsTheTsatAnswersOfADewAndAFrostPoint) {
    const std::string text = Text();
    // Air with 2 and with 0.1 mol of water vapour per 100 mol at 1 atm.
    for (const double water : {2.0, 0.1}) {
        keld::PerSpecies<double> amounts{};
        amounts[1] = 21;
        amounts[2] = 79;
        amounts[keld::H2OIndex] = water;
        keld::PropertyState state;
        ASSERT_EQ(keld::Calculate(state, keld::SpeciesSettings{}, 101325.0, 298.15, amounts).Code,
                  keld::CalcOk);
        const std::string answer = Collapse(keld::DewPointMessage(state, '.', GetParam().Language));
        EXPECT_NE(text.find(answer), std::string::npos) << answer;
        EXPECT_EQ(keld::IsFrostPoint(*keld::DewPoint(state)), water < 1) << answer;
    }
}

TEST_P(ManualTest, HoldsTheSectionsOnButtonsWarningsAndPreferences) {
    const std::string text = Text();
    for (const char* heading : GetParam().Sections)
        EXPECT_NE(text.find(Collapse(heading)), std::string::npos) << heading;
    // Without any blank, so that a phrase broken across lines of the page still matches.
    const auto squeeze = [](const std::string& s) {
        return std::regex_replace(s, std::regex("[ \t\n\f]+"), "");
    };
    const std::string squeezed = squeeze(text);
    const keld::Language language = GetParam().Language;
    // The status texts of the warnings and failures as the window shows them, the result code
    // of an impossible value and the built-in formats.
    for (const std::string& phrase :
         {std::string(keld::Translate(keld::OutOfRangeStatusText, language)),
          std::string(keld::Translate(keld::StatusText(keld::CalcMixFailed), language)),
          GetParam().ResultCode + std::to_string(keld::CalcMixFailed),
          keld::ConfigData{}.MixPropFormat[0], keld::ConfigData{}.EachPropFormat[0]})
        EXPECT_NE(squeezed.find(squeeze(phrase)), std::string::npos) << phrase;
    // "Text file" is a button of the main window, not an item of the File menu.
    EXPECT_EQ(squeezed.find(squeeze("File ▸ Text file")), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Manuals, ManualTest, testing::ValuesIn(Manuals),
                         [](const auto& info) { return std::string(info.param.Name); });

//! The characters of UTF-8 text.
std::u32string Decoded(const std::string& text) {
    std::u32string out;
    for (std::size_t k = 0; k < text.size();) {
        const auto byte = static_cast<unsigned char>(text[k]);
        const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? byte : byte & (0x3F >> (length - 1));
        for (int i = 1; i < length && k + i < text.size(); ++i)
            c = (c << 6) | (static_cast<unsigned char>(text[k + i]) & 0x3F);
        out += c;
        k += length;
    }
    return out;
}

//! Kana, kanji, the CJK symbols and the full-width forms.
bool IsJapanese(char32_t c) {
    return (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

TEST(JapaneseManual, HasNoBlankWhereASourceLineBreaksBetweenJapaneseCharacters) {
    // The PDF's text in reading order, its lines joined without a blank, page numbers left out.
    std::istringstream lines(RunCommand("pdftotext " + Quoted(KELD_MANUAL_PDF) + " -"));
    std::u32string text;
    for (std::string line; std::getline(lines, line);) {
        line.erase(std::remove(line.begin(), line.end(), '\f'), line.end());
        if (line.find_first_not_of("0123456789 ") != std::string::npos)
            text += Decoded(line);
    }
    // Every break of a paragraph's line between two Japanese characters of the source: the
    // Japanese characters around it, up to three on each side, must run on without a blank.
    std::istringstream source(ReadAll(KELD_DOCS_DIR "/manual_ja.md"));
    std::vector<std::u32string> sourceLines;
    for (std::string line; std::getline(source, line);)
        sourceLines.push_back(Decoded(line));
    int breaks = 0;
    for (std::size_t k = 0; k + 1 < sourceLines.size(); ++k) {
        const std::u32string& line = sourceLines[k];
        std::u32string next = sourceLines[k + 1];
        next.erase(0, next.find_first_not_of(U' '));
        if (line.empty() || next.empty() || line[0] == U'#' || line[0] == U'|' ||
            !IsJapanese(line.back()) || !IsJapanese(next.front()))
            continue;
        std::size_t before = line.size();
        while (before > 0 && line.size() - before < 3 && IsJapanese(line[before - 1]))
            --before;
        std::size_t after = 0;
        while (after < next.size() && after < 3 && IsJapanese(next[after]))
            ++after;
        const std::u32string joined = line.substr(before) + next.substr(0, after);
        EXPECT_NE(text.find(joined), std::u32string::npos) << "line " << k + 2;
        ++breaks;
    }
    EXPECT_GE(breaks, 20);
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

//! One edition of the technical report and the words of its accuracy chapter.
struct ReportEdition {
    const char* Name;
    std::string Pdf;
    const char* Chapter;       //!< the chapter's heading
    const char* SummaryHeader; //!< the first cells of the summary's header row
    const char* RowsHeader;    //!< the first cells of the header row of the table of every value
    std::array<const char*, 2> DataSets;     //!< the data sets in the summary's rows
    std::array<const char*, 2> DataSetNames; //!< the data sets in the text
    const char* FiguresHeading;
    std::array<const char*, 4> Captions;
    const char* RangesHeading;
    //! The rows of each range table, in the order of their correlations.
    std::array<std::pair<keld::CorrelationKind, const char*>, 6> RangeRows;
    const char* NoRange; //!< an empty range
};

const std::array<ReportEdition, 2> Reports = {{
    {"Japanese",
     KELD_REPORT_PDF,
     "6. 計算結果の精度",
     "ガス データ cp, Cp [%]",
     "ガス T [K] 物性",
     {" 標準 ", " 広範囲 "},
     {"標準データ", "広範囲データ"},
     "6.2 図",
     {"図 1 定圧比熱 cp", "図 2 粘性係数 μ", "図 3 熱伝導率 λ", "図 4 プラントル数 Pr"},
     "6.3 相関式の記載範囲",
     {{{keld::CorrelationKind::CpDerivative, "Cp 方法 0（H 式の微分）"},
       {keld::CorrelationKind::CpCubic, "Cp 方法 1（三次式）"},
       {keld::CorrelationKind::EnthalpyCorrelation, "H 方法 0（H 式）"},
       {keld::CorrelationKind::EnthalpyIntegral, "H 方法 1（Cp の積分）"},
       {keld::CorrelationKind::Conductivity, "λ "},
       {keld::CorrelationKind::Viscosity, "μ "}}},
     "なし"},
    {"English",
     EnglishReportPdf,
     "6. Accuracy of the results",
     "Gas Data cp, Cp [%]",
     "Gas T [K] Property",
     {" standard ", " wide "},
     {"standard data", "wide-range data"},
     "6.2 Figures",
     {"Figure 1. Heat capacity cp", "Figure 2. Viscosity μ", "Figure 3. Thermal conductivity λ",
      "Figure 4. Prandtl number Pr"},
     "6.3 Stated ranges of the correlations",
     {{{keld::CorrelationKind::CpDerivative, "Cp method 0 (derivative of H)"},
       {keld::CorrelationKind::CpCubic, "Cp method 1 (cubic)"},
       {keld::CorrelationKind::EnthalpyCorrelation, "H method 0 (H correlation)"},
       {keld::CorrelationKind::EnthalpyIntegral, "H method 1 (integral of Cp)"},
       {keld::CorrelationKind::Conductivity, "λ "},
       {keld::CorrelationKind::Viscosity, "μ "}}},
     "none"},
}};

void PrintTo(const ReportEdition& edition, std::ostream* out) {
    *out << edition.Name;
}

class ReportTest : public testing::TestWithParam<ReportEdition> {
protected:
    //! The report's text from the heading of its accuracy chapter on, blanks collapsed.
    std::string AccuracyChapter() const {
        const std::string text =
            Collapse(RunCommand("pdftotext -layout " + Quoted(GetParam().Pdf) + " -"));
        const std::size_t start = text.find(GetParam().Chapter);
        EXPECT_NE(start, std::string::npos);
        return start == std::string::npos ? std::string() : text.substr(start);
    }
};

TEST_P(ReportTest, ShowsTheEnginesNumbersOfBothDataSetsForEveryReferenceValue) {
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

TEST_P(ReportTest, SummaryNamesBothDataSetsForEveryGasWithoutANegativeZero) {
    const std::string chapter = AccuracyChapter();
    for (const char* name : GetParam().DataSetNames)
        EXPECT_NE(chapter.find(name), std::string::npos) << name;
    // The summary: from its header to the header of the table of every value.
    const std::size_t start = chapter.find(GetParam().SummaryHeader);
    const std::size_t end = chapter.find(GetParam().RowsHeader, start);
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    const std::string summary = chapter.substr(start, end - start);
    for (const char* gas : {"air", "H2", "O2", "N2", "CO", "CO2", "H2O", "CH4"})
        for (const char* set : GetParam().DataSets)
            EXPECT_NE(summary.find("\n" + std::string(gas) + set), std::string::npos) << gas << set;
    // A deviation that rounds to zero prints as 0.0, in the summary and in every row.
    static const std::regex negativeZero("(^|[ \n])-0\\.0([ \n]|$)");
    EXPECT_FALSE(std::regex_search(summary, negativeZero)) << summary;
    const std::string rows =
        chapter.substr(end, chapter.find(GetParam().FiguresHeading, end) - end);
    EXPECT_FALSE(std::regex_search(rows, negativeZero));
}

TEST_P(ReportTest, OneImagePerPropertyWithItsCaption) {
    const std::string chapter = AccuracyChapter();
    for (const char* caption : GetParam().Captions)
        EXPECT_NE(chapter.find(caption), std::string::npos) << caption;
    // pdfimages lists two header lines, then one line per image: the report has no other.
    const std::string list = RunCommand("pdfimages -list " + Quoted(GetParam().Pdf));
    std::istringstream lines(list);
    int images = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.find(" image ") != std::string::npos) {
            ++images;
            EXPECT_NE(line.find(" 1680 "), std::string::npos) << line;
        }
    EXPECT_EQ(images, 4) << list;
}

TEST_P(ReportTest, RangeTablesShowTheEnginesRangeOfEveryCorrelationOfBothDataSets) {
    const std::string chapter = AccuracyChapter();
    const std::size_t start = chapter.find(GetParam().RangesHeading);
    ASSERT_NE(start, std::string::npos);
    std::istringstream text(chapter.substr(start));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        // A heading at the top of a page follows the form feed of the page before.
        line.erase(std::remove(line.begin(), line.end(), '\f'), line.end());
        lines.push_back(line.substr(line.find_first_not_of(' ') == std::string::npos
                                        ? line.size()
                                        : line.find_first_not_of(' ')));
    }
    const auto rangeText = [](keld::TemperatureRange r, const char* none) {
        if (r.Tmin > r.Tmax)
            return std::string(none);
        char text[64];
        std::snprintf(text, sizeof text, "%g–%g", r.Tmin, r.Tmax);
        return std::string(text);
    };
    for (int i = 0; i < keld::SpeciesCount; ++i) {
        const std::string name(keld::SpeciesTable::ShortName(i));
        const auto title = std::find(lines.begin(), lines.end(), name);
        ASSERT_NE(title, lines.end()) << name;
        for (const auto& [kind, label] : GetParam().RangeRows) {
            const auto row = std::find_if(
                title, lines.end(), [&](const std::string& l) { return l.rfind(label, 0) == 0; });
            ASSERT_NE(row, lines.end()) << name << " " << label;
            const std::string expected =
                rangeText(keld::CorrelationRange(keld::DataSet::Standard, i, kind),
                          GetParam().NoRange) +
                " " + "[^ ]+ [0-9]+ " +
                rangeText(keld::CorrelationRange(keld::DataSet::Wide, i, kind), GetParam().NoRange);
            EXPECT_TRUE(std::regex_search(*row, std::regex(expected)))
                << name << ": " << *row << " should hold " << expected;
        }
    }
    // The example of the brief: O2's cubic cp ends near 1185 K, as the engine says.
    EXPECT_NEAR(
        keld::CorrelationRange(keld::DataSet::Standard, 1, keld::CorrelationKind::CpCubic).Tmax,
        1195, 50);
}

INSTANTIATE_TEST_SUITE_P(Reports, ReportTest, testing::ValuesIn(Reports),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Report, NamesTheFormulasAsTheEngineComputesThem) {
    // Without any blank, so that a phrase broken across lines of the page still matches.
    const auto squeeze = [](const std::string& s) {
        return std::regex_replace(s, std::regex("[ \t\n\f]+"), "");
    };
    const std::string japanese =
        squeeze(RunCommand("pdftotext -layout " + Quoted(KELD_REPORT_PDF) + " -"));
    const std::string english =
        squeeze(RunCommand("pdftotext -layout " + Quoted(EnglishReportPdf) + " -"));
    const struct {
        const std::string& Text;
        const char* Phrase;
        bool Present;
    } cases[] = {
        // Nu = 0.023 Re^0.8 Pr^(1/3) is Colburn's equation; Dittus-Boelter's has Pr^0.4 or ^0.3.
        {japanese, "Colburn の式 Nu = 0.023·Re^0.8·Pr^(1/3)", true},
        {japanese, "Dittus–Boelter の式 Nu = 0.023", false},
        {english, "Colburn's equation Nu = 0.023·Re^0.8·Pr^(1/3)", true},
        {english, "Dittus–Boelter equation Nu = 0.023", false},
        // H_i in J/mol and M in kg/kmol: the mixture enthalpy in J/kg needs the factor 1000.
        {japanese, "h = Σ xᵢHᵢ·1000 / M [J/kg]", true},
        {japanese, "h = Σ xᵢHᵢ / M [J/kg]", false},
        {english, "h = Σ xᵢHᵢ·1000 / M [J/kg]", true},
        {english, "h = Σ xᵢHᵢ / M [J/kg]", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Text.find(squeeze(c.Phrase)) != std::string::npos, c.Present) << c.Phrase;
}

} // namespace
