#include "core/TNDCountdown.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

TNDCountdown::TNDCountdown(TNDTimerRecord record, TNDTimerState state)
    : m_record(std::move(record))
    , m_state(std::move(state)) {}

double TNDCountdown::endMoment(const TNDTimerRecord &record, double now) {
    const std::optional<double> total = TNDTimerRecord::decimalValue(record.totalSeconds());
    const float left = total && *total > 0.0 ? float(std::min(*total, kLongestLeft)) : 0.0f;
    // The tick at which the time left first falls below one second; the first tick at the earliest.
    const double ticks = std::max(1.0, std::floor((double(left) - 1.0) / double(step(record.ic()))) + 1.0);
    return now + ticks;
}

double TNDCountdown::roundLength(const TNDTimerRecord &record) {
    return endMoment(record, 0.0);
}

double TNDCountdown::secondsLeft(bool ic, double end, double now) {
    const double left = end - now; // real seconds
    if (!(left > 0.0))
        return 0.0;
    // With 7.3 s left a countdown shows 8: the next tick in 0.3 s shows 7, and the eighth ends it.
    // At the timer's exact rate, so that 11 s of an IC timer show 45 IC seconds, not 44.99999.
    return std::ceil(std::min(left, kLongestLeft)) * (ic ? 45.0 / 11.0 : 1.0);
}

int64_t TNDCountdown::catchUp(double now) {
    if (!m_state.repeat || !m_state.end || *m_state.end > now || m_record.isDone())
        return 0;
    const double length = roundLength(m_record);
    // The round that ended at the stored end, and every whole round since.
    const double behind = (now - *m_state.end) / length;
    const double ended = std::floor(std::min(behind, kLongestLeft)) + 1.0;
    m_state.end = *m_state.end + ended * length;
    // Rounds too many to count to the second: the next one starts now, so that the end is always to come.
    if (!(*m_state.end > now) || behind > kLongestLeft)
        m_state.end = now + length;
    const auto rounds = int64_t(ended);
    m_state.round = m_state.round > std::numeric_limits<int64_t>::max() - rounds
                        ? std::numeric_limits<int64_t>::max()
                        : m_state.round + rounds;
    return rounds;
}

TNDCountdown::Standing TNDCountdown::standing(double now) const {
    if (m_record.isDone())
        return Standing::Done;
    if (m_state.paused)
        return Standing::Paused;
    if (!m_state.end)
        return Standing::Waiting;
    return *m_state.end <= now && !m_state.repeat ? Standing::Done : Standing::Running;
}

double TNDCountdown::shownSeconds(double now) const {
    switch (standing(now)) {
    case Standing::Waiting:
        return std::max(0.0, TNDTimerRecord::decimalValue(m_record.totalSeconds()).value_or(0.0));
    case Standing::Paused:
        return secondsLeft(m_record.ic(), *m_state.paused, 0.0);
    case Standing::Running: {
        TNDCountdown counting = *this;
        counting.catchUp(now);
        return secondsLeft(m_record.ic(), *counting.m_state.end, now);
    }
    default:
        return 0.0;
    }
}

QString TNDCountdown::shownText(double now) const {
    return TNDTimerRecord::formated(
        uint32_t(std::min(std::trunc(shownSeconds(now)), double(std::numeric_limits<uint32_t>::max()))));
}

int64_t TNDCountdown::roundAt(double now) const {
    TNDCountdown counting = *this;
    counting.catchUp(now);
    return counting.m_state.round;
}

bool TNDCountdown::pause(double now) {
    if (m_state.paused)
        return true;
    catchUp(now);
    if (m_record.isDone() || (m_state.end && *m_state.end <= now))
        return false;
    // A timer that never started keeps its whole duration.
    m_state.paused = m_state.end ? *m_state.end - now : roundLength(m_record);
    m_state.end.reset();
    return true;
}

bool TNDCountdown::resume(double now) {
    if (!m_state.paused)
        return !m_record.isDone();
    m_state.end = now + *m_state.paused;
    m_state.paused.reset();
    return true;
}

void TNDCountdown::restart(double now) {
    m_record.setDone(QString());
    m_state.end = endMoment(m_record, now);
    m_state.paused.reset();
    m_state.round = 1;
}

void TNDCountdown::snooze(double now, double seconds) {
    m_record.setDone(QString());
    m_state.end = now + std::clamp(seconds, 0.0, kLongestSnooze);
    m_state.paused.reset();
}

void TNDCountdown::start(double now, bool repeat) {
    m_state = TNDTimerState{};
    m_state.repeat = repeat;
    if (!m_record.isDone())
        m_state.end = endMoment(m_record, now);
}

bool TNDCountdown::Ticks::advance(double monotonic, float tickStep, bool *ended) {
    *ended = false;
    const double elapsed = std::clamp(monotonic - start, 0.0, kLongestLeft);
    const int64_t due = std::max(taken, int64_t(std::floor(elapsed * 1000.0 / kTickMs + kEarlyTick)));
    const int64_t steps = due - taken;
    if (steps <= 0)
        return false;
    // A tick on time takes one single-precision step, the exact results totalSeconds has always shown; the
    // ticks missed by a late one are taken together.
    const float next = steps == 1 ? left - tickStep : float(double(left) - double(tickStep) * double(steps));
    taken = due;
    if (next < 1.0f) {
        *ended = true;
        return true;
    }
    left = next;
    return true;
}

int TNDCountdown::Ticks::untilNext(double monotonic) const {
    const double elapsed = std::clamp(monotonic - start, 0.0, kLongestLeft);
    // The next tick is aimed at the next whole second since the start, so that a late tick does not shift
    // every later one.
    const double until = double(taken + 1) * kTickMs - elapsed * 1000.0;
    return std::clamp(int(std::lround(until)), 1, 2 * kTickMs);
}

int TNDCountdown::Ticks::resumeUntil(bool ic, double end, double now, double monotonic) {
    const double toCome = end - now; // real seconds, more than 0
    // The whole seconds still to come, counting the one under way, ticks of which one is under way now.
    const double wholeTicks = std::ceil(std::min(toCome, kLongestLeft));
    const double intoTick = 1.0 - (wholeTicks - toCome); // (0, 1]
    taken = 0;
    left = float(secondsLeft(ic, end, now));
    start = monotonic - (1.0 - intoTick);
    return std::clamp(int(std::lround(intoTick * kTickMs)), 1, kTickMs);
}
