#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The fields of an archived colour (ColorArchive's data) checked without Qt Gui, so that a program or a
// library without a screen can tell whether a timer record's windowColor will read back as a colour.
//
// The data is 11 bytes: the colour model (qint8), then five 16-bit numbers, most significant byte first:
// the opacity and four components, or for an extended RGB colour the opacity and three components as
// half-precision floats and one unused number.
namespace ColorData {

inline constexpr qsizetype kArchiveSize = 11;

// Nothing when the data holds a colour that reads back; otherwise why not, in one line.
std::optional<QString> problem(const QByteArray &data);

// The data of an opaque RGB colour given as "#RRGGBB" (either case), as ColorArchive writes it; nothing for
// another text.
std::optional<QByteArray> fromRgbName(const QString &name);

// The colour of the data as "#rrggbb", whatever its model (its opacity left out), as QColor::name() gives
// it; nothing for data problem() refuses.
std::optional<QString> rgbName(const QByteArray &data);

} // namespace ColorData
