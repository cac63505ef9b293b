/*
 * Reads and writes JSON for tindral-clock's commands, and turns plain command-line words into
 * typed values. JsonReader walks the text with one cursor and builds maps, lists, strings, 64-bit
 * integers, doubles and booleans. It refuses null, repeated keys and nesting past kDeepestNesting,
 * and keeps the first problem with its place. An object whose only key is kDataKey becomes a
 * QByteArray. The writer runs the other way through appendJson, which chooses by the QVariant's
 * type and recurses through objects and arrays; bytes go out as a plain base64 string.
 */
#include "tools/commandValues.h"

#include "platform/settings/QuotedText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QVariantList>
#include <QVariantMap>

#include <cmath>
#include <utility>

namespace {

// The texts for a person, translated in this file's context.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(commandValues)
};

// Deeper nesting than any notification needs, and well inside what the bus can carry.
constexpr int kDeepestNesting = 16;
// An object with this as its one and only key is read as bytes; with other keys beside it, it
// stays an ordinary object.
constexpr char kDataKey[] = "$base64";

class JsonReader {
public:
    explicit JsonReader(const QString &text)
        : m_text(text) {}

    // Blanks are allowed on both sides of the value, but any other text after it is refused.
    std::optional<QVariant> document() {
        skipBlanks();
        std::optional<QVariant> value = readValue(0);
        if (!value)
            return std::nullopt;
        skipBlanks();
        if (m_at < m_text.size())
            return fail(Texts::tr("more text after the value"));
        return value;
    }

    QString problem() const { return m_problem; }

private:
    // Only the first problem is kept, with its 1-based place: a failure at cursor 4 reads "at
    // character 5". Returning nullopt_t lets each reader return fail(...) whatever optional it
    // yields.
    std::nullopt_t fail(const QString &what) {
        if (m_problem.isEmpty())
            m_problem = m_at < m_text.size() ? Texts::tr("%1 at character %2").arg(what).arg(m_at + 1)
                                             : Texts::tr("%1 at the end").arg(what);
        return std::nullopt;
    }

    bool atEnd() const { return m_at >= m_text.size(); }
    // At the end this gives a null QChar, so the checks for '}', ',' or ':' simply fail there and
    // the problem reads "at the end".
    QChar current() const { return atEnd() ? QChar() : m_text[m_at]; }

    void skipBlanks() {
        while (!atEnd() &&
               (current() == u' ' || current() == u'\t' || current() == u'\n' || current() == u'\r'))
            ++m_at;
    }

