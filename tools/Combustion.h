// SPDX-License-Identifier: GPL-3.0-or-later
// The combustion tool's calculation: from a fuel gas of the twelve species and an oxidiser (air
// by default) to the stoichiometric air, the flue gas wet and dry with its dew point, the fuel's
// heating values, Wobbe indices and relative density after ISO 6976:2016, the adiabatic flame
// temperature of complete combustion and of chemical equilibrium, and the stack loss. No window
// toolkit here.
#pragma once

#include "engine/Translation.h"
#include "tools/FlameSpecies.h"

#include <array>
#include <optional>
#include <string_view>

namespace keld {

//! How the oxidiser's humidity is given.
enum class HumidityUnit : int {
    RelativePercent = 0, //!< relative humidity at the oxidiser's temperature and pressure, %
    GramsPerKg = 1,      //!< grams of water per kilogram of dry oxidiser
};

//! How the amount of oxidiser is given.
enum class AirAmount : int {
    AirRatio = 0, //!< the air ratio lambda, oxidiser used / stoichiometric oxidiser
    O2Dry = 1,    //!< the O2 content of the dry flue gas to reach, %; lambda is solved for
};

//! The combustion reference temperatures of ISO 6976:2016's molar heating values. Units: C.
inline constexpr std::array<int, 4> CombustionReferences = {25, 20, 15, 0};
//! Its metering reference temperatures of the volumetric values. Units: C.
inline constexpr std::array<int, 3> MeteringReferences = {0, 15, 20};

//! The defaults of the oxidiser: dry air as 20.95 % O2, the rest (argon included) N2.
inline constexpr double AirO2Fraction = 0.2095;
inline constexpr double AirRatioLowest = 0.5, AirRatioHighest = 10.0;

struct CombustionInput {
    PerSpecies<double> Fuel{}; //!< amounts of the fuel's species, any unit; normalised
    double FuelTemperatureK = ThermoReferenceTemperature;
    double PressurePa = StandardAtmosphere;
    double OxidizerO2 = AirO2Fraction; //!< mole fraction of O2 of the dry oxidiser, rest N2
    double AirTemperatureK = ThermoReferenceTemperature;
    HumidityUnit Humidity = HumidityUnit::RelativePercent;
    double HumidityValue = 0; //!< % or g/kg, by Humidity
    AirAmount Amount = AirAmount::AirRatio;
    double AirRatio = 1.2;
    double O2DryPercent = 3.0;
    std::optional<double> StackTemperatureK;
    int CombustionReferenceC = 25; //!< one of CombustionReferences
    int MeteringReferenceC = 0;    //!< one of MeteringReferences
    bool Equilibrium = true;       //!< false: no equilibrium flame (the complete values alone)
};

//! Why a part of the results is blank; the first that applies stops the calculation there.
enum class CombustionStatus : int {
    Ok,
    NotANumber,              //!< an input text does not hold a number
    BadFuel,                 //!< the fuel has a negative amount, or none at all
    NoCombustibles,          //!< the fuel has nothing that burns
    FuelHoldsOxygen,         //!< the fuel's own O2 burns all of it
    BadPressure,             //!< the pressure is not positive
    TemperatureRange,        //!< a fuel, air or stack temperature outside 200-6000 K
    BadReference,            //!< a reference temperature not in ISO 6976's table
    NoOxygen,                //!< the oxidiser has no O2
    BadOxidizer,             //!< the oxidiser's O2 fraction is above 1
    BadHumidity,             //!< the humidity is negative
    HumidityAboveSaturation, //!< more water than the air holds at its temperature and pressure
    AirRatioRange,           //!< lambda outside 0.5-10
    O2TargetUnreachable,     //!< no lambda of 1-10 gives that dry-flue-gas O2
    FlameRange,              //!< the flame is beyond the polynomials' 6000 K
    NoEquilibrium,           //!< the equilibrium iteration did not converge
    NoStack,                 //!< no stack temperature is given
};

//! The text that says why; empty for Ok.
std::string_view CombustionStatusText(CombustionStatus status);

//! Heating values of the fuel, ISO 6976:2016. Molar values at the combustion reference, the
//! volumetric ones at the metering reference and 101325 Pa.
struct HeatingValues {
    double GrossMolar = 0, NetMolar = 0;             //!< Units: kJ/mol.
    double GrossMass = 0, NetMass = 0;               //!< Units: MJ/kg.
    double GrossIdealVolume = 0, NetIdealVolume = 0; //!< ideal gas. Units: MJ/m3.
    double GrossVolume = 0, NetVolume = 0;           //!< real gas, H/Z. Units: MJ/m3.
    double GrossNormal = 0, NetNormal = 0;           //!< real gas, metering 0 C. Units: MJ/m3.
    double GrossStandard = 0, NetStandard = 0;       //!< real gas, metering 15 C. Units: MJ/m3.
    double CompressionFactor = 1;                    //!< Z of the fuel at the metering reference
    double RelativeDensityIdeal = 0, RelativeDensity = 0;
    double WobbeGross = 0, WobbeNet = 0; //!< real gas, metering reference. Units: MJ/m3.
};

struct CombustionResult {
    CombustionStatus Status = CombustionStatus::Ok;
    double FuelMolarMass = 0; //!< Units: g/mol.
    bool HeatingSet = false;
    HeatingValues Heating;

