// SPDX-License-Identifier: GPL-3.0-or-later
// The flow properties tool's calculation: cross-section, velocity, hydraulic diameter, Reynolds
// number, heat-transfer coefficient and mass velocity of the current mixture in a duct, with the
// size unit, flow unit and shape tables its window shows. No window toolkit here.
#pragma once

#include "engine/PropertyState.h"
#include "engine/Translation.h"
#include "tools/ToolStatus.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace keld {

inline constexpr int FlowUnitCount = 2;
inline constexpr int FlowShapeCount = 3;
inline constexpr int FlowResultCount = 6;

//! Items of the flow unit list: 0 "kg/s" (mass flow), 1 "Nl/min" (normal litres per minute at
//! 273.15 K and 101325 Pa).
extern const std::array<std::string_view, FlowUnitCount> FlowUnitNames;

//! Cross-sections of the duct, in the order of the shape buttons.
enum class FlowShape : int { CircularPipe = 0, Annulus = 1, Rectangle = 2 };

//! Captions of the shape buttons: "円管", "二重管", "矩形".
extern const std::array<std::string_view, FlowShapeCount> FlowShapeNames;

//! Metres per unit of the duct size unit: 0 m 1.0, 1 cm 0.01, 2 mm 0.001, any other 1.0.
double SizeFactor(int sizeUnit);

//! Caption of the duct size unit: "[m]", "[cm]", "[mm]", and "[m]" for any other value.
std::string_view SizeUnitCaption(int sizeUnit);

//! Labels of the two dimension edits of a shape, each followed by the size unit caption:
//! circular pipe "管径" (the second edit hidden), annulus "外径" and "内径", rectangle "縦"
//! and "横".
struct DimensionLabels {
    std::string First;
    std::string Second; //!< empty when the second dimension is hidden
    bool SecondShown = false;
};
DimensionLabels ShapeDimensionLabels(FlowShape shape, int sizeUnit,
                                     Language language = Language::Japanese);

//! What the tool reads of the main window's state. Units: Pa, K, kg/m3, W/(m K), m2/s, -.
struct FlowGas {
    double Pressure = 0;
    double Temperature = 0;
    double Density = 0;
    double Conductivity = 0;
    double KinematicViscosity = 0;
    double Prandtl = 0; //!< Cp*mu/lambda, not Eucken's form
};

//! MixDensity, MixConductivity, MixKinematicViscosity and MixPrandtl of a calculated state,
//! with its pressure and temperature.
FlowGas FlowGasOf(const PropertyState& state);

struct FlowInput {
    double Flow = 0;  //!< in the flow unit
    int FlowUnit = 0; //!< 1 Nl/min; any other index takes Flow as kg/s
    FlowShape Shape = FlowShape::CircularPipe;
    double Dimension1 = 0; //!< diameter, outer diameter or height, in the size unit
    double Dimension2 = 0; //!< inner diameter or width, in the size unit; unused for a pipe
    int SizeUnit = 0;
};

//! The six results, always in SI units.
struct FlowResult {
    double Area = 0;              //!< Units: m2.
    double Velocity = 0;          //!< Units: m/s.
    double HydraulicDiameter = 0; //!< Units: m.
    double Reynolds = 0;
    double HeatTransfer = 0; //!< Units: W/(m2 K).
    double MassVelocity = 0; //!< Units: kg/(m2 s).
};

struct FlowResultInfo {
    double FlowResult::*Member;
    std::string_view Caption; //!< label of the result field
    std::string_view Unit;    //!< unit caption after the field, as "[m2]"
    std::string_view JsonKey;
};

//! The six results in the order of the window and of FlowResultTexts.
inline constexpr std::array<FlowResultInfo, FlowResultCount> FlowResults = {{
    {&FlowResult::Area, KELD_TR_NOOP("keld", "流路断面積"), "[m2]", "area_m2"},
    {&FlowResult::Velocity, KELD_TR_NOOP("keld", "ガス流速"), "[m/s]", "velocity_m_per_s"},
    {&FlowResult::HydraulicDiameter, KELD_TR_NOOP("keld", "水力直径"), "[m]",
     "hydraulic_diameter_m"},
    {&FlowResult::Reynolds, KELD_TR_NOOP("keld", "Re数"), "[-]", "reynolds"},
    {&FlowResult::HeatTransfer, KELD_TR_NOOP("keld", "対流熱伝達率"), "[W/m2/K]",
     "heat_transfer_coefficient_w_per_m2_k"},
    {&FlowResult::MassVelocity, KELD_TR_NOOP("keld", "質量速度"), "[kg/m2/s]",
     "mass_velocity_kg_per_m2_s"},
}};

//! Flow properties in a duct, or nothing when the results are to be left blank.
//! Mass flow m [kg/s]: the entered value, or for Nl/min Q/60*T/273.15*101325/P*0.001*rho.
//! Geometry with K = 3.14159265358979/4: pipe A = K*d1*d1, Dh = d1; annulus
//! A = (d1*d1 - d2*d2)*K, Dh = d1 - d2; rectangle A = d1*d2, Dh = 2*d1*d2/(d1 + d2).
//! u = m/rho/A, Re = u*Dh/nu, h = Nu*lambda/Dh, G = m/A, with
//! Nu = Re^0.8*0.023*Pr^(1/3) for Re > 2300 and Nu = 3.66 otherwise, for every shape. The
//! turbulent form (Colburn's correlation; Dittus-Boelter's has Pr^0.4 or Pr^0.3) holds for fully
//! developed flow from Re of about 1e4; 3.66 is the laminar value of a circular tube at constant
//! wall temperature. Blank, with its reason, when the flow is negative (-0 included), when a
//! dimension is not positive (the annulus' inner diameter may be 0), when the inner diameter is not
//! below the outer one or leaves a gap below a millionth of it, and when any step would not be
//! finite.
struct FlowOutcome {
    std::optional<FlowResult> Result;
    ToolBlank Reason = ToolBlank::None;
};
FlowOutcome CalcFlowOutcome(const FlowInput& input, const FlowGas& gas);
//! The results of CalcFlowOutcome alone.
std::optional<FlowResult> CalcFlowProperty(const FlowInput& input, const FlowGas& gas);

//! Texts of the tool's inputs, as the window holds them.
struct FlowTextInput {
    std::string_view FlowText;
    int FlowUnit = 0;
    FlowShape Shape = FlowShape::CircularPipe;
    std::string_view Dimension1Text;
    std::string_view Dimension2Text; //!< not read for the circular pipe
    int SizeUnit = 0;
    char DecimalSeparator = '.';
};

//! The six result texts in the order A, u, Dh, Re, h, G, each "%11.4E", and why they are blank:
//! all six empty when a text that is read does not hold a number (NotANumber) or the
//! calculation leaves the results blank (its reason).
struct FlowTexts {
    std::array<std::string, FlowResultCount> Results;
    ToolBlank Reason = ToolBlank::None;
};
FlowTexts FlowTextsOf(const FlowTextInput& input, const FlowGas& gas);
//! The six result texts of FlowTextsOf alone.
std::array<std::string, FlowResultCount> FlowResultTexts(const FlowTextInput& input,
                                                         const FlowGas& gas);

} // namespace keld
