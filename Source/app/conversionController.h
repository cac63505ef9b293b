#pragma once

#include "core/KestmoorCalendar.h"

#include <QHash>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <limits>
#include <memory>

class QLabel;
class TNDKestmoorDate;

namespace Ui {
class conversionPane;
}

// The Conversion pane: four converters (real moment to IC, IC moment to real, the next real moment of an IC
// time, lengths both ways), each answering as its fields change. A field that names nothing is framed and
// carries its reason as its accessible description and in its group's problem line; its converter then shows
// no answer.
//
// The answers come from a clock of the pane's own, corrected as the shared one is. Two depend on the present
// (an IC moment to come or past, the next real moment of an IC time): while the pane is in sight one
// single-shot timer wakes it when the nearer of them would read otherwise. Out of sight nothing wakes it.
class conversionController : public QWidget {
    Q_OBJECT

public:
    explicit conversionController(QWidget *parent = nullptr);
    ~conversionController() override;

    // Takes the shared clock, puts the present into the real and IC fields, converts everything once and
    // listens for a new offset.
    void awakeFromNib();
    // Every converter again from its fields, at Clock::now().
    void convertAll();

    // The single-shot timer of the next answer that reads otherwise; inactive out of sight, and while no
    // answer depends on the present.
    QTimer *refreshTimer() { return &m_refreshTimer; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    void convertRealToIC();
    void convertICToReal();
    void convertNextICTime();
    void convertDurations();
    void fillRealNow();
    void fillICNow();
    void useUserFormats();
    // Arms the refresh timer for the nearer of the moments at which an answer reads otherwise, while in
    // sight.
    void scheduleRefresh();
    // convertAll() on the next turn of the event loop, while in sight: changes that come together are taken
    // together.
    void convertSoon();

    // The corrections of the shared clock (the user's offset), with its switches handed to the pane's clock.
    KestmoorCalendar::Corrections corrections();
    // Whether a change of the real field now comes from the user: typed or stepped while it has the keyboard
    // focus, or picked in its calendar. Such a moment is read anew from its local time.
    bool realMomentInUsersHands();
    // A field alone in its group: framed with its reason, told on the group's problem line. `reason` empty:
    // the field is as it should be.
    void markField(QWidget *field, QLabel *problemLine, const QString &reason);
    // The field's frame and its reason as its accessible description; its own description when `reason` is
    // empty.
    void frameField(QWidget *field, const QString &reason);
    // A group's one problem line: the reasons of its fields at fault, in reading order; hidden when there are
    // none.
    void tellProblems(QLabel *line, const QStringList &reasons);
    static void setAnswer(QLabel *answer, const QString &text);
    static void setName(QWidget *widget, const QString &name);
    static void setDescription(QWidget *widget, const QString &description);
    static void setSheet(QWidget *widget, const QString &sheet);
    QString problemStyle() const;

    std::unique_ptr<Ui::conversionPane> m_ui;
    std::unique_ptr<TNDKestmoorDate> m_clock; // the pane's own, refreshed at the moments asked about
    TNDKestmoorDate *m_sharedDate = nullptr;  // not owned
    QTimer m_refreshTimer;
    QTimer m_convertSoon;
    bool m_inSight = false; // shown, and its window neither hidden nor minimised
    // OOC seconds: when the IC moment's answer turns from "will be" to "is now" or to "was", and when the
    // next real moment of the IC time has come; infinity while there is no such answer.
    double m_icToRealTurnsAt = kNever;
    double m_nextICTimeComesAt = kNever;
    // Each field's own description, given back when its problem is mended.
    QHash<const QWidget *, QString> m_descriptions;
    QString m_oocFormat; // the user's OOC format the real field was last given
    // The real field's moment came from the user's editing: in an hour a change of the clock shows twice, its
    // side is not known. One set as a whole (the present, a moment given in code) keeps its side.
    bool m_realMomentEdited = false;
    // The IC fields hold a moment the user set, rather than the present put there.
    bool m_icMomentEdited = false;
    // Typing into the real field: the section the last digit was typed into, while the key before the next
    // one was a digit; -1 otherwise.
    int m_sectionOfLastDigit = -1;
    int m_offsetObserver = 0;
};
