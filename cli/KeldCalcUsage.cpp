// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of keld-calc --help and of each subcommand's --help.
#include "cli/KeldCalc_p.h"

namespace keld::cli {

namespace {

constexpr char UsageHead[] =
    "Usage: keld-calc [OPTION]... [SPECIES=AMOUNT]...\n"
    "  or:  keld-calc --sweep VARIABLE=START:STOP:POINTS [OPTION]... [SPECIES=AMOUNT]...\n"
    "  or:  keld-calc flow|duty TOOL-OPTION... [OPTION]... [SPECIES=AMOUNT]...\n"
    "  or:  keld-calc water TOOL-OPTION... [--defaults] [--json]\n"
    "  or:  keld-calc combust [COMBUST-OPTION]... [OPTION]... [SPECIES=AMOUNT]...\n"
    "\n";

// After the line of the start conditions.
constexpr char UsageBody[] =
    "Species: H2 O2 N2 CO CO2 H2O CH3OH CH4 C2H6 C3H8 n-C4H10 i-C4H10 (any case);\n"
    "amounts are non-negative numbers in any one unit, unlisted species are 0.\n"
    "Numbers use a decimal point.\n"
    "\n"
    "Methods and display formats come from the user's KELD-2 settings file\n"
    "(KELD-2/config.txt in the documents folder), as in the window.\n"
    "\n"
    "Options:\n"
    "  --pressure V   the pressure in the unit of --pressure-unit\n"
    "  --pressure-unit Pa|atm|kgf/cm2\n"
    "                 the pressure's unit (default Pa)\n"
    "  --temperature V\n"
    "                 the temperature in the unit of --temperature-unit\n"
    "  --temperature-unit C|K\n"
    "                 the temperature's unit (default C)\n"
    "  --config FILE  read the settings from FILE instead\n"
    "  --defaults     use the built-in settings (not with --config)\n"
    "  --data standard|wide\n"
    "                 the property data: the standard correlations or the wide-range\n"
    "                 set (default: that of the settings, standard with --defaults)\n"
    "  --json         one JSON object; numbers in the shortest form that reads\n"
    "                 back to the same double. outside_range lists the properties\n"
    "                 whose correlation the temperature puts out of its range\n"
    "                 by enough to move the mixture's value (\"cp:CO2\"),\n"
    "                 not_checked those no reference checks at the temperature,\n"
    "                 data_set names the data, dew_point_kind says\n"
    "                 whether dew_point_c is a dew or a frost point (or none)\n"
    "  --report FILE  write the window's text report to FILE instead (- for the\n"
    "                 standard output); FILE is replaced only once it is complete.\n"
    "                 Not with a subcommand, --json or --sweep\n"
    "  --sweep VARIABLE=START:STOP:POINTS\n"
    "                 a property curve: VARIABLE (temperature, pressure, in their\n"
    "                 units, or amount:SPECIES) from START to STOP in POINTS points\n"
    "                 (2 to 100000000), the rest as given; CSV with a header line,\n"
    "                 or JSON lines with --json. A point that fails keeps its row:\n"
    "                 its code and h2o_above_saturation say why its values are empty\n"
    "  --log          logarithmic spacing of the sweep (START and STOP of one sign)\n"
    "  --columns LIST the sweep's columns, comma-separated: pressure_pa,\n"
    "                 temperature_k, amount:SPECIES, code, h2o_above_saturation,\n"
    "                 saturation_pressure_mpa, dew_point_c, outside_range (the keys\n"
    "                 joined by ';' in CSV), the mixture's JSON keys\n"
    "                 (cp, density, ...) and the species' JSON keys with a species\n"
    "                 (cp_j_per_kg_k:CH4). Default: the inputs, code,\n"
    "                 h2o_above_saturation and the ten mixture values\n"
    "  --help         this text\n"
    "  --version      the program version\n"
    "\n"
    "Subcommands, the tool windows of KELD-2 (keld-calc SUBCOMMAND --help):\n"
    "  flow           flow properties of the mixture in a duct\n"
    "  duty           heat flow that takes a stream of the mixture from one\n"
    "                 temperature to another\n"
    "  water          heat flow that warms or evaporates a stream of water\n"
    "  combust        the mixture burnt as a fuel: air, flue gas, heating values,\n"
    "                 flame temperatures and stack loss\n"
    "\n"
    "Exit status: 0 calculated (out of a correlation's range included), 1 the\n"
    "calculation failed or the report could not be written, 2 usage error.\n";

constexpr char FlowUsage[] =
    "Usage: keld-calc flow --flow Q --flow-unit kg/s|Nl/min --shape pipe|annulus|rectangle\n"
    "                      --size A[,B] [--size-unit m|cm|mm] [mixture options] [--json]\n"
    "\n"
    "Flow properties of the mixture in a duct, as the flow properties window gives them:\n"
    "area, velocity, hydraulic diameter, Reynolds number, heat-transfer coefficient and\n"
    "mass velocity, in SI units. The mixture options are those of keld-calc --help.\n"
    "\n"
    "  --flow Q           the flow rate\n"
    "  --flow-unit U      kg/s, or Nl/min (litres at 0 C and 101325 Pa per minute)\n"
    "  --shape S          pipe: A is the diameter; annulus: A the outer and B the inner\n"
    "                     diameter; rectangle: A and B the sides\n"
    "  --size A[,B]       the dimensions of the duct\n"
    "  --size-unit U      m, cm or mm; default: the size unit of the settings\n"
    "  --json             the mixture's JSON object with a member \"flow\": area_m2,\n"
    "                     velocity_m_per_s, hydraulic_diameter_m, reynolds,\n"
    "                     heat_transfer_coefficient_w_per_m2_k, mass_velocity_kg_per_m2_s,\n"
    "                     status (why the results are blank, null when they are not)\n"
    "\n"
    "The results are blank (null in JSON) for a negative flow (-0 included) or\n"
    "dimension, a duct without area, and a calculation that does not come out finite;\n"
    "a line of the text output says why.\n"
    "\n"
    "Exit status: 0 calculated (blank results included), 1 the calculation of the\n"
    "mixture failed, 2 usage error.\n";

constexpr char DutyUsage[] =
    "Usage: keld-calc duty --flow Q --flow-unit kg/s|Nl/min|mol/h --inlet T1 --outlet T2\n"
    "                      [mixture options] [--json]\n"
    "\n"
    "Heat flow that takes a stream of the mixture from the inlet to the outlet\n"
    "temperature at the mixture's pressure, as the heating duty window gives it, and the\n"
    "heat flow of evaporating all the water the stream carries. The mixture options are\n"
    "those of keld-calc --help; the mixture's own temperature does not matter.\n"
    "\n"
    "  --flow Q           the flow rate\n"
    "  --flow-unit U      kg/s, Nl/min (litres at 0 C and 101325 Pa per minute) or mol/h\n"
    "  --inlet T1         inlet temperature in C\n"
    "  --outlet T2        outlet temperature in C\n"
    "  --json             the mixture's JSON object with a member \"duty\": heat_flow_w,\n"
    "                     latent_heat_flow_w (null without water), inlet_failed,\n"
    "                     outlet_failed (the heat flows are null when one is true),\n"
    "                     status (why the heat flows are blank, null when they are not)\n"
    "\n"
    "A negative flow (-0 included) leaves the heat flows blank.\n"
    "\n"
    "Exit status: 0 calculated (a negative flow included), 1 the calculation failed\n"
    "(of the mixture, or at the inlet or outlet temperature), 2 usage error.\n";

constexpr char WaterUsage[] =
    "Usage: keld-calc water --flow Q --flow-unit g/min|mol/h|kg/h --inlet T1 --outlet T2\n"
    "                       --outlet-phase liquid|vapour [--defaults] [--json]\n"
    "\n"
    "Heat flow in kW that takes a stream of liquid water from the inlet temperature to\n"
    "the outlet temperature, liquid or vapour, as the water heating window gives it. It\n"
    "uses no gas mixture and no settings (--defaults is taken and changes nothing).\n"
    "\n"
    "  --flow Q           the flow rate of water\n"
    "  --flow-unit U      g/min, mol/h or kg/h\n"
    "  --inlet T1         inlet temperature in C, liquid\n"
    "  --outlet T2        outlet temperature in C\n"
    "  --outlet-phase P   liquid or vapour, whatever the temperature\n"
    "  --json             one JSON object: code, status (why the heat flow is blank,\n"
    "                     null when it is not), heat_flow_kw, outside_range (true\n"
    "                     when a temperature is outside the range in which the\n"
    "                     method was checked: liquid 0 to 200 C, vapour 100 to\n"
    "                     1000 C at 1 atm), error\n"
    "\n"
    "A negative flow (-0 included) leaves the heat flow blank.\n"
    "\n"
    "Exit status: 0 calculated (a negative flow included), 1 the calculation failed,\n"
    "2 usage error.\n";

// "Defaults: 101325 Pa, 25 C, O2=21 N2=79." from the start conditions.
std::string DefaultsLine() {
    std::string line = "Properties of an ideal-gas mixture. Defaults: " +
                       ShortestText(StartConditions.PressurePa) + " Pa, " +
                       ShortestText(StartConditions.TemperatureC) + " C,";
    for (int i = 0; i < SpeciesCount; ++i)
        if (StartConditions.Amounts[i] != 0)
            line += " " + std::string(SpeciesTable::ShortName(i)) + "=" +
                    ShortestText(StartConditions.Amounts[i]);
    return line + ".\n";
}

} // namespace

std::string UsageText(Subcommand tool) {
    switch (tool) {
    case Subcommand::Flow:
        return FlowUsage;
    case Subcommand::Duty:
        return DutyUsage;
    case Subcommand::Water:
        return WaterUsage;
    case Subcommand::Combust:
        return CombustUsageText();
    case Subcommand::None:
        break;
    }
    return UsageHead + DefaultsLine() + UsageBody;
}

} // namespace keld::cli
