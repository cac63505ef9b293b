/*
 * Converts property-list bytes to a QVariant tree and back. decode() chooses the route by the
 * leading bytes. Data starting with "bplist00" goes to BinaryDecoder, which walks the trailer, the
 * offset table and the object references itself. Other data is first checked by scanXml for NUL
 * bytes and nesting depth, then parsed by libplist's XML reader, and NodeReader converts the
 * resulting node tree. Both readers enforce kMaxDepth and kMaxValues, build the failing value's
 * path by prepending one step per level as the recursion unwinds, and report one problem line.
 * Writing runs the other way: toNode builds a libplist tree, which is then serialized as XML or
 * binary.
 */
#include "platform/settings/PropertyListCodec.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QTimeZone>

#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Property-list dates count from 2001-01-01 00:00:00 UTC.
constexpr qint64 kPlistEpochFrom1970 = 978307200;
// The message for damage that has no more specific description: a wrong header, a bad trailer, an
// out-of-range offset, or XML that libplist cannot parse.
constexpr char kNotAPropertyList[] = "the file is not a property list";
// The boundary above which a whole number is kept as quint64 rather than qint64, in both readers
// and in the writer.
constexpr qint64 kLargestSigned = std::numeric_limits<qint64>::max();

// Lets a unique_ptr own the root of a libplist tree, so the whole tree is freed on every return
// path of decode(), toXml() and toBinary().
struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// Takes a heap string that libplist returned, copies it as UTF-8 and frees it. A null pointer
// becomes an empty QString, so the caller never has to test for null before freeing.
QString takeString(char *text) {
    QString result = QString::fromUtf8(text ? text : "");
    std::free(text);
    return result;
}

// A key as messages quote it: its first line, at most 40 characters.
QString quotedKey(const QString &key) {
    constexpr qsizetype kMost = 40;
    QString shown = key.section(u'\n', 0, 0);
    // The text counts as cut when the first line is too long or when later lines were dropped. For
    // example, "a\nb" gives "a", which is shorter than the key, so the result is "“a…”". A
    // single-line key of 50 characters keeps 40 of them and also gets the ellipsis.
    const bool cut = shown.size() > kMost || shown.size() < key.size();
    shown.truncate(kMost);
    return QStringLiteral("“%1%2”").arg(shown, cut ? QStringLiteral("…") : QString());
}

QString placeOf(const QStringList &where) {
    if (where.isEmpty())
        return QStringLiteral("at the top level");
    // The path to a value nested hundreds deep would fill the screen: its start and its end say where.
    constexpr qsizetype kShown = 3;
    // With 2 × 3 = 6 steps or fewer, the whole path is shown. With 8 steps, for example, steps 1–3
    // and 6–8 are shown and the two in the middle become "…".
    if (where.size() <= 2 * kShown)
        return QStringLiteral("at ") + where.join(QStringLiteral(" → "));
    return QStringLiteral("at ") + where.first(kShown).join(QStringLiteral(" → ")) +
           QStringLiteral(" → … → ") + where.last(kShown).join(QStringLiteral(" → "));
}

// These builders keep the wording of each refusal identical in the binary and XML readers, so a
// message does not depend on the file's form.
QString tooDeep() {
    return QStringLiteral("it is nested deeper than %1 levels").arg(PropertyListCodec::kMaxDepth);
}

QString tooMany() {
    return QStringLiteral("it holds more than %1 values, shared references counted each time")
        .arg(PropertyListCodec::kMaxValues);
}

QString holdsNul(const char *what) {
    return QStringLiteral("%1 holds a NUL character").arg(QString::fromLatin1(what));
}

// A whole number above the qint64 range. libplist tells such a number from a negative one only in its XML
// reader, so the node is made by that reader.
plist_t unsignedNode(quint64 value) {
    // Values within the qint64 range go straight into libplist's 64-bit integer, where they cannot
    // be mistaken for a negative number.
    if (value <= quint64(kLargestSigned))
        return plist_new_uint(value);
    // For 2^63, for example, this gives a one-integer document holding "9223372036854775808",
    // which the XML reader stores as an unsigned value.
    const QByteArray xml =
        "<plist version=\"1.0\"><integer>" + QByteArray::number(value) + "</integer></plist>";
    plist_t node = nullptr;
    plist_from_xml(xml.constData(), uint32_t(xml.size()), &node);
    // If the XML reader gives no node, the same 64 bits are stored through plist_new_uint instead,
    // so the caller always receives a node.
    return node ? node : plist_new_uint(value);
}

