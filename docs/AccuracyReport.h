// SPDX-License-Identifier: GPL-3.0-or-later
// The accuracy chapter of the technical report: the published reference values of
// reference-properties.csv, both data sets of the engine at their temperatures, the tables of
// deviations, the stated ranges with the worst deviation inside each, and the figures. Every
// number is computed here at build time; the texts are in the language of the report's edition.
#pragma once

#include "engine/DataSet.h"
#include "engine/PropertyState.h"
#include "engine/Translation.h"

#include <QImage>
#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace keld::docgen {

//! Properties of the comparison, in the order of the tables' columns.
enum class Property : int { Cp, Viscosity, Conductivity, Prandtl };
inline constexpr int PropertyCount = 4;

//! One row of reference-properties.csv: a gas (a species' short name or "air") at T.
struct Reference {
    QString Gas;
    double T = 0;                                           //!< Units: K.
    std::array<std::optional<double>, PropertyCount> Value; //!< cp J/(kg K), mu Pa s, W/(m K), -
    std::optional<double> MolarCp;                          //!< Units: J/(mol K).
    std::optional<double> Enthalpy;                         //!< above 298.15 K. Units: kJ/mol.
    QString Source;
};

struct ReferenceFile {
    std::vector<Reference> Rows;
    std::vector<std::pair<QString, QString>> Sources; //!< key, citation, in file order
};

//! Reads the file; throws std::runtime_error on a row of the wrong width or an unknown source.
ReferenceFile ReadReferences(const QString& path);

//! A deviation in percent with one decimal and its sign ("+1.2", "-0.4"); a value that rounds
//! to zero is "0.0", never "-0.0".
QString SignedPercent(double percent);

//! The range of a correlation as text: "200–1195" [K], or "なし" ("none") when it is empty.
QString RangeText(double tmin, double tmax, Language language);

//! Markdown: the deviations per gas and data set (lowest … highest), the table of every
//! reference value against both data sets, and the numbered sources, in language. Writes the same
//! rows to csvPath unless it is empty.
QString AccuracyTablesText(const ReferenceFile& refs, const QString& csvPath, Language language);

//! Markdown: per species, the stated range of every correlation of both data sets and the
//! largest deviation from the species' reference values inside it, in language.
QString RangeTablesText(const ReferenceFile& refs, Language language);

//! A figure of one property of the main gases from 200 to 2000 K: both data sets as lines
//! (dashed outside their stated ranges) and the reference values as markers, 1680 pixels wide,
//! its legend in language.
QImage AccuracyFigure(const ReferenceFile& refs, Property property, Language language);

//! The state of gas ("air" is the default air composition) at 101325 Pa and temperatureK [K] by
//! a data set with the default methods; nothing when the engine finds the state impossible.
std::optional<PropertyState> GasState(const QString& gas, double temperatureK, DataSet dataSet);

//! The mixture's value of a property: MixCp [J/(kg K)], MixViscosity, MixConductivity, MixPrandtl.
double MixtureValue(const PropertyState& state, Property property);

//! The reference's cp in J/(kg K): its own, or its molar Cp over the engine's molar mass.
std::optional<double> MassCp(const Reference& ref);

//! True when every correlation behind the property of every species of gas is inside its stated
//! range at temperatureK [K] (the Prandtl number rests on cp, viscosity and conductivity).
bool InRange(const QString& gas, double temperatureK, DataSet dataSet, Property property);

//! The property named by a placeholder argument: "cp", "mu", "lambda" or "pr".
Property PropertyNamed(const QString& name);

} // namespace keld::docgen
