// SPDX-License-Identifier: GPL-3.0-or-later
#include "JournalSamples.h"
#include "Justificatif.h"
#include "Texts.h"
#include "TinyDisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

// French formatting gives decimal commas, dd/MM/yyyy dates and French weekday names in the
// expected texts.
const QLocale kFrench(QLocale::French, QLocale::France);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
// This URL is passed to every write, and its text is expected to appear in the PDF.
const QUrl kFeed(QStringLiteral("https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml"));

// Text compared without its blanks, as pdftotext breaks lines where the page
// does, inside a long reference too.
QString comparable(QString text) {
    // All whitespace goes, so "1 EUR = 1,1698 USD" becomes "1EUR=1,1698USD" on both sides of a
    // comparison.
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

// Whether `text` holds every character of `expected` in its order from where
// `expected` begins: a line the page's end cuts is drawn (clipped) on both
// pages, and pdftotext then gives part of it twice.
bool holdsInOrder(const QString& text, const QString& expected) {
    // The first 40 characters must appear together and fix the starting point. With a 50-character
    // reference, only characters 41 to 50 may be spread out among repeats.
    qsizetype at = text.indexOf(expected.left(40));
    if (at < 0)
        return false;
    for (const QChar c : expected) {
        // Each character is searched for from just past the previous match, so repeated fragments
        // are skipped but order is kept.
        at = text.indexOf(c, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

// A reference as the page must hold it: each character beyond the first plane
// (an emoji) by its code, "[U+1F9FE]", which a PDF's text keeps.
QString withCodes(const QString& reference) {
    QString written;
    // toUcs4 joins each surrogate pair into one code point before the test against 0xFFFF. For
    // example, U+1F600 is written "[U+1F600]", uppercased by toUpper.
    for (const char32_t c : reference.toUcs4())
        written += c > 0xFFFF ? QStringLiteral("[U+%1]").arg(uint(c), 0, 16).toUpper()
                              : QString(QChar(char16_t(c)));
    return written;
}

// What a poppler tool (pdftotext, pdfinfo) reads from the PDF at `path`, or
// why it could not.
QString poppler(const QString& tool, const QString& path, QString* failure) {
    // This is empty when the tool is not installed. pdfHoldsEverything checks for both tools and
    // skips before calling this.
    const QString program = QStandardPaths::findExecutable(tool);
    QProcess process;
    const QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8"), path};
    // pdftotext is given "-" so that it writes to standard output, which is read below. pdfinfo
    // writes there without it.
    process.start(program,
                  tool == u"pdftotext" ? arguments + QStringList{QStringLiteral("-")} : arguments);
    // This waits at most 60 seconds. A timeout or a non-zero exit stores the tool's error output
    // in *failure, so failure must not be null.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        *failure = QString::fromUtf8(process.readAllStandardError());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// Each data row that needs English installs translators through speak(), and cleanup() drops them
// after that row.
class tst_Justificatif : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Unlike speak() in the accessible-text tests, speak() here leaves the default locale alone,
    // so only translators need removing.
    void cleanup() {
        for (QTranslator* translator : std::as_const(mInstalled)) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        mInstalled.clear();
    }

    void ruleInWords_data() {
        QTest::addColumn<JournalEntry>("entry");
        QTest::addColumn<QString>("words");
        // A Saturday request gets the Friday publication, and both days are named in the rule.
        QTest::newRow("saturday asks friday")
            << JournalSamples::saturday()
            << "taux publié le vendredi 30/10/2020, dernier taux publié au samedi 31/10/2020";
        QTest::newRow("its own day")
            << JournalSamples::ordinary()
            << "taux publié le jeudi 29/10/2020, dernier taux publié au jeudi 29/10/2020";
        // Without a requested date the rule ends with "dernier taux publié par la BCE" instead of
        // a day.
        QTest::newRow("latest rates")
            << JournalSamples::latestRates()
            << "taux publié le vendredi 23/02/2024, dernier taux publié par la BCE";
    }
    void ruleInWords() {
        QFETCH(JournalEntry, entry);
        QFETCH(QString, words);
        QCOMPARE(Justificatif::ruleInWords(entry, kFrench), words);
    }

    // In English both dates come out as yyyy-MM-dd with English weekday names.
    void englishRule() {
        speak(kEnglish);
        QCOMPARE(Justificatif::ruleInWords(JournalSamples::saturday(), kEnglish),
                 QStringLiteral("rate published on Friday 2020-10-30, the latest published as "
                                "of Saturday 2020-10-31"));
    }

    void defaultFileName_data() {
        QTest::addColumn<JournalEntry>("entry");
        QTest::addColumn<QString>("name");
        // The name is made of the requested date, the reference and the currency code.
        QTest::newRow("date asked, reference, currency")
            << JournalSamples::saturday() << "2020-10-31 Client Dupont & Fils USD.pdf";
        // Latest rates name the file after the publication date, and no reference appears.
        QTest::newRow("latest rates: the publication, no reference")
            << JournalSamples::latestRates() << "2024-02-23 JPY.pdf";
        JournalEntry path = JournalSamples::ordinary();
        path.reference = QStringLiteral("../../etc/passwd");
        // Each "/" becomes "-", so the name can point to no other folder, while ".." stays as
        // text.
        QTest::newRow("no folder") << path << "2020-10-29 ..-..-etc-passwd USD.pdf";
        JournalEntry control = JournalSamples::ordinary();
        control.reference = QStringLiteral("A\nB\tC\x01 D\u200E:E*?\"<>|\\");
        QTest::newRow("control characters and what other systems refuse")
            << control << "2020-10-29 A B C D -E------- USD.pdf";
        JournalEntry blank = JournalSamples::ordinary();
        blank.reference = QStringLiteral(" \n ");
        // A reference of blanks only is left out with its space, leaving "2020-10-29 USD.pdf".
        QTest::newRow("blank reference") << blank << "2020-10-29 USD.pdf";
    }
    void defaultFileName() {
        QFETCH(JournalEntry, entry);
        QFETCH(QString, name);
        QCOMPARE(Justificatif::defaultFileName(entry, kFrench), name);
    }

    // A long reference is cut to a length every file system takes, never in
    // the middle of a character.
    void longReferenceBounded() {
        // The hostile sample's reference is long enough that its name must be cut.
        JournalEntry entry = JournalSamples::hostile();
        const QString name = Justificatif::defaultFileName(entry, kFrench);
        QVERIFY2(
            name.startsWith(u"2024-02-26 Facture n°7; -Müller-, 'Øresund' ligne 2 🧾😀"),
            qPrintable(name));
        QVERIFY(name.endsWith(u" GBP.pdf"));
        // A limit of 200 UTF-8 bytes: 100 emoji at 4 bytes each make 400, so the second name must
        // be cut too.
        QVERIFY(name.toUtf8().size() <= 200);
        // A round trip through UTF-8 that changes nothing shows that no surrogate pair was split
        // by the cut.
        QCOMPARE(QString::fromUtf8(name.toUtf8()), name);
        entry.reference.clear(); // surrogate pairs only
        for (int i = 0; i < 100; ++i)
            entry.reference += QString::fromUtf8("😀");
        const QString emoji = Justificatif::defaultFileName(entry, kFrench);
        QVERIFY(emoji.toUtf8().size() <= 200);
        QCOMPARE(QString::fromUtf8(emoji.toUtf8()), emoji);
        // A lone half of a pair would turn into U+FFFD on conversion, so none may appear.
        QVERIFY(!emoji.contains(QChar::ReplacementCharacter));
    }

    // pdftotext reads every figure, the rate, both dates, the rule, the
    // source and the digest back from the PDF, and the reference whole.
    void pdfHoldsEverything_data() {
        QTest::addColumn<JournalEntry>("entry");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("texts");
        // Amounts are expected without thousands separators, with a decimal comma and a percent
        // sign after a space.
        const QStringList ordinary{"1 EUR = 1,1698 USD",
                                   "1234,56",
                                   "246,91",
                                   "1481,47",
                                   "1444,19",
                                   "288,84",
                                   "1733,03",
                                   "20,0 %",
                                   "jeudi 29/10/2020",
                                   "13/12/2026 à 10:15:30 (UTC+01:00)",
                                   "Justificatif de conversion"};
        // These strings are matched after comparable(), so line breaks in the page do not matter.
        QTest::newRow("ordinary") << JournalSamples::ordinary() << kFrench << ordinary;
        QTest::newRow("latest rates")
            << JournalSamples::latestRates() << kFrench
            << QStringList{"1 EUR = 161,53 JPY",
                           "586,81",
                           "32,27",
                           "619,08",
                           "94786,73",
                           "5213,27",
                           "100000,00",
                           "5,5 %",
                           "Date demandée : aucune (dernier taux)",
                           "taux publié le vendredi 23/02/2024, dernier taux publié par la BCE"};
        QTest::newRow("saturday")
            << JournalSamples::saturday() << kFrench
            << QStringList{"1 EUR = 1,1698 USD",
                           "100,00",
                           "20,00",
                           "120,00",
                           "116,98",
                           "23,40",
                           "140,38",
                           "Publication BCE : vendredi 30/10/2020",
                           "Date demandée : samedi 31/10/2020",
                           "taux publié le vendredi 30/10/2020, dernier taux publié au samedi "
                           "31/10/2020"};
        // Only the figures are listed here. The reference is checked separately by holdsInOrder().
        QTest::newRow("hostile reference")
            << JournalSamples::hostile() << kFrench << QStringList{"1 EUR = 0,86045 GBP",
                                                                   "9,96",
                                                                   "0,17",
                                                                   "10,14",
                                                                   "8,57",
                                                                   "0,15",
                                                                   "8,72",
                                                                   "1,75 %"};
        JournalEntry markup = JournalSamples::saturday();
        markup.reference = QStringLiteral("<b>Client</b> & <i>Fils</i>  &amp; fin");
        // Tags and entities in the reference must reach the page as written text. The reference
        // check below compares it character for character.
        QTest::newRow("markup in the reference, kept as text")
            << markup << kFrench << QStringList{"1 EUR = 1,1698 USD"};
        // The English row expects decimal points and yyyy-MM-dd dates.
        QTest::newRow("english") << JournalSamples::saturday() << kEnglish
                                 << QStringList{"1 EUR = 1.1698 USD",
                                                "100.00",
                                                "20.00",
                                                "120.00",
                                                "116.98",
                                                "23.40",
                                                "140.38",
                                                "Friday 2020-10-30",
                                                "Saturday 2020-10-31",
                                                "Conversion record"};
    }
    void pdfHoldsEverything() {
        QFETCH(JournalEntry, entry);
        QFETCH(QLocale, locale);
        QFETCH(QStringList, texts);
        // Both tools are needed, pdftotext for the page text and pdfinfo for the title.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("pdftotext is missing: install poppler-utils (bash tools/dev.sh packages)");
        // Only English installs translators, so the French rows expect the French texts with no
        // translator installed.
        if (locale == kEnglish)
            speak(locale);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The default file name is also used here, so the hostile reference's name has to be valid
        // on disk.
        const QString path = folder.filePath(Justificatif::defaultFileName(entry, locale));
        // An empty string means the write succeeded.
        QCOMPARE(Justificatif::write(entry, path, kFeed, locale), QString());

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        // The "/MediaBox [0 0 595" entry matches the A4 width of 595 points.
        QVERIFY(bytes.contains("/MediaBox [0 0 595")); // A4: 595 x 842 points

        QString failure;
        // An empty text means pdftotext failed, and its error output becomes the failure message.
        const QString text = comparable(poppler(QStringLiteral("pdftotext"), path, &failure));
        QVERIFY2(!text.isEmpty(), qPrintable(failure));
        // The title holds the reference whole, emoji included.
        const QString info = poppler(QStringLiteral("pdfinfo"), path, &failure);
        // The title is checked against the reference as given, without codes, unlike the page
        // text.
        QVERIFY2(info.contains(u"Title:") && info.contains(entry.reference), qPrintable(failure));
        // The digest, the feed URL and the two legal references are expected in every row, added
        // to this row's own copy of texts.
        texts << entry.publicationDigest << kFeed.toString() << "2006/112/"
              << "art. 266, 1 bis";
        // Characters beyond the first plane appear as codes on the page, so the expected reference
        // is rewritten with withCodes() before the order check.
        if (!entry.reference.isEmpty())
            QVERIFY2(holdsInOrder(text, comparable(withCodes(entry.reference))),
                     "the reference is not whole in the PDF's text");
        // For the hostile reference the raw text, with its blanks, is checked, so spacing around
        // the emoji codes counts too.
        if (entry.reference.contains(QString::fromUtf8("🧾"))) {
            const QString page = poppler(QStringLiteral("pdftotext"), path, &failure);
            QVERIFY(page.contains(u"ligne 2 [U+1F9FE][U+1F600] € abc déf [U+1F9FE] abc"));
        }
        // Each expected string only needs to appear somewhere in the blank-free text. The message
        // quotes at most 200 of its characters.
        for (const QString& expected : std::as_const(texts))
            QVERIFY2(
                text.contains(comparable(expected)),
                qPrintable(QStringLiteral("« %1 » not in the PDF's text").arg(expected.left(200))));
    }

    void unwritablePath_data() {
        QTest::addColumn<QString>("relative");
        // A missing folder is one path that cannot be written. The folder row below is the other,
        // a path that is itself a folder.
        QTest::newRow("no such folder") << "absent/justificatif.pdf";
        QTest::newRow("a folder") << "folder";
    }
    // Said in French, with the path; nothing written.
    void unwritablePath() {
        QFETCH(QString, relative);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("folder")));
        const QString path = root.filePath(relative);
        // The reason is returned as a string, and an empty one would mean success.
        const QString why = Justificatif::write(JournalSamples::ordinary(), path, kFeed, kFrench);
        // The message begins with a French sentence that quotes the whole path, and it may
        // continue after that.
        QVERIFY2(why.startsWith(
                     QStringLiteral("Le justificatif ne peut pas être créé dans « %1 »").arg(path)),
                 qPrintable(why));
        // Only the folder made above may remain, so nothing was created under the path.
        QCOMPARE(QDir(root.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{QStringLiteral("folder")});
    }

    // On a full disk (a small tmpfs of a mount namespace of its own, filled
    // to the brim): said in French, and the earlier file under that name is
    // left as it was, byte for byte, with nothing else beside it; without an
    // earlier file, no file at all.
    void fullDisk_data() {
        QTest::addColumn<bool>("earlier");
        QTest::newRow("first write") << false;
        QTest::newRow("over an earlier file") << true;
    }
    void fullDisk() {
        QFETCH(bool, earlier);
        // The earlier file has fixed bytes, so that earlierKept can compare it after the failed
        // write.
        const QByteArray before = earlier ? QByteArray("%PDF-1.4\nearlier\n%%EOF\n") : QByteArray();
        // The write runs in a helper program on a small disk of its own. The run is skipped when
        // that disk cannot be set up.
        const TinyDiskWrite run = writeOnTinyDisk(QStringLiteral(VANTELO_WRITE_JUSTIFICATIF),
                                                  QStringLiteral("j.pdf"), before);
        if (!run.skipped.isEmpty())
            QSKIP(qPrintable(run.skipped));
        // Exit code 1 means the helper reported a reason for not writing.
        QVERIFY2(run.exitCode == 1, qPrintable(run.output));
        QVERIFY2(run.said.startsWith(u"Le justificatif n'a pas pu être écrit dans « ") &&
                     run.said.contains(u" : le disque est plein."),
                 qPrintable(run.output));
        // The earlier file must be found again byte for byte, and with no earlier file nothing may
        // stand in its place.
        QCOMPARE(run.earlierKept, earlier);
        // "fill" is the file that fills the disk. Apart from it, only the earlier j.pdf may be
        // listed.
        const QStringList files = earlier
                                      ? QStringList{QStringLiteral("fill"), QStringLiteral("j.pdf")}
                                      : QStringList{QStringLiteral("fill")};
        QCOMPARE(run.files, files);
    }

    // A justificatif written again over an earlier one replaces it whole.
    void replacesWhole() {
        QTemporaryDir root;
        const QString path = root.filePath(QStringLiteral("j.pdf"));
        // The hostile entry is written first because its file comes out larger.
        QCOMPARE(Justificatif::write(JournalSamples::hostile(), path, kFeed, kFrench), QString());
        const qint64 longOne = QFileInfo(path).size();
        QCOMPARE(Justificatif::write(JournalSamples::ordinary(), path, kFeed, kFrench), QString());
        // A smaller size after the second write shows that no bytes of the longer file were left
        // behind.
        QVERIFY(QFileInfo(path).size() < longOne);
        // Only j.pdf is left among the visible files in the folder.
        QCOMPARE(QDir(root.path()).entryList(QDir::Files), QStringList{QStringLiteral("j.pdf")});
    }

private:
    // This installs translations for the locale without changing the default locale. The row fails
    // when none were found.
    void speak(const QLocale& locale) {
        mInstalled = Texts::installTranslations(QStringLiteral(VANTELO_STAGE_TRANSLATIONS), locale);
        QVERIFY(!mInstalled.isEmpty());
    }
    // These are owned here until cleanup() removes and deletes them.
    QList<QTranslator*> mInstalled;
};

// QTEST_MAIN creates a GUI application rather than a core one.
QTEST_MAIN(tst_Justificatif)
#include "tst_Justificatif.moc"
