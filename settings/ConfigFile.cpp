// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing config.txt.
#include "settings/ConfigFile.h"

#include "engine/BlankText.h"
#include "engine/KeldError.h"
#include "engine/NumberText.h"
#include "settings/Preferences.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace keld {

namespace {

constexpr std::string_view CrLf = "\r\n";

constexpr std::string_view EnthalpyMethodMessage =
    KELD_TR_NOOP("keld", "以下の化学種はエンタルピ近似式を使ったエンタルピ計算ができません。\n"
                         "代わりに比熱の近似式を使用します。\n");
constexpr std::string_view SpecHeatMethodMessage =
    KELD_TR_NOOP("keld", "以下の化学種はエンタルピ近似式を使った比熱計算ができません。\n"
                         "代わりに比熱の近似式を使用します。\n");
constexpr std::string_view NoAirMessage =
    KELD_TR_NOOP("keld", "空気を構成する化学種が何もありません。\nN2を空気とします。");

enum class Section { None, Air, SpecHeat, Enthalpy, EachFormat, MixFormat, Size, Data, Combustion };

struct SectionTag {
    Section Kind;
    std::string_view Name; // as written, lower case
};

constexpr SectionTag SectionTags[] = {
    {Section::MixFormat, "mixprop_format"}, {Section::Enthalpy, "enthalpy_method"},
    {Section::SpecHeat, "specheat_method"}, {Section::EachFormat, "eachprop_format"},
    {Section::Air, "air_composition"},      {Section::Size, "size_unit"},
    {Section::Data, "property_data"},       {Section::Combustion, "combustion"},
};

std::string_view NameOf(Section kind) {
    for (const SectionTag& tag : SectionTags) {
        if (tag.Kind == kind) {
            return tag.Name;
        }
    }
    return {};
}

char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

//! Whether line is the tag of a section name, "<name>" or, closing, "</name>": blanks around it
//! (TrimBlanks) and the case of its ASCII letters do not count. Nothing is made for a line: a
//! file of millions of lines costs no more than their bytes.
bool IsTag(std::string_view line, std::string_view name, bool closing) {
    const std::string_view text = TrimBlanks(line, Blanks::WhiteSpaceAndControls);
    const std::string_view open = closing ? "</" : "<";
    if (text.size() != open.size() + name.size() + 1 || !text.starts_with(open) ||
        text.back() != '>') {
        return false;
    }
    const std::string_view inner = text.substr(open.size(), name.size());
    return std::equal(inner.begin(), inner.end(), name.begin(),
                      [](char a, char b) { return AsciiUpper(a) == AsciiUpper(b); });
}

class ConfigReader {
public:
    ConfigReader(char decimalSeparator, ConfigData& config, const MessageSink& messageSink,
                 Language language)
        : separator_(decimalSeparator)
        , config_(config)
        , sink_(messageSink)
        , language_(language) {}

    void Read(std::string_view text) {
        int lineNumber = 0;
        ForEachLine(text, [this, &lineNumber](std::string_view line) {
            ++lineNumber;
            if (section_ == Section::None) {
                Open(line);
            } else if (IsTag(line, NameOf(section_), true)) {
                Finish();
            } else {
                try {
                    Value(line);
                } catch (const ConversionError& error) {
                    throw ConversionError("line " + std::to_string(lineNumber) + ": " +
                                          error.what());
                }
                ++index_;
            }
        });
        if (section_ != Section::None) {
            Finish();
        }
    }

private:
    void Open(std::string_view line) {
        if (line.empty()) {
            return; // the commonest line without a tag, at the cost of its line end
        }
        const std::string_view text = TrimBlanks(line, Blanks::WhiteSpaceAndControls);
        if (!text.starts_with('<')) {
            return; // a comment, a blank line: no tag
        }
        for (const SectionTag& candidate : SectionTags) {
            if (IsTag(text, candidate.Name, false)) {
                section_ = candidate.Kind;
                index_ = 0;
                marked_ = {};
                return;
            }
        }
    }