// The binary form: "bplist00", the objects, a table of their offsets, and a 32-byte trailer that gives the
// width of an offset and of an object reference, the number of objects, the top object and where the table
// starts. Every number read from the data is checked against the data before it is used.
class BinaryDecoder {
public:
    // Holds a pointer into data's buffer without copying it, so the QByteArray must outlive the
    // decoder. decode() creates the decoder and runs it in one expression.
    explicit BinaryDecoder(const QByteArray &data)
        : m_data(reinterpret_cast<const uchar *>(data.constData()))
        , m_size(data.size()) {}

    // readTrailer() must come first, because it sets m_count, m_table, m_end and the two widths
    // that every later read checks against. When the decode fails without a specific problem, the
    // generic message is used and no path is attached.
    PropertyListCodec::Decoded run() {
        PropertyListCodec::Decoded result;
        if (!readTrailer()) {
            result.problem = QString::fromLatin1(kNotAPropertyList);
            return result;
        }
        // One flag per object index. The vector can only be sized here, because the object count
        // is known only once the trailer has been read.
        m_onPath.assign(size_t(m_count), false);
        QVariant value;
        if (!decodeObject(m_top, 0, &value)) {
            result.problem = m_problem.isEmpty()
                                 ? QString::fromLatin1(kNotAPropertyList)
                                 : m_problem + QStringLiteral(" (") + placeOf(m_where) + QStringLiteral(")");
            return result;
        }
        result.value = std::move(value);
        return result;
    }

private:
    static constexpr qsizetype kHeaderSize = 8;
    static constexpr qsizetype kTrailerSize = 32;

    // A big-endian unsigned number of `bytes` bytes (1 to 8) at `at`, inside the objects' part of the data.
    bool readUnsigned(qsizetype at, int bytes, quint64 *out) const {
        // Comparing at with m_end − bytes keeps the check free of overflow and confines every read
        // to the data before the trailer. For example, with m_end = 100 and 4 bytes, at may be at
        // most 96.
        if (bytes < 1 || bytes > 8 || at < 0 || at > m_end - bytes)
            return false;
        quint64 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | m_data[at + i];
        *out = value;
        return true;
    }

