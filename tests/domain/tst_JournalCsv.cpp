// SPDX-License-Identifier: GPL-3.0-or-later
#include "AmountText.h"
#include "JournalCsv.h"
#include "JournalSamples.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

namespace {

// The two locales the writer is exercised with: French gives a semicolon and a decimal comma,
// English a comma and a point.
const QLocale kFrench(QLocale::French, QLocale::France);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// The rows of an RFC 4180 text, read as a strict reader would: a field that
// starts with a quote ends at the next single quote; CR LF ends a row.
QList<QStringList> readCsv(const QString& text, QChar separator) {
    // State of the scan: `quoted` is true between an opening quote and the single quote that
    // closes it, while separators and line ends are taken as text.
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes, a doubled quote stands for one literal quote; the second one is
            // skipped.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"' && field.isEmpty()) {
            quoted = true;
        } else if (c == separator) {
            row.append(field);
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            row.append(field);
            field.clear();
            rows.append(row);
            row.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // Keeps a last row that lacks a final CR LF. A text ending in CR LF adds no empty row, so the
    // row count equals the number of written lines.
    if (!field.isEmpty() || !row.isEmpty()) {
        row.append(field);
        rows.append(row);
    }
    return rows;
}

// One cell of a sheet as Calc saved it in flat OpenDocument.
struct Cell {
    QString type;  // office:value-type: "float", "date", "string"...
    QString value; // office:value, or office:date-value for a date
    // table:formula, empty when Calc stored a plain value in the cell.
    QString formula;
    QString text; // the paragraphs joined by line feeds
};

// Reads a flat OpenDocument sheet into rows of cells by matching local element names, without
// checking namespaces. Returns an empty list when the file cannot be opened. Rows of every table
// in the file are joined into one list.
QList<QList<Cell>> readSheet(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QList<Cell>> rows;
    QXmlStreamReader xml(&file);
    std::optional<Cell> cell;
    // Columns a cell spans as copies. A missing attribute reads as 0 and is raised to 1, and a
    // huge count is cut to 32, so a long run of blank cells stays small.
    int repeat = 1;
    // Paragraphs seen in the current cell, used to put a line feed between the second and later
    // ones.
    int paragraphs = 0;
    bool inParagraph = false;
    const auto attribute = [&](const char* name) {
        return xml.attributes().value(QLatin1String(name)).toString();
    };
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringView name = xml.name();
        // Covered cells are read too, so merged cells do not shift the columns of those after
        // them.
        const bool isCell = name == u"table-cell" || name == u"covered-table-cell";
        if (xml.isStartElement()) {
            if (name == u"table-row") {
                rows.append(QList<Cell>());
            } else if (isCell) {
                cell.emplace();
                cell->type = attribute("office:value-type");
                cell->value =
                    attribute(cell->type == u"date" ? "office:date-value" : "office:value");
                cell->formula = attribute("table:formula");
                repeat = std::clamp(attribute("table:number-columns-repeated").toInt(), 1, 32);
                paragraphs = 0;
            } else if (cell && name == u"p") {
                // Joins paragraphs with line feeds, so a text Calc split into two paragraphs comes
                // back with its line break.
                if (paragraphs++ > 0)
                    cell->text += QLatin1Char('\n');
                inParagraph = true;
            } else if (inParagraph && name == u"s") {
                // text:s stands for `text:c` spaces. A missing count reads as 0, and max turns it
                // into the one space the element means.
                cell->text += QString(std::max(1, attribute("text:c").toInt()), QLatin1Char(' '));
            } else if (inParagraph && name == u"tab") {
                cell->text += QLatin1Char('\t');
            } else if (inParagraph && name == u"line-break") {
                cell->text += QLatin1Char('\n');
            }
        } else if (xml.isEndElement()) {
            if (name == u"p") {
                inParagraph = false;
            } else if (isCell && cell && !rows.isEmpty()) {
                for (int i = 0; i < repeat; ++i)
                    rows.back().append(*cell);
                cell.reset();
            }
        } else if (xml.isCharacters() && inParagraph) {
            cell->text += xml.text();
        }
    }
    return rows;
}