    void Value(std::string_view line) {
        switch (section_) {
        case Section::EachFormat:
        case Section::MixFormat:
            if (index_ < FormatCount) {
                FormatList& formats = section_ == Section::EachFormat ? config_.EachPropFormat
                                                                      : config_.MixPropFormat;
                formats[index_] = std::string(line);
            }
            break;
        case Section::SpecHeat:
        case Section::Enthalpy:
            if (index_ < SpeciesCount) {
                PerSpecies<std::int32_t>& methods =
                    section_ == Section::SpecHeat ? config_.SpecHeatMethod : config_.EnthalpyMethod;
                std::int32_t method = ParseInteger(line);
                if (method == 0 && !SpeciesTable::HasEnthalpyCorrelation(index_)) {
                    method = 1;
                    marked_[index_] = true;
                }
                methods[index_] = method;
            }
            break;
        case Section::Air:
            if (index_ < SpeciesCount) {
                config_.AirComposition[index_] = ParseFileNumber(line, separator_);
            }
            break;
        case Section::Size:
            config_.SizeUnit = ParseInteger(line);
            break;
        case Section::Data:
            config_.PropertyData = DataSetAt(ParseInteger(line));
            break;
        case Section::Combustion:
            ReadCombustionLine(line);
            break;
        case Section::None:
            break;
        }
    }

    // The combustion tool's lines in the order of CombustionSettings; lines beyond are ignored.
    void ReadCombustionLine(std::string_view line) {
        CombustionSettings& c = config_.Combustion;
        switch (index_) {
        case 0:
            c.OxidizerO2Percent = ParseFileNumber(line, separator_);
            break;
        case 1:
            c.AirTemperatureC = ParseFileNumber(line, separator_);
            break;
        case 2:
            c.HumidityUnit = ParseInteger(line);
            break;
        case 3:
            c.Humidity = ParseFileNumber(line, separator_);
            break;
        case 4:
            c.AirAmount = ParseInteger(line);
            break;
        case 5:
            c.AirRatio = ParseFileNumber(line, separator_);
            break;
        case 6:
            c.O2DryPercent = ParseFileNumber(line, separator_);
            break;
        case 7:
            c.CombustionReferenceC = ParseInteger(line);
            break;
        case 8:
            c.MeteringReferenceC = ParseInteger(line);
            break;
        default:
            break;
        }
    }

    void Finish() {
        if (section_ == Section::SpecHeat || section_ == Section::Enthalpy) {
            ReportMarked(section_ == Section::SpecHeat ? SpecHeatMethodMessage
                                                       : EnthalpyMethodMessage);
        } else if (section_ == Section::Air) {
            NormaliseAir();
        }
        section_ = Section::None;
    }

    void ReportMarked(std::string_view text) {
        std::string message(Translate(text, language_));
        bool any = false;
        for (int k = 0; k < SpeciesCount; ++k) {
            if (marked_[k]) {
                any = true;
                message += SpeciesTable::SpeciesName[k];
                message += ' ';
            }
        }
        if (any && sink_) {
            sink_(message);
        }
    }

    //! Scales the air to sum 1. A sum that is not positive, or a sum or fraction beyond the
    //! largest double, is no air: pure N2, with the message.
    void NormaliseAir() {
        PerSpecies<double>& air = config_.AirComposition;
        if (keld::NormaliseAir(air) != AirNormalisation::Ok) {
            if (sink_) {
                sink_(std::string(Translate(NoAirMessage, language_)));
            }
            air = {};
            air[2] = 1.0;
        }
    }

    char separator_;
    ConfigData& config_;
    const MessageSink& sink_;
    Language language_;
    Section section_ = Section::None;
    int index_ = 0;
    PerSpecies<bool> marked_ = {};
};

//! A finite air fraction as the reader takes it back: the 15-digit general form, or, where that
//! rounds past the largest double, the 17 digits that give the value exactly.
std::string AirText(double fraction, char decimalSeparator) {
    std::string text = GeneralText(fraction, decimalSeparator);
    double readBack = 0.0;
    if (TryParseNumber(text, decimalSeparator, readBack)) {
        return text;
    }
    char buffer[40];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, fraction, std::chars_format::scientific, 16);
    text.clear();
    for (const char* c = buffer; c != end; ++c) {
        if (*c == '.') {
            text += decimalSeparator;
        } else if (*c == 'e') {
            text += 'E';
        } else if (*c != '+') {
            text += *c;
        }
    }
    return text;
}

} // namespace