    bool readTrailer() {
        // 8 + 1 + 32 = 41 bytes is the smallest possible file: the header, one byte of object and
        // the trailer.
        if (m_size < kHeaderSize + 1 + kTrailerSize)
            return false;
        const uchar *trailer = m_data + m_size - kTrailerSize;
        // Only trailer bytes 6 and 7 (the widths) and three 8-byte big-endian fields starting at
        // 8, 16 and 24 are used. The first six bytes are ignored.
        m_offsetSize = trailer[6];
        m_refSize = trailer[7];
        const auto big = [&](int at) {
            quint64 value = 0;
            for (int i = 0; i < 8; ++i)
                value = (value << 8) | trailer[at + i];
            return value;
        };
        m_count = big(8);
        m_top = big(16);
        const quint64 table = big(24);
        m_end = m_size - kTrailerSize;
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8)
            return false;
        // A valid file has at least one object, its top object is inside the table, and the offset
        // table starts after the header and no later than the trailer.
        if (m_count == 0 || m_top >= m_count || table < quint64(kHeaderSize) || table > quint64(m_end))
            return false;
        // Checks that m_count entries of m_offsetSize bytes fit between the table and the trailer,
        // dividing instead of multiplying so that a huge count cannot overflow. For example, with
        // m_end = 100, a table at 90 and 2-byte offsets, at most 5 objects are allowed.
        if (m_count > (quint64(m_end) - table) / quint64(m_offsetSize))
            return false;
        m_table = qsizetype(table);
        return true;
    }

    // Looks up an object's start in the offset table. The start must lie after the header and
    // before the table, so reading its marker byte always stays inside the data.
    bool offsetOf(quint64 index, qsizetype *offset) const {
        quint64 value = 0;
        if (index >= m_count ||
            !readUnsigned(m_table + qsizetype(index) * m_offsetSize, m_offsetSize, &value))
            return false;
        if (value < quint64(kHeaderSize) || value >= quint64(m_table))
            return false;
        *offset = qsizetype(value);
        return true;
    }

    // The count of a string, data or container: the marker's low four bits, or the integer object after the
    // marker when they are all set.
    bool countOf(qsizetype *at, int info, quint64 *count) const {
        // A low nibble below 15 is the count itself, for example 0x53 for a three-byte string.
        if (info != 0xF) {
            *count = quint64(info);
            return true;
        }
        // The extended count must be an integer marker 0x1n with n ≤ 3, so it is 1, 2, 4 or 8
        // bytes long. For example, 0x11 is followed by a two-byte count.
        if (*at >= m_end || (m_data[*at] & 0xF0) != 0x10 || (m_data[*at] & 0x0F) > 3)
            return false;
        const int bytes = 1 << (m_data[*at] & 0x0F);
        if (!readUnsigned(*at + 1, bytes, count))
            return false;
        *at += 1 + bytes;
        return true;
    }

    // Checks that count items of width bytes each fit between at and the trailer, again dividing
    // to avoid overflow. A width of zero always fits.
    bool fits(qsizetype at, quint64 count, quint64 width) const {
        return width == 0 || count <= quint64(m_end - at) / width;
    }

    bool fail(QString problem) {
        m_problem = std::move(problem);
        return false;
    }

    // Every object visited adds to m_values, so an object shared by many references is counted at
    // each place it is reached. The marker byte's high nibble selects the type and its low nibble
    // carries the size or count. A plain false return means generic damage, while fail() also
    // records a message.
    bool decodeObject(quint64 index, int depth, QVariant *out) {
        qsizetype at = 0;
        if (!offsetOf(index, &at))
            return false;
        if (++m_values > PropertyListCodec::kMaxValues)
            return fail(tooMany());
        const int type = m_data[at] >> 4;
        const int info = m_data[at] & 0x0F;
        ++at;
        switch (type) {
        // Marker 0x08 is false and 0x09 is true. Every other simple marker is refused.
        case 0x0:
            if (info != 0x8 && info != 0x9)
                return false;
            *out = info == 0x9;
            return true;
        case 0x1:
            return decodeInteger(at, info, out);
        case 0x2: {
            quint64 bits = 0;
            // Info 2 is a 4-byte float and info 3 an 8-byte double. readUnsigned has already
            // assembled the big-endian bytes into a host integer, so copying its bits yields the
            // host floating-point value.
            if (info == 2 && readUnsigned(at, 4, &bits)) {
                float real = 0;
                const quint32 narrow = quint32(bits);
                std::memcpy(&real, &narrow, sizeof real);
                *out = double(real);
                return true;
            }
            if (info != 3 || !readUnsigned(at, 8, &bits))
                return false;
            double real = 0;
            std::memcpy(&real, &bits, sizeof real);
            *out = real;
            return true;
        }
        // A date is an 8-byte double counting seconds from the 2001 epoch. Only info 3 is
        // accepted.
        case 0x3: {
            quint64 bits = 0;
            if (info != 3 || !readUnsigned(at, 8, &bits))
                return false;
            double seconds = 0;
            std::memcpy(&seconds, &bits, sizeof seconds);
            // Years 1 to 9999 and a little more: what QDateTime and a settings file can mean.
            if (!std::isfinite(seconds) || std::fabs(seconds) > 3.2e11)
                return fail(QStringLiteral("a date is out of range"));
            *out = QDateTime::fromMSecsSinceEpoch(
                kPlistEpochFrom1970 * 1000 + qint64(std::trunc(seconds * 1000)), QTimeZone::utc());
            return true;
        }
        case 0x4: {
            quint64 length = 0;
            // The bytes must end before the trailer. Zero bytes give an empty QByteArray.
            if (!countOf(&at, info, &length) || !fits(at, length, 1))
                return false;
            *out = QByteArray(reinterpret_cast<const char *>(m_data + at), qsizetype(length));
            return true;
        }
        case 0x5:
        case 0x6: {
            QString text;
            if (!decodeString(type, at, info, &text))
                return false;
            *out = std::move(text);
            return true;
        }
        // The info nibble plus one is the width, 1 to 16 bytes. readUnsigned refuses widths above
        // 8, so those values are refused here.
        case 0x8: {
            quint64 value = 0;
            if (!readUnsigned(at, info + 1, &value))
                return false;
            *out = value <= quint64(kLargestSigned) ? QVariant(qint64(value)) : QVariant(value);
            return true;
        }
        case 0xA:
        case 0xC:
        case 0xD:
            // Arrays (0xA) and sets (0xC) both become a QVariantList. Dictionaries (0xD) become a
            // QVariantMap.
            return decodeContainer(index, type, at, info, depth, out);
        default:
            return false;
        }
    }

    // Info 0 to 2 are 1-, 2- and 4-byte integers, always read as non-negative. Info 3 is eight
    // bytes reinterpreted as signed, and info 4 is sixteen bytes.
    bool decodeInteger(qsizetype at, int info, QVariant *out) {
        quint64 value = 0;
        if (info <= 2) {
            if (!readUnsigned(at, 1 << info, &value))
                return false;
            *out = qint64(value);
            return true;
        }
        if (info == 3) {
            if (!readUnsigned(at, 8, &value))
                return false;
            *out = qint64(value); // eight bytes hold a signed number
            return true;
        }
        quint64 high = 0;
        // The sixteen bytes are read as a high half followed by a low half. For example, a high
        // half of all ones with a low half of 0xFFFF…FF is −1.
        if (info != 4 || !readUnsigned(at, 8, &high) || !readUnsigned(at + 8, 8, &value))
            return false;
        // Sixteen bytes hold a signed 128-bit number; what fits in 64 bits keeps its sign.
        if (high == 0)
            *out = value <= quint64(kLargestSigned) ? QVariant(qint64(value)) : QVariant(value);
        else if (high == ~quint64(0) && value > quint64(kLargestSigned))
            *out = qint64(value);
        else
            return fail(QStringLiteral("an integer does not fit in 64 bits"));
        return true;
    }

    // Marker type 0x5 holds single bytes, decoded here as UTF-8. Type 0x6 holds big-endian UTF-16,
    // with the count given in 16-bit units. Both refuse an embedded zero, because the writer could
    // not keep one.
    bool decodeString(int type, qsizetype at, int info, QString *out) {
        quint64 length = 0;
        if (!countOf(&at, info, &length))
            return false;
        if (type == 0x5) {
            if (!fits(at, length, 1))
                return false;
            const char *bytes = reinterpret_cast<const char *>(m_data + at);
            if (std::memchr(bytes, 0, size_t(length)))
                return fail(holdsNul("a string"));
            *out = QString::fromUtf8(bytes, qsizetype(length));
            return true;
        }
        if (!fits(at, length, 2))
            return false;
        // The string is sized once from the checked count and then filled unit by unit, so a long
        // string costs no repeated growth.
        QString text(qsizetype(length), Qt::Uninitialized);
        for (qsizetype i = 0; i < qsizetype(length); ++i) {
            const char16_t unit = char16_t((m_data[at + 2 * i] << 8) | m_data[at + 2 * i + 1]);
            if (unit == 0)
                return fail(holdsNul("a string"));
            text[i] = QChar(unit);
        }
        *out = std::move(text);
        return true;
    }

    // Depth is checked before anything else is read. m_onPath marks only the containers on the
    // current chain of calls. A container reached again from inside itself is refused, while the
    // same container shared by siblings is accepted and counted each time.
    bool decodeContainer(quint64 index, int type, qsizetype at, int info, int depth, QVariant *out) {
        if (depth >= PropertyListCodec::kMaxDepth)
            return fail(tooDeep());
        if (m_onPath[size_t(index)])
            return fail(QStringLiteral("a container holds itself"));
        quint64 count = 0;
        // A dictionary stores all its key references and then all its value references, so each
        // entry takes two reference widths.
        const quint64 perItem = type == 0xD ? 2 * quint64(m_refSize) : quint64(m_refSize);
        if (!countOf(&at, info, &count) || !fits(at, count, perItem))
            return false;
        // The flag is set only after the size checks pass, and it is cleared whether the children
        // succeed or fail. Later siblings that reference this container are therefore not refused
        // as cycles.
        m_onPath[size_t(index)] = true;
        const bool ok =
            type == 0xD ? decodeDictionary(at, count, depth, out) : decodeList(at, count, depth, out);
        m_onPath[size_t(index)] = false;
        return ok;
    }

    bool decodeList(qsizetype at, quint64 count, int depth, QVariant *out) {
        QVariantList list;
        // The reservation is capped so that a huge count from the data cannot force a huge
        // allocation. Each item passes through decodeObject, so a list longer than kMaxValues
        // fails with tooMany() during the loop.
        list.reserve(qsizetype(std::min<quint64>(count, quint64(PropertyListCodec::kMaxValues))));
        for (quint64 i = 0; i < count; ++i) {
            quint64 ref = 0;
            QVariant item;
            if (!readUnsigned(at + qsizetype(i) * m_refSize, m_refSize, &ref) ||
                !decodeObject(ref, depth + 1, &item)) {
                // Each level prepends its own step as the recursion unwinds, so the finished path
                // reads from the top down, for example "item 2 → “name”".
                m_where.prepend(QStringLiteral("item %1").arg(i));
                return false;
            }
            list.append(std::move(item));
        }
        *out = std::move(list);
        return true;
    }

    bool decodeDictionary(qsizetype at, quint64 count, int depth, QVariant *out) {
        QVariantMap map;
        // The value references start right after the count key references. fits() in
        // decodeContainer has already covered both halves.
        const qsizetype values = at + qsizetype(count) * m_refSize;
        for (quint64 i = 0; i < count; ++i) {
            quint64 keyRef = 0;
            quint64 valueRef = 0;
            if (!readUnsigned(at + qsizetype(i) * m_refSize, m_refSize, &keyRef) ||
                !readUnsigned(values + qsizetype(i) * m_refSize, m_refSize, &valueRef))
                return false;
            QString key;
            if (!decodeKey(keyRef, &key)) {
                // A key that fails is named by its position, because its text was never obtained.
                m_where.prepend(QStringLiteral("key %1").arg(i));
                return false;
            }
            QVariant value;
            if (!decodeObject(valueRef, depth + 1, &value)) {
                m_where.prepend(quotedKey(key));
                return false;
            }
            // If a key repeats, insert replaces the earlier value, so the last one wins.
            map.insert(key, std::move(value));
        }
        *out = std::move(map);
        return true;
    }

    // Keys repeat from dictionary to dictionary (each record of a list has the same ones) and are usually
    // written once: each is decoded once and shared.
    bool decodeKey(quint64 ref, QString *key) {
        // Every key use counts toward the limit, including one served from the cache, to match the
        // counting of shared values.
        if (++m_values > PropertyListCodec::kMaxValues)
            return fail(tooMany());
        // The cache is keyed by object reference, so a key string stored once and referenced by
        // many dictionaries is decoded once.
        if (const auto known = m_keys.constFind(ref); known != m_keys.cend()) {
            *key = *known;
            return true;
        }
        qsizetype at = 0;
        if (!offsetOf(ref, &at))
            return false;
        const int type = m_data[at] >> 4;
        if (type != 0x5 && type != 0x6)
            return fail(QStringLiteral("a dictionary key is not a string"));
        // The string decode starts one byte past the marker, with the marker's low nibble as the
        // count.
        if (!decodeString(type, at + 1, m_data[at] & 0x0F, key)) {
            if (!m_problem.isEmpty())
                m_problem = holdsNul("a key");
            return false;
        }
        // A key is cached only after it decodes successfully, so a failure is never served from
        // the cache later.
        m_keys.insert(ref, *key);
        return true;
    }

    // Points into the caller's QByteArray and is not owned by the decoder.
    const uchar *m_data;
    qsizetype m_size;
    qsizetype m_end = 0; // where the trailer starts
    int m_offsetSize = 0;
    int m_refSize = 0;
    // The number of objects in the offset table. m_top indexes the root object among them, and
    // m_table is the offset where the table starts.
    quint64 m_count = 0;
    quint64 m_top = 0;
    qsizetype m_table = 0;
    std::vector<bool> m_onPath; // the containers being read, to refuse one that holds itself
    // Maps each key reference to its decoded text, for decodeKey.
    QHash<quint64, QString> m_keys;
    // The running total for the whole decode, shared by values and keys and compared with
    // kMaxValues.
    qsizetype m_values = 0;
    QString m_problem; // empty for damage that makes the file no property list at all
    // The path to the failing value, filled from the innermost step outward by prepend.
    QStringList m_where;
};

