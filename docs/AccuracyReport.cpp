// SPDX-License-Identifier: GPL-3.0-or-later
// The accuracy tables of the technical report: every published reference value against both
// data sets of the engine, and the stated ranges of the correlations with the worst deviation
// inside each.
#include "docs/AccuracyReport.h"

#include "docs/MarkdownText.h"
#include "driver/CalcDriver.h"
#include "engine/CorrelationRanges.h"
#include "engine/KeldError.h"
#include "engine/SpeciesTable.h"
#include "engine/WideRange.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace keld::docgen {

namespace {

constexpr std::array<DataSet, 2> DataSets = {DataSet::Standard, DataSet::Wide};
//! The data sets' names in the tables, Japanese and English.
constexpr std::array<std::pair<const char*, const char*>, 2> DataSetShown = {
    {{"標準", "standard"}, {"広範囲", "wide"}}};

QString SpeciesName(int species) {
    const std::string_view name = SpeciesTable::ShortName(species);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

//! The species index of a gas; -1 for "air"; throws for any other name.
int SpeciesOf(const QString& gas) {
    for (int i = 0; i < SpeciesCount; ++i)
        if (SpeciesName(i) == gas)
            return i;
    if (gas == QLatin1String("air"))
        return -1;
    throw std::runtime_error("unknown gas " + gas.toStdString());
}

PerSpecies<double> AmountsOf(const QString& gas, const SpeciesSettings& settings) {
    const int species = SpeciesOf(gas);
    if (species < 0)
        return settings.AirComposition;
    PerSpecies<double> amounts{};
    amounts[species] = 1;
    return amounts;
}

std::optional<double> Field(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        throw std::runtime_error("not a number in the references: " + text.toStdString());
    return value;
}

//! One compared value of a reference row: the key of accuracy.csv, the name shown, the format
//! of the numbers and the engine's value of each data set.
struct Comparison {
    const char* Key;
    const char* Shown;
    const char* Format;
    Property Column;
    double Reference;
    std::array<double, 2> Keld;
};

std::vector<Comparison> Compare(const Reference& r,
                                const std::array<std::optional<PropertyState>, 2>& states) {
    std::vector<Comparison> out;
    const auto values = [&](auto member) {
        return std::array<double, 2>{member(*states[0]), member(*states[1])};
    };
    const int species = SpeciesOf(r.Gas);
    if (r.Value[0])
        out.push_back({"cp", "cp", "%.4g", Property::Cp, *r.Value[0],
                       values([](const PropertyState& s) { return s.MixCp; })});
    else if (r.MolarCp && species >= 0)
        out.push_back({"Cp", "Cp", "%.5g", Property::Cp, *r.MolarCp,
                       values([&](const PropertyState& s) { return s.Cp[species]; })});
    constexpr std::array<std::pair<const char*, const char*>, 3> keys = {
        {{"mu", "μ"}, {"lambda", "λ"}, {"Pr", "Pr"}}};
    for (int p = 1; p < PropertyCount; ++p)
        if (r.Value[p]) {
            const auto property = static_cast<Property>(p);
            out.push_back(
                {keys[p - 1].first, keys[p - 1].second, "%.4g", property, *r.Value[p],
                 values([&](const PropertyState& s) { return MixtureValue(s, property); })});
        }
    return out;
}

double Percent(double mine, double reference) {
    return (mine - reference) / reference * 100.0;
}

} // namespace

ReferenceFile ReadReferences(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + path.toStdString());
    ReferenceFile refs;
    QHash<QString, qsizetype> column;
    const QStringList names{"gas", "T_K", "cp", "Cp_mol", "H_mol", "mu", "lambda", "Pr", "source"};
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1String("#source "))) {
            const QString rest = line.mid(8);
            const qsizetype bar = rest.indexOf('|');
            refs.Sources.emplace_back(rest.left(bar), rest.mid(bar + 1));
            continue;
        }
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList f = line.split(',');
        if (column.isEmpty()) {
            for (const QString& name : names)
                if (f.indexOf(name) < 0)
                    throw std::runtime_error("no column " + name.toStdString() + " in " +
                                             path.toStdString());
            for (qsizetype k = 0; k < f.size(); ++k)
                column.insert(f[k], k);
            continue;
        }
        if (f.size() != column.size())
            throw std::runtime_error("bad reference row: " + line.toStdString());
        Reference r;
        r.Gas = f[column["gas"]];
        SpeciesOf(r.Gas);
        r.T = *Field(f[column["T_K"]]);
        r.Value = {Field(f[column["cp"]]), Field(f[column["mu"]]), Field(f[column["lambda"]]),
                   Field(f[column["Pr"]])};
        r.MolarCp = Field(f[column["Cp_mol"]]);
        r.Enthalpy = Field(f[column["H_mol"]]);
        r.Source = f[column["source"]];
        const auto known = [&](const auto& s) { return s.first == r.Source; };
        if (std::none_of(refs.Sources.begin(), refs.Sources.end(), known))
            throw std::runtime_error("no #source line for " + r.Source.toStdString());
        refs.Rows.push_back(r);
    }
    return refs;
}