    // A view cut short by the end of the text never equals the word, so take does not read past
    // the end.
    bool take(QStringView word) {
        if (QStringView(m_text).mid(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }

    std::optional<QVariant> readValue(int depth) {
        // The top value is depth 0, and each member of an object or array is one deeper. A value
        // at depth 17 is refused.
        if (depth > kDeepestNesting)
            return fail(Texts::tr("nesting deeper than %1 levels").arg(kDeepestNesting));
        if (atEnd())
            return fail(Texts::tr("a value expected"));
        const QChar c = current();
        if (c == u'{')
            return readObject(depth);
        if (c == u'[')
            return readArray(depth);
        if (c == u'"') {
            std::optional<QString> text = readString();
            return text ? std::optional<QVariant>(*text) : std::nullopt;
        }
        if (c == u'-' || (c >= u'0' && c <= u'9'))
            return readNumber();
        if (take(u"true"))
            return QVariant(true);
        if (take(u"false"))
            return QVariant(false);
        // null is only looked at, not taken, so the problem points at its first letter.
        if (QStringView(m_text).mid(m_at, 4) == u"null")
            return fail(Texts::tr("null, which cannot be sent or stored,"));
        return fail(Texts::tr("a value expected"));
    }

    std::optional<QVariant> readObject(int depth) {
        ++m_at; // {
        QVariantMap map;
        skipBlanks();
        if (current() == u'}') {
            ++m_at;
            return map;
        }
        for (;;) {
            skipBlanks();
            if (current() != u'"')
                return fail(Texts::tr("a key in double quotes expected"));
            const qsizetype keyAt = m_at;
            std::optional<QString> key = readString();
            if (!key)
                return std::nullopt;
            if (map.contains(*key)) {
                // The cursor goes back to the key's opening quote, so the message points at the
                // repeated key.
                m_at = keyAt;
                return fail(Texts::tr("the key \"%1\" given twice").arg(*key));
            }
            skipBlanks();
            if (current() != u':')
                return fail(Texts::tr("':' expected"));
            ++m_at;
            skipBlanks();
            std::optional<QVariant> value = readValue(depth + 1);
            if (!value)
                return std::nullopt;
            map.insert(*key, *value);
            skipBlanks();
            if (current() == u',') {
                ++m_at;
                continue;
            }
            if (current() == u'}') {
                ++m_at;
                break;
            }
            return fail(Texts::tr("',' or '}' expected"));
        }
        if (map.size() == 1 && map.contains(QString::fromLatin1(kDataKey)))
            return dataValue(map.first());
        return map;
    }

    std::optional<QVariant> dataValue(const QVariant &encoded) {
        const QByteArray text = encoded.toString().toUtf8();
        // The decoding stops at the first character that is not base64. A non-string value becomes
        // an empty text here and is refused by the type check on the next line.
        const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
        if (encoded.typeId() != QMetaType::QString || !decoded)
            return fail(
                Texts::tr("data (a {\"%1\": ...} ending here) that is not a base64 string").arg(kDataKey));
        return QVariant(*decoded);
    }

    std::optional<QVariant> readArray(int depth) {
        ++m_at; // [
        QVariantList list;
        skipBlanks();
        if (current() == u']') {
            ++m_at;
            return list;
        }
        for (;;) {
            skipBlanks();
            // After a trailing comma, such as "[1,]", the next value read meets ']' and fails with
            // "a value expected".
            std::optional<QVariant> value = readValue(depth + 1);
            if (!value)
                return std::nullopt;
            list.append(*value);
            skipBlanks();
            if (current() == u',') {
                ++m_at;
                continue;
            }
            if (current() == u']') {
                ++m_at;
                return list;
            }
            return fail(Texts::tr("',' or ']' expected"));
        }
    }

    std::optional<int> hexQuad() {
        int value = 0;
        for (int i = 0; i < 4; ++i) {
            // Digits are matched lowercased, so "00E9" and "00e9" both give 233. The cursor
            // advances one place per digit read.
            const int digit = atEnd() ? -1 : QStringLiteral("0123456789abcdef").indexOf(current().toLower());
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + digit;
            ++m_at;
        }
        return value;
    }

    std::optional<QString> readString() {
        ++m_at; // "
        QString text;
        for (;;) {
            if (atEnd())
                return fail(Texts::tr("a closing '\"' expected"));
            const QChar c = current();
            if (c == u'"') {
                ++m_at;
                return text;
            }
            // Raw control characters below 0x20 must be written as escapes; every other character
            // is taken as it stands.
            if (c.unicode() < 0x20)
                return fail(Texts::tr("a control character inside a string"));
            if (c != u'\\') {
                text += c;
                ++m_at;
                continue;
            }
            ++m_at;
            if (!readEscape(text))
                return std::nullopt;
        }
    }

    // The character after a backslash, added to `text`; false when the escape is refused.
    bool readEscape(QString &text) {
        // The eight single-letter escapes of JSON, each mapped from the letter written to the
        // character meant.
        static constexpr std::pair<char16_t, char16_t> kPlain[] = {
            {u'"', u'"'},  {u'\\', u'\\'}, {u'/', u'/'},  {u'b', u'\b'},
            {u'f', u'\f'}, {u'n', u'\n'},  {u'r', u'\r'}, {u't', u'\t'},
        };
        const QChar escaped = current();
        ++m_at;
        for (const auto &[written, meant] : kPlain) {
            if (escaped == QChar(written)) {
                text += QChar(meant);
                return true;
            }
        }
        if (escaped == u'u')
            return readUnicodeEscape(text);
        // Stepping back makes the message point at the letter after the backslash.
        --m_at;
        fail(Texts::tr("an unknown escape"));
        return false;
    }

    // \uXXXX, and a second one after it for the other half of a surrogate pair.
    bool readUnicodeEscape(QString &text) {
        const std::optional<int> unit = hexQuad();
        if (!unit) {
            fail(Texts::tr("four hexadecimal digits expected"));
            return false;
        }
        const QChar first{char16_t(*unit)};
        if (first.isLowSurrogate()) {
            fail(Texts::tr("half a surrogate pair"));
            return false;
        }
        text += first;
        if (!first.isHighSurrogate())
            return true;
        std::optional<int> low;
        if (take(u"\\u"))
            low = hexQuad();
        if (!low || !QChar(char16_t(*low)).isLowSurrogate()) {
            fail(Texts::tr("the second half of a surrogate pair expected"));
            return false;
        }
        text += QChar(char16_t(*low));
        return true;
    }

    std::optional<QVariant> readNumber() {
        // JSON's number grammar, anchored at the cursor: no '+', no leading zeros, and digits
        // required after '.'. In "01" only "0" matches, and the "1" left over then fails the
        // caller.
        static const QRegularExpression number(
            QStringLiteral("-?(?:0|[1-9][0-9]*)(\\.[0-9]+)?([eE][+-]?[0-9]+)?"));
        const QRegularExpressionMatch match = number.match(m_text, m_at, QRegularExpression::NormalMatch,
                                                           QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch())
            return fail(Texts::tr("a number expected"));
        const QString digits = match.captured(0);
        // Only numbers with no fraction and no exponent become integers: "1.0" stays a double. An
        // integer too large for qint64 falls through, so "9223372036854775808" becomes the double
        // 9.223372036854776e18.
        const bool integral = match.capturedLength(1) == 0 && match.capturedLength(2) == 0;
        if (integral) {
            bool ok = false;
            const qint64 value = digits.toLongLong(&ok);
            if (ok) {
                m_at += digits.size();
                return QVariant(value);
            }
        }
        const double value = digits.toDouble();
        if (!std::isfinite(value))
            return fail(Texts::tr("a number too large"));
        m_at += digits.size();
        return QVariant(value);
    }

    // The caller's text is held by reference, so it must outlive the reader; jsonValue keeps it
    // alive for the whole reading.
    const QString &m_text;
    qsizetype m_at = 0;
    QString m_problem;
};

void appendString(QByteArray &out, const QString &text) {
    out += '"';
    // This works on UTF-8 bytes. Bytes of multibyte characters are 0x80 or above, so they fail the
    // control check and are copied as they are.
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                out += QByteArrayLiteral("\\u00") + QByteArray::number(int(c), 16).rightJustified(2, '0');
            else
                out += c;
        }
    }
    out += '"';
}