// What libplist's XML reader is given only after this scan: its nesting depth, so that neither the reader nor
// the tree it builds recurses without bound, and no NUL byte, which XML does not allow. It also notes whether
// an integer above the qint64 range appears, which libplist keeps in the same 64 bits as a negative one.
struct XmlScan {
    // Empty when the data may be passed on to libplist.
    QString problem;
    bool unsignedBeyondSigned = false;
};

// A tag counter rather than an XML parser. Comments, CDATA sections, processing instructions,
// document types and quoted attribute text are skipped, so a "<" or ">" inside them neither opens
// nor closes a level.
XmlScan scanXml(const QByteArray &data) {
    XmlScan scan;
    const qsizetype size = data.size();
    const char *bytes = data.constData();
    // The line number is one plus the count of newlines before the offset, so an offset on the
    // first line gives 1.
    const auto lineAt = [&](qsizetype at) { return 1 + QByteArrayView(bytes, at).count('\n'); };
    // The NUL check runs over the whole data before any tag is counted.
    if (const void *nul = std::memchr(bytes, 0, size_t(size))) {
        scan.problem = QStringLiteral("it holds a NUL byte, which XML does not allow (at line %1)")
                           .arg(lineAt(static_cast<const char *>(nul) - bytes));
        return scan;
    }
    // Returns the index just past the end marker, or size when the marker is missing. The next
    // indexOf from size then finds nothing, which ends the loop.
    const auto skipPast = [&](qsizetype from, const char *end) {
        const qsizetype found = data.indexOf(end, from);
        return found < 0 ? size : found + qsizetype(std::strlen(end));
    };
    int depth = 0;
    qsizetype at = 0;
    while ((at = data.indexOf('<', at)) >= 0) {
        const QByteArrayView rest(bytes + at, size - at);
        if (rest.startsWith("<!--")) {
            at = skipPast(at + 4, "-->");
        } else if (rest.startsWith("<![CDATA[")) {
            at = skipPast(at + 9, "]]>");
        } else if (rest.startsWith("<?")) {
            at = skipPast(at + 2, "?>");
        } else if (rest.startsWith("<!")) {
            // A document type, perhaps with declarations in brackets.
            int brackets = 0;
            // A "[" … "]" internal subset may contain ">", so only a ">" outside brackets ends the
            // document type.
            for (++at; at < size; ++at) {
                if (bytes[at] == '[')
                    ++brackets;
                else if (bytes[at] == ']')
                    --brackets;
                else if (bytes[at] == '>' && brackets <= 0)
                    break;
            }
        } else if (rest.startsWith("</")) {
            // Clamping at zero stops stray closing tags from building up credit that deeper
            // nesting could use later.
            depth = std::max(0, depth - 1);
            at = skipPast(at + 2, ">");
        } else {
            const qsizetype start = at;
            char quote = 0;
            // Tracks an open quote so that a ">" inside an attribute value does not end the tag.
            for (++at; at < size; ++at) {
                if (quote) {
                    if (bytes[at] == quote)
                        quote = 0;
                } else if (bytes[at] == '"' || bytes[at] == '\'') {
                    quote = bytes[at];
                } else if (bytes[at] == '>') {
                    break;
                }
            }
            // An unterminated tag ends the scan with no problem, and libplist's reader then judges
            // the data.
            if (at >= size)
                break;
            // A self-closing element such as <true/> opens no level.
            if (bytes[at - 1] == '/')
                continue;
            // The <plist> element around the top value is one level more than the value's own.
            if (++depth > PropertyListCodec::kMaxDepth + 1) {
                scan.problem = tooDeep() + QStringLiteral(" (at line %1)").arg(lineAt(start));
                return scan;
            }
            // Finds an integer element and takes its text up to the next "<".
            if (QByteArrayView(bytes + start, at - start).trimmed() == "<integer") {
                const qsizetype close = data.indexOf('<', at);
                const QByteArray text = data.mid(at + 1, close < 0 ? -1 : close - at - 1).trimmed();
                bool ok = false;
                // The flag is set only for text without a leading minus sign that parses as an
                // unsigned 64-bit number above the qint64 maximum. For example,
                // "9223372036854775808" sets it, while "-1" and "12" do not.
                if (!text.startsWith('-') && text.toULongLong(&ok) > quint64(kLargestSigned) && ok)
                    scan.unsignedBeyondSigned = true;
            }
        }
    }
    return scan;
}