// True only when Calc's value is a plain decimal with an optional minus and no exponent, and both
// texts read equal through AmountText in the C locale. The strings themselves are not compared,
// since "1.1698" and "1.16980" differ as text.
bool sameNumber(const QString& calc, const QString& plain) {
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return decimal.match(calc).hasMatch() &&
           AmountText::readExact(calc, QLocale::c()) == AmountText::readExact(plain, QLocale::c());
}

} // namespace

// Tests JournalCsv's cell encoding, its choice of separator, its exact output bytes, reading back
// with the strict reader above, and an import through LibreOffice Calc.
class tst_JournalCsv : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A field is quoted only when it holds the separator in use, a quote, CR or LF, and inner
    // quotes are doubled. A leading =, +, -, @ or tab gets an apostrophe; a sign later in the text
    // does not. In "formula quoted", the apostrophe is added first, and the whole field is then
    // quoted because it holds ';'.
    void textField_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << "FA-2020-0042"
                               << ";"
                               << "FA-2020-0042";
        QTest::newRow("empty") << ""
                               << ";"
                               << "";
        QTest::newRow("other separator kept bare") << "a,b"
                                                   << ";"
                                                   << "a,b";
        QTest::newRow("separator") << "a;b"
                                   << ";"
                                   << "\"a;b\"";
        QTest::newRow("comma in English") << "a,b"
                                          << ","
                                          << "\"a,b\"";
        QTest::newRow("quotes doubled") << "dit \"oui\""
                                        << ";"
                                        << "\"dit \"\"oui\"\"\"";
        QTest::newRow("line feed") << "a\nb"
                                   << ";"
                                   << "\"a\nb\"";
        QTest::newRow("carriage return") << "a\rb"
                                         << ";"
                                         << "\"a\rb\"";
        QTest::newRow("emoji whole")
            << QString::fromUtf8("🧾 reçu") << ";" << QString::fromUtf8("🧾 reçu");
        // What a spreadsheet would compute is shown after an apostrophe.
        QTest::newRow("formula") << "=1+2"
                                 << ";"
                                 << "'=1+2";
        QTest::newRow("plus") << "+33 6 12"
                              << ";"
                              << "'+33 6 12";
        QTest::newRow("minus") << "-12"
                               << ";"
                               << "'-12";
        QTest::newRow("at") << "@SUM(A1)"
                            << ";"
                            << "'@SUM(A1)";
        QTest::newRow("tab") << "\t=1"
                             << ";"
                             << "'\t=1";
        QTest::newRow("formula quoted") << "=HYPERLINK(\"x\";1)"
                                        << ";"
                                        << "\"'=HYPERLINK(\"\"x\"\";1)\"";
        QTest::newRow("sign inside") << "a=b-c"
                                     << ";"
                                     << "a=b-c";
    }
    // Only the first character of the separator column is used.
    void textField() {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(QString, field);
        QCOMPARE(JournalCsv::textField(text, separator.at(0)), field);
    }

    // A plain decimal is written with the locale's decimal mark, no grouping and every digit kept,
    // so "1.16980" keeps its last zero. Anything else falls under the text rules. "1,5" is quoted
    // only under English, where the comma separates fields. "-1+2" is not a number, so its leading
    // minus gets an apostrophe, while "-5.00" does not.
    void numberField_data() {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("french");
        QTest::addColumn<QString>("english");
        QTest::newRow("amount") << "1234.56"
                                << "1234,56"
                                << "1234.56";
        QTest::newRow("no grouping") << "12345678.90"
                                     << "12345678,90"
                                     << "12345678.90";
        QTest::newRow("digits kept") << "1.16980"
                                     << "1,16980"
                                     << "1.16980";
        QTest::newRow("below one") << "0.86045"
                                   << "0,86045"
                                   << "0.86045";
        QTest::newRow("whole") << "20"
                               << "20"
                               << "20";
        QTest::newRow("negative") << "-5.00"
                                  << "-5,00"
                                  << "-5.00";
        QTest::newRow("many decimals") << "0.123456789012345678901"
                                       << "0,123456789012345678901"
                                       << "0.123456789012345678901";
        QTest::newRow("none") << ""
                              << ""
                              << "";
        // Not a plain decimal: written as the text it is.
        QTest::newRow("text") << "12abc"
                              << "12abc"
                              << "12abc";
        QTest::newRow("comma") << "1,5"
                               << "1,5"
                               << "\"1,5\"";
        QTest::newRow("exponent") << "1e5"
                                  << "1e5"
                                  << "1e5";
        QTest::newRow("formula") << "-1+2"
                                 << "'-1+2"
                                 << "'-1+2";
    }
    // Each row is checked twice, as French with ';' and as English with ','.
    void numberField() {
        QFETCH(QString, plain);
        QFETCH(QString, french);
        QFETCH(QString, english);
        QCOMPARE(JournalCsv::numberField(plain, kFrench, QLatin1Char(';')), french);
        QCOMPARE(JournalCsv::numberField(plain, kEnglish, QLatin1Char(',')), english);
    }

    // Only the English locales get a comma; French, C and German all get a semicolon.
    void separatorFollowsTheLanguage() {
        QCOMPARE(JournalCsv::separator(kFrench), QLatin1Char(';'));
        QCOMPARE(JournalCsv::separator(QLocale(QLocale::French, QLocale::Canada)),
                 QLatin1Char(';'));
        QCOMPARE(JournalCsv::separator(QLocale::c()), QLatin1Char(';'));
        QCOMPARE(JournalCsv::separator(QLocale(QLocale::German, QLocale::Germany)),
                 QLatin1Char(';'));
        QCOMPARE(JournalCsv::separator(kEnglish), QLatin1Char(','));
        QCOMPARE(JournalCsv::separator(QLocale(QLocale::English, QLocale::UnitedKingdom)),
                 QLatin1Char(','));
    }

    // Exact bytes of the two sample entries across 18 fields: the recording time, the reference,
    // the asked date or "dernier taux", the publication date and the day rule. Then come the code,
    // name, rate, VAT rate, basis text, the typed amount, six figures and the digest. The German
    // row equals the French one, with dd/MM/yyyy dates and decimal commas. English uses ISO dates
    // and points, while the words stay French.
    void wholeLines_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QByteArray>("ordinary");
        QTest::addColumn<QByteArray>("latest");
        QTest::newRow("fr")
            << kFrench
            << QByteArray("13/12/2026 10:15:30;FA-2020-0042;29/10/2020;29/10/2020;"
                          "non;USD;Dollar des États-Unis;1,1698;20;HT en euros;"
                          "1234,56;1234,56;246,91;1481,47;1444,19;288,84;1733,03;"
                          "088a6da9258e8ca5fd7239840298898518e48bcc30d5196e8e5bf6b"
                          "8f06fc669\r\n")
            << QByteArray("13/12/2026 10:15:30;;dernier taux;23/02/2024;non;JPY;"
                          "Yen japonais;161,53;5,5;TTC en devise;100000;586,81;"
                          "32,27;619,08;94786,73;5213,27;100000,00;"
                          "088a6da9258e8ca5fd7239840298898518e48bcc30d5196e8e5bf6b8f06fc669\r\n");
        // Under a German locale the program speaks French, and writes so.
        QTest::newRow("de")
            << QLocale(QLocale::German, QLocale::Germany)
            << QByteArray("13/12/2026 10:15:30;FA-2020-0042;29/10/2020;29/10/2020;"
                          "non;USD;Dollar des États-Unis;1,1698;20;HT en euros;"
                          "1234,56;1234,56;246,91;1481,47;1444,19;288,84;1733,03;"
                          "088a6da9258e8ca5fd7239840298898518e48bcc30d5196e8e5bf6b"
                          "8f06fc669\r\n")
            << QByteArray("13/12/2026 10:15:30;;dernier taux;23/02/2024;non;JPY;"
                          "Yen japonais;161,53;5,5;TTC en devise;100000;586,81;"
                          "32,27;619,08;94786,73;5213,27;100000,00;"
                          "088a6da9258e8ca5fd7239840298898518e48bcc30d5196e8e5bf6b8f06fc669\r\n");
        QTest::newRow("en")
            << kEnglish
            << QByteArray("2026-12-13 10:15:30,FA-2020-0042,2020-10-29,2020-10-29,"
                          "non,USD,Dollar des États-Unis,1.1698,20,HT en euros,"
                          "1234.56,1234.56,246.91,1481.47,1444.19,288.84,1733.03,"
                          "088a6da9258e8ca5fd7239840298898518e48bcc30d5196e8e5bf6b"
                          "8f06fc669\r\n")
            << QByteArray("2026-12-13 10:15:30,,dernier taux,2024-02-23,non,JPY,"
                          "Yen japonais,161.53,5.5,TTC en devise,100000,586.81,"
                          "32.27,619.08,94786.73,5213.27,100000.00,"
                          "088a6da9258e8ca5fd7239840298898518e48bcc30d5196e8e5bf6b8f06fc669\r\n");
    }
    // Every field of an entry, digit for digit; the texts are those of the
    // catalogue in use (none here: the French defaults).
    void wholeLines() {
        // Skips the three-byte UTF-8 byte order mark. Splitting on LF yields the heading, two
        // lines and an empty tail, which proves every line ends in CR LF and nothing follows the
        // last one. Each part keeps its CR, so adding LF back gives the whole line.
        QFETCH(QLocale, locale);
        QFETCH(QByteArray, ordinary);
        QFETCH(QByteArray, latest);
        const QByteArray csv =
            JournalCsv::write({JournalSamples::ordinary(), JournalSamples::latestRates()}, locale);
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        const QList<QByteArray> lines = csv.mid(3).split('\n');
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines[0].startsWith("Enregistrée le"));
        // 17 separators in the heading mean 18 columns, matching the data lines.
        QCOMPARE(lines[0].count(locale.language() == QLocale::English ? ',' : ';'), 17);
        QCOMPARE(lines[1] + '\n', ordinary);
        QCOMPARE(lines[2] + '\n', latest);
        QCOMPARE(lines[3], QByteArray());
    }

    void dayRuleSaysYes() {
        const QByteArray csv = JournalCsv::write({JournalSamples::saturday()}, kFrench);
        // The Saturday sample is written with asked date 31/10/2020, publication date 30/10/2020
        // and "oui" in the day rule column.
        QVERIFY(csv.contains(";31/10/2020;30/10/2020;oui;USD;"));
    }

    void noEntriesHeadingsOnly() {
        const QByteArray csv = JournalCsv::write({}, kFrench);
        // With no entries, only the heading line is written, still ended by CR LF.
        QCOMPARE(csv.count("\r\n"), 1);
        QVERIFY(csv.endsWith("Empreinte SHA-256 de la publication\r\n"));
    }

    // A damaged entry is written as its row holds it: every stored text
    // verbatim, in its column, formulas kept from being computed; the day
    // rule's column says the line is damaged; the other lines are unchanged.
    void damagedRowsKeptVerbatim_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("fr") << kFrench;
        QTest::newRow("en") << kEnglish;
    }
    // The damaged row is compared after a strict read. Its 17 stored texts come back with "ligne
    // endommagée" put in at index 4, the day rule column. Leading =, -, @ and + get apostrophes,
    // and the text holding ';' and quotes survives whole. Its neighbours must equal the rows
    // written without it, so the undamaged line after it is checked against index 2 of the plain
    // output.
    void damagedRowsKeptVerbatim() {
        QFETCH(QLocale, locale);
        JournalEntry damaged = JournalSamples::ordinary();
        damaged.damaged = true;
        damaged.storedTexts = QStringList{"hier", "F; \"7\"", "",    "2020-10-29", "usd", "Dollar",
                                          "=1+1", "20",       "9",   "-5",         "abc", "",
                                          "1,5",  "@SUM(A1)", "+33", "1e3",        "zz"};
        // The sample must fill every stored column, or the expected row below would be misaligned.
        QCOMPARE(damaged.storedTexts.size(), int(JournalEntry::kStoredColumns));
        const QByteArray csv = JournalCsv::write(
            {JournalSamples::ordinary(), damaged, JournalSamples::saturday()}, locale);
        const QByteArray plain =
            JournalCsv::write({JournalSamples::ordinary(), JournalSamples::saturday()}, locale);
        const QList<QStringList> rows =
            readCsv(QString::fromUtf8(csv.mid(3)), JournalCsv::separator(locale));
        const QList<QStringList> plainRows =
            readCsv(QString::fromUtf8(plain.mid(3)), JournalCsv::separator(locale));
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[1], plainRows[1]);
        QCOMPARE(rows[3], plainRows[2]);
        const QStringList expected{"hier", "F; \"7\"", "",      "2020-10-29", "ligne endommagée",
                                   "usd",  "Dollar",   "'=1+1", "20",         "9",
                                   "'-5",  "abc",      "",      "1,5",        "'@SUM(A1)",
                                   "'+33", "1e3",      "zz"};
        QCOMPARE(rows[2], expected);
    }

    // A strict reader gets every entry back whole, the reference of 10,000
    // characters with its separators, quotes, line break and emoji included.
    void readsBackWhole_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("fr") << kFrench;
        QTest::newRow("en") << kEnglish;
    }
    // Writes every sample plus one entry whose reference is a formula, then reads the result
    // strictly. The output must have one heading plus one row per entry, each with 18 fields. Only
    // the added last entry is expected to come back with an apostrophe, so no other sample's
    // reference starts with a sign. Entry index 3 holds the 10,000-character reference.
    void readsBackWhole() {
        QFETCH(QLocale, locale);
        QList<JournalEntry> entries = JournalSamples::all();
        JournalEntry formula = JournalSamples::ordinary();
        formula.reference = QStringLiteral("=HYPERLINK(\"http://127.0.0.1/\";\"x\")");
        entries.append(formula);
        const QByteArray csv = JournalCsv::write(entries, locale);
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        const QString text = QString::fromUtf8(csv.mid(3));
        // Decoding and re-encoding give the same bytes only if no invalid UTF-8 sequence was
        // replaced.
        QCOMPARE(text.toUtf8(), csv.mid(3)); // valid UTF-8 throughout
        const QList<QStringList> rows = readCsv(text, JournalCsv::separator(locale));
        QCOMPARE(rows.size(), entries.size() + 1);
        for (const QStringList& row : rows)
            QCOMPARE(row.size(), 18);
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const QString expected = i == entries.size() - 1
                                         ? QLatin1Char('\'') + entries[i].reference
                                         : entries[i].reference;
            QCOMPARE(rows[i + 1][1], expected);
            QCOMPARE(rows[i + 1][17], entries[i].publicationDigest);
        }
        QCOMPARE(rows[4][1].size(), 10000);
    }

    // LibreOffice Calc, opening the file as a double-click would in a French
    // and an English locale, takes every amount and rate as a number of exactly
    // the value recorded, every date as a date and every text whole; no text
    // becomes a formula even with the formulas of the file evaluated.
    void calcReadsIt_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("language"); // Calc's language identifier
        QTest::newRow("fr_FR") << kFrench << "1036";
        QTest::newRow("en_US") << kEnglish << "1033";
    }
    // Skipped when soffice is not on the PATH. Otherwise, writes the CSV, has headless Calc
    // convert it to flat OpenDocument with an explicit import filter, and checks each cell's type
    // and value.
    void calcReadsIt() {
        QFETCH(QLocale, locale);
        QFETCH(QString, language);
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty())
            QSKIP(
                "soffice is missing: install libreoffice-calc-nogui (bash tools/dev.sh packages)");
        QTemporaryDir work;
        QVERIFY(work.isValid());

        QList<JournalEntry> entries = JournalSamples::all();
        // Four more entries whose references start with =, -, + and @, so each apostrophe rule
        // meets Calc with formulas evaluated.
        for (const char* reference : {"=1+2", "-12", "+33 6 12 34 56 78", "@SUM(A1)"}) {
            JournalEntry e = JournalSamples::saturday();
            e.reference = QString::fromLatin1(reference);
            entries.append(e);
        }
        const QString csvPath = work.filePath(QStringLiteral("journal.csv"));
        QFile csv(csvPath);
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write(JournalCsv::write(entries, locale));
        csv.close();

        // Separator, quote, UTF-8, from line 1, standard columns, the
        // language, quoted fields not as text, special numbers (dates)
        // detected, then, after the export options, formulas evaluated.
        const QString filter = QStringLiteral("CSV:%1,34,76,1,,%2,false,true,false,false,false,-1,"
                                              "true")
                                   .arg(JournalCsv::separator(locale).unicode())
                                   .arg(language);
        // Output and errors are merged so a failing conversion prints everything Calc said. The
        // user installation points to a fresh profile inside the temporary directory.
        QProcess calc;
        calc.setProcessChannelMode(QProcess::MergedChannels);
        calc.start(soffice,
                   {QStringLiteral("-env:UserInstallation=") +
                        QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString(),
                    QStringLiteral("--headless"), QStringLiteral("--infilter=") + filter,
                    QStringLiteral("--convert-to"), QStringLiteral("fods"),
                    QStringLiteral("--outdir"), work.path(), csvPath});
        // Allows up to four minutes for Calc's first start on a new profile.
        QVERIFY(calc.waitForFinished(240000));
        QVERIFY2(calc.exitCode() == 0, calc.readAll().constData());
        const QList<QList<Cell>> sheet = readSheet(work.filePath(QStringLiteral("journal.fods")));
        // The sheet may hold more rows than were written, so only a lower bound is required.
        QVERIFY(sheet.size() >= entries.size() + 1);

        // ISO yyyy-MM-dd, the form of office:date-value for a date with no time.
        const auto dateValue = [](const QDate& date) { return date.toString(Qt::ISODate); };
        // Mismatches are collected instead of failing at the first one, so a single run lists
        // every wrong cell.
        QStringList failures;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const JournalEntry& e = entries[i];
            // Sheet row 0 is the heading, so entry i is at row i + 1.
            const QList<Cell>& row = sheet[i + 1];
            QVERIFY2(row.size() >= 18, qPrintable(QString::number(row.size())));
            const QString where = QStringLiteral("entry %1: ").arg(i + 1);
            const auto check = [&](bool ok, const QString& what) {
                if (!ok)
                    failures.append(where + what);
            };
            check(row[0].type == u"date" &&
                      row[0].value == e.recordedAt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")),
                  QStringLiteral("recorded at: ") + row[0].type + u' ' + row[0].value);
            // The reference must never carry a formula and must be a string cell, unless empty,
            // where Calc may store no type.
            check(row[1].formula.isEmpty() && (e.reference.isEmpty() || row[1].type == u"string"),
                  QStringLiteral("reference read as ") + row[1].type + u' ' + row[1].formula);
            // Calc keeps the writer's apostrophe as visible text, so the expected text includes it
            // for a leading =, +, - or @.
            const QString reference =
                !e.reference.isEmpty() && QStringView(u"=+-@").contains(e.reference.front())
                    ? QLatin1Char('\'') + e.reference
                    : e.reference;
            check(row[1].text == reference, QStringLiteral("reference ") + row[1].text.left(80));
            // An entry with no asked date is written as the words "dernier taux" instead of a
            // date.
            if (e.asked.isValid())
                check(row[2].type == u"date" && row[2].value == dateValue(e.asked),
                      QStringLiteral("date asked: ") + row[2].value);
            else
                check(row[2].type == u"string" && row[2].text == u"dernier taux",
                      QStringLiteral("latest rates: ") + row[2].text);
            check(row[3].type == u"date" && row[3].value == dateValue(e.published),
                  QStringLiteral("publication: ") + row[3].value);
            check(row[5].text == e.currencyCode && row[6].text == e.currencyName,
                  QStringLiteral("currency ") + row[6].text);
            // Column 7 is the rate, 8 the VAT rate, 10 the typed amount, and columns from 11 on
            // hold the figures. Each must be a float cell equal in value to the written text.
            QList<std::pair<int, QString>> numbers{{7, e.rate}, {8, e.vatRate}, {10, e.typedText}};
            for (int f = 0; f < AmountFormulas::kFieldCount; ++f)
                numbers.append({11 + f, e.figures[static_cast<size_t>(f)]});
            for (const auto& [column, plain] : numbers)
                check(row[column].type == u"float" && sameNumber(row[column].value, plain),
                      QStringLiteral("column %1: Calc read %2 %3 for %4")
                          .arg(column + 1)
                          .arg(row[column].type, row[column].value, plain));
            // The digest must stay a string cell, even when made only of digits.
            check(row[17].type == u"string" && row[17].text == e.publicationDigest,
                  QStringLiteral("digest ") + row[17].text);
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(tst_JournalCsv)
#include "tst_JournalCsv.moc"
