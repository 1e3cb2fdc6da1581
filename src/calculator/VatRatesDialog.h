// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QDialog>
#include <QString>

#include <functional>

class Dialogs;
class PreferencesStore;
class QComboBox;
class QLabel;
class QPushButton;
class ShadedRectangle;
class AmountField;

// The VAT-rate editor: a small modal window that works on a copy of the VAT
// menu. Rates are added in their place ("Ajouter") and deleted after a
// confirmation ("Supprimer"); "Terminer" accepts the dialog, the close box and
// Escape reject it. The opener reads the copy back (editVatRates below).
class VatRatesDialog : public QDialog {
    Q_OBJECT
public:
    // Copies the rows and tags of `vatMenu` and selects the last row.
    // `beep` sounds when a key typed into the add field is refused.
    VatRatesDialog(const QComboBox* vatMenu, PreferencesStore& prefs, Dialogs& dialogs,
                   QWidget* parent = nullptr, std::function<void()> beep = {});

    // True once a rate has been added (or an existing one chosen again
    // through "Ajouter") or deleted.
    bool Modified = false;

    // The edited list: rows, tags and selected row.
    QComboBox* UpdateTVAMenu() const { return TVARate; }

    void AddTVAFld_KeyUp(QChar key);
    void AddTVAPBtn_Action();
    void DelTVAPBtn_Action();
    void EndPBtn_Action();
    // Places the window: centred over its parent, or where it was last left.
    void Event_Open();
    // Remembers where the window is; run by the opener once it is done with
    // the editor, however it was dismissed.
    void Event_Close();

    ShadedRectangle* DelTVARec = nullptr;
    QLabel* InfoDelLbl = nullptr;
    QComboBox* TVARate = nullptr;
    QPushButton* DelTVAPBtn = nullptr;
    ShadedRectangle* AddTVARec = nullptr;
    QLabel* AddLbl = nullptr;
    AmountField* AddTVAFld = nullptr;
    QLabel* TVALbl = nullptr;
    QPushButton* AddTVAPBtn = nullptr;
    QPushButton* EndPBtn = nullptr;

    static QString kTitle();
    static QString kDeleteMessage();
    static QString kDeleteButton();
    static QString kCancelButton();

private:
    PreferencesStore& mPrefs;
    Dialogs& mDialogs;
};

// The toolbar's VAT-rate command: shows the editor over `parent` until it is
// dismissed and, when it was finished with "Terminer" after a change, makes
// `vatMenu` a copy of the edited list (its selection change then fires once).
// True when the menu was replaced.
bool editVatRates(QWidget* parent, QComboBox* vatMenu, PreferencesStore& prefs, Dialogs& dialogs,
                  std::function<void()> beep = {});
