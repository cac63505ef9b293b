// Compiled by compileMixup.cmake, never linked. As it stands, every line takes each moment and span the
// right way round, and the file must compile without a warning. Each block below, switched on by its macro,
// is one line that takes an OOC moment or span where an IC one is meant (or the other way round), and must
// fail to compile at that very line.
#include "core/KestmoorCalendar.h"

#include <chrono>

using namespace KestmoorCalendar;

double rightWayRound(OocMoment ooc, IcMoment ic, OocSpan oocSpan, IcSpan icSpan, Corrections c) {
    const IcMoment icOfOoc = icTime(ooc, c);
    const OocMoment oocOfIc = oocTime(ic, c);
    const Date date = dateAt(ic);
    const IcMoment later = ic + icSpan;
    const OocMoment event = oocTimeForDistance(ic, icSpan, c);
    const IcSpan between = later - icOfOoc;
    const bool before = ic < later;
    const IcSpan sum = icSpan + between;
    const IcSpan asIc = icDuration(oocSpan);
    const OocSpan asOoc = oocDuration(icSpan);
    const OocSpan waited = event - oocOfIc;
    double plain = secondsOf(sum) + secondsOf(asIc) + secondsOf(asOoc) + secondsOf(waited) + date.icTime;
    plain += before ? secondsOf(ic) : secondsOf(ooc);

#ifdef OOC_MOMENT_TO_OOC_TIME
    plain += secondsOf(oocTime(ooc, c));
#endif
#ifdef IC_MOMENT_TO_IC_TIME
    plain += secondsOf(icTime(ic, c));
#endif
#ifdef OOC_MOMENT_TO_DATE
    plain += dateAt(ooc).icTime;
#endif
#ifdef OOC_MOMENT_AS_IC_MOMENT
    const IcMoment wrong = ooc;
#endif
#ifdef OOC_SPAN_ADDED_TO_IC_MOMENT
    plain += secondsOf(ic + oocSpan);
#endif
#ifdef OOC_SPAN_AS_IC_DISTANCE
    plain += secondsOf(oocTimeForDistance(ic, oocSpan, c));
#endif
#ifdef MOMENTS_OF_TWO_CLOCKS_SUBTRACTED
    plain += secondsOf(ic - ooc);
#endif
#ifdef MOMENTS_OF_TWO_CLOCKS_COMPARED
    plain += ic < ooc ? 1.0 : 0.0;
#endif
#ifdef SPANS_OF_TWO_CLOCKS_ADDED
    plain += secondsOf(icSpan + oocSpan);
#endif
#ifdef OOC_SPAN_AS_IC_SPAN
    const IcSpan wrong = oocSpan;
#endif
#ifdef OOC_SPAN_TO_OOC_DURATION
    plain += secondsOf(oocDuration(oocSpan));
#endif
#ifdef PLAIN_SECONDS_ADDED_TO_IC_MOMENT
    plain += secondsOf(ic + std::chrono::duration<double>(1.0));
#endif
#ifdef MOMENT_READ_AS_A_NUMBER
    plain += ic;
#endif
    return plain;
}
