// SPDX-License-Identifier: GPL-3.0-or-later
// The two data sets of the per-species properties: the standard cubic correlations of
// SpeciesTable and the wide-range set of WideRange (NASA polynomials and kinetic theory).
#pragma once

namespace keld {

enum class DataSet {
    Standard, //!< the cubic correlations in T of SpeciesTable, with the per-species methods
    Wide,     //!< NASA 7-coefficient polynomials, Chapman-Enskog viscosity, Chung conductivity
};

} // namespace keld
