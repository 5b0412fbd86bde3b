// SPDX-License-Identifier: GPL-3.0-or-later
// The core's exceptions: unexpected failures that end the current event and reach the
// application's top-level error display. Expected failures are integer result codes instead.
#pragma once

#include <stdexcept>
#include <string>

namespace keld {

//! Base of every exception the core raises.
class KeldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

//! A division by zero, an invalid operation or an overflow: a result that would not be finite.
class ArithmeticError : public KeldError {
public:
    using KeldError::KeldError;
};

//! A text that had to hold a number and does not.
class ConversionError : public KeldError {
public:
    using KeldError::KeldError;
};

//! A file that cannot be read or written; the message names the file and the reason.
class FileError : public KeldError {
public:
    using KeldError::KeldError;
};

} // namespace keld
