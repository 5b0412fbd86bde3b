// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/DataPaths.h"

namespace keld {

RDataPaths DataPathsIn(const std::filesystem::path& documents) {
    if (documents.empty())
        return {};
    const std::filesystem::path folder = documents / DataFolderName;
    return {documents, folder, folder / ConfigFileName, folder / HistoryFileName};
}

} // namespace keld
