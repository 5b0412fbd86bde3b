// SPDX-License-Identifier: GPL-3.0-or-later
// The twelve gas species: names, molar masses, critical constants and the four cubic
// correlations in the absolute temperature, plus the per-species settings and their defaults.
// Index order everywhere: 0 H2, 1 O2, 2 N2, 3 CO, 4 CO2, 5 H2O, 6 CH3OH, 7 CH4, 8 C2H6, 9 C3H8,
// 10 n-C4H10, 11 i-C4H10.
#pragma once

#include "engine/DataSet.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace keld {

inline constexpr int SpeciesCount = 12;
inline constexpr int H2OIndex = 5;

template <class T> using PerSpecies = std::array<T, SpeciesCount>;

//! Coefficients (a, b, c, d) of f(T) = a + b*T + c*T^2 + d*T^3, T in K.
using Cubic = std::array<double, 4>;

struct SpeciesTable {
    //! Display names, padded with blanks to exactly seven characters.
    static constexpr PerSpecies<std::string_view> SpeciesName = {
        "H2     ", "O2     ", "N2     ", "CO     ", "CO2    ", "H2O    ",
        "CH3OH  ", "CH4    ", "C2H6   ", "C3H8   ", "n-C4H10", "i-C4H10"};
    //! Units: kg/kmol.
    static constexpr PerSpecies<double> MolarMass = {2.01588,  31.9988,  28.0134,  28.0101,
                                                     44.0095,  18.01528, 32.04186, 16.04246,
                                                     30.06904, 44.09562, 58.1222,  58.1222};
    //! Units: MPa.
    static constexpr PerSpecies<double> CriticalPressure = {1.3,  5.04, 3.39, 3.49, 7.37, 22.04,
                                                            8.09, 4.6,  4.88, 4.24, 3.8,  3.65};
    //! Units: K.
    static constexpr PerSpecies<double> CriticalTemperature = {
        33.2, 154.6, 126.2, 132.9, 304.2, 647.3, 512.6, 190.6, 305.4, 369.8, 425.2, 408.1};

    //! Molar isobaric heat capacity of the ideal gas. Units: J/(mol K).
    static constexpr PerSpecies<Cubic> CpCoef = {{
        {27.144, 0.009274, -1.381e-05, 7.645e-09},
        {28.107, -3.68e-06, 1.746e-05, -1.065e-08},
        {31.151, -0.01357, 2.68e-05, -1.168e-08},
        {30.871, -0.01285, 2.789e-05, -1.272e-08},
        {19.796, 0.07344, -5.602e-05, 1.715e-08},
        {32.244, 0.001924, 1.056e-05, -3.597e-09},
        {21.153, 0.07093, 2.587e-05, -2.852e-08},
        {19.252, 0.05213, 1.197e-05, -1.132e-08},
        {5.41, 0.1781, -6.938e-05, 8.713e-09},
        {-4.225, 0.3063, -0.0001586, 3.215e-08},
        {11.163, 0.3313, -0.0001108, -2.822e-09},
        {-1.39, 0.3847, -0.0001846, 2.895e-08},
    }};

    //! Thermal conductivity. Units: W/(m K).
    static constexpr PerSpecies<Cubic> ConductivityCoef = {{
        {0.060945532, 0.00043460567, -7.3109497e-08, 3.0636569e-11},
        {-0.00078217232, 9.7745569e-05, -3.2632829e-08, 7.2755614e-12},
        {0.0097072063, 6.0273818e-05, -7.2609169e-09, 1.4816627e-12},
        {0.0022645635, 8.2833386e-05, -2.5939297e-08, 7.2318718e-12},
        {-0.011616122, 9.9095481e-05, -2.2362225e-08, 3.1306214e-12},
        {-0.0028315887, 5.5274622e-05, 4.5130536e-08, 0},
        {-0.022587225, 0.00016757147, -1.9724969e-07, 2.0517464e-10},
        {-0.0066170285, 0.000118981, 5.6438998e-08, 0},
        {-0.036552665, 0.00023863874, -2.03427e-07, 1.649796e-10},
        {-0.0056342232, 4.7013665e-05, 1.0880892e-07, 0},
        {-0.010104071, 6.0793444e-05, 8.8286713e-08, 0},
        {-0.010383751, 7.6537458e-05, 4.291578e-08, 0},
    }};