void ReadConfigText(std::string_view text, char decimalSeparator, ConfigData& config,
                    const MessageSink& messageSink, Language language) {
    ConfigReader(decimalSeparator, config, messageSink, language).Read(text);
}

bool LoadConfigFile(const std::filesystem::path& path, char decimalSeparator, ConfigData& config,
                    const MessageSink& messageSink, Language language) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        return false;
    }
    try {
        ReadConfigText(bytes, decimalSeparator, config, messageSink, language);
    } catch (const ConversionError& error) {
        throw ConversionError(PathText(path) + ", " + error.what());
    }
    return true;
}

bool TryParseFileNumber(std::string_view text, char decimalSeparator, double& value) {
    return TryParseNumber(text, decimalSeparator, value) ||
           (decimalSeparator != '.' && TryParseNumber(text, '.', value));
}

double ParseFileNumber(std::string_view text, char decimalSeparator) {
    double value = 0.0;
    if (!TryParseFileNumber(text, decimalSeparator, value)) {
        return ParseNumber(text, decimalSeparator); // throws the reader's own error
    }
    return value;
}

std::string WriteConfigText(const ConfigData& config, char decimalSeparator) {
    const std::string rule = ";" + std::string(61, '-');
    std::string text(Utf8ByteOrderMark);
    auto line = [&text](std::string_view content) {
        text += content;
        text += CrLf;
    };
    auto section = [&](Section kind, auto&& writeValues) {
        line("<" + std::string(NameOf(kind)) + ">");
        writeValues();
        line("</" + std::string(NameOf(kind)) + ">");
    };
    line(rule);
    line("; KELD-2 設定ファイル");
    line(rule);
    text += "; このファイルを直接編集して設定変更を行なうこともできますが、\n";
    line("; なるべくプログラムのFile/Preferenceメニューを使って編集を行なってください。");
    line("; 直接編集する場合は使用説明書を読んで間違いのないように記述してください。");
    section(Section::Air, [&] {
        const bool finite = std::all_of(config.AirComposition.begin(), config.AirComposition.end(),
                                        [](double fraction) { return std::isfinite(fraction); });
        for (double fraction : config.AirComposition) {
            // Air with a value that is no number is written as no air at all, which reads back
            // as the reader's pure N2 with its message, as that air would.
            line(finite ? AirText(fraction, decimalSeparator) : "0");
        }
    });
    section(Section::SpecHeat, [&] {
        for (std::int32_t method : config.SpecHeatMethod) {
            line(std::to_string(method));
        }
    });
    section(Section::Enthalpy, [&] {
        for (std::int32_t method : config.EnthalpyMethod) {
            line(std::to_string(method));
        }
    });
    section(Section::EachFormat, [&] {
        for (const std::string& format : config.EachPropFormat) {
            line(format);
        }
    });
    section(Section::MixFormat, [&] {
        for (const std::string& format : config.MixPropFormat) {
            line(format);
        }
    });
    section(Section::Size, [&] { line(std::to_string(config.SizeUnit)); });
    // Written only for the wide-range set: a file of the standard set stays as it always was,
    // and a reader that knows no such section skips it and reads the rest.
    if (config.PropertyData == DataSet::Wide)
        section(Section::Data, [&] { line(std::to_string(DataSetIndex(config.PropertyData))); });
    // The combustion tool's inputs, likewise only when they differ from its defaults.
    if (!(config.Combustion == CombustionSettings{}))
        section(Section::Combustion, [&] {
            const CombustionSettings& c = config.Combustion;
            line(AirText(c.OxidizerO2Percent, decimalSeparator));
            line(AirText(c.AirTemperatureC, decimalSeparator));
            line(std::to_string(c.HumidityUnit));
            line(AirText(c.Humidity, decimalSeparator));
            line(std::to_string(c.AirAmount));
            line(AirText(c.AirRatio, decimalSeparator));
            line(AirText(c.O2DryPercent, decimalSeparator));
            line(std::to_string(c.CombustionReferenceC));
            line(std::to_string(c.MeteringReferenceC));
        });
    return text;
}

int SaveConfig(const std::filesystem::path& path, const ConfigData& config, char decimalSeparator) {
    return ReplaceFile(path, WriteConfigText(config, decimalSeparator)) ? 0
                                                                        : SaveConfigCannotCreate;
}

} // namespace keld
