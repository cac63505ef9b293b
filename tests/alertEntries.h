#pragma once

// An alert as the settings file keeps it, an entry of alertArray, for the tests of every program that reads
// or writes the list.

#include <QString>
#include <QVariantMap>

inline QVariantMap storedAlert(const QString &event, qint64 lead, bool repeats = true, bool enabled = true,
                               const QString &note = QString()) {
    return {{QStringLiteral("event"), event},
            {QStringLiteral("lead"), lead},
            {QStringLiteral("repeats"), repeats},
            {QStringLiteral("enabled"), enabled},
            {QStringLiteral("note"), note}};
}
