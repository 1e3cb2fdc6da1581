// SPDX-License-Identifier: GPL-3.0-or-later
#include "AmountField.h"

#include "KeyCodes.h"

#include "AmountText.h"
#include "RatesInUse.h"
#include "WidgetLook.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <optional>

namespace {

// Sequences that would undo or redo an amount's text behind the figures
// computed from it.
bool isRefusedSequence(const QKeyEvent* event) {
    return event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo);
}

// The Edit command of a cut, copy or paste sequence (Ctrl+X, Shift+Delete,
// Ctrl+C, Ctrl+Insert, Ctrl+V, Shift+Insert); none for any other key.
std::optional<EditCommand> clipboardCommand(const QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy))
        return EditCommand::Copy;
    if (event->matches(QKeySequence::Cut))
        return EditCommand::Cut;
    if (event->matches(QKeySequence::Paste))
        return EditCommand::Paste;
    return std::nullopt;
}

// A window losing or regaining activation, a popup or the menu bar taking
// the keyboard for a moment: the field keeps the focus of its window.
bool isPassing(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

bool isMoveKey(int key) {
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return ||
           key == Qt::Key_Enter;
}

} // namespace

AmountField::AmountField(QWidget* parent) : QLineEdit(parent) {
    // Dropped text would be a paste.
    setAcceptDrops(false);
}

void AmountField::setShrinkToFit(bool shrink) {
    if (shrink == mShrinkToFit)
        return;
    mShrinkToFit = shrink;
    if (shrink) {
        mDesignFont = font();
        connect(this, &QLineEdit::textChanged, this, &AmountField::fitText);
        fitText();
    } else {
        disconnect(this, &QLineEdit::textChanged, this, &AmountField::fitText);
        setFont(mDesignFont);
    }
}

int AmountField::textWidthAvailable() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // QLineEdit's own margin on each side, and the caret.
    constexpr int kLineEditMargins = 2 * 2 + 1;
    return contents.width() - kLineEditMargins;
}

namespace {
// The characters of an amount's text, in any of its forms.
constexpr QStringView kAmountCharacters = u"0123456789,.-\u00a0\u202f ";

bool onlyAmountCharacters(QStringView text) {
    for (QChar c : text) {
        if (!kAmountCharacters.contains(c))
            return false;
    }
    return true;
}
} // namespace

void AmountField::fitText() {
    // Most amounts are short: no measuring for them.
    const QString shown = text();
    if (shown.size() <= mAlwaysFits && font() == mDesignFont && onlyAmountCharacters(shown))
        return;
    const int available = textWidthAvailable();
    const QFont fitted = WidgetLook::shrunkToFit(mDesignFont, [&](const QFont& font) {
        return QFontMetricsF(font).horizontalAdvance(shown) <= available;
    });
    if (fitted != font())
        setFont(fitted);
}

void AmountField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    if (!mShrinkToFit)
        return;
    const QFontMetrics metrics(mDesignFont);
    int widest = 0;
    for (QChar c : kAmountCharacters)
        widest = std::max(widest, metrics.horizontalAdvance(c));
    mAlwaysFits = widest > 0 ? textWidthAvailable() / widest : 0;
    fitText();
}

QChar AmountField::keyCharacter(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Backspace:
        return KeyCodes::BS;
    case Qt::Key_Delete:
        return KeyCodes::Del;
    case Qt::Key_Return:
        return KeyCodes::Return;
    case Qt::Key_Enter:
        return KeyCodes::Enter;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return KeyCodes::Tab;
    default:
        break;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return QChar(0);
    const QString text = event->text();
    return text.isEmpty() ? QChar(0) : text.at(0);
}

void AmountField::SelectAll() {
    setSelection(0, static_cast<int>(text().size()));
}

void AmountField::TestChange(const QComboBox* vatMenu, const RatesInUse* ratesInUse) {
    if (vatMenu && vatMenu->currentIndex() >= 0)
        TVARate = vatMenu->currentData().toDouble();
    if (ratesInUse && ratesInUse->rate())
        CurrencyRate = ratesInUse->rate();
}

