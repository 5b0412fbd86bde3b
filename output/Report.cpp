// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/Report.h"

#include "driver/RangeWarning.h"
#include "engine/KeldError.h"
#include "engine/NumberText.h"
#include "engine/PhysicalConstants.h"
#include "engine/ValueTables.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace keld {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view LineEnd = "\r\n";
constexpr char ConditionFormat[] = "%12.5E";
constexpr char MixtureFormat[] = "%12.4E";
constexpr int AsteriskCount = 50;
//! Columns of the mixture values' heading line, its dashes included.
constexpr std::size_t MixHeadingWidth = 41;
constexpr std::size_t FewestDashes = 3;

//! The mixture lines of the report in their order, which is not the panel's: viscosity and
//! kinematic viscosity come before the conductivity, and the gas constant is left out.
constexpr std::array<MixValueId, 9> ReportMixOrder = {
    MixValueId::MolarMass,
    MixValueId::Density,
    MixValueId::Cp,
    MixValueId::Viscosity,
    MixValueId::KinematicViscosity,
    MixValueId::Conductivity,
    MixValueId::Prandtl,
    MixValueId::PrandtlEucken,
    MixValueId::Enthalpy,
};

std::string Number(const char* format, double value) {
    // The report is a file of its own format: a decimal point in every locale.
    return FormatValue(format, value, '.');
}

//! The widest report caption in language [columns].
std::size_t CaptionWidth(Language language) {
    std::size_t width = 0;
    for (MixValueId id : ReportMixOrder)
        width = std::max(width, DisplayWidth(Translate(MixValueOf(id).ReportCaption, language)));
    return width;
}

} // namespace

std::string OutsideRangeLine(const std::vector<std::string>& keys, Language language) {
    std::string line(Translate(OutOfRangeStatusText, language));
    const char* separator = " (";
    for (const std::string& key : keys) {
        line += separator;
        line += key;
        separator = ", ";
    }
    if (!keys.empty())
        line += ')';
    return line;
}

std::string ReportText(const PropertyState& state, Language language, const ReportNotes& notes) {
    std::string text(ByteOrderMark);
    text += Translate(KELD_TR_NOOP("keld", "圧力"), language);
    text += ' ';
    text += Number(ConditionFormat, state.Pressure);
    text += "[Pa]    ";
    text += Translate(KELD_TR_NOOP("keld", "温度"), language);
    text += ' ';
    text += Number(ConditionFormat, KelvinToCelsius(state.Temperature));
    text += "[℃]";
    text += LineEnd;

    text += "----- Molar Fraction --------------------";
    text += LineEnd;
    for (int i = 0; i < SpeciesCount; ++i) {
        if (i % 2 == 1)
            text += "    ";
        text += SpeciesTable::SpeciesName[i];
        text += Number(ConditionFormat, state.MoleFraction[i]);
        if (i % 2 == 1)
            text += LineEnd;
    }

    // "----- heading ----": dashes up to MixHeadingWidth, a few after a longer heading.
    std::string heading = "----- ";
    heading += Translate(KELD_TR_NOOP("keld", "混合ガスの物性値"), language);
    heading += ' ';
    const std::size_t width = DisplayWidth(heading);
    heading.append(std::max(FewestDashes, MixHeadingWidth - std::min(MixHeadingWidth, width)), '-');
    text += '\n';
    text += heading;
    text += LineEnd;
    const std::size_t captionWidth = CaptionWidth(language);
    for (MixValueId id : ReportMixOrder) {
        const MixValueInfo& value = MixValueOf(id);
        text += PadRight(Translate(value.ReportCaption, language), captionWidth);
        text += Number(MixtureFormat, MixValue(state, value));
        text += value.ReportUnit;
        text += LineEnd;
    }
    if (notes.PropertyData == DataSet::Wide) {
        text += Translate(WideDataLine, language);
        text += LineEnd;
    }
    if (!notes.OutsideRange.empty()) {
        text += OutsideRangeLine(notes.OutsideRange, language);
        text += LineEnd;
    }

    text += '\n';
    text.append(AsteriskCount, '*');
    text += LineEnd;
    return text;
}

std::string ReportFileName(const RDateTime& now) {
    char name[64];
    std::snprintf(name, sizeof name, "Keld_%04d%02d%02d%02d%02d%02d.TXT", now.Year, now.Month,
                  now.Day, now.Hour, now.Minute, now.Second);
    return name;
}

bool SaveReport(const std::filesystem::path& path, const PropertyState& state, Language language,
                const ReportNotes& notes) {
    std::string reason;
    if (!ReplaceFile(path, ReportText(state, language, notes), reason)) {
        throw FileError("the file '" + PathText(path) + "' cannot be created: " + reason);
    }
    return true;
}

} // namespace keld
