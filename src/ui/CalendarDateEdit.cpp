// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalendarDateEdit.h"

#include <QCalendarWidget>
#include <QChildEvent>

QCalendarWidget* CalendarDateEdit::calendar() {
    calendarWidget();
    noteCalendar();
    return mCalendar;
}

void CalendarDateEdit::childEvent(QChildEvent* event) {
    QDateEdit::childEvent(event);
    // The pop-up is a child of the control; it is polished just before it is
    // first shown, whichever way it was asked for.
    if (event->polished())
        noteCalendar();
}

void CalendarDateEdit::noteCalendar() {
    if (mCalendar)
        return;
    mCalendar = findChild<QCalendarWidget*>();
    if (mCalendar)
        Q_EMIT calendarMade(mCalendar);
}