// The tree libplist's XML reader built, as a QVariant tree.
class NodeReader {
public:
    // The scan's flag tells the reader whether any integer in the document may lie above qint64.
    // When the flag is false, integer() never needs to serialize a node.
    explicit NodeReader(bool unsignedBeyondSigned)
        : m_unsignedBeyondSigned(unsignedBeyondSigned) {}

    // On failure, any partly built value is reset to invalid, so only the problem is returned.
    PropertyListCodec::Decoded run(plist_t root) {
        PropertyListCodec::Decoded result;
        if (!read(root, 0, &result.value)) {
            result.value = QVariant();
            result.problem = m_problem + QStringLiteral(" (") + placeOf(m_where) + QStringLiteral(")");
        }
        return result;
    }

private:
    bool fail(QString problem) {
        m_problem = std::move(problem);
        return false;
    }

    // libplist keeps −1 and 18446744073709551615 as the same 64 bits. When the scan saw a large
    // unsigned number, this node is written back to XML and checked for a minus sign to tell the
    // two apart.
    QVariant integer(plist_t node) const {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        if (value <= quint64(kLargestSigned) || !m_unsignedBeyondSigned)
            return qint64(value); // a negative number, kept in its two's complement
        // Only the node's own XML says whether it is negative or above the qint64 range.
        char *xml = nullptr;
        uint32_t length = 0;
        plist_to_xml(node, &xml, &length);
        const bool negative = QByteArrayView(xml, length).contains("<integer>-");
        plist_to_xml_free(xml);
        return negative ? QVariant(qint64(value)) : QVariant(quint64(value));
    }

