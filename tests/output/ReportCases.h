// SPDX-License-Identifier: GPL-3.0-or-later
// The states of the report's golden files, shared by the report tests and the keld-calc tests:
// each as a calculation from numbers and as the keld-calc options that give the same state.
#pragma once

#include "driver/CalcDriver.h"
#include "output/Report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace keld::test {

struct ReportCase {
    const char* Name;
    const char* GoldenFile; //!< in tests/output/data: the report with the notes of its state
    double Pressure;        //!< value in PressureUnit
    int PressureUnit;
    double Temperature; //!< value in C
    PerSpecies<double> Amounts;
    std::vector<std::string> KeldCalcArgs; //!< the same state from keld-calc
    DataSet Data = DataSet::Standard;
    //! The report without its notes, where they add lines: what a caller that passes none writes.
    const char* PlainGoldenFile = nullptr;
};

inline const ReportCase ReportCases[] = {
    {"air at the start conditions",
     "report_air.txt",
     101325,
     0,
     25,
     {0, 21, 79, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     {"--defaults"}},
    {"fuel gas of all twelve species at 2 atm and 150 C",
     "report_fuel_gas.txt",
     2,
     1,
     150,
     {5, 1, 10, 2, 3, 4, 0.5, 60, 8, 4, 1.5, 1},
     {"--defaults", "--pressure", "2", "--pressure-unit", "atm", "--temperature", "150", "H2=5",
      "O2=1", "N2=10", "CO=2", "CO2=3", "H2O=4", "CH3OH=0.5", "CH4=60", "C2H6=8", "C3H8=4",
      "n-C4H10=1.5", "i-C4H10=1"}},
    // Nitrogen's and carbon dioxide's conductivities out of their range, enough to move the
    // mixture's.
    {"flue gas below freezing",
     "report_flue_gas_cold_noted.txt",
     98066.5,
     0,
     -40,
     {0, 3, 72, 0, 10, 15, 0, 0, 0, 0, 0, 0},
     {"--defaults", "--pressure", "98066.5", "--temperature", "-40", "O2=3", "N2=72", "CO2=10",
      "H2O=15"},
     DataSet::Standard,
     "report_flue_gas_cold.txt"},
    {"air at the start conditions, wide data set",
     "report_air_wide.txt",
     101325,
     0,
     25,
     {0, 21, 79, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     {"--defaults", "--data", "wide"},
     DataSet::Wide},
};

//! A case's state, as the driver computes it with the built-in settings and the case's data
//! set, and the notes of its report.
struct ReportRun {
    PropertyState State;
    ReportNotes Notes;
};

inline ReportRun ReportRunOf(const ReportCase& c) {
    ReportRun run;
    SpeciesSettings settings;
    settings.PropertyData = c.Data;
    const CalcOutcome outcome =
        Calculate(run.State, settings, PressureToPa(c.Pressure, c.PressureUnit),
                  TemperatureToK(c.Temperature, 0), c.Amounts);
    EXPECT_EQ(outcome.Code, CalcOk) << c.Name;
    run.Notes = {c.Data, OutOfRangeKeys(outcome.MixOutOfRange, run.State.MoleFraction)};
    return run;
}

//! The state of a case.
inline PropertyState ReportState(const ReportCase& c) {
    return ReportRunOf(c).State;
}

} // namespace keld::test
