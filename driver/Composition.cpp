// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/Composition.h"

#include "engine/KeldError.h"
#include "engine/NumberText.h"

#include <cmath>

namespace keld {

namespace {

constexpr char AmountFormat[] = "%.8g";

std::string AmountText(double amount, char decimalSeparator) {
    if (!std::isfinite(amount))
        throw ArithmeticError("Floating point overflow in the amount adjustment");
    // Never write a negative amount (nor "-0"): the commit check would turn it into "0" anyway.
    if (!(amount > 0))
        return "0";
    return FormatValue(AmountFormat, amount, decimalSeparator);
}

} // namespace

bool IsRefusedAmountKey(char32_t code) {
    return (code >= 32 && code <= 41) || code == 44 || code == 47 || (code >= 58 && code <= 64) ||
           (code >= 91 && code <= 94) || code == 96 || (code >= 123 && code <= 126);
}

bool IsAcceptedAmount(std::string_view text, char decimalSeparator) {
    double value = 0;
    return TryParseNumber(text, decimalSeparator, value) && !(value < 0);
}

std::string AddedAirAmount(std::string_view amountText, double quantity, double airFraction,
                           char decimalSeparator) {
    const double amount = ParseNumber(amountText, decimalSeparator);
    return AmountText(amount + quantity * airFraction, decimalSeparator);
}

std::string ScaledAmount(double moleFraction, double total, char decimalSeparator) {
    return AmountText(moleFraction * total, decimalSeparator);
}

} // namespace keld
