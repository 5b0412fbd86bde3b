// SPDX-License-Identifier: GPL-3.0-or-later
// The two texts the main window puts on the clipboard: a block of the property grid and the ten
// mixture values, from the stored numbers at full precision in the 15-digit general form, laid
// out for pasting into a spreadsheet (TAB between cells, LF after every row).
#pragma once

#include "engine/PropertyState.h"

#include <string>

namespace keld {

//! A rectangle of the property grid's values, all bounds inclusive: species rows Top to Bottom
//! (species indexes, the title row not counted) and grid columns Left to Right, within the grid.
struct GridBlock {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

//! The block's values row by row: cells separated by TAB, each row ended by LF (no CR). Each
//! value as the grid column takes it (Cp and enthalpy per kilogram), in GeneralText with
//! decimalSeparator; never the saturation mark of the grid's texts.
std::string GridBlockText(const PropertyState& state, const GridBlock& block,
                          char decimalSeparator);

//! The ten mixture values in the order of the mixture panel (gas constant seventh), each in
//! GeneralText with decimalSeparator and ended by LF.
std::string MixtureValuesText(const PropertyState& state, char decimalSeparator);

} // namespace keld