    bool AirSet = false;          //!< the oxidiser and lambda are known
    double OxidizerMolarMass = 0; //!< of the dry oxidiser. Units: g/mol.
    double StoichO2 = 0;          //!< Units: mol O2 / mol fuel.
    double StoichAir = 0;         //!< dry oxidiser. Units: mol / mol fuel.
    double AirRatio = 0;
    double DryAir = 0;   //!< dry oxidiser used. Units: mol / mol fuel.
    double AirWater = 0; //!< water the humid oxidiser brings. Units: mol / mol fuel.
    double StoichAirMass = 0, AirMass = 0;     //!< dry oxidiser, humid oxidiser. Units: kg/kg fuel.
    double StoichAirVolume = 0, AirVolume = 0; //!< normal m3 (0 C, 101325 Pa) per normal m3

    bool FlueSet = false;                    //!< complete combustion: lambda >= 1
    PerSpecies<double> FlueMoles{};          //!< Units: mol / mol fuel.
    double FlueTotal = 0, FlueDryTotal = 0;  //!< Units: mol / mol fuel.
    PerSpecies<double> FlueWet{}, FlueDry{}; //!< mole fractions
    double FlueMassPerFuel = 0;              //!< Units: kg/kg fuel.
    double Co2MaxPercent = 0;                //!< CO2 of the dry flue gas at lambda 1. Units: %.
    std::optional<double> DewPointC;         //!< the flue gas's water dew (frost) point. Units: C.
    bool FrostPoint = false;
    std::optional<double> FlameCompleteK;

    bool EquilibriumSet = false;
    double FlameEquilibriumK = 0;
    PerFlameSpecies<double> Equilibrium{}; //!< mole fractions
    double EquilibriumTotal = 0;           //!< Units: mol / mol fuel.

    bool StackSet = false;
    double StackSensible = 0; //!< Units: J / mol fuel.
    double StackLossNetPercent = 0, StackLossGrossPercent = 0, EfficiencyNetPercent = 0;
    double CondensedWater = 0;   //!< Units: mol / mol fuel.
    double CondensedShare = 0;   //!< share of the flue gas water. Units: %.
    double LatentNetPercent = 0; //!< the condensing water's heat as a share of the net value
    std::optional<CombustionStatus> StackStatus; //!< why the stack results are blank, if set

    double ElementResidual = 0; //!< largest relative element imbalance of the products
    double MassResidual = 0;    //!< largest relative mass imbalance of the products
};

//! The whole calculation. Throws ArithmeticError when a result would not be finite.
CombustionResult CalcCombustion(const CombustionInput& input);

//! The heating values alone; false (nothing set) for a bad reference or an empty fuel.
bool CalcHeatingValues(const PerSpecies<double>& fuelFractions, int combustionC, int meteringC,
                       HeatingValues& values);

//! The flue gas composition onto the twelve species: the equilibrium's minor species (H, O, OH,
//! NO, N) left out and the rest normalised; minor receives their mole fractions.
PerSpecies<double> EquilibriumOnTwelve(const CombustionResult& result,
                                       std::array<double, FlameSpeciesCount - SpeciesCount>& minor);

} // namespace keld