QString SignedPercent(double percent) {
    const QString text = Num(percent, "%+.1f");
    if (text == QLatin1String("+0.0") || text == QLatin1String("-0.0"))
        return QStringLiteral("0.0");
    return text;
}

QString RangeText(double tmin, double tmax, Language language) {
    if (tmin > tmax)
        return InLanguage(language, "なし", "none");
    return Num(tmin, "%g") + QStringLiteral("–") + Num(tmax, "%g");
}

std::optional<PropertyState> GasState(const QString& gas, double temperatureK, DataSet dataSet) {
    SpeciesSettings settings;
    settings.PropertyData = dataSet;
    PropertyState state;
    try {
        if (Calculate(state, settings, 101325.0, temperatureK, AmountsOf(gas, settings)).Code !=
            CalcOk)
            return std::nullopt;
    } catch (const ArithmeticError&) {
        return std::nullopt;
    }
    return state;
}

double MixtureValue(const PropertyState& state, Property property) {
    switch (property) {
    case Property::Cp:
        return state.MixCp;
    case Property::Viscosity:
        return state.MixViscosity;
    case Property::Conductivity:
        return state.MixConductivity;
    case Property::Prandtl:
        break;
    }
    return state.MixPrandtl;
}

std::optional<double> MassCp(const Reference& ref) {
    if (ref.Value[0])
        return ref.Value[0];
    const int species = SpeciesOf(ref.Gas);
    if (ref.MolarCp && species >= 0)
        return *ref.MolarCp * 1000.0 / SpeciesTable::MolarMass[species];
    return std::nullopt;
}

bool InRange(const QString& gas, double temperatureK, DataSet dataSet, Property property) {
    SpeciesSettings settings;
    settings.PropertyData = dataSet;
    const unsigned bits[] = {OutCp, OutViscosity, OutConductivity,
                             OutCp | OutViscosity | OutConductivity};
    const PerSpecies<unsigned> out = OutOfRange(dataSet, settings, temperatureK);
    const PerSpecies<double> amounts = AmountsOf(gas, settings);
    for (int i = 0; i < SpeciesCount; ++i)
        if (amounts[i] > 0 && (out[i] & bits[static_cast<int>(property)]))
            return false;
    return true;
}

Property PropertyNamed(const QString& name) {
    const QStringList names{"cp", "mu", "lambda", "pr"};
    const qsizetype k = names.indexOf(name);
    if (k < 0)
        throw std::runtime_error("unknown property " + name.toStdString());
    return static_cast<Property>(k);
}

