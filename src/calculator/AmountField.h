// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EditCommands.h"
#include "ExchangeRate.h"

#include <QFont>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QKeyEvent;
class RatesInUse;

// The program's single-line field for numbers.
//
// Tab, Return and Enter give the focus to `ChampSuivant`; the number shows
// ungrouped while the field has the focus and grouped once it has lost it;
// the text held at the focus gain is kept so that a rejected keystroke can be
// undone; the field carries its own copies of the selected VAT and exchange
// rates. The Edit menu's Cut, Copy, Paste and Clear and their keys (Ctrl+X,
// Shift+Delete, Ctrl+C, Ctrl+Insert, Ctrl+V, Shift+Insert) act on the
// selection: a copy is written without grouping, so that a spreadsheet reads
// it as a number, and only a number is pasted. Undo, the context menu,
// middle-click paste and drops are refused.
//
// What the owner hears, each after the field's own handling: keyDown (keys
// the field does not consume, before the text changes), edited (after a cut,
// a paste or a clear changed the text), QLineEdit's
// textChanged (also when the program sets the text), keyUp with the
// character the key's press typed here (0 for a key whose press went
// elsewhere, to a shortcut or to the control that had the focus before),
// gotFocus and lostFocus.
class AmountField : public QLineEdit, public EditCommandTarget {
    Q_OBJECT
public:
    explicit AmountField(QWidget* parent = nullptr);

    // The field given the focus on Tab, Return and Enter; not owned. Without
    // one, Tab follows the window's focus chain and Return and Enter do
    // nothing.
    QPointer<QWidget> ChampSuivant;
    // VAT rate in percent (20 means 20 %), taken over by TestChange.
    double TVARate = 0.0;
    // Units of the foreign currency for one euro, exactly as published, taken
    // over by TestChange; none until a rate is.
    std::optional<ExchangeRate> CurrencyRate;
    // The text in the editing form at the last focus gain with a text.
    QString SavedText;

    // The alert sound of a refused key (none when unset): a character the
    // owner rejects, a character beyond the typed limit, a cut, copy or
    // paste shortcut.
    std::function<void()> RefusalSound;
    void refused() const {
        if (RefusalSound)
            RefusalSound();
    }

    // Most characters the user can type; 0 means no limit. Texts the program
    // writes are never cut.
    void setTypedLimit(int characters) { mTypedLimit = characters; }
    int typedLimit() const { return mTypedLimit; }

    // Shows every text whole: when it is wider than the field, the font
    // shrinks until it fits (the font set before this call is the largest);
    // the text stays an ordinary, selectable field text.
    void setShrinkToFit(bool shrink);

    virtual void SelectAll();
    // Takes over the rate of the selected row of the VAT menu and the
    // exchange rate in use. A menu that is missing or has no selected row,
    // and rates in use without a rate, leave their rate as it is.
    void TestChange(const QComboBox* vatMenu, const RatesInUse* ratesInUse);
    // Removes the character just typed before the caret, or brings back
    // SavedText when what was typed is worth nothing.
    void RejectBadChar();

    void Event_EnableMenuItems(EditMenuState& state) override;
    bool handleEditCommand(EditCommand command) override;

    // The character a key stands for: Backspace 8, Delete 127, Return 13,
    // Enter 3, Tab 9, otherwise the first character it types; 0 for keys that
    // type nothing and for combinations with Control or Meta.
    static QChar keyCharacter(const QKeyEvent* event);

    // The text a paste of `pasted` inserts: a number of digits and at most
    // one decimal separator, once grouping is dropped and a lone full stop
    // is taken for the separator; empty for any other text.
    static QString pastedAmount(QString pasted);

Q_SIGNALS:
    void keyDown(QChar key);
    void edited();
    void keyUp(QChar key);
    void gotFocus();
    void lostFocus();

protected:
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void giveFocusToNext();
    void copyAmount() const;
    void pasteAmount();
    bool typesBeyondLimit(const QKeyEvent* event) const;

    void fitText();
    int textWidthAvailable() const;

    int mTypedLimit = 0;
    bool mShrinkToFit = false;
    // The font the field was given, the largest a text is shown in.
    QFont mDesignFont;
    // Amount texts of at most this many characters fit in the design font
    // whatever their characters.
    int mAlwaysFits = 0;
    // True from the field's own focus gain to its own focus loss; a window
    // losing activation or a popup opening leaves it set.
    bool mFocused = false;
    // The character each pressed key stands for, decided at its press; its
    // release reports the same one. Keys are told apart by their native scan
    // code where the platform gives one, so that a digit typed with Shift on
    // an AZERTY keyboard is still that digit when Shift is let go first.
    QHash<qint64, QChar> mPressed;
    static qint64 pressId(const QKeyEvent* event);
};