void appendJson(QByteArray &out, const QVariant &value);

void appendObject(QByteArray &out, const QVariantMap &map) {
    out += '{';
    // QVariantMap iterates in key order, so the keys come out sorted, whatever order they were
    // inserted in.
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it != map.cbegin())
            out += ", ";
        appendString(out, it.key());
        out += ": ";
        appendJson(out, it.value());
    }
    out += '}';
}

void appendArray(QByteArray &out, const QVariantList &list) {
    out += '[';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            out += ", ";
        appendJson(out, list[i]);
    }
    out += ']';
}

void appendReal(QByteArray &out, double real) {
    if (!std::isfinite(real)) {
        out += "null"; // JSON has no infinities or NaN
        return;
    }
    QByteArray text = QByteArray::number(real, 'g', QLocale::FloatingPointShortest);
    // ".0" keeps a whole double a double when read back. 3.0 is written "3.0", not "3", while 1e20
    // is written "1e+20" and needs nothing added.
    if (!text.contains('.') && !text.contains('e'))
        text += ".0";
    out += text;
}

void appendJson(QByteArray &out, const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
    // A hash is written through toMap, so its keys come out sorted too.
    case QMetaType::QVariantHash:
        appendObject(out, value.toMap());
        return;
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        appendArray(out, value.toList());
        return;
    case QMetaType::Bool:
        out += value.toBool() ? "true" : "false";
        return;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar:
        out += QByteArray::number(value.toLongLong());
        return;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        out += QByteArray::number(value.toULongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        appendReal(out, value.toDouble());
        return;
    case QMetaType::QByteArray:
        // Bytes go out as a bare base64 string, not inside a kDataKey object.
        appendString(out, QString::fromLatin1(value.toByteArray().toBase64()));
        return;
    case QMetaType::QDateTime:
        appendString(out, value.toDateTime().toUTC().toString(Qt::ISODate));
        return;
    // Every other type is written as the string its toString gives.
    default:
        appendString(out, value.toString());
        return;
    }
}

} // namespace

namespace CommandValues {

QVariant scalarValue(const QString &text) {
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    // "true" and "false" match only in lowercase. A text is tried as a whole integer first, then
    // as a real, and anything else stays text.
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    static const QRegularExpression real(
        QStringLiteral("^[+-]?([0-9]+\\.[0-9]*|\\.[0-9]+|[0-9]+)([eE][+-]?[0-9]+)?$"));
    if (integer.match(text).hasMatch()) {
        bool ok = false;
        const qint64 value = text.toLongLong(&ok);
        if (ok)
            return value;
    }
    // A sign is allowed here, and so are ".5" and "5.". Digits too large for qint64 also match
    // this pattern: "99999999999999999999" becomes the double 1e20, while "1e400", not finite,
    // stays text.
    if (real.match(text).hasMatch()) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (ok && std::isfinite(value))
            return value;
    }
    return text;
}

std::optional<QVariant> jsonValue(const QString &text, QString *problem) {
    JsonReader reader(text);
    std::optional<QVariant> value = reader.document();
    // `problem` is written only on failure, and only when a pointer is given.
    if (!value && problem)
        *problem = reader.problem();
    return value;
}

QByteArray json(const QVariant &value) {
    QByteArray out;
    appendJson(out, value);
    return out;
}

QString quoted(const QString &text) {
    return quotedText(text);
}

} // namespace CommandValues