qint64 AmountField::pressId(const QKeyEvent* event) {
    // Scan codes and key codes kept apart.
    return event->nativeScanCode() != 0 ? (qint64(1) << 40) | event->nativeScanCode()
                                        : qint64(event->key());
}

void AmountField::RejectBadChar() {
    const QString current = text();
    const int n = static_cast<int>(current.size());
    const int p = cursorPosition();
    if (n == 0)
        return;
    refused();
    if (p == n) {
        if (AmountText::read(current) == 0.0 && !SavedText.isEmpty()) {
            setText(SavedText);
        } else {
            setText(current.left(n - 1));
            setCursorPosition(n - 1);
        }
    } else if (p == 1) {
        setText(current.mid(1));
        setCursorPosition(0);
    } else if (p > 1) {
        setText(current.left(p - 1) + current.mid(p));
        setCursorPosition(p - 1);
    }
}

void AmountField::Event_EnableMenuItems(EditMenuState& state) {
    const bool selection = hasSelectedText();
    const bool writable = !isReadOnly();
    state[EditCommand::SelectAll] = !text().isEmpty();
    state[EditCommand::Cut] = writable && selection;
    state[EditCommand::Copy] = selection;
    state[EditCommand::Paste] = writable;
    state[EditCommand::Clear] = writable && selection;
}

void AmountField::copyAmount() const {
    if (!hasSelectedText())
        return;
    // Without its grouping, a spreadsheet reads the amount as a number.
    QGuiApplication::clipboard()->setText(AmountText::copyForm(selectedText()),
                                          QClipboard::Clipboard);
}

QString AmountField::pastedAmount(QString pasted) {
    pasted = AmountText::copyForm(pasted.trimmed());
    const QChar separator = KeyCodes::DecimalSeparator();
    // A number written with a full stop (a rate, a figure from elsewhere)
    // takes the locale's separator, as the full stop typed does.
    if (separator != u'.' && !pasted.contains(separator) && pasted.count(u'.') == 1)
        pasted.replace(u'.', separator);
    if (pasted.isEmpty() || pasted.count(separator) > 1)
        return QString();
    for (QChar c : std::as_const(pasted)) {
        if (!KeyCodes::isDigit(c) && c != separator)
            return QString();
    }
    return pasted;
}

