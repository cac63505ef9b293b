#pragma once

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

// The companion's translations for one language, as the test asks for it: LANGUAGE set, and the texts of
// menu_LANGUAGE.qm in force until the next call. An empty language leaves LANGUAGE unset and loads none.
namespace TranslationSupport {

inline bool loadLanguage(const char *language) {
    static std::unique_ptr<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    if (*language == '\0') {
        qunsetenv("LANGUAGE");
        return true;
    }
    qputenv("LANGUAGE", language);
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(
            QStringLiteral(TINDRAL_MENU_TRANSLATIONS "/menu_%1.qm").arg(QLatin1String(language))))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

} // namespace TranslationSupport
