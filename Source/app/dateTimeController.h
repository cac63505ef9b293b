#pragma once

#include <QHash>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class QLabel;
class TNDKestmoorDate;

namespace Ui {
class dateTimePane;
}

// The Date/Time pane: everything the clock knows at one glance (the IC date, today's and tomorrow's sun, the
// zodiac signs with their pictures, the moon and the next two full moons, the Coliseum).
//
// The pane is drawn again when one of its texts would read otherwise: a single-shot timer is armed for the
// next change of its IC clock text or of its event lines (TNDClockTexts), never sooner than the period the
// user chooses after the last redraw. What the texts are made of is followed by notifications, each of
// which redraws the pane at once: the desktop clock's switches (ClockSwitches::changed), the settings file
// (the user's formats), the user's offset and a jump of the wall clock. While the pane is out of sight
// (another pane is shown, the window is hidden or minimised) nothing wakes it; it is drawn again when it
// comes into sight.
//
// The outlets are the form's widgets, found by their names (dateTimeString, sunriseString, lunarImage, ...).
class dateTimeController : public QWidget {
    Q_OBJECT

public:
    explicit dateTimeController(QWidget *parent = nullptr);
    ~dateTimeController() override;

    // Takes the shared clock, fills the pane once and listens for a new period and for changes of what the
    // pane shows.
    void awakeFromNib();
    // Rewrites every text and picture of the pane from the current moment, then arms the timer for the next
    // change while the pane is in sight. The timer is not used.
    void redisplayDate(QTimer *timer = nullptr);
    // The handler of the main application's own TND::kUpdateTimerIntervalNote: a new shortest time between
    // two redraws, counted from the last one, with no redraw now.
    void updateTimerInterval(const QVariantMap &userInfo);

    // The single-shot timer of the next redraw; inactive while the pane is out of sight.
    QTimer *timerLoop() { return &m_timerLoop; }
    // The shortest time between two redraws, in seconds.
    int updateInterval() const { return m_updateInterval; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Arms the timer for the next change of the pane's texts, from `now`, while the pane is in sight.
    void scheduleRedisplay(double now);
    // redisplayDate() on the next turn of the event loop, while in sight.
    void redisplaySoon();
    void setPicture(QLabel *view, const QString &name, const QString &accessibleName);

    std::unique_ptr<Ui::dateTimePane> m_ui;
    QTimer m_timerLoop;
    QTimer m_redisplaySoon;
    TNDKestmoorDate *m_kestmoorDate = nullptr; // the shared clock; not owned
    int m_intervalObserver = 0;
    int m_offsetObserver = 0;
    int m_updateInterval = 1;     // seconds
    double m_redrawnAt = 0;       // OOC seconds: the last redraw
    QString m_shownClockText;     // the IC clock text of the date line
    double m_nextLinesChange = 0; // OOC seconds: when an event line next reads otherwise
    bool m_inSight = false;       // shown, and its window neither hidden nor minimised
    // What each picture view shows, by picture name and density, so that an unchanged picture is not read
    // again at every tick.
    QHash<const QLabel *, QString> m_shownPictures;
};
