// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalendarDateEdit.h"

#include "DateText.h"
#include "Texts.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QToolButton>

QString CalendarDateEdit::kOpenCalendar() {
    return Texts::get("CalendarDateEdit.kOpenCalendar", "Ouvrir le calendrier (Alt+Bas ou F4)");
}
QString CalendarDateEdit::kChooseMonth() {
    return Texts::get("CalendarDateEdit.kChooseMonth", "Cliquez pour choisir le mois");
}
QString CalendarDateEdit::kChooseYear() {
    return Texts::get("CalendarDateEdit.kChooseYear", "Cliquez pour choisir l'année");
}

CalendarDateEdit::CalendarDateEdit(QWidget* parent) : QLineEdit(parent) {
    // The arrow is a child of the field and takes no focus, so Tab never stops on it.
    mArrow = new QToolButton(this);
    mArrow->setObjectName(QStringLiteral("calendarButton"));
    // Drawn by the style: no icon to look up at start-up.
    mArrow->setArrowType(Qt::DownArrow);
    mArrow->setAutoRaise(true);
    mArrow->setFocusPolicy(Qt::NoFocus);
    mArrow->setCursor(Qt::ArrowCursor);
    mArrow->setToolTip(kOpenCalendar());
    mArrow->setAccessibleName(kOpenCalendar());
    connect(mArrow, &QToolButton::clicked, this, &CalendarDateEdit::showCalendar);
}

void CalendarDateEdit::setDate(const QDate& day) {
    // Only mDate and the text change: no signal is sent, which lets the owner answer dateEntered
    // without a loop.
    mDate = day;
    restore();
}

void CalendarDateEdit::restore() {
    setText(DateText::write(mDate, locale()));
    // The text written here becomes the unedited state.
    setModified(false);
}

bool CalendarDateEdit::edited() const {
    // The text is compared with how mDate is written, not with the modified flag. Text typed back
    // to exactly the shown form counts as not edited.
    return text() != DateText::write(mDate, locale());
}

void CalendarDateEdit::enter() {
    // Nothing is read while the text matches the shown date, so repeated Returns and focus changes
    // send nothing.
    if (!edited())
        return;
    const QString typed = text();
    const DateText::Reading reading = DateText::read(typed, locale());
    switch (reading.kind) {
    case DateText::Reading::Kind::Empty:
        // An emptied field that already held no date changes nothing; otherwise an invalid date
        // tells the owner the field was emptied.
        if (!mDate.isValid()) {
            restore();
            return;
        }
        Q_EMIT dateEntered(QDate());
        return;
    case DateText::Reading::Kind::Date:
        if (reading.date == mDate) {
            restore(); // the same date, typed another way
            return;
        }
        // mDate is left as it was until the owner answers with setDate().
        Q_EMIT dateEntered(reading.date);
        return;
    case DateText::Reading::Kind::NotADate:
        // As it was, before anyone is told.
        restore();
        Q_EMIT notADate(typed);
        return;
    }
}

bool CalendarDateEdit::event(QEvent* event) {
    // Escape belongs to the field while its text is being edited; otherwise
    // to the window (a download under way, for one).
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override keeps a window shortcut on Escape from taking the key, so it
        // reaches keyPressEvent below. An unedited field lets the window have it.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && edited()) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CalendarDateEdit::keyPressEvent(QKeyEvent* event) {
    // Keypad and Shift are ignored, so Alt+Shift+Down and the keypad's Down also open the
    // calendar.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if ((event->key() == Qt::Key_Down && modifiers == Qt::AltModifier) ||
        (event->key() == Qt::Key_F4 && modifiers == Qt::NoModifier)) {
        showCalendar();
        event->accept();
        return;
    }
    // An Escape in an unedited field falls through to QLineEdit.
    if (event->key() == Qt::Key_Escape && edited()) {
        restore();
        selectAll();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The key is consumed, so QLineEdit never sees this Return.
        enter();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CalendarDateEdit::focusOutEvent(QFocusEvent* event) {
    // Not when the calendar or a menu opens over the field, nor when another
    // window comes to the front: the text waits there.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        enter();
    QLineEdit::focusOutEvent(event);
}

void CalendarDateEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    // With a field 24 pixels high, the arrow is a 20 pixel square at x = width − 22, y = 2. A 20
    // pixel right margin keeps the text from running under it.
    const int side = height() - 4;
    mArrow->setGeometry(width() - side - 2, 2, side, side);
    setTextMargins(0, 0, side, 0);
}