    bool read(plist_t node, int depth, QVariant *out) {
        if (++m_values > PropertyListCodec::kMaxValues)
            return fail(tooMany());
        // Other node types fall to the default case and read as an invalid QVariant without
        // failing the decode.
        switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t value = 0;
            plist_get_bool_val(node, &value);
            *out = bool(value);
            return true;
        }
        case PLIST_UINT:
            *out = integer(node);
            return true;
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(node, &value);
            *out = value;
            return true;
        }
        case PLIST_STRING: {
            uint64_t length = 0;
            const char *text = plist_get_string_ptr(node, &length);
            // The zero check uses the stored length, so a zero inside the string is caught even
            // though the C string would end there.
            if (text && std::memchr(text, 0, size_t(length)))
                return fail(holdsNul("a string"));
            *out = QString::fromUtf8(text, text ? qsizetype(length) : 0);
            return true;
        }
        case PLIST_DATA: {
            char *value = nullptr;
            uint64_t length = 0;
            // libplist hands back a heap copy, which is freed once the QByteArray has taken its
            // own copy.
            plist_get_data_val(node, &value, &length);
            *out = QByteArray(value, qsizetype(length));
            std::free(value);
            return true;
        }
        case PLIST_DATE: {
            int32_t sec = 0;
            int32_t usec = 0;
            plist_get_date_val(node, &sec, &usec);
            *out = QDateTime::fromMSecsSinceEpoch((kPlistEpochFrom1970 + sec) * 1000 + usec / 1000,
                                                  QTimeZone::utc());
            return true;
        }
        case PLIST_ARRAY:
            return readList(node, depth, out);
        case PLIST_DICT:
            return readDictionary(node, depth, out);
        // Read the same way as the binary form's 0x8 objects: a qint64 when the value fits,
        // otherwise a quint64.
        case PLIST_UID: {
            uint64_t value = 0;
            plist_get_uid_val(node, &value);
            *out = value <= quint64(kLargestSigned) ? QVariant(qint64(value)) : QVariant(quint64(value));
            return true;
        }
        default:
            *out = QVariant();
            return true;
        }
    }

    bool readList(plist_t node, int depth, QVariant *out) {
        // Only containers check the depth, because leaf values add no recursion.
        if (depth >= PropertyListCodec::kMaxDepth)
            return fail(tooDeep());
        QVariantList list;
        list.reserve(qsizetype(plist_array_get_size(node)));
        // The iterator, not plist_array_get_item(): that walks the list from its start on every call.
        plist_array_iter iter = nullptr;
        // libplist allocates the iterator, and it is freed with std::free after the loop. The loop
        // breaks instead of returning so that the free also happens on failure.
        plist_array_new_iter(node, &iter);
        bool ok = true;
        // The loop ends when next_item yields no item.
        for (qsizetype i = 0;; ++i) {
            plist_t item = nullptr;
            plist_array_next_item(node, iter, &item);
            if (!item)
                break;
            QVariant value;
            if (!read(item, depth + 1, &value)) {
                m_where.prepend(QStringLiteral("item %1").arg(i));
                ok = false;
                break;
            }
            list.append(std::move(value));
        }
        std::free(iter);
        if (ok)
            *out = std::move(list);
        return ok;
    }

    bool readDictionary(plist_t node, int depth, QVariant *out) {
        if (depth >= PropertyListCodec::kMaxDepth)
            return fail(tooDeep());
        QVariantMap map;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        bool ok = true;
        for (;;) {
            char *key = nullptr;
            plist_t item = nullptr;
            // The key comes back as a heap string. takeString() frees it on every pass, including
            // the last, where no item is returned.
            plist_dict_next_item(node, iter, &key, &item);
            const QString name = takeString(key);
            if (!item)
                break;
            QVariant value;
            if (!read(item, depth + 1, &value)) {
                m_where.prepend(quotedKey(name));
                ok = false;
                break;
            }
            // If a key repeats, insert replaces the earlier value, so the last one wins.
            map.insert(name, std::move(value));
        }
        std::free(iter);
        if (ok)
            *out = std::move(map);
        return ok;
    }

    bool m_unsignedBeyondSigned;
    qsizetype m_values = 0;
    QString m_problem;
    QStringList m_where;
};

