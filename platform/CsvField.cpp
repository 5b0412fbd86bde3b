// SPDX-License-Identifier: GPL-3.0-or-later
// Quoting CSV fields.
#include "platform/CsvField.h"

namespace keld {

std::string QuoteCsvField(std::string_view field) {
    std::string quoted = "\"";
    for (char c : field) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string CsvFieldText(std::string_view field) {
    for (char c : field) {
        if (static_cast<unsigned char>(c) <= ' ' || c == ',' || c == '"') {
            return QuoteCsvField(field);
        }
    }
    return std::string(field);
}

} // namespace keld
