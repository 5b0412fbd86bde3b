#include "engine/CorrelationRanges.h"

namespace keld {

namespace {

TemperatureRange RangeOfProperty(DataSet dataSet, const SpeciesSettings& settings, int species,
                                 RangeBits property) {
    switch (property) {
    case OutCp:
        return CorrelationRange(dataSet, species, CpKind(settings, species));
    case OutEnthalpy:
        return CorrelationRange(dataSet, species, EnthalpyKind(settings, species));
    case OutConductivity:
        return CorrelationRange(dataSet, species, CorrelationKind::Conductivity);
    case OutViscosity:
        break;
    }
    return CorrelationRange(dataSet, species, CorrelationKind::Viscosity);
}

constexpr RangeBits Properties[] = {OutCp, OutEnthalpy, OutConductivity, OutViscosity};
constexpr const char* PropertyKeys[] = {"cp", "enthalpy", "conductivity", "viscosity"};

} // namespace

TemperatureRange CorrelationRange(DataSet dataSet, int species, CorrelationKind kind) {
    const auto& table = dataSet == DataSet::Wide ? WideRanges : StandardRanges;
    return table[species][static_cast<int>(kind)];
}

CorrelationKind CpKind(const SpeciesSettings& settings, int species) {
    return settings.SpecHeatMethod[species] != 0 ? CorrelationKind::CpCubic
                                                 : CorrelationKind::CpDerivative;
}

CorrelationKind EnthalpyKind(const SpeciesSettings& settings, int species) {
    return settings.EnthalpyMethod[species] != 0 ? CorrelationKind::EnthalpyIntegral
                                                 : CorrelationKind::EnthalpyCorrelation;
}

PerSpecies<unsigned> OutOfRange(DataSet dataSet, const SpeciesSettings& settings,
                                double temperatureK) {
    PerSpecies<unsigned> bits{};
    for (int i = 0; i < SpeciesCount; ++i)
        for (RangeBits p : Properties)
            if (!RangeOfProperty(dataSet, settings, i, p).Contains(temperatureK))
                bits[i] |= p;
    return bits;
}

std::vector<std::string> OutOfRangeKeys(const PerSpecies<unsigned>& outOfRange,
                                        const PerSpecies<double>& moleFraction) {
    std::vector<std::string> keys;
    for (int i = 0; i < SpeciesCount; ++i) {
        if (!(moleFraction[i] > 0.0))
            continue;
        for (int k = 0; k < 4; ++k)
            if (outOfRange[i] & Properties[k])
                keys.push_back(std::string(PropertyKeys[k]) + ":" +
                               std::string(SpeciesTable::ShortName(i)));
    }
    return keys;
}

unsigned AlternativesCovering(DataSet dataSet, const SpeciesSettings& settings, int species,
                              RangeBits property, double temperatureK) {
    unsigned cover = 0;
    if (dataSet == DataSet::Standard && (property == OutCp || property == OutEnthalpy)) {
        SpeciesSettings other = settings;
        auto& method = property == OutCp ? other.SpecHeatMethod : other.EnthalpyMethod;
        method[species] = method[species] != 0 ? 0 : 1;
        if (RangeOfProperty(dataSet, other, species, property).Contains(temperatureK))
            cover |= CoveredByOtherMethod;
    }
    const DataSet otherSet = dataSet == DataSet::Wide ? DataSet::Standard : DataSet::Wide;
    if (RangeOfProperty(otherSet, settings, species, property).Contains(temperatureK))
        cover |= CoveredByOtherDataSet;
    return cover;
}

} // namespace keld
