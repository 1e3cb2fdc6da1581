// SPDX-License-Identifier: GPL-3.0-or-later
#include "Harness.h"

#include "Database.h"
#include "JournalCsv.h"
#include "JournalStore.h"
#include "TestSupport.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {

// The CSV is written and parsed in both locales; each locale gives its own separator through
// JournalCsv::separator.
const QLocale kFrench(QLocale::French, QLocale::France);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// A row as a recording writes it, which the bytes' lines replace field by field.
const char* const kSound[JournalEntry::kStoredColumns] = {
    "2026-07-06T18:00:05+02:00",
    "F-2020-118",
    "2020-10-31",
    "2020-10-30",
    "USD",
    "Dollar des États-Unis",
    "1.1698",
    "20",
    "0",
    "100",
    "100.00",
    "20.00",
    "120.00",
    "116.98",
    "23.40",
    "140.38",
    "088a6da9258e8ca5fd7239840298898518e48bcc30d5196e8e5bf6b8f06fc669"};

// The column order matches kSound and the seventeen placeholders. Values are bound by position, so
// the three lists must stay aligned.
const QString kColumns = QStringLiteral(
    "RecordedAt,Reference,Asked,Published,CurrencyCode,CurrencyName,Rate,VatRate,"
    "TypedField,TypedText,EuroNet,EuroVat,EuroTotal,CurrencyNet,CurrencyVat,CurrencyTotal,"
    "PublicationDigest");

// Accepts an optional minus sign, digits, and an optional dot followed by digits. For example
// "-12.50" matches, while "1e3", ".5" and "1,5" do not.
bool plain(const QString& text) {
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return decimal.match(text).hasMatch();
}

// The rows of an RFC 4180 text with CR LF line ends; none when a quote is
// left open or a quoted field is followed by anything but a separator or a
// line end.
std::optional<QList<QStringList>> readCsv(const QString& text, QChar separator) {
    QList<QStringList> rows;
    QStringList row;
    QString field;
    qsizetype i = 0;
    // Example: the text a""b in quotes, then ,c and CR LF, gives one row with the fields a"b and
    // c.
    while (i < text.size()) {
        if (text.at(i) == u'"') {
            ++i;
            for (;; ++i) {
                if (i >= text.size())
                    return std::nullopt;
                // A doubled quote inside quotes stands for one quote character. A single quote
                // closes the field.
                if (text.at(i) == u'"') {
                    if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                        field += u'"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text.at(i);
            }
            // After a closing quote only the separator, CR, or the end of the text may follow. The
            // loop then handles that character as usual.
            if (i < text.size() && text.at(i) != separator && text.at(i) != u'\r')
                return std::nullopt;
            continue;
        }
        const QChar c = text.at(i);
        if (c == separator) {
            row.append(field);
            field.clear();
            ++i;
        } else if (c == u'\r') {
            if (i + 1 >= text.size() || text.at(i + 1) != u'\n')
                return std::nullopt;
            row.append(field);
            field.clear();
            rows.append(row);
            row.clear();
            i += 2;
        } else if (c == u'\n' || c == u'"') {
            return std::nullopt; // only inside quotes
        } else {
            field += c;
            ++i;
        }
    }
    // Text left after the last CR LF means an unterminated line. An empty text gives zero rows.
    if (!field.isEmpty() || !row.isEmpty())
        return std::nullopt; // the last line has no end
    return rows;
}

// True when the first character is one of = + - @ tab or CR, which a spreadsheet could treat as
// the start of a formula. For example, "-3" counts as computable.
bool computable(const QString& field) {
    return !field.isEmpty() && QStringView(u"=+-@\t\r").contains(field.at(0));
}

} // namespace

struct JournalHarness::Parts {
    // Declaration order builds test, then database, then store. That order is needed because each
    // one uses the member before it.
    Parts() : database(test.env, QStringLiteral("Vantelo")), store(database) {
        database.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite"));
        QSqlQuery pragma(database.db());
        pragma.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    }

    TestEnvironment test;
    Database database;
    JournalStore store;
};

JournalHarness::JournalHarness() : d(std::make_unique<Parts>()) {}

JournalHarness::~JournalHarness() = default;

