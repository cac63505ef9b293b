/*
 * Builds what tindral-clock says on standard error, plus the small texts around it: the program's
 * name with its command, the version line, a wrapped list for help texts and a guess at a misspelt
 * word. say writes the line as UTF-8 straight to the C stream and flushes it, so each message is
 * out at once.
 */
#include "tools/commandMessages.h"

#include <QByteArray>
#include <QList>

#include <algorithm>

#include <cstdio>

namespace CommandMessages {

QString name(const QString &command) {
    return command.isEmpty() ? QStringLiteral("tindral-clock") : QStringLiteral("tindral-clock ") + command;
}

QString prefix(const QString &command) {
    return name(command) + QStringLiteral(": ");
}

void say(const QString &command, const QString &message) {
    const QByteArray line = (prefix(command) + message + u'\n').toUtf8();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}

int usageError(const QString &command, const QString &message) {
    say(command, message);
    return 2;
}

bool isHelp(const QString &argument) {
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

QString versionLine() {
    return name(QString()) + u' ' + QStringLiteral(TINDRAL_VERSION) + u'\n';
}

QString wrappedList(const QStringList &words, qsizetype indent) {
    constexpr qsizetype kWidest = 110;
    QString text;
    qsizetype column = indent;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString word = words[i] + (i + 1 < words.size() ? QStringLiteral(",") : QString());
        // The first word on a line never breaks, so a word wider than the line stands alone on it.
        // For example, with indent 2, "a" then "b" give "a, b": the column goes from 2 to 4 after
        // "a,", then to 6 after " b".
        if (column + 1 + word.size() > kWidest && column > indent) {
            text += u'\n' + QString(indent, u' ');
            column = indent;
        } else if (column > indent) {
            text += u' ';
            ++column;
        }
        text += word;
        column += word.size();
    }
    return text;
}

QString closest(const QString &word, const QStringList &candidates) {
    // Letters to change, add or take away to turn a into b (Levenshtein), case aside.
    const auto distance = [](const QString &a, const QString &b) {
        // Two rows of the distance table are enough. They swap after each letter of `a`, so
        // `previous` ends up holding the last row.
        QList<qsizetype> previous(b.size() + 1);
        QList<qsizetype> current(b.size() + 1);
        for (qsizetype j = 0; j <= b.size(); ++j)
            previous[j] = j;
        for (qsizetype i = 1; i <= a.size(); ++i) {
            current[0] = i;
            for (qsizetype j = 1; j <= b.size(); ++j) {
                const qsizetype change = previous[j - 1] + (a[i - 1].toLower() == b[j - 1].toLower() ? 0 : 1);
                current[j] = std::min({previous[j] + 1, current[j - 1] + 1, change});
            }
            std::swap(previous, current);
        }
        return previous[b.size()];
    };
    QString best;
    // A word of n letters accepts a distance of at most n/3, rounded down. For example, "nxt"
    // takes "next" at distance 1. The strict comparison keeps the first of several equally close
    // candidates.
    qsizetype bestDistance = word.size() / 3 + 1;
    for (const QString &candidate : candidates) {
        const qsizetype d = distance(word, candidate);
        if (d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace CommandMessages
