#include "platform/settings/ColorArchive.h"

#include "platform/settings/ColorData.h"

#include <QIODevice>

QByteArray ColorArchive::archivedData(const QColor &color) {
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << color;
    return data;
}

std::optional<QColor> ColorArchive::unarchivedColor(const QByteArray &data, QString *problem) {
    QString ignored;
    QString &why = problem ? *problem : ignored;
    // QColor takes whatever numbers it is given; a model or hue out of range would make a colour that has no
    // meaning, so the fields are checked before QColor reads them.
    if (const std::optional<QString> fault = ColorData::problem(data)) {
        why = *fault;
        return std::nullopt;
    }
    QDataStream in(data);
    in.setVersion(kStreamVersion);
    QColor color;
    in >> color;
    if (in.status() != QDataStream::Ok || !color.isValid()) {
        why = QStringLiteral("the colour data cannot be read");
        return std::nullopt;
    }
    return color;
}
