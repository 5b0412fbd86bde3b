// What the main window's dialogs and tool windows read of its state: the settings, the current
// property state, the user's separators and the files of the data folder. The main window owns
// all of it and keeps it current; a dialog holds a const view from its construction on and
// reports back through its outcome.
#pragma once

#include "engine/PropertyState.h"
#include "engine/Translation.h"
#include "main/Sweep.h"
#include "settings/ConfigData.h"

#include <filesystem>
#include <optional>

namespace keld {

//! The separators of the user's locale, read once when the main window is built.
struct RSeparators {
    char Decimal = '.';   //!< of the numbers typed and shown
    char16_t Date = u'/'; //!< of the clock's date, a UTF-16 unit
    char16_t Time = u':'; //!< of the clock's time, a UTF-16 unit
};

//! The user's files; empty paths until the main window is first shown.
struct RDataPaths {
    std::filesystem::path Documents;   //!< the documents folder; empty when the system names none
    std::filesystem::path ConfigFile;  //!< config.txt in the data folder
    std::filesystem::path HistoryFile; //!< history.txt in the data folder
};

struct RSession {
    RSession(const ConfigData& config, const PropertyState& propState)
        : Config(config)
        , PropState(propState) {}
    RSession(const RSession&) = delete;
    RSession& operator=(const RSession&) = delete;

    const ConfigData& Config;
    //! Pressure [Pa], Temperature [K] and the results of the last run.
    const PropertyState& PropState;
    //! The inputs of the last run read as numbers, in the units chosen; empty when one of them
    //! was not a number.
    std::optional<SweepInput> Inputs;
    RSeparators Separators;
    RDataPaths Paths;
    //! The language the windows were built in, for the texts the core composes.
    Language TextLanguage = Language::Japanese;
    //! The stored choice of language, which takes effect at the next start.
    LanguageChoice StoredLanguage = LanguageChoice::Automatic;
};

} // namespace keld
