// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/UiLanguage.h"

#include "engine/BlankText.h"
#include "engine/KeldError.h"
#include "engine/NumberText.h"
#include "platform/DataFolder.h"
#include "platform/TextFile.h"
#include "platform/XdgDocuments.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

#include <cstdint>
#include <string_view>
#include <system_error>
#include <vector>

namespace keld {

namespace {

constexpr std::string_view LanguageKey = "Language";
constexpr std::string_view GeneralSection = "[General]";

//! Whether line is "Language = value" (blanks around both allowed); its value in *value.
bool IsLanguageLine(std::string_view line, std::string_view* value = nullptr) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos ||
        TrimBlanks(line.substr(0, equals), Blanks::WhiteSpaceAndControls) != LanguageKey)
        return false;
    if (value)
        *value = TrimBlanks(line.substr(equals + 1), Blanks::WhiteSpaceAndControls);
    return true;
}

//! The lines of the file's top level: those before the first section and those of [General],
//! which QSettings reads as one.
std::vector<bool> TopLevelLines(const std::vector<std::string_view>& lines) {
    std::vector<bool> top(lines.size());
    bool inTop = true;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string_view line = TrimBlanks(lines[k], Blanks::WhiteSpaceAndControls);
        if (line.starts_with('['))
            inTop = line == GeneralSection;
        else
            top[k] = inTop;
    }
    return top;
}

//! The choice of the file's text: the last Language line of its top level.
LanguageChoice ChoiceOfText(std::string_view text) {
    const std::vector<std::string_view> lines = SplitLines(text);
    const std::vector<bool> top = TopLevelLines(lines);
    std::string_view value;
    bool found = false;
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (top[k] && IsLanguageLine(lines[k], &value))
            found = true;
    if (!found)
        return LanguageChoice::Automatic;
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    std::int32_t number = 0;
    if (!TryParseInteger(value, number) || number < static_cast<int>(LanguageChoice::Automatic) ||
        number > static_cast<int>(LanguageChoice::English))
        return LanguageChoice::Automatic;
    return static_cast<LanguageChoice>(number);
}

//! text with its top-level Language line set to choice: the first one replaced and any later one
//! dropped, else a line added at the start of [General], else [General] with it put first.
std::string TextWithChoice(std::string_view text, LanguageChoice choice) {
    const std::vector<std::string_view> lines = SplitLines(text);
    const std::vector<bool> top = TopLevelLines(lines);
    const std::string setting =
        std::string(LanguageKey) + "=" + std::to_string(static_cast<int>(choice));
    std::string written;
    bool set = false;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (top[k] && IsLanguageLine(lines[k])) {
            if (!set)
                written += setting + "\n";
            set = true;
            continue;
        }
        written += std::string(lines[k]) + "\n";
        if (!set && TrimBlanks(lines[k], Blanks::WhiteSpaceAndControls) == GeneralSection) {
            written += setting + "\n";
            set = true;
        }
    }
    if (!set)
        written = std::string(GeneralSection) + "\n" + setting + "\n" +
                  (written.empty() ? "" : "\n") + written;
    return written;
}

} // namespace

std::filesystem::path LanguageSettingsPath() {
#ifdef Q_OS_WIN
    // A file in the user's roaming settings (%APPDATA%), as on other systems; not the registry.
    return RoamingAppDataFolder() / L"KELD-2" / L"KELD-2.conf";
#else
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return ToFsPath(folder + QStringLiteral("/KELD-2/KELD-2.conf"));
#endif
}

LanguageChoice StoredLanguageChoice(std::string* error) {
    std::string text;
    try {
        if (!ReadFileBytes(LanguageSettingsPath(), text))
            return LanguageChoice::Automatic;
    } catch (const FileError& e) {
        if (error)
            *error = e.what();
        return LanguageChoice::Automatic;
    }
    return ChoiceOfText(text);
}

bool StoreLanguageChoice(LanguageChoice choice) {
    const std::filesystem::path path = LanguageSettingsPath();
    std::string text;
    try {
        ReadFileBytes(path, text);
    } catch (const FileError&) {
        text.clear(); // replaced: what cannot be read cannot be kept
    }
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    try {
        return ReplaceFile(path, TextWithChoice(text, choice));
    } catch (const FileError&) {
        return false;
    }
}

Language ChosenLanguage(LanguageChoice choice, const QStringList& uiLanguages) {
    switch (choice) {
    case LanguageChoice::Japanese:
        return Language::Japanese;
    case LanguageChoice::English:
        return Language::English;
    case LanguageChoice::Automatic:
        break;
    }
    const bool japanese =
        !uiLanguages.isEmpty() && QLocale(uiLanguages.constFirst()).language() == QLocale::Japanese;
    return japanese ? Language::Japanese : Language::English;
}

Language StartLanguage() {
    return ChosenLanguage(StoredLanguageChoice(), QLocale::system().uiLanguages());
}

std::unique_ptr<QTranslator> InstallTranslator(Language language) {
    auto translator = std::make_unique<QTranslator>();
    const bool loaded = language == Language::Japanese
                            ? translator->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"),
                                               QStringLiteral("_"),
                                               QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                            : translator->load(QStringLiteral(":/i18n/keld_en.qm"));
    if (!loaded || !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}

QString ManualFileName(Language language) {
    return language == Language::Japanese ? QStringLiteral("KELD_Manual.PDF")
                                          : QStringLiteral("KELD_Manual_en.PDF");
}

QString TechnicalReportFileName(Language language) {
    return language == Language::Japanese ? QStringLiteral("物性値.PDF")
                                          : QStringLiteral("KELD_Report_en.PDF");
}

} // namespace keld
