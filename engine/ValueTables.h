// SPDX-License-Identifier: GPL-3.0-or-later
// What a calculation shows: the ten mixture values and the nine columns of the property grid,
// each with its place in the state, caption, unit, key and display-format slot. The window,
// keld-calc, the preferences dialog, the clipboard, the text report and every later list of
// values pick from these tables.
#pragma once

#include "engine/PropertyState.h"
#include "engine/Translation.h"

#include <array>
#include <string_view>

namespace keld {

enum class MixValueId : int {
    MolarMass,
    Density,
    Cp,
    Conductivity,
    Viscosity,
    KinematicViscosity,
    GasConstant,
    Prandtl,
    PrandtlEucken,
    Enthalpy,
};

struct MixValueInfo {
    MixValueId Id;
    double PropertyState::*Member;
    std::string_view Caption; //!< panel and preferences caption
    std::string_view Unit;    //!< unit label, as "[kg/kmol]"
    std::string_view JsonKey;
    int FormatSlot; //!< index into MixPropFormat
    //! Known before the viscosity-ratio test, so shown even when the mixing rule fails.
    bool BeforeRatioTest;
    //! Caption and unit of its line in the text report: the caption as the report pads it to the
    //! widest caption, the unit padded to its column ("[kg/m^3 ]"); empty for a value the report
    //! leaves out.
    std::string_view ReportCaption;
    std::string_view ReportUnit;
};

//! The mixture values in the order of the panel and of MixPropFormat.
inline constexpr std::array<MixValueInfo, MixPropCount> MixValues = {{
    {MixValueId::MolarMass, &PropertyState::MixMolarMass, KELD_TR_NOOP("keld", "分子量"),
     "[kg/kmol]", "molar_mass", 0, true, KELD_TR_NOOP("keld", "分子量"), "[kg/kmol]"},
    {MixValueId::Density, &PropertyState::MixDensity, KELD_TR_NOOP("keld", "密度"), "[kg/m3]",
     "density", 1, true, KELD_TR_NOOP("keld", "密度"), "[kg/m^3 ]"},
    {MixValueId::Cp, &PropertyState::MixCp, KELD_TR_NOOP("keld", "定圧比熱"), "[J/kg/K]", "cp", 2,
     true, KELD_TR_NOOP("keld", "定圧比熱"), "[J/kg/K ]"},
    {MixValueId::Conductivity, &PropertyState::MixConductivity, KELD_TR_NOOP("keld", "熱伝導率"),
     "[W/m/K]", "conductivity", 3, false, KELD_TR_NOOP("keld", "熱伝導率"), "[ W/m/K ]"},
    {MixValueId::Viscosity, &PropertyState::MixViscosity, KELD_TR_NOOP("keld", "粘性係数"),
     "[Pa s]", "viscosity", 4, false, KELD_TR_NOOP("keld", "粘性係数"), "[ Pa s  ]"},
    {MixValueId::KinematicViscosity, &PropertyState::MixKinematicViscosity,
     KELD_TR_NOOP("keld", "動粘性係数"), "[m2/s]", "kinematic_viscosity", 5, false,
     KELD_TR_NOOP("keld", "動粘性係数"), "[ m^2/s ]"},
    {MixValueId::GasConstant, &PropertyState::MixGasConstant, KELD_TR_NOOP("keld", "ガス定数"),
     "[J/kg/K]", "gas_constant", 6, false, "", ""},
    {MixValueId::Prandtl, &PropertyState::MixPrandtl, KELD_TR_NOOP("keld", "Pr数"), "[-]",
     "prandtl", 7, false, KELD_TR_NOOP("keld", "Pr数"), "[   -   ]"},
    {MixValueId::PrandtlEucken, &PropertyState::MixPrandtlEucken, KELD_TR_NOOP("keld", "Pr Eucken"),
     "[-]", "prandtl_eucken", 8, false, KELD_TR_NOOP("keld", "Pr数Eucken"), "[   -   ]"},
    {MixValueId::Enthalpy, &PropertyState::MixEnthalpy, KELD_TR_NOOP("keld", "エンタルピ"),
     "[J/kg]", "enthalpy", 9, false, KELD_TR_NOOP("keld", "エンタルピ"), "[ J/kg  ]"},
}};

//! The entry of a mixture value.
constexpr const MixValueInfo& MixValueOf(MixValueId id) {
    return MixValues[static_cast<int>(id)];
}

//! A mixture value of state.
inline double MixValue(const PropertyState& state, const MixValueInfo& value) {
    return state.*value.Member;
}

enum class GridColumn : int {
    MoleFraction,
    MassFraction,
    Cp,
    Conductivity,
    Viscosity,
    Prandtl,
    Enthalpy,
    CriticalPressure,
    CriticalTemperature,
};
inline constexpr int GridColumnCount = 9;

struct GridColumnInfo {
    GridColumn Id;
    PerSpecies<double> PropertyState::*Member;
    //! Stored per mole: shown per kilogram as value / MolarMass * 1000.
    bool PerKilogram;
    std::string_view Title;         //!< grid column title, with its unit (a core text)
    std::string_view FormatCaption; //!< caption of its display format in the preferences
    std::string_view JsonKey;
    int FormatSlot; //!< index into EachPropFormat
};

//! The grid's columns, left to right. EachPropFormat slot 0 is the molar mass of the
//! composition editor's keys; the columns take slots 1 to 9.
inline constexpr std::array<GridColumnInfo, GridColumnCount> GridColumns = {{
    {GridColumn::MoleFraction, &PropertyState::MoleFraction, false,
     KELD_TR_NOOP("keld", "モル分率[-]"), KELD_TR_NOOP("keld", "体積分率"), "mole_fraction", 1},
    {GridColumn::MassFraction, &PropertyState::MassFraction, false,
     KELD_TR_NOOP("keld", "質量分率[-]"), KELD_TR_NOOP("keld", "質量分率"), "mass_fraction", 2},
    {GridColumn::Cp, &PropertyState::Cp, true, "Cp[J/kg/K]", KELD_TR_NOOP("keld", "定圧比熱"),
     "cp_j_per_kg_k", 3},
    {GridColumn::Conductivity, &PropertyState::Conductivity, false, "λ[W/m/K]",
     KELD_TR_NOOP("keld", "熱伝導率"), "conductivity_w_per_m_k", 4},
    {GridColumn::Viscosity, &PropertyState::Viscosity, false, "μ[Pa s]",
     KELD_TR_NOOP("keld", "粘性係数"), "viscosity_pa_s", 5},
    {GridColumn::Prandtl, &PropertyState::Prandtl, false, KELD_TR_NOOP("keld", "Pr数[-]"),
     KELD_TR_NOOP("keld", "Pr数"), "prandtl", 6},
    {GridColumn::Enthalpy, &PropertyState::Enthalpy, true, "H-H25[J/kg]",
     KELD_TR_NOOP("keld", "エンタルピ"), "enthalpy_j_per_kg", 7},
    {GridColumn::CriticalPressure, &PropertyState::CriticalPressure, false,
     KELD_TR_NOOP("keld", "臨界圧[MPa]"), KELD_TR_NOOP("keld", "臨界圧力"), "critical_pressure_mpa",
     8},
    {GridColumn::CriticalTemperature, &PropertyState::CriticalTemperature, false,
     KELD_TR_NOOP("keld", "臨界温度[K]"), KELD_TR_NOOP("keld", "臨界温度"),
     "critical_temperature_k", 9},
}};

//! EachPropFormat slot of the molar mass in the composition editor's keys, and its caption.
inline constexpr int MolarMassFormatSlot = 0;
inline constexpr std::string_view MolarMassFormatCaption = KELD_TR_NOOP("keld", "分子量");

//! Caption of EachPropFormat slot k in the preferences: the molar mass, then the columns'.
constexpr std::string_view EachFormatCaption(int slot) {
    for (const GridColumnInfo& column : GridColumns)
        if (column.FormatSlot == slot)
            return column.FormatCaption;
    return MolarMassFormatCaption;
}

//! Caption of MixPropFormat slot k in the preferences: the mixture value's caption.
constexpr std::string_view MixFormatCaption(int slot) {
    for (const MixValueInfo& value : MixValues)
        if (value.FormatSlot == slot)
            return value.Caption;
    return {};
}

//! The entry of a grid column.
constexpr const GridColumnInfo& GridColumnOf(GridColumn column) {
    return GridColumns[static_cast<int>(column)];
}

//! The value of a grid column for a species as shown: per kilogram for Cp [J/(kg K)] and
//! enthalpy [J/kg], as stored for the others.
inline double GridValue(const PropertyState& state, int species, const GridColumnInfo& column) {
    const double value = (state.*column.Member)[species];
    return column.PerKilogram ? value / state.MolarMass[species] * 1000.0 : value;
}

} // namespace keld
