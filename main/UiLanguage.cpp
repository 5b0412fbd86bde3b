#include "main/UiLanguage.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace keld {

namespace {

const QString LanguageKey = QStringLiteral("Language");

QSettings UserSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("KELD-2"),
                     QStringLiteral("KELD-2"));
}

} // namespace

LanguageChoice StoredLanguageChoice() {
    bool ok = false;
    const int value = UserSettings().value(LanguageKey).toInt(&ok);
    if (!ok || value < static_cast<int>(LanguageChoice::Automatic) ||
        value > static_cast<int>(LanguageChoice::English))
        return LanguageChoice::Automatic;
    return static_cast<LanguageChoice>(value);
}

void StoreLanguageChoice(LanguageChoice choice) {
    QSettings settings = UserSettings();
    settings.setValue(LanguageKey, static_cast<int>(choice));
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
    if (language == Language::Japanese)
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral(":/i18n/keld_en.qm")) ||
        !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}

QString ManualFileName(Language language) {
    return language == Language::Japanese ? QStringLiteral("KELD_Manual.PDF")
                                          : QStringLiteral("KELD_Manual_en.PDF");
}

} // namespace keld
