#include "app/timerField.h"

#include "core/TNDTimerRecord.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace {

constexpr char kAccessibleName[] = QT_TRANSLATE_NOOP("timerField", "Duration");
//: %1 is the duration, such as 0:05:00; %2 the part selected: hours, minutes, seconds or nothing
constexpr char kAccessibleDescription[] = QT_TRANSLATE_NOOP("timerField", "%1, %2 selected");
constexpr char kToolTip[] = QT_TRANSLATE_NOOP(
    "timerField", "Click hours, minutes or seconds, or move with Tab and the arrow keys; type "
                  "digits, or step with Up and Down");
// Page Up and Page Down step by this many units, as the stepper beside does.
constexpr int64_t kPageSteps = 10;
// Hours take digits while the duration stays within what the field counts.
constexpr int kMostHourDigits = 7;

// Where each text starts: the lower-left corner of the text, from the view's bottom-left corner.
constexpr QPointF kHoursAt(5, 2);
constexpr QPointF kFirstColonAt(20, 2);
constexpr QPointF kMinutesAt(25, 2);
constexpr QPointF kSecondColonAt(40, 2);
constexpr QPointF kSecondsAt(45, 2);

// Each field's digits have from x + 1 to the end of its 16-wide zone, and from y 2 to the zone's top at 18.
constexpr double kDigitsWidth = 15.0;
constexpr double kDigitsHeight = 16.0;

// Which part of the duration is selected, as the description names it.
QString partName(int32_t selected) {
    switch (selected) {
    case timerField::Hours:
        //: the part of the duration selected, %2 of "%1, %2 selected"
        return QCoreApplication::translate("timerField", "hours");
    case timerField::Minutes:
        //: the part of the duration selected, %2 of "%1, %2 selected"
        return QCoreApplication::translate("timerField", "minutes");
    case timerField::Seconds:
        //: the part of the duration selected, %2 of "%1, %2 selected"
        return QCoreApplication::translate("timerField", "seconds");
    default:
        //: the part of the duration selected, %2 of "%1, %2 selected"
        return QCoreApplication::translate("timerField", "nothing");
    }
}

} // namespace

timerField::timerField(QWidget *parent)
    : QWidget(parent) {
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QCoreApplication::translate("timerField", kAccessibleName));
    setToolTip(QCoreApplication::translate("timerField", kToolTip));
    chooseFont();
    durationChanged();
}

uint32_t timerField::totalSeconds() const {
    return uint32_t(m_hours) * 3600u + uint32_t(m_minutes) * 60u + uint32_t(m_seconds);
}

int timerField::increaseBy() const {
    switch (m_selected) {
    case Hours:
        return 3600;
    case Minutes:
        return 60;
    default:
        return 1;
    }
}

QString timerField::formated() const {
    return TNDTimerRecord::formated(uint32_t(m_hours), uint32_t(m_minutes), uint32_t(m_seconds));
}

QString timerField::totalSecondsString() const {
    return TNDTimerRecord::totalSecondsString(totalSeconds());
}

void timerField::setTotalSeconds(uint32_t seconds) {
    const uint32_t hours = seconds / 3600;
    const uint32_t rest = seconds - hours * 3600;
    m_hours = int32_t(hours); // [0, 1193046]
    m_minutes = int32_t(rest / 60);
    m_seconds = int32_t(rest - uint32_t(m_minutes) * 60);
    m_digitsTyped = 0;
    durationChanged();
    update();
}

void timerField::increaseHoursBy(uint32_t amount) {
    m_hours = int32_t(std::min<int64_t>(int64_t(m_hours) + amount, std::numeric_limits<int32_t>::max()));
    clampDuration();
    durationChanged();
}

void timerField::increaseMinutesBy(uint32_t amount) {
    const int64_t minutes = int64_t(m_minutes) + amount;
    if (minutes > 59) {
        const int64_t hours = int64_t(m_hours) + minutes / 60;
        m_hours = int32_t(std::min<int64_t>(hours, std::numeric_limits<int32_t>::max()));
        m_minutes = int32_t(minutes % 60);
    } else {
        m_minutes = int32_t(minutes);
    }
    clampDuration();
    durationChanged();
}

