// SPDX-License-Identifier: GPL-3.0-or-later
#include "VatRatesDialog.h"

#include "AccessibleTexts.h"
#include "AmountField.h"
#include "AmountText.h"
#include "Dialogs.h"
#include "KeyCodes.h"
#include "PreferencesStore.h"
#include "ProgramFont.h"
#include "ShadedRectangle.h"
#include "Texts.h"
#include "VatRateList.h"
#include "WidgetLook.h"
#include "WidgetPrefs.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Lays out the VAT-rate editor at fixed pixel positions as two shaded groups: one deletes the
// selected rate, the other adds a typed rate. The editor works on its own copy of the main menu's
// rows. The add field's key handler trims a refused character. "Ajouter" inserts the rounded rate
// in order, and "Supprimer" asks for confirmation through Dialogs before removing the row.
// editVatRates runs the dialog modally and copies the edited rows back only when it was accepted
// after a change. It stores the window's position whatever the outcome.
constexpr int kFontSize = 12;
constexpr int kAddFieldLimit = 4;

QPushButton* pushButton(QWidget* parent, const QString& caption, const QRect& geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    button->setFont(programFont(kFontSize));
    // No default button; a click leaves the focus where it is, so that the
    // rate just added stays selected for the next entry.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& geometry, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setFont(programFont(kFontSize, bold));
    return label;
}

} // namespace

// The title also keys the stored window position, because Event_Open and Event_Close pass
// windowTitle() to WidgetPrefs; a different text for it means a different stored position.
QString VatRatesDialog::kTitle() {
    return Texts::get("TVAPrefWindow.kTitle", "Modification taux de TVA");
}
// DelTVAPBtn_Action appends the selected row's text to this question.
QString VatRatesDialog::kDeleteMessage() {
    return Texts::get("TVAPrefWindow.kDeleteMessage",
                      "Voulez-vous vraiment supprimer le taux de TVA : ");
}
// Used both for the window's delete button and for the confirmation's first button, index 0, the
// only answer that deletes.
QString VatRatesDialog::kDeleteButton() {
    return Texts::get("TVAPrefWindow.kDeleteButton", "Supprimer");
}
QString VatRatesDialog::kCancelButton() {
    return Texts::get("TVAPrefWindow.kCancelButton", "Abandonner");
}

VatRatesDialog::VatRatesDialog(const QComboBox* vatMenu, PreferencesStore& prefs, Dialogs& dialogs,
                               QWidget* parent, std::function<void()> beep)
    : QDialog(parent), mPrefs(prefs), mDialogs(dialogs) {
    setWindowTitle(kTitle());
    setModal(true);
    // Every control below sits at absolute pixel coordinates inside this 330 by 172 area.
    setFixedSize(330, 172);

    DelTVARec = new ShadedRectangle(this);
    DelTVARec->setGeometry(20, 10, 290, 55);
    AddTVARec = new ShadedRectangle(this);
    AddTVARec->setGeometry(20, 77, 290, 55);

    InfoDelLbl =
        label(this, Texts::get("TVAPrefWindow.kInfoDel", "Sélectionnez le taux de TVA à : "),
              QRect(30, 12, 233, 20));
    TVARate = new QComboBox(this);
    TVARate->setGeometry(30, 35, 75, 20);
    TVARate->setFont(programFont(kFontSize));
    DelTVAPBtn = pushButton(this, kDeleteButton(), QRect(220, 36, 80, 20));

    AddLbl = label(this, Texts::get("TVAPrefWindow.kAddLabel", "Ajouter une valeur de TVA : "),
                   QRect(30, 78, 207, 20));
    AddTVAFld = new AmountField(this);
    AddTVAFld->setGeometry(30, 100, 75, 24);
    AddTVAFld->setFont(programFont(kFontSize));
    AddTVAFld->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AddTVAFld->setTypedLimit(kAddFieldLimit);
    AddTVAFld->RefusalSound = std::move(beep);
    AddTVAFld->setAccessibleName(AccessibleTexts::vatEntryName());
    // Each label names the control it is the buddy of: the add field, and the rate menu below.
    AddLbl->setBuddy(AddTVAFld);
    InfoDelLbl->setBuddy(TVARate);
    TVALbl =
        label(this, Texts::get("TVAPrefWindow.kPercent", " % "), QRect(110, 102, 26, 20), true);
    AddTVAPBtn = pushButton(this, Texts::get("TVAPrefWindow.kAddButton", "Ajouter"),
                            QRect(220, 102, 80, 20));

    EndPBtn = pushButton(this, Texts::get("TVAPrefWindow.kEndButton", "Terminer"),
                         QRect(86, 144, 158, 20));
    for (QLabel* text : {InfoDelLbl, AddLbl, TVALbl})
        WidgetLook::shrinkTextToFit(text);
    // Written on the rectangles' own light grey, whatever the palette.
    WidgetLook::keepReadableOn(InfoDelLbl, DelTVARec->fill());
    for (QLabel* onAddGroup : {AddLbl, TVALbl})
        WidgetLook::keepReadableOn(onAddGroup, AddTVARec->fill());

    // copyRows gives the main menu's selection first; the next line then selects the last row
    // instead. With an empty menu, count() - 1 is -1, which means no selection.
    VatRateList::copyRows(vatMenu, TVARate);
    TVARate->setCurrentIndex(TVARate->count() - 1);

    connect(AddTVAFld, &AmountField::keyUp, this, &VatRatesDialog::AddTVAFld_KeyUp);
    connect(AddTVAPBtn, &QPushButton::clicked, this, &VatRatesDialog::AddTVAPBtn_Action);
    connect(DelTVAPBtn, &QPushButton::clicked, this, &VatRatesDialog::DelTVAPBtn_Action);
    connect(EndPBtn, &QPushButton::clicked, this, &VatRatesDialog::EndPBtn_Action);
}

