// SPDX-License-Identifier: GPL-3.0-or-later
// A lean implementation of one calculation from numbers with the standard data set, for the
// benchmarks to measure the engine against: everything Calculate computes (fractions, the
// per-species properties with the settings' methods, the finiteness tests, the range bits, the
// saturation, the impossible-species and viscosity-ratio tests, the mixture, the not-checked
// bits and the mixture weighting of the range warning), with the same
// operations in the same order, written as plain loops over fixed-size arrays. Its results equal
// the engine's bit for bit; keld-bench --verify-reference checks that over many states.
#pragma once

#include "engine/PropertyState.h"

namespace keld::bench {

//! Code of a run in which the engine throws ArithmeticError.
inline constexpr int LeanFault = -1;

struct LeanResult {
    int Code = CalcOk; //!< CalcOk, CalcNotPositive, CalcNoGas, CalcMixFailed or LeanFault
    double TotalAmount = 0;
    PerSpecies<double> MoleFraction{}, MassFraction{}, Cp{}, Conductivity{}, Viscosity{}, Prandtl{},
        Enthalpy{};
    PerSpecies<unsigned> OutOfRange{};
    //! Of OutOfRange, the properties not checked; of the species with an amount, the properties
    //! known to be off and those not checked whose errors, weighed by the mixing rules, exceed
    //! their tolerance (the warning's RangeFlags); for CalcOk and CalcMixFailed.
    PerSpecies<unsigned> NotChecked{}, Mixture{}, MixtureNotChecked{};
    bool OutsideRange = false;
    double PsatMPa = 0;
    bool OverSaturated = false;
    //! In the order of MixValues; the last seven only for CalcOk.
    double Mix[MixPropCount] = {};
};

class LeanCalculator {
public:
    LeanCalculator();

    //! One calculation: pressurePa [Pa], temperatureK [K], the twelve amounts. Returns r.Code.
    int Run(const double* amounts, double pressurePa, double temperatureK,
            const SpeciesSettings& settings, LeanResult& r) const;

private:
    double Root4[SpeciesCount][SpeciesCount];       // [j][i]: (Mj/Mi)^0.25
    double Denominator[SpeciesCount][SpeciesCount]; // [j][i]: sqrt(8 (1 + Mi/Mj))
    double PairFactor[SpeciesCount][SpeciesCount];  // [j][i]: 1.065, 1 on the diagonal
    double CpIntegralAtReference[SpeciesCount];     // antiderivative of CpCoef at 298.15 K
};

} // namespace keld::bench
