#include "app/panePicture.h"

#include "core/TNDClockTexts.h"
#include "platform/desktop/Bundle.h"

#include <QCoreApplication>

namespace {

//: %1 is the lunar phase, such as Waxing Gibbous; %2 the day of the lunar cycle
const char kMoonPictureName[] = QT_TRANSLATE_NOOP("panePicture", "%1 moon, day %2");
//: %1 is a phase that names the moon itself, such as Full Moon; %2 the day of the lunar cycle
const char kNamedMoonPictureName[] = QT_TRANSLATE_NOOP("panePicture", "%1, day %2");
const char kDoubleDensitySuffix[] = "@2x";

} // namespace

QPixmap panePicture::load(const QString &name, const char *size, bool dense) {
    const Bundle bundle = Bundle::mainBundle();
    const QString base = name + QLatin1String(size);
    const QString single = bundle.pathForResource(base, QStringLiteral("png"));
    const QString twice =
        dense ? bundle.pathForResource(base + QLatin1String(kDoubleDensitySuffix), QStringLiteral("png"))
              : QString();
    QPixmap picture;
    if (!twice.isEmpty() && picture.load(twice))
        picture.setDevicePixelRatio(2.0);
    else if (single.isEmpty() || !picture.load(single))
        picture = QPixmap();
    return picture;
}

QString panePicture::moonName(int lunarDay) {
    return QStringLiteral("moon%1").arg(lunarDay);
}

QString panePicture::moonAccessibleName(int lunarDay) {
    const QString phase = TNDClockTexts::lunarPhaseName(lunarDay);
    const char *format = phase.endsWith(QStringLiteral(" Moon")) ? kNamedMoonPictureName : kMoonPictureName;
    return QCoreApplication::translate("panePicture", format).arg(phase, QString::number(lunarDay));
}