// Builds a libplist tree for the caller to own. Maps and hashes become dictionaries with UTF-8
// keys, and lists and string lists become arrays. Signed integers are stored as two's complement
// in libplist's 64-bit integer, unsigned ones go through unsignedNode, and any other type becomes
// its toString() text.
plist_t toNode(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        plist_t dict = plist_new_dict();
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            plist_dict_set_item(dict, it.key().toUtf8().constData(), toNode(it.value()));
        return dict;
    }
    case QMetaType::QVariantHash: {
        plist_t dict = plist_new_dict();
        const QVariantHash hash = value.toHash();
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            plist_dict_set_item(dict, it.key().toUtf8().constData(), toNode(it.value()));
        return dict;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        plist_t array = plist_new_array();
        for (const QVariant &item : value.toList())
            plist_array_append_item(array, toNode(item));
        return array;
    }
    case QMetaType::Bool:
        return plist_new_bool(value.toBool());
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        // A negative number keeps its two's-complement bits: −1 is stored as 0xFFFFFFFFFFFFFFFF,
        // which libplist treats as negative.
        return plist_new_uint(uint64_t(value.toLongLong()));
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return unsignedNode(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return plist_new_real(value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return plist_new_data(bytes.constData(), uint64_t(bytes.size()));
    }
    case QMetaType::QDateTime: {
        // Converts the time to milliseconds relative to the property-list epoch.
        const qint64 ms = value.toDateTime().toMSecsSinceEpoch() - kPlistEpochFrom1970 * 1000;
        // Rounds down instead of toward zero, so the sub-second part is never negative. For ms =
        // −1500, sec = −((1500 + 999) / 1000) = −2, and the remainder is −1500 + 2000 = 500 ms, or
        // 500000 µs.
        const qint64 sec = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
        return plist_new_date(int32_t(sec), int32_t((ms - sec * 1000) * 1000));
    }
    default:
        return plist_new_string(value.toString().toUtf8().constData());
    }
}

} // namespace