void timerField::increaseSecondsBy(uint32_t amount) {
    const int64_t seconds = int64_t(m_seconds) + amount;
    if (seconds > 59) {
        // Minutes may pass 59 here for a moment; increaseMinutesBy(0) carries them on into hours.
        const int64_t minutes = int64_t(m_minutes) + seconds / 60;
        m_minutes = int32_t(std::min<int64_t>(minutes, std::numeric_limits<int32_t>::max()));
        m_seconds = int32_t(seconds % 60);
        increaseMinutesBy(0);
    } else {
        m_seconds = int32_t(seconds);
        durationChanged();
    }
}

// The increase operations take any amount; a sum beyond what totalSeconds counts would wrap around to a
// short duration, so it stops at the longest one instead.
void timerField::clampDuration() {
    const int64_t total = int64_t(m_hours) * 3600 + int64_t(m_minutes) * 60 + m_seconds;
    if (total <= kLongestDuration)
        return;
    m_hours = int32_t(kLongestDuration / 3600);
    m_minutes = int32_t(kLongestDuration % 3600 / 60);
    m_seconds = int32_t(kLongestDuration % 60);
}

QRectF timerField::highlightRect(int32_t part) {
    switch (part) {
    case Hours:
        return {4, 1, 16, 17};
    case Minutes:
        return {24, 1, 16, 17};
    case Seconds:
        return {44, 1, 16, 17};
    default:
        return {};
    }
}

int32_t timerField::partAt(double x) {
    if (x > 4 && x < 20)
        return Hours;
    if (x > 24 && x < 40)
        return Minutes;
    if (x > 44 && x < 60)
        return Seconds;
    return None;
}

QSize timerField::sizeHint() const {
    return {kWidth, kHeight};
}

QPointF timerField::toWidget(QPointF point) const {
    return {point.x(), height() - point.y()};
}

QRectF timerField::toWidget(const QRectF &rect) const {
    return {rect.x(), height() - rect.y() - rect.height(), rect.width(), rect.height()};
}

void timerField::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const double w = width();
    const double h = height();

    painter.fillRect(rect(), Qt::white);

    // Lines along the bounds: one on the edge would be half outside the view, so each is drawn on the
    // outermost row or column of pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // With the keyboard focus the frame takes the highlight colour, so that Left and Right have a visible
    // home.
    const QColor frame = hasFocus() ? palette().color(QPalette::Active, QPalette::Highlight)
                                    : QColor(kGrayLevel, kGrayLevel, kGrayLevel);
    painter.setPen(QPen(frame, 0));
    const auto inside = [w, h](QPointF p) {
        return QPointF(std::clamp(p.x(), 0.0, w - 1), std::clamp(p.y(), 0.0, h - 1));
    };
    const auto line = [&](QPointF from, QPointF to) {
        painter.drawLine(inside(toWidget(from)), inside(toWidget(to)));
    };
    line({0, 0}, {w, 0});
    line({0, h}, {w, h});
    line({0, 1}, {0, h - 1});
    line({w, 1}, {w, h - 1});

    if (m_selected != None)
        painter.fillRect(toWidget(highlightRect(m_selected)),
                         QColor::fromRgbF(kHighlightRed, kHighlightGreen, kHighlightBlue, 1.0));

    painter.setFont(m_digitFont);
    // The ground is always white and the highlight always light blue, so the digits are always black: the
    // palette's text colour is light under a dark theme and would vanish there.
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(m_digitFont);
    // A text's lower-left corner is the bottom of its descent; Qt places the baseline.
    const auto text = [&](QPointF at, const QString &string) {
        painter.drawText(toWidget(at) - QPointF(0, metrics.descent()), string);
    };
    const QString colon = QStringLiteral(":");
    const QStringList parts = formated().split(colon);
    text(kHoursAt, parts[0]);
    text(kFirstColonAt, colon);
    text(kMinutesAt, parts[1]);
    text(kSecondColonAt, colon);
    text(kSecondsAt, parts[2]);
}

void timerField::mousePressEvent(QMouseEvent *event) {
    select(partAt(event->position().x()));
    event->accept();
}

