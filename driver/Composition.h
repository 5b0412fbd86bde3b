// SPDX-License-Identifier: GPL-3.0-or-later
// Rules of the composition editor that need no window: which typed characters an amount cell
// refuses, which committed texts stand, and the amounts written by the total adjustment.
#pragma once

#include <string>
#include <string_view>

namespace keld {

//! True for the characters an amount cell drops outright: codes 32-41, 44, 47, 58-64, 91-94,
//! 96 and 123-126 (blank, punctuation other than + - . * _, brackets, comma, slash).
bool IsRefusedAmountKey(char32_t code);

//! True when a committed amount text stands as typed: it reads as a number that is not below
//! zero. Any other text (the empty text included) is replaced by "0".
bool IsAcceptedAmount(std::string_view text, char decimalSeparator);

//! The amount after adding quantity of air: the amount text read as a number plus quantity x
//! airFraction, written with "%.8g"; a result not above zero is written as "0". Throws
//! ConversionError when amountText is not a number, ArithmeticError when the sum overflows.
std::string AddedAirAmount(std::string_view amountText, double quantity, double airFraction,
                           char decimalSeparator);

//! The amount of a species rescaled to a new total: moleFraction x total, written with "%.8g";
//! a result not above zero is written as "0". Throws ArithmeticError when it overflows.
std::string ScaledAmount(double moleFraction, double total, char decimalSeparator);

} // namespace keld
