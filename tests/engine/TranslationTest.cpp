// SPDX-License-Identifier: GPL-3.0-or-later
// The core's side of translation: the English table made from the .ts file, the language of a
// locale name, and text widths in columns.
#include "engine/Translation.h"

#include "engine/Saturation.h"
#include "engine/ValueTables.h"

#include <gtest/gtest.h>

#include <string>

namespace keld {
namespace {

TEST(Translation, EveryEntryOfTheTableIsFound) {
    // The lookup is a binary search: an entry out of order would not be found.
    ASSERT_GT(detail::EnglishTextCount, 50u);
    for (std::size_t k = 0; k < detail::EnglishTextCount; ++k) {
        const detail::TextPair& pair = detail::EnglishTexts[k];
        EXPECT_EQ(Translate(pair.Source, Language::English), pair.English) << pair.Source;
        EXPECT_EQ(Translate(pair.Source, Language::Japanese), pair.Source);
    }
}

TEST(Translation, CoreTexts) {
    EXPECT_EQ(Translate(NoDewPointText, Language::English),
              "The dew point cannot be calculated exactly");
    EXPECT_EQ(Translate(NoDewPointText, Language::Japanese), "正確な飽和温度が計算できません");
    EXPECT_EQ(Translate(GridColumns[0].Title, Language::English), "Mole fr.[-]");
    // A text the table does not hold shows as it is.
    EXPECT_EQ(Translate("未知の文", Language::English), "未知の文");
    EXPECT_EQ(Translate("", Language::English), "");
}

TEST(Translation, LanguageOfLocaleNames) {
    const struct {
        const char* Name;
        Language Expected;
    } cases[] = {
        {"ja_JP.UTF-8", Language::Japanese},
        {"ja_JP.eucJP", Language::Japanese},
        {"ja", Language::Japanese},
        {"ja.UTF-8", Language::Japanese},
        {"C", Language::English},
        {"C.UTF-8", Language::English},
        {"POSIX", Language::English},
        {"en_US.UTF-8", Language::English},
        {"de_DE@euro", Language::English},
        {"jam_JM", Language::English},
        {"", Language::English},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageOfLocaleName(c.Name), c.Expected) << c.Name;
}

TEST(Translation, DisplayWidthCountsJapaneseAsTwoColumns) {
    EXPECT_EQ(DisplayWidth("Pr数Eucken"), 10u);
    EXPECT_EQ(DisplayWidth("λ[W/m/K]"), 8u); // two-byte characters take one column
    EXPECT_EQ(PadRight("分子量", 10), "分子量    ");
    EXPECT_EQ(PadLeft("Cp", 4), "  Cp");
    EXPECT_EQ(PadRight("Kin. viscosity", 10), "Kin. viscosity");
}

} // namespace
} // namespace keld