QString AccuracyTablesText(const ReferenceFile& refs, const QString& csvPath, Language language) {
    QFile csv(csvPath);
    const bool writeCsv = !csvPath.isEmpty();
    if (writeCsv && !csv.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw std::runtime_error("cannot write " + csvPath.toStdString());
    if (writeCsv)
        csv.write("gas,T_K,property,reference,standard,standard_deviation_percent,wide,"
                  "wide_deviation_percent,reference_text,standard_text,standard_deviation_text,"
                  "wide_text,wide_deviation_text,source\n");
    std::map<QString, int> sourceNumber;
    for (std::size_t k = 0; k < refs.Sources.size(); ++k)
        sourceNumber[refs.Sources[k].first] = int(k) + 1;
    using Span = std::optional<std::pair<double, double>>;
    // The lowest and highest deviation per gas, data set and property, gases in the order met.
    std::vector<std::pair<QString, std::array<std::array<Span, PropertyCount>, 2>>> spans;
    std::vector<QStringList> rows;
    for (const Reference& r : refs.Rows) {
        std::array<std::optional<PropertyState>, 2> states;
        for (std::size_t d = 0; d < DataSets.size(); ++d) {
            states[d] = GasState(r.Gas, r.T, DataSets[d]);
            if (!states[d])
                throw std::runtime_error("the engine failed for " + r.Gas.toStdString() + " at " +
                                         std::to_string(r.T) + " K");
        }
        if (spans.empty() || spans.back().first != r.Gas)
            spans.push_back({r.Gas, {}});
        for (const Comparison& c : Compare(r, states)) {
            QStringList cells{r.Gas, Num(r.T, "%g"), QString::fromUtf8(c.Shown),
                              Num(c.Reference, c.Format)};
            QString line = QStringLiteral("%1,%2,%3,%4")
                               .arg(r.Gas, Num(r.T, "%.10g"), QString::fromLatin1(c.Key),
                                    Num(c.Reference, "%.17g"));
            QStringList texts{Num(c.Reference, c.Format)};
            for (std::size_t d = 0; d < DataSets.size(); ++d) {
                const double deviation = Percent(c.Keld[d], c.Reference);
                Span& span = spans.back().second[d][static_cast<int>(c.Column)];
                span = span ? std::pair{std::min(span->first, deviation),
                                        std::max(span->second, deviation)}
                            : std::pair{deviation, deviation};
                const QString mine = Num(c.Keld[d], c.Format);
                cells << mine << SignedPercent(deviation);
                texts << mine << SignedPercent(deviation);
                line +=
                    QStringLiteral(",%1,%2").arg(Num(c.Keld[d], "%.17g"), Num(deviation, "%.17g"));
            }
            cells << QStringLiteral("[%1]").arg(sourceNumber.at(r.Source));
            rows.push_back(cells);
            if (writeCsv)
                csv.write((line + QLatin1Char(',') + texts.join(QLatin1Char(',')) +
                           QLatin1Char(',') + r.Source + QLatin1Char('\n'))
                              .toUtf8());
        }
    }
    std::vector<QStringList> summary;
    for (const auto& [gas, perSet] : spans)
        for (std::size_t d = 0; d < DataSets.size(); ++d) {
            QStringList cells{gas,
                              InLanguage(language, DataSetShown[d].first, DataSetShown[d].second)};
            for (const Span& span : perSet[d])
                cells << (span ? SignedPercent(span->first) + QStringLiteral(" … ") +
                                     SignedPercent(span->second)
                               : QStringLiteral("–"));
            summary.push_back(cells);
        }
    const bool japanese = language == Language::Japanese;
    QString text =
        Table(japanese ? QStringList{"ガス", "データ", "cp, Cp [%]", "μ [%]", "λ [%]", "Pr [%]"}
                       : QStringList{"Gas", "Data", "cp, Cp [%]", "μ [%]", "λ [%]", "Pr [%]"},
              summary);
    text += Table(japanese ? QStringList{"ガス", "T [K]", "物性", "文献値", "標準", "偏差 [%]",
                                         "広範囲", "偏差 [%]", "出典"}
                           : QStringList{"Gas", "T [K]", "Property", "Reference", "Standard",
                                         "Deviation [%]", "Wide", "Deviation [%]", "Source"},
                  rows);
    for (std::size_t k = 0; k < refs.Sources.size(); ++k)
        text += QStringLiteral("%1. %2\n").arg(k + 1).arg(refs.Sources[k].second);
    return text + QStringLiteral("\n");
}

namespace {

struct KindRow {
    CorrelationKind Kind;
    const char* Japanese;
    const char* English;
};

constexpr KindRow KindRows[] = {
    {CorrelationKind::CpDerivative, "Cp 方法 0（H 式の微分）", "Cp method 0 (derivative of H)"},
    {CorrelationKind::CpCubic, "Cp 方法 1（三次式）", "Cp method 1 (cubic)"},
    {CorrelationKind::EnthalpyCorrelation, "H 方法 0（H 式）", "H method 0 (H correlation)"},
    {CorrelationKind::EnthalpyIntegral, "H 方法 1（Cp の積分）", "H method 1 (integral of Cp)"},
    {CorrelationKind::Conductivity, "λ", "λ"},
    {CorrelationKind::Viscosity, "μ", "μ"},
};

//! The deviation [%] of a species' correlation of one kind in a data set from a reference row
//! of that species, or nothing when the row has no value of that kind. The enthalpy error is
//! divided by max(|H|, 100 K * Cp), as the ranges were found, since H is a difference from
//! 298.15 K and near it any relative error would be large.
std::optional<double> SpeciesDeviation(int species, CorrelationKind kind, DataSet dataSet,
                                       const Reference& r) {
    std::optional<double> molarCp = r.MolarCp;
    if (!molarCp && r.Value[0])
        molarCp = *r.Value[0] * SpeciesTable::MolarMass[species] / 1000.0;
    const bool cp = kind == CorrelationKind::CpCubic || kind == CorrelationKind::CpDerivative;
    const bool enthalpy =
        kind == CorrelationKind::EnthalpyCorrelation || kind == CorrelationKind::EnthalpyIntegral;
    std::optional<double> reference;
    if (cp)
        reference = molarCp;
    else if (enthalpy && r.Enthalpy && molarCp)
        reference = *r.Enthalpy * 1000.0;
    else if (kind == CorrelationKind::Conductivity)
        reference = r.Value[static_cast<int>(Property::Conductivity)];
    else if (kind == CorrelationKind::Viscosity)
        reference = r.Value[static_cast<int>(Property::Viscosity)];
    if (!reference)
        return std::nullopt;
    SpeciesSettings settings;
    settings.PropertyData = dataSet;
    settings.SpecHeatMethod[species] = kind == CorrelationKind::CpDerivative ? 0 : 1;
    settings.EnthalpyMethod[species] = kind == CorrelationKind::EnthalpyCorrelation ? 0 : 1;
    PropertyState state;
    state.Pressure = 101325.0;
    state.Temperature = r.T;
    CalcSpeciesProperties(state, settings, dataSet);
    if (cp)
        return Percent(state.Cp[species], *reference);
    if (enthalpy)
        return (state.Enthalpy[species] - *reference) /
               std::max(std::abs(*reference), 100.0 * *molarCp) * 100.0;
    if (kind == CorrelationKind::Conductivity)
        return Percent(state.Conductivity[species], *reference);
    return Percent(state.Viscosity[species], *reference);
}

} // namespace

QString RangeTablesText(const ReferenceFile& refs, Language language) {
    QString text;
    for (int i = 0; i < SpeciesCount; ++i) {
        std::vector<QStringList> rows;
        for (const KindRow& k : KindRows) {
            QStringList cells{InLanguage(language, k.Japanese, k.English)};
            for (DataSet dataSet : DataSets) {
                const TemperatureRange range = CorrelationRange(dataSet, i, k.Kind);
                std::optional<double> worst;
                int points = 0;
                for (const Reference& r : refs.Rows) {
                    if (r.Gas != SpeciesName(i) || !range.Contains(r.T))
                        continue;
                    const std::optional<double> d = SpeciesDeviation(i, k.Kind, dataSet, r);
                    if (!d)
                        continue;
                    ++points;
                    if (!worst || std::abs(*d) > std::abs(*worst))
                        worst = d;
                }
                cells << RangeText(range.Tmin, range.Tmax, language)
                      << (worst ? SignedPercent(*worst) : QStringLiteral("–"))
                      << QString::number(points);
            }
            rows.push_back(cells);
        }
        // A heading, so that it is never left at the foot of a page without its table.
        text += QStringLiteral("#### %1\n").arg(SpeciesName(i));
        text += Table(language == Language::Japanese
                          ? QStringList{"相関式", "標準の範囲 [K]", "最大偏差 [%]", "点数",
                                        "広範囲の範囲 [K]", "最大偏差 [%]", "点数"}
                          : QStringList{"Correlation", "Standard [K]", "Max. dev. [%]", "Points",
                                        "Wide [K]", "Max. dev. [%]", "Points"},
                      rows);
    }
    return text;
}

} // namespace keld::docgen
