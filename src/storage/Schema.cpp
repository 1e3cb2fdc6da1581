// SPDX-License-Identifier: GPL-3.0-or-later
#include "Schema.h"

#include "Texts.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace Schema {

// Appends "Prefs" to the application's name, so "App" gives the table "AppPrefs".
QString preferencesTableName(const QString& appName) {
    return appName + QStringLiteral("Prefs");
}

// These are the three tables createTables() makes; the history and journal tables are not among
// them, since addLaterTables() adds those.
QStringList requiredTables(const QString& preferencesTable) {
    return {preferencesTable, kRatesTable, kNamesTable};
}

// PID is an integer primary key, so SQLite assigns it on any insert that leaves it out, in
// ascending order of insertion.
QString preferencesTableStatement(const QString& preferencesTable) {
    // The name in single quotes, which SQLite takes as the table's name: the
    // table is then named without them.
    return QStringLiteral("CREATE TABLE'") + preferencesTable +
           QStringLiteral("'(PName varchar,PValues varchar,PID integer NOT NULL PRIMARY KEY)");
}

// Unlike the history and journal statements, this has no IF NOT EXISTS, so it fails on a database
// that already has the table; createTables() ignores that result.
QString ratesTableStatement() {
    return QStringLiteral(
        "CREATE TABLE TauxBCE (IsoCode text NOT NULL PRIMARY KEY,Rate real NOT NULL)");
}

// IdxBCE is unique, which gives the view a strict order with no ties.
QString namesTableStatement() {
    return QStringLiteral("CREATE TABLE NomMonnaies (IdxBCE integer NOT NULL UNIQUE,"
                          "IsoCode text NOT NULL PRIMARY KEY,NomComplet text NOT NULL)");
}

// With IF NOT EXISTS, a second call on the same database does nothing instead of failing.
QString historyTableStatement(bool temporary) {
    // The primary key, date first, is the index by which a day's rates are
    // found; without a row id it is the table itself.
    return (temporary ? QStringLiteral("CREATE TEMP TABLE") : QStringLiteral("CREATE TABLE")) +
           QStringLiteral(" IF NOT EXISTS TauxBCEHisto (Date text NOT NULL,"
                          "IsoCode text NOT NULL,Rate real NOT NULL,"
                          "PRIMARY KEY (Date, IsoCode)) WITHOUT ROWID");
}

// The inner join leaves out any rate whose code has no name row, and any name whose code has no
// rate.
QString ratesViewStatement() {
    return QStringLiteral(
        "CREATE VIEW IF NOT EXISTS TauxBCEView AS SELECT N.IdxBCE, T.IsoCode, T.Rate, N.NomComplet "
        "FROM TauxBCE T INNER JOIN NomMonnaies N ON T.IsoCode = N.IsoCode ORDER BY N.IdxBCE");
}

// Every amount and rate is a text column, so a figure keeps its written form;
// journalLayoutProblem() checks this on an existing table.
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

namespace {

// The journal's columns, and whether each keeps a text.
struct JournalColumn {
    const char* name;
    bool text;
};
// This list must match journalTableStatement(): Id and TypedField are integers and every other
// column is text.
constexpr JournalColumn kJournalColumns[] = {
    {"Id", false},          {"RecordedAt", true},    {"Reference", true},
    {"Asked", true},        {"Published", true},     {"CurrencyCode", true},
    {"CurrencyName", true}, {"Rate", true},          {"VatRate", true},
    {"TypedField", false},  {"TypedText", true},     {"EuroNet", true},
    {"EuroVat", true},      {"EuroTotal", true},     {"CurrencyNet", true},
    {"CurrencyVat", true},  {"CurrencyTotal", true}, {"PublicationDigest", true}};

// Whether a column declared `type` stores a text as it is given: SQLite's
// text affinity, or none at all (BLOB or no type); a numeric type would turn
// "100.00" into 100.
bool keepsTexts(const QString& type) {
    // INT is tested first, as SQLite's affinity rules do: "VARCHAR" keeps texts, but "INTEGER",
    // "REAL" and "NUMERIC" do not, while an empty type or "BLOB" does.
    const QString upper = type.toUpper();
    if (upper.contains(QLatin1String("INT")))
        return false;
    if (upper.contains(QLatin1String("CHAR")) || upper.contains(QLatin1String("CLOB")) ||
        upper.contains(QLatin1String("TEXT")))
        return true;
    return upper.isEmpty() || upper.contains(QLatin1String("BLOB"));
}

} // namespace

