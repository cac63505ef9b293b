#pragma once

#include <QImage>

// The main window's toolbar pictures, one per pane, drawn `size` pixels square: a sun over a horizon
// (Date/Time), a calendar page (Calendar), an hourglass (Timers/Alerts) and two arrows (Conversion).
enum class ToolbarPane { DateTime, Calendar, TimerAlert, Conversion };

QImage drawToolbarPicture(ToolbarPane pane, int size);
