// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window's dialogs and tool windows read of its state: the settings, the current
// property state, the user's separators and the files of the data folder. The main window owns
// all of it and keeps it current; a dialog holds a const view from its construction on and
// reports back through its outcome.
#pragma once

#include "engine/PropertyState.h"
#include "engine/Translation.h"
#include "platform/UserLocale.h"
#include "settings/ConfigData.h"
#include "settings/DataPaths.h"

namespace keld {

struct RSession {
    RSession(const ConfigData& config, const PropertyState& propState)
        : Config(config)
        , PropState(propState) {}
    RSession(const RSession&) = delete;
    RSession& operator=(const RSession&) = delete;

    const ConfigData& Config;
    //! Pressure [Pa], Temperature [K] and the results of the last run.
    const PropertyState& PropState;
    RSeparators Separators;
    RDataPaths Paths;
    //! The language the windows were built in, for the texts the core composes.
    Language TextLanguage = Language::Japanese;
    //! The stored choice of language, which takes effect at the next start.
    LanguageChoice StoredLanguage = LanguageChoice::Automatic;
};

} // namespace keld
