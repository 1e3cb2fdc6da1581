// SPDX-License-Identifier: GPL-3.0-or-later
#include "App.h"
#include "CommandLine.h"
#include "OneKeyTranslator.h"

#include <QCoreApplication>
#include <QTest>

// Checks answerCommandLine on its own, with no window: the exit status, what goes to each stream,
// the 80-column limit and that its texts go through translation.
class TestCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answers_data();
    void answers();
    void textsFollowTheTranslation();
};

// Each row is the arguments that follow the program's path, the expected status (0 for help or
// version, 2 for misuse), the start of the standard output and a part of the standard error. An
// empty expectation means that stream must stay empty.
void TestCommandLine::answers_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    // The start of the standard output, and a part of the standard error;
    // the other stream is empty.
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString help = QStringLiteral("Usage : vantelo [OPTION]\n");
    const QString version = QStringLiteral("Vantelo 1.2.0 (8)\nCopyright ") + App::kCopyright() +
                            QStringLiteral("\nLicence GPLv3+");
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << help << QString();
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << 0 << help << QString();
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0 << version
                               << QString();
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << 0 << version << QString();
    // Help wins whatever the order: --version comes first here and help is still printed.
    QTest::newRow("help before version")
        << QStringList{QStringLiteral("--version"), QStringLiteral("--help")} << 0 << help
        << QString();
    QTest::newRow("unknown long option")
        << QStringList{QStringLiteral("--couleur")} << 2 << QString()
        << QStringLiteral("vantelo : option inconnue « --couleur »\nPour en savoir plus : « "
                          "vantelo --help ».\n");
    QTest::newRow("unknown short option")
        << QStringList{QStringLiteral("-x")} << 2 << QString() << QStringLiteral("« -x »");
    // An unknown option outweighs --help, so nothing goes to the standard output. --platform is
    // refused like any other unknown option.
    QTest::newRow("unknown beside --help")
        << QStringList{QStringLiteral("--help"), QStringLiteral("--platform")} << 2 << QString()
        << QStringLiteral("« --platform »");
    QTest::newRow("an option given a value")
        << QStringList{QStringLiteral("--version=2")} << 2 << QString()
        << QStringLiteral("l'option « --version » ne prend pas de valeur");
    QTest::newRow("a file") << QStringList{QStringLiteral("facture.txt")} << 2 << QString()
                            << QStringLiteral("argument inattendu « facture.txt »");
}

void TestCommandLine::answers() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);

    // answerCommandLine takes the whole argument list with the program's path first, as main
    // receives it.
    const CommandLineAnswer answer =
        answerCommandLine(QStringList{QStringLiteral("/usr/bin/vantelo")} + arguments);
    QCOMPARE(answer.exitStatus, status);
    QVERIFY2(answer.out.startsWith(out), qPrintable(answer.out));
    QCOMPARE(answer.out.isEmpty(), out.isEmpty());
    QVERIFY2(answer.err.contains(err), qPrintable(answer.err));
    QCOMPARE(answer.err.isEmpty(), err.isEmpty());
    if (answer.out.contains(QStringLiteral("Usage"))) {
        // Both options, each with what it does.
        QVERIFY(answer.out.contains(QStringLiteral("  -h, --help     affiche cette aide")));
        QVERIFY(answer.out.contains(QStringLiteral("  -v, --version  affiche la version")));
    }
    // Lines a terminal of 80 columns shows whole.
    const QStringList lines = (answer.out + answer.err).split(QLatin1Char('\n'));
    for (const QString& line : lines)
        QVERIFY2(line.size() < 80, qPrintable(line));
}

void TestCommandLine::textsFollowTheTranslation() {
    OneKeyTranslator english("CommandLine.kUnknownOption",
                             QStringLiteral("vantelo: unknown option '%1'"));
    QCoreApplication::installTranslator(&english);
    const CommandLineAnswer answer =
        answerCommandLine(QStringList{QStringLiteral("vantelo"), QStringLiteral("--colour")});
    // Removed before the check, because a failing QVERIFY returns at once and would leave the
    // stack translator installed after it is destroyed.
    QCoreApplication::removeTranslator(&english);
    QVERIFY2(answer.err.startsWith(QStringLiteral("vantelo: unknown option '--colour'\n")),
             qPrintable(answer.err));
}

// Needs only QCoreApplication, since nothing here shows a widget.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_CommandLine.moc"
