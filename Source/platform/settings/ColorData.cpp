/*
 * Checks and reads QColor's 11-byte stream form without Qt Gui. problem() validates the length,
 * the model and the ranges of the fields. fromRgbName() builds the data of an opaque RGB colour
 * from "#RRGGBB". rgbName() first asks problem(), then reads the fields with fieldsOf() and
 * converts HSV, HSL, CMYK or extended RGB to 16-bit red, green and blue before rounding them to
 * "#rrggbb".
 */
#include "platform/settings/ColorData.h"

#include <QDataStream>
#include <QFloat16>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// QColor's models, as its stream form numbers them.
enum Model : qint8 { Invalid = 0, Rgb = 1, Hsv = 2, Cmyk = 3, Hsl = 4, ExtendedRgb = 5 };

// A hue is kept in hundredths of a degree, [0, 35999]; 65535 stands for the hue of a grey, which has none.
constexpr quint16 kLargestHue = 35999;
constexpr quint16 kNoHue = 65535;
// A 16-bit component divided by this lies in [0, 1]; 65535 is full.
constexpr float kFull = 65535.0f;

struct Fields {
    qint8 model = 0;
    std::array<quint16, 5> numbers{}; // the opacity, then the components
};

// Reads the model byte and five numbers, 1 + 5 × 2 = 11 bytes; it is only called after problem()
// has checked the length.
Fields fieldsOf(const QByteArray &data) {
    QDataStream in(data);
    in.setByteOrder(QDataStream::BigEndian);
    Fields fields;
    in >> fields.model;
    for (quint16 &number : fields.numbers)
        in >> number;
    return fields;
}

// A component in [0, 1] as the 16 bits the stream form keeps.
quint16 sixteen(float component) {
    // Out-of-range input is clamped first: 0.5 → 32767.5 → 32768, and 1.7 → 65535.
    return quint16(std::lround(std::clamp(component, 0.0f, 1.0f) * kFull));
}

// The red, green and blue of a colour of another model, in 16 bits, by the usual conversions (a hue in
// hundredths of a degree).
std::array<quint16, 3> rgbOfHsv(quint16 hue, quint16 saturation, quint16 value) {
    // A grey has all three channels at its value.
    if (saturation == 0 || hue == kNoHue)
        return {value, value, value};
    // Example: hue 12000 (120°) gives h = 2.0, sector 2 and f = 0; at full saturation and value p
    // = t = 0, so the row {p, v, t} is (0, 65535, 0), green.
    const float h = hue / 6000.0f; // [0, 6): the sector of the colour wheel and the way through it
    const float s = saturation / kFull;
    const float v = value / kFull;
    const int sector = int(h);
    const float f = h - float(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    const std::array<std::array<float, 3>, 6> sectors{{{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v},
                                                       {v, p, q}}};
    // The index is held to the six rows of the table.
    const std::array<float, 3> &rgb = sectors[size_t(std::clamp(sector, 0, 5))];
    return {sixteen(rgb[0]), sixteen(rgb[1]), sixteen(rgb[2])};
}

std::array<quint16, 3> rgbOfHsl(quint16 hue, quint16 saturation, quint16 lightness) {
    if (saturation == 0 || hue == kNoHue)
        return {lightness, lightness, lightness};
    const float h = hue / 36000.0f;
    const float s = saturation / kFull;
    const float l = lightness / kFull;
    // Example: hue 0, full saturation, lightness 0.5 gives high 1 and low 0; red reads at 1/3
    // (high), green at 0 (low), blue at 2/3 (low), so (65535, 0, 0).
    const float high = l < 0.5f ? l * (1.0f + s) : l + s - l * s;
    const float low = 2.0f * l - high;
    const auto channel = [&](float at) {
        // Moves a position shifted by a third back into [0, 1].
        at = at < 0.0f ? at + 1.0f : at > 1.0f ? at - 1.0f : at;
        if (at * 6.0f < 1.0f)
            return low + (high - low) * at * 6.0f;
        if (at * 2.0f < 1.0f)
            return high;
        if (at * 3.0f < 2.0f)
            return low + (high - low) * (2.0f / 3.0f - at) * 6.0f;
        return low;
    };
    return {sixteen(channel(h + 1.0f / 3.0f)), sixteen(channel(h)), sixteen(channel(h - 1.0f / 3.0f))};
}

std::array<quint16, 3> rgbOfCmyk(quint16 cyan, quint16 magenta, quint16 yellow, quint16 black) {
    const float k = black / kFull;
    // Each channel is (1 − ink)(1 − black); full black gives 0 whatever the inks.
    const auto channel = [&](quint16 ink) { return sixteen(1.0f - (ink / kFull * (1.0f - k) + k)); };
    return {channel(cyan), channel(magenta), channel(yellow)};
}

// Extended components may lie outside [0, 1]; sixteen() clamps them to 0 or 65535.
std::array<quint16, 3> rgbOfExtended(const QByteArray &data) {
    QDataStream halves(data);
    halves.setByteOrder(QDataStream::BigEndian);
    halves.skipRawData(3); // the model and the opacity
    std::array<quint16, 3> rgb{};
    for (quint16 &channel : rgb) {
        qfloat16 component;
        halves >> component;
        channel = sixteen(float(component));
    }
    return rgb;
}

} // namespace