// Runs on key release, once the key has already changed the text. Amount keys and control codes
// are left alone. Any other key counts as refused: the field's refused() is called, the last
// character of the text is removed and the caret goes to the end. For example, 'a' typed after
// "5,5" gives "5,5a", which goes back to "5,5".
void VatRatesDialog::AddTVAFld_KeyUp(QChar key) {
    // Forward Delete removes a character of its own, like Backspace: it is
    // accepted too, so that one key never removes two characters.
    if (KeyCodes::isAmountKey(key))
        return;
    // Tab, Return, Enter, Space and other codes up to 32 are let through without refusal.
    if (key <= KeyCodes::Space)
        return;
    const QString text = AddTVAFld->text();
    // Nothing to trim, so there is no refusal either.
    if (text.isEmpty())
        return;
    AddTVAFld->refused();
    AddTVAFld->setText(text.left(text.size() - 1));
    AddTVAFld->setCursorPosition(static_cast<int>(AddTVAFld->text().size()));
}

void VatRatesDialog::AddTVAPBtn_Action() {
    if (AddTVAFld->text().isEmpty())
        return;
    // insertRate rounds to two decimals and selects the row. For example, with rows 2.1, 5.5, 10
    // and 20, typing 7 stops the scan at row 2 (7 is not above 10). The texts differ, so 7 is
    // inserted there and selected. A rate whose text equals that row's text only selects it, yet
    // Modified is still set.
    VatRateList::insertRate(TVARate, AmountText::read(AddTVAFld->text()));
    Modified = true;
    // Selecting the whole text lets the next rate be typed straight over this one.
    AddTVAFld->SelectAll();
}

void VatRatesDialog::DelTVAPBtn_Action() {
    // With no row selected there is nothing to confirm or delete.
    if (TVARate->currentIndex() < 0)
        return;
    DialogRequest request;
    request.icon = DialogRequest::Icon::Caution;
    request.message = kDeleteMessage() + TVARate->currentText();
    request.buttons = {kDeleteButton(), kCancelButton()};
    request.cancelButton = 1;
    request.parent = this;
    // Any answer but 0, including the cancel button (1), leaves the list as it is.
    if (mDialogs.show(request) != 0)
        return;
    if (VatRateList::deleteSelected(TVARate))
        Modified = true;
}

void VatRatesDialog::EndPBtn_Action() {
    // Makes exec() return QDialog::Accepted, the one result under which editVatRates copies the
    // list back.
    accept();
}

void VatRatesDialog::Event_Open() {
    // The first time, over the middle of the window that opened it.
    WidgetPrefs::centre(this, parentWidget());
    // Runs after the centring, so that a stored position, when there is one, replaces it.
    WidgetPrefs::GetPrefWindow(mPrefs, windowTitle(), this);
}

void VatRatesDialog::Event_Close() {
    WidgetPrefs::SetPrefWindow(mPrefs, windowTitle(), this);
}

bool editVatRates(QWidget* parent, QComboBox* vatMenu, PreferencesStore& prefs, Dialogs& dialogs,
                  std::function<void()> beep) {
    VatRatesDialog editor(vatMenu, prefs, dialogs, parent, std::move(beep));
    editor.Event_Open();
    // Blocks until the dialog is dismissed by "Terminer", the close box or Escape.
    const int result = editor.exec();
    // The returned menu belongs to the editor and lives only as long as this function's stack
    // object.
    const QComboBox* menu = editor.UpdateTVAMenu();
    // The close box leaves the main list as it was.
    const bool replace = result == QDialog::Accepted && editor.Modified;
    // copyRows blocks the main menu's signals while it refills the menu, so its selection change
    // fires once, for the final row.
    if (replace)
        VatRateList::copyRows(menu, vatMenu);
    // Runs whatever the result, so the window's position is remembered even after a rejection.
    editor.Event_Close();
    editor.close();
    return replace;
}