// Returns "" when the table is usable, otherwise the problems found, in French, joined by " ; ".
QString journalLayoutProblem(QSqlDatabase& db) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA table_info(ConversionJournal)")))
        return Texts::get("Schema.kJournalUnreadable",
                          "la description de la table ConversionJournal ne peut pas être lue");
    struct Found {
        QString name;
        QString type;
        bool demandsValue = false;
    };
    QHash<QString, Found> found;
    // Names are keyed in lower case because SQLite matches column names without regard to case.
    while (query.next()) {
        // cid, name, type, notnull, dflt_value, pk
        const bool notNull = query.value(3).toInt() != 0;
        // demandsValue marks a column that rejects an insert leaving it out: NOT NULL, with no
        // default, and not a key.
        const bool noDefault = query.value(4).isNull();
        const bool key = query.value(5).toInt() != 0;
        found.insert(
            query.value(1).toString().toLower(),
            {query.value(1).toString(), query.value(2).toString(), notNull && noDefault && !key});
    }
    if (found.isEmpty())
        return Texts::get("Schema.kJournalMissing",
                          "la table ConversionJournal est absente de la base de données");
    QStringList missing;
    QStringList changed;
    for (const JournalColumn& column : kJournalColumns) {
        const QString name = QString::fromLatin1(column.name);
        const auto it = found.constFind(name.toLower());
        if (it == found.constEnd())
            missing << name;
        else if (column.text && !keepsTexts(it->type))
            changed << name;
        // Removing each known column leaves only the unknown ones in `found` for the next loop.
        found.remove(name.toLower());
    }
    QStringList demanding;
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        if (it->demandsValue)
            demanding << it->name;
    }
    QStringList problems;
    if (!missing.isEmpty())
        problems << Texts::get("Schema.kJournalColumnsMissing",
                               "il manque à la table ConversionJournal les colonnes %1")
                        .arg(missing.join(QStringLiteral(", ")));
    if (!changed.isEmpty())
        problems << Texts::get("Schema.kJournalColumnsNumeric",
                               "les colonnes %1 de la table ConversionJournal ont un type "
                               "numérique, qui ne garde pas les textes tels quels")
                        .arg(changed.join(QStringLiteral(", ")));
    if (!demanding.isEmpty()) {
        // QHash iterates in no fixed order, so sorting keeps the message the same from one run to
        // the next.
        demanding.sort();
        problems << Texts::get("Schema.kJournalColumnsUnknown",
                               "la table ConversionJournal a des colonnes inconnues de cette "
                               "version qui exigent une valeur (%1)")
                        .arg(demanding.join(QStringLiteral(", ")));
    }
    // With no problems the join is empty, which callers read as a usable table.
    return problems.join(QStringLiteral(" ; "));
}

// Each result is ignored, so a table that already exists, or fails to be created, leaves the
// others to be tried.
void createTables(QSqlDatabase& db, const QString& preferencesTable) {
    QSqlQuery query(db);
    query.exec(preferencesTableStatement(preferencesTable));
    query.exec(ratesTableStatement());
    query.exec(namesTableStatement());
}

// Both statements use IF NOT EXISTS, so this can run on every opening, whether or not the tables
// already exist.
void addLaterTables(QSqlDatabase& db) {
    QSqlQuery query(db);
    query.exec(historyTableStatement());
    query.exec(journalTableStatement());
}

// Unlike the creators above, this reports its result, and the caller's query keeps the error for
// reading.
bool createRatesView(QSqlQuery& query) {
    return query.exec(ratesViewStatement());
}

} // namespace Schema