QCalendarWidget* CalendarDateEdit::calendar() {
    // Later calls return the same calendar, which is owned by the field.
    if (mCalendar)
        return mCalendar;
    mCalendar = new QCalendarWidget(this);
    mCalendar->setObjectName(QStringLiteral("calendar"));
    // As a popup it closes on a click outside it, and the field then loses focus with
    // PopupFocusReason, which enter() is not run for.
    mCalendar->setWindowFlags(Qt::Popup);
    // The months and days in the field's language.
    mCalendar->setLocale(locale());
    mCalendar->setDateRange(QDate(1900, 1, 1), QDate(2999, 12, 31));
    // Its month and year are buttons: underlined, and they say so.
    const std::pair<const char*, QString> navigation[] = {
        {"qt_calendar_monthbutton", kChooseMonth()}, {"qt_calendar_yearbutton", kChooseYear()}};
    for (const auto& [name, tip] : navigation) {
        // The buttons are found by their Qt object names; a button that is not found keeps its own
        // look.
        if (auto* button = mCalendar->findChild<QToolButton*>(QLatin1String(name))) {
            QFont font = button->font();
            font.setUnderline(true);
            button->setFont(font);
            button->setToolTip(tip);
            button->setAccessibleDescription(tip);
        }
    }
    connect(mCalendar, &QCalendarWidget::clicked, this, &CalendarDateEdit::chosenInCalendar);
    // Both a click and an activation (Return or a double click) choose the day.
    connect(mCalendar, &QCalendarWidget::activated, this, &CalendarDateEdit::chosenInCalendar);
    return mCalendar;
}

void CalendarDateEdit::showCalendar() {
    QCalendarWidget* popup = calendar();
    const DateText::Reading typed = DateText::read(text(), locale());
    // The calendar opens on a date being typed, else on the date shown, else on the supplied
    // today, else on the system's current date.
    const QDate shown = typed.kind == DateText::Reading::Kind::Date ? typed.date
                        : mDate.isValid()                           ? mDate
                        : mToday                                    ? mToday()
                                                                    : QDate::currentDate();
    popup->setSelectedDate(shown);
    popup->setCurrentPage(shown.year(), shown.month());
    popup->adjustSize();
    QPoint place = mapToGlobal(QPoint(0, height()));
    if (const QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        // The calendar opens above the field when it would pass the bottom of the available area.
        // Its left edge is then held inside the screen, so a field near the right edge pulls it
        // left.
        if (place.y() + popup->height() > room.bottom())
            place.setY(mapToGlobal(QPoint(0, 0)).y() - popup->height());
        place.setX(qBound(room.left(), place.x(), room.right() - popup->width()));
    }
    popup->move(place);
    popup->show();
    // Focus moves to the calendar with the popup reason, so the field's focusOutEvent does not
    // read the text.
    popup->setFocus(Qt::PopupFocusReason);
}

void CalendarDateEdit::chosenInCalendar(const QDate& day) {
    if (mCalendar)
        mCalendar->close();
    // Once the calendar has finished with its click: back in the field,
    // in the window the calendar came from.
    QMetaObject::invokeMethod(
        this,
        [this, day] {
            window()->activateWindow();
            setFocus(Qt::PopupFocusReason);
            // Choosing the date already shown only rewrites it, sending nothing.
            if (day == mDate) {
                restore();
                return;
            }
            // The chosen day is written before the signal, so the field shows it until the owner
            // answers with setDate().
            setText(DateText::write(day, locale()));
            Q_EMIT dateEntered(day);
        },
        Qt::QueuedConnection);
}