void AmountField::pasteAmount() {
    const QString pasted = pastedAmount(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
    QString after = text();
    if (hasSelectedText())
        after.remove(selectionStart(), selectedText().size());
    const QChar separator = KeyCodes::DecimalSeparator();
    if (pasted.isEmpty() || (pasted.contains(separator) && after.contains(separator)) ||
        (mTypedLimit > 0 && after.size() + pasted.size() > mTypedLimit)) {
        refused();
        return;
    }
    insert(pasted);
    Q_EMIT edited();
}

bool AmountField::handleEditCommand(EditCommand command) {
    switch (command) {
    case EditCommand::SelectAll:
        SelectAll();
        return false; // the window has its say too
    case EditCommand::Copy:
        copyAmount();
        return true;
    case EditCommand::Cut:
    case EditCommand::Clear:
        if (isReadOnly() || !hasSelectedText())
            return true;
        if (command == EditCommand::Cut)
            copyAmount();
        del();
        Q_EMIT edited();
        return true;
    case EditCommand::Paste:
        if (!isReadOnly())
            pasteAmount();
        return true;
    case EditCommand::Undo:
        break;
    }
    return false;
}

bool AmountField::event(QEvent* event) {
    // Claim the refused shortcuts and the clipboard's so that they come here
    // as key presses, where they are dropped or act on the field, instead of
    // reaching an application shortcut.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isRefusedSequence(key) || clipboardCommand(key)) {
            key->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void AmountField::giveFocusToNext() {
    if (ChampSuivant)
        ChampSuivant->setFocus(Qt::TabFocusReason);
}

bool AmountField::focusNextPrevChild(bool next) {
    // Tab and Shift-Tab both go forward to ChampSuivant.
    if (ChampSuivant) {
        giveFocusToNext();
        return true;
    }
    return QLineEdit::focusNextPrevChild(next);
}

bool AmountField::typesBeyondLimit(const QKeyEvent* event) const {
    if (mTypedLimit <= 0 || event->text().isEmpty() || !event->text().at(0).isPrint() ||
        (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    const qsizetype after = text().size() - selectedText().size() + event->text().size();
    return after > mTypedLimit;
}

void AmountField::keyPressEvent(QKeyEvent* event) {
    if (isMoveKey(event->key())) {
        mPressed.insert(pressId(event), keyCharacter(event));
        if (ChampSuivant)
            giveFocusToNext();
        else if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
            QLineEdit::focusNextPrevChild(true);
        event->accept();
        return;
    }
    if (isRefusedSequence(event)) {
        mPressed.insert(pressId(event), QChar(0));
        refused();
        event->accept();
        return;
    }
    if (const auto command = clipboardCommand(event)) {
        mPressed.insert(pressId(event), QChar(0));
        handleEditCommand(*command);
        event->accept();
        return;
    }
    QChar key = keyCharacter(event);
    // The keypad's decimal key, and a full stop where the comma separates
    // decimals, type the locale's separator.
    const QChar separator = KeyCodes::DecimalSeparator();
    QString rest = text();
    if (hasSelectedText())
        rest.remove(selectionStart(), selectedText().size());
    const QChar decimal = KeyCodes::typedDecimal(key, event->modifiers() & Qt::KeypadModifier,
                                                 rest.contains(separator));
    Q_EMIT keyDown(decimal);
    if (typesBeyondLimit(event)) {
        // Nothing typed: the release reports a key that types nothing.
        mPressed.insert(pressId(event), QChar(0));
        refused();
        event->accept();
        return;
    }
    if (decimal != key) {
        key = decimal;
        QKeyEvent separatorKey(QEvent::KeyPress, separator == u',' ? Qt::Key_Comma : Qt::Key_Period,
                               event->modifiers() & ~Qt::KeypadModifier, QString(separator),
                               event->isAutoRepeat(), event->count());
        mPressed.insert(pressId(event), key);
        QLineEdit::keyPressEvent(&separatorKey);
        event->setAccepted(separatorKey.isAccepted());
        return;
    }
    mPressed.insert(pressId(event), key);
    QLineEdit::keyPressEvent(event);
}

void AmountField::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    // A key pressed here reports what its press decided, even when Control
    // was let go before it. A key whose press the field never received typed
    // nothing here: the Tab that brought the focus here, or the letter of a
    // window shortcut (Ctrl+Shift+C), whose press went to the shortcut and
    // whose release comes alone once the modifiers are let go.
    QChar key(0);
    const auto pressed = mPressed.constFind(pressId(event));
    if (pressed != mPressed.constEnd()) {
        key = pressed.value();
        if (!event->isAutoRepeat())
            mPressed.erase(pressed);
    }
    Q_EMIT keyUp(key);
}

void AmountField::focusInEvent(QFocusEvent* event) {
    // Coming back after a passing loss is no gain.
    const bool gained = !mFocused;
    if (gained) {
        mFocused = true;
        if (!text().isEmpty()) {
            setText(AmountText::reformat(text(), AmountText::kEditingPattern));
            SavedText = text();
        }
    }
    QLineEdit::focusInEvent(event);
    if (gained)
        Q_EMIT gotFocus();
}

void AmountField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (!mFocused || isPassing(event->reason()))
        return;
    mFocused = false;
    mPressed.clear();
    // A field nobody filled stays empty.
    if (!text().isEmpty())
        setText(AmountText::reformat(text(), AmountText::kDisplayPattern));
    Q_EMIT lostFocus();
}

void AmountField::contextMenuEvent(QContextMenuEvent* event) {
    // No Cut, Copy or Paste menu on an amount.
    event->accept();
}

void AmountField::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button would paste the selection.
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}
