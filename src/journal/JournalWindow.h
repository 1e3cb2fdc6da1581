// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QWidget>

class JournalModel;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The journal window: the recorded conversions, newest first, a search by
// text and by days of recording, sortable by any column. Its buttons (and
// Enter, a double-click, the Delete key) ask for what the journal commands
// do: reopen an entry in the calculator window, delete it, export what is
// shown.
class JournalWindow : public QWidget {
    Q_OBJECT
public:
    // The date bounds start at `today`.
    JournalWindow(JournalModel& model, const QDate& today, QWidget* parent = nullptr);

    // The id of the entry selected; 0 when none is.
    qint64 selectedId() const;
    // Selects the row of `id` (the first row when it is not shown).
    void select(qint64 id);
    // Applies the search fields to the list.
    void applyFilter();

    QLineEdit* searchField = nullptr;
    QCheckBox* fromCheck = nullptr;
    QDateEdit* fromDate = nullptr;
    QCheckBox* toCheck = nullptr;
    QDateEdit* toDate = nullptr;
    QTableView* table = nullptr;
    QLabel* countLabel = nullptr;
    QPushButton* reopenButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* exportButton = nullptr;

    static QString kTitle();
    // "Le journal des conversions n'a pas été ouvert"
    static QString kNotShown();

Q_SIGNALS:
    void reopenRequested(qint64 id);
    void deleteRequested(qint64 id);
    void exportRequested();
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showCount();
    void askForSelected(void (JournalWindow::*request)(qint64));

    JournalModel& mModel;
};
