// SPDX-License-Identifier: GPL-3.0-or-later
#include "JournalWindow.h"

#include "JournalModel.h"
#include "Texts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

QString JournalWindow::kTitle() {
    return Texts::get("JournalWindow.kTitle", "Journal des conversions");
}

QString JournalWindow::kNotShown() {
    return Texts::get("JournalWindow.kNotShown", "Le journal des conversions n'a pas été ouvert");
}

// Qt::Window makes this a separate top-level window even when it has a parent.
JournalWindow::JournalWindow(JournalModel& model, const QDate& today, QWidget* parent)
    : QWidget(parent, Qt::Window), mModel(model) {
    setObjectName(QStringLiteral("JournalWindow"));
    setWindowTitle(kTitle());
    resize(960, 480);
    // Both date bounds use this locale for their display and their calendar.
    const QLocale dates = Texts::dateLocale(locale());

    auto* layout = new QVBoxLayout(this);
    auto* filters = new QHBoxLayout;
    auto* searchLabel = new QLabel(Texts::get("JournalWindow.kSearch", "&Rechercher :"), this);
    searchField = new QLineEdit(this);
    searchField->setObjectName(QStringLiteral("JournalSearch"));
    searchField->setClearButtonEnabled(true);
    searchField->setPlaceholderText(
        Texts::get("JournalWindow.kSearchHint", "référence, devise ou montant"));
    searchLabel->setBuddy(searchField);
    filters->addWidget(searchLabel);
    filters->addWidget(searchField, 1);
    // Builds one date bound, a check box and a date edit. The edit stays disabled until the box is
    // checked. Checking, unchecking or changing the date applies the search again. The lambda
    // captures the locals by reference, so it is only used inside this constructor.
    auto dateBound = [&](const QString& name, const QString& caption, QCheckBox*& check,
                         QDateEdit*& edit) {
        check = new QCheckBox(caption, this);
        check->setObjectName(name + QStringLiteral("Check"));
        edit = new QDateEdit(this);
        edit->setObjectName(name);
        edit->setLocale(dates);
        // The locale's short date format is used only when it writes a four-digit year; otherwise
        // "dd/MM/yyyy" is used.
        edit->setDisplayFormat(
            dates.dateFormat(QLocale::ShortFormat).contains(QStringLiteral("yyyy"))
                ? dates.dateFormat(QLocale::ShortFormat)
                : QStringLiteral("dd/MM/yyyy"));
        edit->setCalendarPopup(true);
        edit->setDate(today);
        edit->setEnabled(false);
        filters->addWidget(check);
        filters->addWidget(edit);
        connect(check, &QCheckBox::toggled, edit, &QWidget::setEnabled);
        connect(check, &QCheckBox::toggled, this, &JournalWindow::applyFilter);
        connect(edit, &QDateEdit::dateChanged, this, &JournalWindow::applyFilter);
    };
    dateBound(QStringLiteral("JournalFrom"), Texts::get("JournalWindow.kFrom", "&Du"), fromCheck,
              fromDate);
    dateBound(QStringLiteral("JournalTo"), Texts::get("JournalWindow.kTo", "&au"), toCheck, toDate);
    layout->addLayout(filters);

    table = new QTableView(this);
    table->setObjectName(QStringLiteral("JournalTable"));
    table->setModel(&mModel);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSortingEnabled(true);
    // Newest first, as the journal opens.
    table->horizontalHeader()->setSortIndicator(JournalModel::RecordedAt, Qt::DescendingOrder);
    table->horizontalHeader()->setStretchLastSection(true);
    // Every row one line high: no row is measured, however many there are.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->hide();
    table->setWordWrap(false);
    table->setColumnWidth(JournalModel::RecordedAt, 130);
    table->setColumnWidth(JournalModel::Reference, 160);
    layout->addWidget(table, 1);

    auto* buttons = new QHBoxLayout;
    countLabel = new QLabel(this);
    countLabel->setObjectName(QStringLiteral("JournalCount"));
    buttons->addWidget(countLabel, 1);
    reopenButton = new QPushButton(Texts::get("JournalWindow.kReopen", "R&ouvrir"), this);
    reopenButton->setObjectName(QStringLiteral("JournalReopen"));
    deleteButton = new QPushButton(Texts::get("JournalWindow.kDelete", "&Supprimer…"), this);
    deleteButton->setObjectName(QStringLiteral("JournalDelete"));
    exportButton = new QPushButton(Texts::get("JournalWindow.kExport", "&Exporter en CSV…"), this);
    exportButton->setObjectName(QStringLiteral("JournalExport"));
    for (QPushButton* button : {reopenButton, deleteButton, exportButton})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    // The search is applied again on every change of the text, keystroke by keystroke.
    connect(searchField, &QLineEdit::textChanged, this, &JournalWindow::applyFilter);
    connect(reopenButton, &QPushButton::clicked, this,
            [this] { askForSelected(&JournalWindow::reopenRequested); });
    connect(table, &QTableView::activated, this,
            [this] { askForSelected(&JournalWindow::reopenRequested); });
    connect(deleteButton, &QPushButton::clicked, this,
            [this] { askForSelected(&JournalWindow::deleteRequested); });
    // WidgetShortcut makes the Delete key ask for a deletion only while the table has focus, so it
    // does not act on the search field.
    auto* deleteKey = new QShortcut(QKeySequence::Delete, table);
    deleteKey->setContext(Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this,
            [this] { askForSelected(&JournalWindow::deleteRequested); });
    connect(exportButton, &QPushButton::clicked, this, &JournalWindow::exportRequested);
    // The count and the buttons follow each model reset. The call just below sets them for the
    // first state.
    connect(&mModel, &QAbstractItemModel::modelReset, this, &JournalWindow::showCount);
    showCount();
    table->setFocus(Qt::OtherFocusReason);
}

