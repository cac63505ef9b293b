#include "platform/settings/ColorData.h"

#include <QDataStream>
#include <QFloat16>
#include <QIODevice>

namespace {

// QColor's models, as its stream form numbers them.
enum Model : qint8 { Invalid = 0, Rgb = 1, Hsv = 2, Cmyk = 3, Hsl = 4, ExtendedRgb = 5 };

// A hue is kept in hundredths of a degree, [0, 35999]; 65535 stands for the hue of a grey, which has none.
constexpr quint16 kLargestHue = 35999;
constexpr quint16 kNoHue = 65535;

} // namespace

std::optional<QString> ColorData::problem(const QByteArray &data) {
    if (data.size() != kArchiveSize)
        return QStringLiteral("the colour data is %1 bytes long, not %2").arg(data.size()).arg(kArchiveSize);
    QDataStream fields(data);
    fields.setByteOrder(QDataStream::BigEndian);
    qint8 model = 0;
    quint16 alpha = 0, first = 0, second = 0, third = 0, fourth = 0;
    fields >> model >> alpha >> first >> second >> third >> fourth;
    switch (model) {
    case Rgb:
    case Cmyk:
        return std::nullopt;
    case Hsv:
    case Hsl:
        if (first > kLargestHue && first != kNoHue)
            return QStringLiteral("the colour data holds the hue %1, beyond 359.99 degrees")
                .arg(first / 100.0);
        return std::nullopt;
    case ExtendedRgb: {
        // The opacity and the three components are half-precision floats here.
        QDataStream halves(data);
        halves.setByteOrder(QDataStream::BigEndian);
        halves.skipRawData(1);
        qfloat16 components[4];
        for (qfloat16 &component : components) {
            halves >> component;
            if (!qIsFinite(component))
                return QStringLiteral("the colour data holds a component that is not a number");
        }
        const float opacity = float(components[0]);
        if (opacity < 0.0f || opacity > 1.0f)
            return QStringLiteral("the colour data holds an opacity outside 0 to 1");
        return std::nullopt;
    }
    case Invalid:
        return QStringLiteral("the colour data holds no colour");
    default:
        return QStringLiteral("the colour data names no colour model (%1)").arg(model);
    }
}
