// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QLineEdit>

#include <functional>

class QCalendarWidget;
class QToolButton;

// A field that takes a whole date, typed as people type it (see
// DateText::read) or chosen in a calendar. What is typed is read on Return
// or when the focus leaves the field, never while it is typed; Escape, while
// the text is being edited, shows the date again; Alt+Down or F4, or the
// arrow, opens the calendar. An empty field stands for no date.
//
// The calendar is made the first time it opens: making one looks up the
// arrows of its month buttons in the icon theme, about a quarter of the work
// of a start, for a calendar few starts open.
class CalendarDateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CalendarDateEdit(QWidget* parent = nullptr);

    // The date shown; invalid while the field is empty.
    QDate date() const { return mDate; }
    // Shows `day` (invalid: empties the field), telling no one.
    void setDate(const QDate& day);
    // The day the calendar opens on while the field holds no date.
    void setToday(std::function<QDate()> today) { mToday = std::move(today); }

    // The calendar, made now if it was not yet.
    QCalendarWidget* calendar();
    // Null until the calendar is made.
    QCalendarWidget* madeCalendar() const { return mCalendar; }
    // Opens the calendar under the field, on the date shown (else today).
    void showCalendar();
    // The arrow that opens the calendar.
    QToolButton* calendarButton() const { return mArrow; }

    static QString kOpenCalendar(); // the arrow's tooltip
    static QString kChooseMonth();  // the tooltips of the calendar's month
    static QString kChooseYear();   // and year

Q_SIGNALS:
    // A whole date was typed or chosen, other than the one shown; invalid
    // when the field was emptied. The owner answers with setDate().
    void dateEntered(const QDate& day);
    // What was typed is not a date: the field shows its date again.
    void notADate(const QString& typed);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Reads what was typed.
    void enter();
    // Shows the date again, as written.
    void restore();
    bool edited() const;
    void chosenInCalendar(const QDate& day);

    QDate mDate;
    QToolButton* mArrow = nullptr;
    QCalendarWidget* mCalendar = nullptr;
    std::function<QDate()> mToday;
};