    //! Dynamic viscosity. Units: Pa s.
    static constexpr PerSpecies<Cubic> ViscosityCoef = {{
        {1.8736799e-06, 2.6607276e-08, -1.2462517e-11, 3.6173645e-15},
        {2.1563363e-06, 7.0784324e-08, -3.5662383e-11, 1.0398011e-14},
        {3.252237e-06, 5.5076092e-08, -2.6649398e-11, 7.8073363e-15},
        {2.4293659e-06, 5.852081e-08, -2.923025e-11, 8.5743796e-15},
        {-7.3865412e-07, 6.0911254e-08, -2.9018432e-11, 7.9360327e-15},
        {5.1860015e-07, 2.8155575e-08, 1.3631201e-11, -6.1114434e-15},
        {-1.1476677e-06, 3.8514412e-08, -5.9611753e-12, -2.7688343e-16},
        {2.7871457e-07, 4.1907527e-08, -2.0845518e-11, 5.9099822e-15},
        {-7.0102347e-07, 3.8748596e-08, -1.7903922e-11, 4.7880009e-15},
        {-7.8900459e-07, 3.439637e-08, -1.5243891e-11, 3.9516034e-15},
        {-2.3531805e-07, 2.5697641e-08, 1.1314295e-12, -2.1886153e-15},
        {-9.9122356e-07, 3.151828e-08, -1.0155146e-11, 1.9285452e-15},
    }};

    //! Molar enthalpy above 25 C (no offset applied). Units: kJ/mol. All zero: no correlation.
    static constexpr PerSpecies<Cubic> EnthalpyCoef = {{
        {-8.28210376, 0.0276560222, 1.14491992e-06, 1.62905261e-10},
        {-9.04515792, 0.028870663, 3.27266758e-06, -3.32252127e-10},
        {-8.22155938, 0.0264323165, 3.76599052e-06, -4.52431393e-10},
        {-8.06943722, 0.0257911588, 4.66164193e-06, -6.75137818e-10},
        {-12.5807441, 0.0378619788, 9.54913573e-06, -1.25771002e-09},
        {-8.72032799, 0.0270945437, 8.46437774e-06, -8.2088901e-10},
        {0, 0, 0, 0},
        {-7.8986562, 0.0161047176, 3.5139505e-05, -5.13939393e-09},
        {0, 0, 0, 0},
        {0, 0, 0, 0},
        {0, 0, 0, 0},
        {0, 0, 0, 0},
    }};

    //! A species has an enthalpy correlation exactly when its first coefficient is non-zero.
    static constexpr bool HasEnthalpyCorrelation(int species) {
        return EnthalpyCoef[species][0] != 0.0;
    }

    //! The name without its padding ("n-C4H10", "H2").
    static constexpr std::string_view ShortName(int species) {
        std::string_view name = SpeciesName[species];
        return name.substr(0, name.find(' '));
    }
};

//! The per-species settings. Methods are tested only for zero: SpecHeatMethod 0 takes the heat
//! capacity from the derivative of the enthalpy correlation, otherwise from CpCoef;
//! EnthalpyMethod 0 takes the enthalpy correlation, otherwise the integral of CpCoef.
struct SpeciesSettings {
    PerSpecies<std::int32_t> SpecHeatMethod = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    PerSpecies<std::int32_t> EnthalpyMethod = {0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1};
    //! Mole fractions that make up "air".
    PerSpecies<double> AirComposition = {0, 0.21, 0.79, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    //! The data set of the per-species properties; the methods above apply to the standard one.
    DataSet PropertyData = DataSet::Standard;

    bool operator==(const SpeciesSettings&) const = default;
};

} // namespace keld
