#include "platform/UserLocale.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <langinfo.h>
#include <locale.h>
#endif

namespace keld {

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
