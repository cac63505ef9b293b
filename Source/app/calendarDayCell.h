#pragma once

#include <QAbstractButton>
#include <QFlags>
#include <QPixmap>

// One day in the Calendar pane's grid: its day of the season, its moon (the menu-size picture), the marks of
// its events as small shapes along the bottom, a frame when it is today and the highlight when it is the
// selected day. It is a checkable button: a click selects it. The keys that move the selection are left to
// the pane.
class calendarDayCell : public QAbstractButton {
    Q_OBJECT

public:
    enum Mark { FullMoon = 0x1, Coliseum = 0x2, NewSign = 0x4 };
    Q_DECLARE_FLAGS(Marks, Mark)

    static constexpr int kWidth = 54;
    static constexpr int kHeight = 34;

    explicit calendarDayCell(QWidget *parent = nullptr);

    // Shows day `dayOfSeason` [1, 90]; the accessible name is the caller's.
    void setDay(int dayOfSeason, const QPixmap &moon, Marks marks, bool today);
    int dayOfSeason() const { return m_dayOfSeason; }
    Marks marks() const { return m_marks; }
    bool isToday() const { return m_today; }

    // A mark's shape as a small picture in `color`, for the legend beside the grid.
    static QPixmap markPicture(Mark mark, int size, qreal devicePixelRatio);
    static QColor markColor(Mark mark);

    QSize sizeHint() const override { return {kWidth, kHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_dayOfSeason = 0;
    QPixmap m_moon;
    Marks m_marks;
    bool m_today = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(calendarDayCell::Marks)
