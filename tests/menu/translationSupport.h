#pragma once

#include "platform/desktop/Translations.h"

#include <QCoreApplication>
#include <QTranslator>

// The companion's language as a desktop asks for it: LANGUAGE set (or unset, leaving the test's C locale),
// and the translations the programs install for it, in place of those an earlier call installed.
namespace TranslationSupport {

// The language installed: "en" for LANGUAGE unset.
inline QString useLanguage(const QByteArray &language) {
    for (QTranslator *installed :
         QCoreApplication::instance()->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    if (language.isEmpty())
        qunsetenv("LANGUAGE");
    else
        qputenv("LANGUAGE", language);
    return Translations::install(QString());
}

} // namespace TranslationSupport
