// SPDX-License-Identifier: GPL-3.0-or-later
// Physical constants and unit conversions shared by the engine, the driver and the tools: the
// ice point, the standard atmosphere, the reference temperature of the enthalpies, the molar gas
// constant and the conversion of a flow in normal litres per minute. Each conversion keeps one
// fixed order of operations, which its results depend on to the last bit.
#pragma once

namespace keld {

//! The ice point, 0 ℃. Units: K.
inline constexpr double KelvinOffset = 273.15;
//! The standard atmosphere, 1 atm, and the pressure of the normal state. Units: Pa.
inline constexpr double StandardAtmosphere = 101325.0;
//! One kilogram-force per square centimetre, 1 kgf/cm2 = 9.80665 N / 1e-4 m2. Units: Pa.
inline constexpr double KilogramForcePerCm2 = 98066.5;
//! The temperature at which every enthalpy is zero, 25 ℃. Units: K.
inline constexpr double ReferenceTemperature = 298.15;
//! Molar gas constant, CODATA 2018. Units: J/(mol K).
inline constexpr double MolarGasConstant = 8.314462618;

//! A temperature in ℃ as kelvin: c + 273.15.
constexpr double CelsiusToKelvin(double c) {
    return c + KelvinOffset;
}

//! A temperature in K as ℃: k - 273.15.
constexpr double KelvinToCelsius(double k) {
    return k - KelvinOffset;
}

//! The volume flow [m3/s] at temperatureK [K] and pressurePa [Pa] of a flow of q normal litres
//! (0 ℃, 101325 Pa) per minute: q/60*T/273.15*101325/P*0.001, in that order.
constexpr double NormalLitresToVolumeFlow(double q, double temperatureK, double pressurePa) {
    return q / 60.0 * temperatureK / KelvinOffset * StandardAtmosphere / pressurePa * 0.001;
}

//! The mass flow [kg/s] of a flow of q normal litres (0 ℃, 101325 Pa) per minute of a gas of
//! density [kg/m3] at temperatureK [K] and pressurePa [Pa]: its normal density
//! rho*T/273.15*101325/P times the normal volume flow q/60*0.001 [m3/s], in that order.
constexpr double NormalLitresToMassFlow(double q, double density, double temperatureK,
                                        double pressurePa) {
    return density * temperatureK / KelvinOffset * StandardAtmosphere / pressurePa *
           (q / 60.0 * 0.001);
}

} // namespace keld
