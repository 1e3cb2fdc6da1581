// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateEdit>

class QCalendarWidget;

// A date control with a calendar pop-up that is made the first time it opens.
// QDateEdit makes its calendar as soon as anyone asks for it, and making one
// looks up the arrows of its month buttons in the icon theme: about a quarter
// of the work of a start, for a calendar few starts open.
class CalendarDateEdit : public QDateEdit {
    Q_OBJECT
public:
    using QDateEdit::QDateEdit;

    // The calendar, made now if it was not yet.
    QCalendarWidget* calendar();
    // Null until the calendar is made.
    QCalendarWidget* madeCalendar() const { return mCalendar; }

Q_SIGNALS:
    // Once, however the calendar came to be made (a click on the arrow, or
    // calendar()), before it is first shown.
    void calendarMade(QCalendarWidget* calendar);

protected:
    void childEvent(QChildEvent* event) override;

private:
    void noteCalendar();

    QCalendarWidget* mCalendar = nullptr;
};
