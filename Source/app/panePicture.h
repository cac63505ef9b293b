#pragma once

#include <QPixmap>
#include <QString>

// The pictures the panes take from the application folder's resources (drawn at build time), and the names
// screen readers read for them. Shared by the Date/Time and Calendar panes, so a day's moon is the same
// picture with the same name in both.
class panePicture {
public:
    // The main window's size (64 px) and the menu's size (18 px, no suffix) of a picture.
    static constexpr const char *kPaneSize = "-64";
    static constexpr const char *kMenuSize = "";

    // The picture `name` + `size` (+ "@2x" on a `dense` screen, with its device pixel ratio of 2, falling
    // back to the single-density file). Null when the resources have neither.
    static QPixmap load(const QString &name, const char *size, bool dense);

    // The moon of a lunar day [1, 28]: its picture's name ("moon11") and what a screen reader says for it
    // ("Waxing Gibbous moon, day 11"; "Full Moon, day 15", where the phase names the moon).
    static QString moonName(int lunarDay);
    static QString moonAccessibleName(int lunarDay);
};
