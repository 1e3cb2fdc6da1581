// SPDX-License-Identifier: GPL-3.0-or-later
#include "Schema.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

namespace Schema {

QString preferencesTableName(const QString& appName) {
    return appName + QStringLiteral("Prefs");
}

QStringList requiredTables(const QString& preferencesTable) {
    return {preferencesTable, kRatesTable, kNamesTable};
}

QString preferencesTableStatement(const QString& preferencesTable) {
    // The name in single quotes, which SQLite takes as the table's name: the
    // table is then named without them.
    return QStringLiteral("CREATE TABLE'") + preferencesTable +
           QStringLiteral("'(PName varchar,PValues varchar,PID integer NOT NULL PRIMARY KEY)");
}

QString ratesTableStatement() {
    return QStringLiteral(
        "CREATE TABLE TauxBCE (IsoCode text NOT NULL PRIMARY KEY,Rate real NOT NULL)");
}

QString namesTableStatement() {
    return QStringLiteral("CREATE TABLE NomMonnaies (IdxBCE integer NOT NULL UNIQUE,"
                          "IsoCode text NOT NULL PRIMARY KEY,NomComplet text NOT NULL)");
}

QString historyTableStatement(bool temporary) {
    // The primary key, date first, is the index by which a day's rates are
    // found; without a row id it is the table itself.
    return (temporary ? QStringLiteral("CREATE TEMP TABLE") : QStringLiteral("CREATE TABLE")) +
           QStringLiteral(" IF NOT EXISTS TauxBCEHisto (Date text NOT NULL,"
                          "IsoCode text NOT NULL,Rate real NOT NULL,"
                          "PRIMARY KEY (Date, IsoCode)) WITHOUT ROWID");
}

QString ratesViewStatement() {
    return QStringLiteral(
        "CREATE VIEW IF NOT EXISTS TauxBCEView AS SELECT N.IdxBCE, T.IsoCode, T.Rate, N.NomComplet "
        "FROM TauxBCE T INNER JOIN NomMonnaies N ON T.IsoCode = N.IsoCode ORDER BY N.IdxBCE");
}

QString journalTableStatement() {
    // Only the user's delete removes a row: nothing else in the program
    // writes to this table but the recording.
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS ConversionJournal (Id integer NOT NULL PRIMARY KEY,"
        "RecordedAt text NOT NULL,Reference text NOT NULL,Asked text NOT NULL,"
        "Published text NOT NULL,CurrencyCode text NOT NULL,CurrencyName text NOT NULL,"
        "Rate text NOT NULL,VatRate text NOT NULL,TypedField integer NOT NULL,"
        "TypedText text NOT NULL,EuroNet text NOT NULL,EuroVat text NOT NULL,"
        "EuroTotal text NOT NULL,CurrencyNet text NOT NULL,CurrencyVat text NOT NULL,"
        "CurrencyTotal text NOT NULL,PublicationDigest text NOT NULL)");
}

void createTables(QSqlDatabase& db, const QString& preferencesTable) {
    QSqlQuery query(db);
    query.exec(preferencesTableStatement(preferencesTable));
    query.exec(ratesTableStatement());
    query.exec(namesTableStatement());
}

void addLaterTables(QSqlDatabase& db) {
    QSqlQuery query(db);
    query.exec(historyTableStatement());
    query.exec(journalTableStatement());
}

bool createRatesView(QSqlQuery& query) {
    return query.exec(ratesViewStatement());
}

} // namespace Schema