std::optional<QString> ColorData::problem(const QByteArray &data) {
    // The length is checked first, so none of the reads below can run short.
    if (data.size() != kArchiveSize)
        return QStringLiteral("the colour data is %1 bytes long, not %2").arg(data.size()).arg(kArchiveSize);
    QDataStream fields(data);
    fields.setByteOrder(QDataStream::BigEndian);
    qint8 model = 0;
    quint16 alpha = 0, first = 0, second = 0, third = 0, fourth = 0;
    fields >> model >> alpha >> first >> second >> third >> fourth;
    switch (model) {
    // Any 16-bit numbers make a valid RGB or CMYK colour.
    case Rgb:
    case Cmyk:
        return std::nullopt;
    case Hsv:
    case Hsl:
        // Example: 36000 is refused as 360 degrees; 65535 passes as a grey's hue.
        if (first > kLargestHue && first != kNoHue)
            return QStringLiteral("the colour data holds the hue %1, beyond 359.99 degrees")
                .arg(first / 100.0);
        return std::nullopt;
    case ExtendedRgb: {
        // The opacity and the three components are half-precision floats here.
        QDataStream halves(data);
        halves.setByteOrder(QDataStream::BigEndian);
        // After the model byte come the opacity and three components; the fourth number is not
        // read.
        halves.skipRawData(1);
        qfloat16 components[4];
        for (qfloat16 &component : components) {
            halves >> component;
            if (!qIsFinite(component))
                return QStringLiteral("the colour data holds a component that is not a number");
        }
        const float opacity = float(components[0]);
        // Only the opacity is held to [0, 1]; the components of an extended colour may lie outside
        // it.
        if (opacity < 0.0f || opacity > 1.0f)
            return QStringLiteral("the colour data holds an opacity outside 0 to 1");
        return std::nullopt;
    }
    case Invalid:
        return QStringLiteral("the colour data holds no colour");
    default:
        // An unknown model is shown by its number, e.g. "(7)".
        return QStringLiteral("the colour data names no colour model (%1)").arg(model);
    }
}

std::optional<QByteArray> ColorData::fromRgbName(const QString &name) {
    if (name.size() != 7 || name[0] != u'#')
        return std::nullopt;
    bool ok = false;
    const uint rgb = name.mid(1).toUInt(&ok, 16);
    // toUInt() accepts a sign, so "#+12345" or "#-12345" would pass without this test.
    if (!ok || name.mid(1).startsWith(u'+') || name.mid(1).startsWith(u'-'))
        return std::nullopt;
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    // Example: "#ff8000" gives the model, opacity 0xffff, red 0xffff, green 0x8080 and blue 0,
    // then a zero for the unused fourth number, 11 bytes in all.
    out.setByteOrder(QDataStream::BigEndian);
    // 8 bits become 16 by repeating them: 0xff is 0xffff, full.
    out << qint8(Rgb) << quint16(0xffff) << quint16(((rgb >> 16) & 0xff) * 0x101)
        << quint16(((rgb >> 8) & 0xff) * 0x101) << quint16((rgb & 0xff) * 0x101) << quint16(0);
    return data;
}

std::optional<QString> ColorData::rgbName(const QByteArray &data) {
    if (problem(data))
        return std::nullopt;
    const Fields fields = fieldsOf(data);
    const auto &n = fields.numbers;
    std::array<quint16, 3> rgb{};
    switch (fields.model) {
    case Rgb:
        // n[0] is the opacity, which the name leaves out.
        rgb = {n[1], n[2], n[3]};
        break;
    case Hsv:
        rgb = rgbOfHsv(n[1], n[2], n[3]);
        break;
    case Hsl:
        rgb = rgbOfHsl(n[1], n[2], n[3]);
        break;
    case Cmyk:
        rgb = rgbOfCmyk(n[1], n[2], n[3], n[4]);
        break;
    default: // ExtendedRgb; problem() has refused the rest
        rgb = rgbOfExtended(data);
        break;
    }
    // 16 bits to 8, rounded: 0x7f80 (32640) is 127.0 exactly, 0x8000 128.
    const auto eight = [](quint16 channel) { return (uint(channel) * 255u + 32767u) / 65535u; };
    // Example: green 0x8080 gives (32896 × 255 + 32767) / 65535 = 128, so "#ff8000" comes back
    // unchanged.
    return QString::asprintf("#%02x%02x%02x", eight(rgb[0]), eight(rgb[1]), eight(rgb[2]));
}
