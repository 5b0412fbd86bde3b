// SPDX-License-Identifier: GPL-3.0-or-later
// Why a tool leaves its results blank: the reasons the flow, heating-duty and water-heating
// tools share, and the rule they share for a flow. The windows and keld-calc show these texts.
#pragma once

#include "engine/Translation.h"

#include <cmath>
#include <string_view>

namespace keld {

//! Why a tool shows no result; None when it shows one.
enum class ToolBlank : int {
    None,
    NotANumber,         //!< an input text does not hold a number
    NegativeFlow,       //!< the flow is negative (-0 included)
    NotPositiveSize,    //!< a duct dimension is zero or negative
    InnerNotBelowOuter, //!< the annulus' inner diameter is not below the outer one
    NoGap,              //!< the annulus' gap is too narrow to mean anything
    Overflow,           //!< a step of the calculation would not be finite (or underflows)
    InletFailed,        //!< the inlet state cannot be calculated
    OutletFailed,       //!< the outlet state cannot be calculated
};

//! The text that says why; empty for None.
std::string_view ToolBlankText(ToolBlank reason);

//! A flow that no tool takes: below zero, or a negative zero (what "-0" and "-1e-400" read as),
//! which would otherwise print as "-0.0000E+00".
inline bool NegativeFlow(double flow) {
    return std::signbit(flow) && !std::isnan(flow);
}

} // namespace keld