void timerField::keyPressEvent(QKeyEvent *event) {
    const QString typed = event->text();
    if (typed.size() == 1 && typed.front().isDigit() &&
        !(event->modifiers() & ~Qt::KeypadModifier & ~Qt::ShiftModifier)) {
        typeDigit(typed.front().digitValue());
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        select(m_selected <= Hours ? Hours : m_selected - 1);
        break;
    case Qt::Key_Right:
        select(m_selected >= Seconds ? Seconds : m_selected + 1);
        break;
    case Qt::Key_Colon:
    case Qt::Key_Period:
        // The separator of the text, typed as in "1:30:00": on to the next part.
        if (m_selected != None && m_selected < Seconds)
            select(m_selected + 1);
        break;
    case Qt::Key_Up:
        step(1);
        break;
    case Qt::Key_Down:
        step(-1);
        break;
    case Qt::Key_PageUp:
        step(kPageSteps);
        break;
    case Qt::Key_PageDown:
        step(-kPageSteps);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void timerField::typeDigit(int digit) {
    if (m_selected == None)
        select(Hours);
    int32_t &part = m_selected == Hours ? m_hours : (m_selected == Minutes ? m_minutes : m_seconds);
    const int64_t unit = increaseBy();
    const bool sixty = m_selected != Hours; // minutes and seconds, [0, 59]
    const int64_t value = m_digitsTyped == 0 ? digit : int64_t(part) * 10 + digit;
    const int64_t total = int64_t(totalSeconds()) + (value - part) * unit;
    // A digit that would make the part more than it can hold begins the part again.
    if (m_digitsTyped > 0 &&
        ((sixty && value > 59) || total > kLongestDuration || m_digitsTyped >= kMostHourDigits)) {
        m_digitsTyped = 0;
        typeDigit(digit);
        return;
    }
    part = int32_t(value);
    ++m_digitsTyped;
    clampDuration();
    durationChanged();
    update();
    // Minutes and seconds are full with two digits, or with one that no second digit could follow (6 to 9).
    if (sixty && (m_digitsTyped == 2 || value > 5) && m_selected < Seconds)
        select(m_selected + 1);
}

void timerField::step(int64_t steps) {
    const int64_t wanted =
        std::clamp<int64_t>(int64_t(totalSeconds()) + steps * increaseBy(), 0, kLongestDuration);
    setTotalSeconds(uint32_t(wanted));
    m_digitsTyped = 0;
}

bool timerField::focusNextPrevChild(bool next) {
    // Tab goes through the three parts before it leaves the field.
    if (hasFocus()) {
        if (next && m_selected >= Hours && m_selected < Seconds) {
            select(m_selected + 1);
            return true;
        }
        if (!next && m_selected > Hours) {
            select(m_selected - 1);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

void timerField::focusInEvent(QFocusEvent *event) {
    // Come to by Tab, the field stands on its first part; by Shift+Tab, on its last.
    if (event->reason() == Qt::TabFocusReason)
        select(Hours);
    else if (event->reason() == Qt::BacktabFocusReason)
        select(Seconds);
    update();
    QWidget::focusInEvent(event);
}

void timerField::focusOutEvent(QFocusEvent *event) {
    update();
    QWidget::focusOutEvent(event);
}

void timerField::changeEvent(QEvent *event) {
    if (event->type() == QEvent::FontChange)
        chooseFont();
    QWidget::changeEvent(event);
}

void timerField::select(int32_t part) {
    m_selected = part;
    m_digitsTyped = 0;
    durationChanged();
    update();
}

// The widget's own font, made smaller until the widest two digits fit a field.
void timerField::chooseFont() {
    QFont font = this->font();
    double size = font.pixelSize() > 0 ? font.pixelSize() : QFontMetricsF(font).height();
    for (;; size -= 1.0) {
        font.setPixelSize(std::max(1, int(size)));
        const QFontMetricsF metrics(font);
        double widest = 0;
        for (char digit = '0'; digit <= '9'; ++digit)
            widest = std::max(widest, metrics.horizontalAdvance(QString(2, QLatin1Char(digit))));
        if ((widest <= kDigitsWidth && metrics.ascent() + metrics.descent() <= kDigitsHeight) || size <= 1.0)
            break;
    }
    m_digitFont = font;
    update();
}

void timerField::durationChanged() {
    setAccessibleDescription(QCoreApplication::translate("timerField", kAccessibleDescription)
                                 .arg(formated(), partName(m_selected)));
    Q_EMIT changed();
}