QString JournalHarness::check(const QByteArray& input) {
    // SQLite hands the noncharacters U+FFFE and U+FFFF back as U+FFFD.
    QString text = QString::fromUtf8(input);
    text.replace(QChar(0xFFFE), QChar::ReplacementCharacter);
    text.replace(QChar(0xFFFF), QChar::ReplacementCharacter);
    // Line i replaces field i; a line "." keeps the sound field.
    const QStringList lines = text.split(QLatin1Char('\n'));
    QStringList stored;
    for (int i = 0; i < JournalEntry::kStoredColumns; ++i) {
        const bool given = i < lines.size() && lines.at(i) != QLatin1String(".");
        stored << (given ? lines.at(i) : QString::fromUtf8(kSound[i]));
    }
    QSqlQuery query(d->database.db());
    // Emptying the table first leaves exactly one row for each input.
    query.exec(QStringLiteral("DELETE FROM ConversionJournal"));
    query.prepare(QStringLiteral("INSERT INTO ConversionJournal (") + kColumns +
                  QStringLiteral(") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    for (int i = 0; i < stored.size(); ++i)
        query.bindValue(i, stored.at(i));
    if (!query.exec())
        return QStringLiteral("the row could not be stored");
    // What the table holds: a column of integer type (TypedField) keeps a
    // text that looks like a number as that number ("1e3" as 1000).
    if (!query.exec(QStringLiteral("SELECT ") + kColumns +
                    QStringLiteral(" FROM ConversionJournal")) ||
        !query.next())
        return QStringLiteral("the row stored was not found");
    // The expected texts become what SQLite returned, after any conversion of type, instead of
    // what was bound.
    for (int i = 0; i < stored.size(); ++i)
        stored[i] = query.value(i).toString();
    // Releases the query before the store reads the same table.
    query.finish();
    // An empty Search must return exactly the single row.
    const std::optional<QList<JournalEntry>> read = d->store.entries(JournalStore::Search{});
    if (!read || read->size() != 1)
        return QStringLiteral("the row was not read back");
    const JournalEntry& entry = read->first();
    // Reading the row by its id must agree with the scan on damage and on the stored texts.
    const std::optional<JournalEntry> alone = d->store.entry(entry.id);
    if (!alone || alone->damaged != entry.damaged || alone->storedTexts != entry.storedTexts)
        return QStringLiteral("the row reads differently alone and in a scan");

    if (entry.damaged) {
        if (entry.storedTexts != stored)
            return QStringLiteral("a damaged row does not keep its texts");
    } else {
        // Whatever is not damaged is shown as the numbers and dates it holds.
        bool figures = true;
        // An empty figure is allowed, but every figure that is present must be a plain decimal.
        for (const QString& figure : entry.figures)
            figures = figures && (figure.isEmpty() || plain(figure));
        if (!plain(entry.rate) || !plain(entry.vatRate) || !plain(entry.typedText) || !figures)
            return QStringLiteral("a row with a number that is not one is not marked damaged");
        // Asked is checked only when its stored text is not empty.
        if (!entry.recordedAt.isValid() || !entry.published.isValid() ||
            (!stored.at(JournalEntry::StoredAsked).isEmpty() && !entry.asked.isValid()))
            return QStringLiteral("a row with a date that is not one is not marked damaged");
        // The stored text must be exactly the decimal form of the parsed enum value. For example,
        // "01" or "1e3" would fail this check.
        if (stored.at(JournalEntry::StoredTypedField) !=
            QString::number(static_cast<int>(entry.typedField)))
            return QStringLiteral("an unknown typed field is not marked damaged");
    }

    for (const QLocale& locale : {kFrench, kEnglish}) {
        const QByteArray csv = JournalCsv::write(*read, locale);
        if (!csv.startsWith("\xEF\xBB\xBF"))
            return QStringLiteral("the CSV has no byte-order mark");
        const std::optional<QList<QStringList>> rows =
            readCsv(QString::fromUtf8(csv.mid(3)), JournalCsv::separator(locale));
        // The CSV must be a header line plus one data line.
        if (!rows || rows->size() != 2)
            return QStringLiteral("the CSV is not two RFC 4180 lines in %1").arg(locale.name());
        const QStringList& fields = rows->at(1);
        // Eighteen fields: the seventeen stored columns plus one extra column.
        if (fields.size() != rows->at(0).size() || fields.size() != 18)
            return QStringLiteral("the CSV line has %1 fields").arg(fields.size());
        for (int i = 0; i < fields.size(); ++i) {
            const QString& field = fields.at(i);
            // A number field may start with a minus sign: it is a number.
            const bool number = !entry.damaged && i >= 7 && i <= 16 && i != 9 &&
                                plain(QString(field).replace(u',', u'.'));
            if (computable(field) && !number)
                return QStringLiteral("field %1 of the CSV would be computed").arg(i);
        }
        if (entry.damaged) {
            // The extra CSV column sits at StoredCurrencyCode, so the stored columns from that one
            // onward are shifted by one. Each damaged text must come back unchanged, or with an
            // apostrophe prepended when it is computable.
            for (int column = 0; column < JournalEntry::kStoredColumns; ++column) {
                const QString& field =
                    fields.at(column < JournalEntry::StoredCurrencyCode ? column : column + 1);
                const QString& text = stored.at(column);
                if (field != (computable(text) ? QLatin1Char('\'') + text : text))
                    return QStringLiteral("the CSV changes the stored text of column %1")
                        .arg(column);
            }
        }
    }
    return QString();
}
