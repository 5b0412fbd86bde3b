// SPDX-License-Identifier: GPL-3.0-or-later
// The language of keld-calc's messages from the environment, as the C library orders the
// variables: LC_ALL over LC_MESSAGES over LANG, an empty one as unset.
#include "platform/UserLocale.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

namespace keld {
namespace {

constexpr std::array<const char*, 3> Variables = {"LC_ALL", "LC_MESSAGES", "LANG"};

//! Sets the variable name to value, or removes it for nullptr.
void SetVariable(const char* name, const char* value) {
#if defined(_WIN32)
    _putenv_s(name, value ? value : ""); // an empty value removes the variable
#else
    value ? setenv(name, value, 1) : unsetenv(name);
#endif
}

TEST(UserLocale, MessageLanguageFollowsTheEnvironment) {
    std::array<std::optional<std::string>, Variables.size()> saved;
    for (std::size_t k = 0; k < Variables.size(); ++k)
        if (const char* value = std::getenv(Variables[k]))
            saved[k] = value;

    const struct {
        const char* All;
        const char* Messages;
        const char* Lang;
        Language Expected;
    } cases[] = {
#if !defined(_WIN32) // there, the system's language decides
        {nullptr, nullptr, nullptr, Language::English},
#endif
        {nullptr, nullptr, "ja_JP.UTF-8", Language::Japanese},
        {nullptr, nullptr, "C.UTF-8", Language::English},
        {nullptr, "ja_JP.UTF-8", "C.UTF-8", Language::Japanese},
        {nullptr, "C", "ja_JP.UTF-8", Language::English},
        {"C.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", Language::English},
        {"ja_JP.UTF-8", "C", "C", Language::Japanese},
        {"", "", "ja_JP.UTF-8", Language::Japanese},
    };
    for (const auto& c : cases) {
        const std::array<const char*, 3> values = {c.All, c.Messages, c.Lang};
        for (std::size_t k = 0; k < Variables.size(); ++k)
            SetVariable(Variables[k], values[k]);
        EXPECT_EQ(MessageLanguage(), c.Expected)
            << (c.All ? c.All : "-") << " " << (c.Messages ? c.Messages : "-") << " "
            << (c.Lang ? c.Lang : "-");
    }

    for (std::size_t k = 0; k < Variables.size(); ++k)
        SetVariable(Variables[k], saved[k] ? saved[k]->c_str() : nullptr);
}

} // namespace
} // namespace keld