// Empty data gets its own message. A "bplist" prefix with any other version is refused without
// decoding. Everything else is treated as XML.
PropertyListCodec::Decoded PropertyListCodec::decode(const QByteArray &data) {
    Decoded result;
    if (data.isEmpty()) {
        result.problem = QStringLiteral("the file is empty");
        return result;
    }
    if (data.startsWith("bplist"))
        return data.startsWith("bplist00") ? BinaryDecoder(data).run()
                                           : Decoded{{}, QString::fromLatin1(kNotAPropertyList)};
    // libplist's XML reader takes a 32-bit length, so larger data is refused instead of having its
    // length truncated.
    if (data.size() > qsizetype(std::numeric_limits<uint32_t>::max())) {
        result.problem = QString::fromLatin1(kNotAPropertyList);
        return result;
    }
    const XmlScan scan = scanXml(data);
    if (!scan.problem.isEmpty()) {
        result.problem = scan.problem;
        return result;
    }
    plist_t root = nullptr;
    plist_from_xml(data.constData(), uint32_t(data.size()), &root);
    if (!root) {
        result.problem = QString::fromLatin1(kNotAPropertyList);
        return result;
    }
    // The tree is freed when decode returns, after NodeReader has copied every value out of it.
    PlistPtr owner(root);
    return NodeReader(scan.unsignedBeyondSigned).run(root);
}

QVariant PropertyListCodec::fromData(const QByteArray &data) {
    return decode(data).value;
}

// The root is freed by PlistPtr, and the XML buffer is freed by plist_to_xml_free once it has been
// copied into the result.
QByteArray PropertyListCodec::toXml(const QVariant &value) {
    PlistPtr root(toNode(value));
    char *xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &xml, &length);
    QByteArray result(xml, qsizetype(length));
    plist_to_xml_free(xml);
    return result;
}

// Same ownership as toXml, using the binary writer and its matching free.
QByteArray PropertyListCodec::toBinary(const QVariant &value) {
    PlistPtr root(toNode(value));
    char *bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root.get(), &bytes, &length);
    QByteArray result(bytes, qsizetype(length));
    plist_to_bin_free(bytes);
    return result;
}
