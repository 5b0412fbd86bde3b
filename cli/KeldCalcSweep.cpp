// SPDX-License-Identifier: GPL-3.0-or-later
// keld-calc --sweep: a property curve as CSV or JSON lines, written as its chunks come.
#include "cli/KeldCalc_p.h"

#include "engine/NumberText.h"

namespace keld::cli {

// The sweep streamed to out as CSV or JSON lines. Failed points are rows of their own; only an
// output that cannot be written ends the sweep early.
int RunSweepRequest(const Request& request, const ConfigData& config, std::ostream& out) {
    const SweepRange& range = *request.Sweep;
    SweepInput input;
    input.PressureUnit = request.PressureUnit;
    input.TemperatureUnit = request.TemperatureUnit;
    // The parser has checked that the texts are numbers.
    input.Pressure = ParseNumber(request.PressureText, '.');
    input.Temperature = ParseNumber(request.TemperatureText, '.');
    for (int i = 0; i < SpeciesCount; ++i)
        input.Amounts[i] = ParseNumber(request.Amount[i], '.');

    const std::vector<SweepColumn> columns = request.Columns.value_or(DefaultSweepColumns(range));
    const std::vector<SweepValue> values = SweepValuesOf(columns);
    if (!request.Json) {
        std::string header;
        AppendCsvHeader(header, columns);
        out << header;
    }
    SweepOptions options;
    options.RowTextBytes = SweepRowTextBytes(columns);
    const bool json = request.Json;
    const bool complete = RunSweepText(
        range, input, config, values,
        [&columns, json](std::string& text, const SweepRow& row) {
            if (json)
                AppendJsonRow(text, row, columns);
            else
                AppendCsvRow(text, row, columns);
        },
        [&out](std::string_view text) {
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            return out.good();
        },
        options);
    out.flush();
    return complete && out.good() ? ExitOk : ExitCalcFailed;
}

} // namespace keld::cli
