// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QSqlDatabase;
class QSqlQuery;

// Every table and view of the database, and the statements that make them:
// the preferences table ("<appName>Prefs"), the day's rates TauxBCE, the
// currency names NomMonnaies, the past days' rates TauxBCEHisto, the view
// TauxBCEView that joins the day's rates to their names, and the journal of
// recorded conversions ConversionJournal. Nothing else in the
// program creates a table or a view.
namespace Schema {

QString preferencesTableName(const QString& appName);
inline const QString kRatesTable = QStringLiteral("TauxBCE");
inline const QString kNamesTable = QStringLiteral("NomMonnaies");
inline const QString kHistoryTable = QStringLiteral("TauxBCEHisto");
inline const QString kRatesView = QStringLiteral("TauxBCEView");
inline const QString kJournalTable = QStringLiteral("ConversionJournal");

// The tables a file must hold to be one of the program's databases.
QStringList requiredTables(const QString& preferencesTable);

// The statements, as they are stored in the file's schema.
QString preferencesTableStatement(const QString& preferencesTable);
QString ratesTableStatement();
QString namesTableStatement();
// The past days' rates; `temporary` makes the connection's own copy in
// memory, which hides the stored table from that connection.
QString historyTableStatement(bool temporary = false);
QString ratesViewStatement();
// The recorded conversions, one row each, the newest with the largest Id.
// Every number is the decimal text that was shown (full stop, no grouping).
QString journalTableStatement();

// What keeps the journal's table from being read and written by name on
// `db`, in French words for the user ("" when it can be): the table missing,
// a column missing, a text column that would change the texts it stores (a
// numeric type), or a column the program does not know that demands a value.
// Columns a later version may have added are otherwise accepted: every
// statement of the journal names its columns.
QString journalLayoutProblem(QSqlDatabase& db);

// Makes the tables of a new file: preferences, TauxBCE, NomMonnaies (the
// tables of later versions are added when it is opened, as to older files).
// Errors are not checked here: a table that is missing makes the later
// statements on it fail, and those report.
void createTables(QSqlDatabase& db, const QString& preferencesTable);
// Adds the tables of later versions to a file made by an earlier one
// (nothing when they are there). A failure shows up where the table is used.
void addLaterTables(QSqlDatabase& db);
// Makes the view TauxBCEView when it is not there yet: done when rates are
// first stored into an empty TauxBCE. Runs on `query`'s connection; false
// on failure, the error then in `query`.
bool createRatesView(QSqlQuery& query);

} // namespace Schema
