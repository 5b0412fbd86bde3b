// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UserLocale.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <langinfo.h>
#include <locale.h>
#endif

#include <cstdlib>

namespace keld {

Language MessageLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0')
            return LanguageOfLocaleName(value);
    }
#if defined(_WIN32)
    // Windows users set no locale variables: the language of the system's own texts decides.
    if (PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE)
        return Language::Japanese;
#endif
    return Language::English;
}

char UserDecimalSeparator() {
    char separator = '.';
#if defined(_WIN32)
    wchar_t buffer[4] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 4) > 0 &&
        buffer[0] > 0 && buffer[0] < 128)
        separator = static_cast<char>(buffer[0]);
#else
    if (locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0))) {
        const char* radix = nl_langinfo_l(RADIXCHAR, user);
        if (radix && radix[0] && !radix[1])
            separator = radix[0];
        freelocale(user);
    }
#endif
    return separator;
}

} // namespace keld