void JournalWindow::applyFilter() {
    // An unchecked bound is passed as a null QDate; the date in its edit is not used.
    mModel.setFilter(searchField->text(), fromCheck->isChecked() ? fromDate->date() : QDate(),
                     toCheck->isChecked() ? toDate->date() : QDate());
    // No entry is looked up for id 0, so after a search the first row is selected, if there is
    // one.
    select(0);
}

void JournalWindow::showCount() {
    const int rows = mModel.rowCount();
    countLabel->setText(
        rows == 1
            ? Texts::get("JournalWindow.kOneEntry", "1 conversion")
            : Texts::get("JournalWindow.kEntries", "%1 conversions").arg(QLocale().toString(rows)));
    // Reopen, delete and export are all disabled when no row is shown.
    for (QPushButton* button : {reopenButton, deleteButton, exportButton})
        button->setEnabled(rows > 0);
}

qint64 JournalWindow::selectedId() const {
    const QModelIndex current = table->currentIndex();
    // 0 stands for "nothing selected", and askForSelected then emits nothing.
    return current.isValid() ? mModel.idAt(current.row()) : 0;
}

void JournalWindow::select(qint64 id) {
    // When `id` is not shown, the first row is selected. An empty table is left with nothing
    // selected.
    int row = id ? mModel.rowOf(id) : -1;
    if (row < 0)
        row = mModel.rowCount() > 0 ? 0 : -1;
    if (row < 0)
        return;
    table->setCurrentIndex(mModel.index(row, 0));
    table->scrollTo(mModel.index(row, 0));
}

// `request` is a pointer to one of this class's signals taking an id. It is emitted only when a
// row is selected.
void JournalWindow::askForSelected(void (JournalWindow::*request)(qint64)) {
    if (const qint64 id = selectedId())
        Q_EMIT(this->*request)(id);
}

void JournalWindow::closeEvent(QCloseEvent* event) {
    Q_EMIT closed();
    QWidget::closeEvent(event);
}
