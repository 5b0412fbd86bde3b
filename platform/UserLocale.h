// The user's number format outside the window toolkit, for keld-calc reading the same settings
// file as the window. Queried without touching the process locale.
#pragma once

namespace keld {

//! The decimal separator of the user's locale (LC_ALL, LC_NUMERIC, LANG), '.' when unknown.
char UserDecimalSeparator();

} // namespace keld
