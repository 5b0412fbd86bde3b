// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/ClipboardText.h"

#include "engine/NumberText.h"
#include "engine/ValueTables.h"

namespace keld {

std::string GridBlockText(const PropertyState& state, const GridBlock& block,
                          char decimalSeparator) {
    std::string text;
    for (int species = block.Top; species <= block.Bottom; ++species) {
        for (int column = block.Left; column <= block.Right; ++column) {
            if (column != block.Left)
                text += '\t';
            text += GeneralText(GridValue(state, species, GridColumns[column]), decimalSeparator);
        }
        text += '\n';
    }
    return text;
}

std::string MixtureValuesText(const PropertyState& state, char decimalSeparator) {
    std::string text;
    for (const MixValueInfo& value : MixValues) {
        text += GeneralText(MixValue(state, value), decimalSeparator);
        text += '\n';
    }
    return text;
}

} // namespace keld
