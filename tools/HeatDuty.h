// SPDX-License-Identifier: GPL-3.0-or-later
// The heating duty tool's calculation: the heat flow that brings a stream of the mixture from an
// inlet to an outlet temperature at the snapshot's pressure, and the heat flow of evaporating
// all the water it carries. The two states are snapshots of the main window's state taken when
// the tool opens. No window toolkit here.
#pragma once

#include "engine/PropertyState.h"
#include "tools/ToolStatus.h"

#include <array>
#include <string>
#include <string_view>

namespace keld {

inline constexpr int HeatDutyUnitCount = 3;

//! Items of the flow unit list: 0 "kg/s", 1 "Nl/min" (normal litres at 273.15 K and 101325 Pa
//! per minute), 2 "mol/h".
extern const std::array<std::string_view, HeatDutyUnitCount> HeatDutyUnitNames;

//! Latent heat of evaporation of water. Units: J/kg.
inline constexpr double WaterLatentHeat = 2257400.0;

//! The inlet and outlet snapshots of one opening of the tool. Both copy pressure, temperature,
//! molar masses and fractions of the main state now and follow none of its later changes; they
//! read the methods of settings at every calculation, so settings must outlive them.
struct HeatDutyStates {
    HeatDutyStates(const PropertyState& main, const SpeciesSettings& settings)
        : Inlet(main, settings)
        , Outlet(main, settings) {}
    HeatDutyStates(const PropertyState& main, const SpeciesSettings&& settings) = delete;

    RPropState Inlet;
    RPropState Outlet;
};

struct HeatDutyResult {
    bool NegativeFlow = false; //!< the flow is negative: nothing is calculated
    bool InletFailed = false;  //!< the inlet state's mixture step reported a failure
    bool OutletFailed = false; //!< the outlet state's mixture step reported a failure
    double MassFlow = 0;       //!< Units: kg/s.
    double Duty = 0;           //!< m*(h_out - h_in). Units: W. Set when neither state failed.
    bool LatentShown = false;  //!< neither state failed and the stream carries water
    double Latent = 0;         //!< w_H2O*m*2257400.0. Units: W. Set when LatentShown.

    bool Failed() const { return NegativeFlow || InletFailed || OutletFailed; }
};

//! A negative flow (-0 included) is refused before anything is calculated. Otherwise recomputes
//! both snapshots, the inlet at inletC + 273.15 K and the outlet at
//! outletC + 273.15 K (temperatures in C), and the heat flows of a flow in flowUnit:
//! kg/s as entered; Nl/min rho_in*T_in/273.15*101325/P*(Q/60*0.001) [kg/s], with the inlet's
//! density; mol/h 0.001*(Q/3600*M) [kg/s], with the inlet's molar mass; any other index as
//! entered. A state fails when its EachProp or MixProp returns non-zero: MixProp does when some
//! viscosity is not positive, which the coefficient sets give below about 31.8 K and from about
//! 3539 K. Throws ArithmeticError when a state's calculation, the mass flow or a heat flow
//! would not be finite.
HeatDutyResult CalcHeatDuty(HeatDutyStates& states, double flow, int flowUnit, double inletC,
                            double outletC);

//! What the window shows after one recalculation.
struct HeatDutyTexts {
    std::string Duty;                   //!< "%11.4E" in W, empty unless shown
    std::string Latent;                 //!< "%11.4E" in W, empty unless shown
    bool LatentShown = false;           //!< the latent-heat row is visible
    bool InletFrame = false;            //!< the red frame around the inlet temperature
    bool OutletFrame = false;           //!< the red frame around the outlet temperature
    ToolBlank Reason = ToolBlank::None; //!< why the duty is blank
};

//! Reads the flow, inlet and outlet temperature texts [C] and calculates; all blank and no
//! frame when one of them does not hold a number (NotANumber) or the flow is negative; the
//! reason of a failed state is the inlet's before the outlet's. Throws as CalcHeatDuty.
HeatDutyTexts HeatDutyResultTexts(HeatDutyStates& states, std::string_view flowText, int flowUnit,
                                  std::string_view inletText, std::string_view outletText,
                                  char decimalSeparator);

} // namespace keld
