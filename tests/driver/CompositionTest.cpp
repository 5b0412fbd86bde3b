// SPDX-License-Identifier: GPL-3.0-or-later
// The composition editor's rules without a window: the refused characters and the failures of
// the adjustment arithmetic.
#include "driver/Composition.h"
#include "engine/KeldError.h"

#include <gtest/gtest.h>

#include <string_view>

namespace keld {
namespace {

TEST(Composition, RefusesExactlyTheListedCharacters) {
    constexpr std::string_view refused = " !\"#$%&'(),/:;<=>?@[\\]^`{|}~";
    for (char32_t code = 0; code < 128; ++code) {
        const bool listed = code >= 32 && refused.find(static_cast<char>(code)) != refused.npos;
        EXPECT_EQ(IsRefusedAmountKey(code), listed) << "code " << static_cast<int>(code);
    }
    for (char32_t code : {0xA0u, 0x3000u, 0xFF08u, 0xFF10u})
        EXPECT_FALSE(IsRefusedAmountKey(code)) << "code " << static_cast<int>(code);
}

TEST(Composition, CommittedTextStandsWhenItIsANonNegativeNumber) {
    const struct {
        const char* Text;
        char Separator;
        bool Accepted;
    } cases[] = {
        {"0", '.', true},   {"2.5", '.', true},  {"1e1", '.', true},    {"-0", '.', true},
        {"-5", '.', false}, {"abc", '.', false}, {"", '.', false},      {"1,5", '.', false},
        {"1,5", ',', true}, {"1.5", ',', false}, {"-1e-9", '.', false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAcceptedAmount(c.Text, c.Separator), c.Accepted) << c.Text;
}

TEST(Composition, AdjustedAmountsFailAsTheirArithmeticDoes) {
    EXPECT_EQ(AddedAirAmount("1,5", 2, 0.5, ','), "2,5");
    EXPECT_EQ(ScaledAmount(0, -100, '.'), "0"); // not "-0"
    EXPECT_THROW(AddedAirAmount("abc", 100, 0.21, '.'), ConversionError);
    EXPECT_THROW(AddedAirAmount("1.5e308", 1e308, 0.79, '.'), ArithmeticError);
}

} // namespace
} // namespace keld
