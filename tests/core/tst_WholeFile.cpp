// SPDX-License-Identifier: GPL-3.0-or-later
#include "TinyDisk.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList everything(const QString& folder) {
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden,
                                  QDir::Name);
}

} // namespace

class tst_WholeFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // On a small disk: a file that finds no room, or room for part of it
    // only, leaves no file and no hidden one, and an earlier file byte for
    // byte; the reason is the disk's, in French. A file of 1,931 bytes is
    // what a buffered write would hold back until the rename.
    void fullDisk_data() {
        QTest::addColumn<bool>("earlier");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<int>("bytes");
        QTest::newRow("small, new, disk full") << false << true << 1931;
        QTest::newRow("small, over an earlier file, disk full") << true << true << 1931;
        QTest::newRow("one byte, over an earlier file, disk full") << true << true << 1;
        QTest::newRow("large, new, room for part of it") << false << false << 1048576;
        QTest::newRow("large, over an earlier file, room for part of it")
            << true << false << 1048576;
    }
    void fullDisk() {
        QFETCH(bool, earlier);
        QFETCH(bool, filled);
        QFETCH(int, bytes);
        const QByteArray before = earlier ? QByteArray("earlier;bytes\r\n") : QByteArray();
        const TinyDiskWrite run =
            writeOnTinyDisk(QStringLiteral(VANTELO_WRITE_WHOLE_FILE), QStringLiteral("e.csv"),
                            before, {QString::number(bytes)}, filled);
        if (!run.skipped.isEmpty())
            QSKIP(qPrintable(run.skipped));
        QVERIFY2(run.exitCode == 1, qPrintable(run.output));
        QCOMPARE(run.said, QStringLiteral("reason: le disque est plein"));
        QCOMPARE(run.earlierKept, earlier);
        QStringList files;
        if (earlier)
            files << QStringLiteral("e.csv");
        if (filled)
            files << QStringLiteral("fill");
        QCOMPARE(run.files, files);
    }

    // With room enough, the same run replaces the earlier file.
    void tinyDiskWithRoom() {
        const TinyDiskWrite run =
            writeOnTinyDisk(QStringLiteral(VANTELO_WRITE_WHOLE_FILE), QStringLiteral("e.csv"),
                            "earlier", {QStringLiteral("1931")}, false);
        if (!run.skipped.isEmpty())
            QSKIP(qPrintable(run.skipped));
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QVERIFY(!run.earlierKept);
        QCOMPARE(run.files, QStringList{QStringLiteral("e.csv")});
    }

    // A rewrite replaces the file whole and keeps its permissions; a new file
    // gets those the user's mask allows; nothing hidden stays beside them.
    void replacesWholeKeepingPermissions() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("e.csv"));
        QVERIFY(put(path, QByteArray(5000, 'x')));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
        QCOMPARE(WholeFile::write(path, "new"), QString());
        QCOMPARE(contents(path), QByteArray("new"));
        struct stat info {};
        QVERIFY(::stat(QFile::encodeName(path).constData(), &info) == 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0640));

        const QString fresh = folder.filePath(QStringLiteral("fresh.csv"));
        const mode_t mask = ::umask(022);
        QCOMPARE(WholeFile::write(fresh, "fresh"), QString());
        ::umask(mask);
        QVERIFY(::stat(QFile::encodeName(fresh).constData(), &info) == 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0644));
        QCOMPARE(everything(folder.path()),
                 (QStringList{QStringLiteral("e.csv"), QStringLiteral("fresh.csv")}));
    }

    // A link is followed: the file it points to is replaced, the link stays.
    void followsALink() {
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("target.csv"));
        const QString link = folder.filePath(QStringLiteral("link.csv"));
        QVERIFY(put(target, "old"));
        QVERIFY(QFile::link(target, link));
        QCOMPARE(WholeFile::write(link, "new"), QString());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(contents(target), QByteArray("new"));
        QCOMPARE(everything(folder.path()),
                 (QStringList{QStringLiteral("link.csv"), QStringLiteral("target.csv")}));
    }

    // Written but never committed (cancelled, closed or dropped): the earlier
    // file stays and the hidden one goes.
    void uncommittedLeavesTheEarlierFile_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("cancel") << 0;
        QTest::newRow("close") << 1;
        QTest::newRow("destroyed") << 2;
    }
    void uncommittedLeavesTheEarlierFile() {
        QFETCH(int, how);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("e.csv"));
        QVERIFY(put(path, "earlier"));
        {
            WholeFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write("half a file"), qint64(11));
            QCOMPARE(everything(folder.path()).size(), 2);
            if (how == 0)
                file.cancel();
            else if (how == 1)
                file.close();
            if (how != 2)
                QVERIFY(!file.commit());
        }
        QCOMPARE(contents(path), QByteArray("earlier"));
        QCOMPARE(everything(folder.path()), QStringList{QStringLiteral("e.csv")});
    }

    // Where no file can be made, the reason says why, in French, and nothing
    // is left.
    void whereNoFileCanBeMade_data() {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder missing") << QStringLiteral("none/e.csv")
                                        << QStringLiteral("le dossier « %1/none » n'existe pas");
        QTest::newRow("a file where the folder should be")
            << QStringLiteral("plain/e.csv")
            << QStringLiteral("le dossier « %1/plain » n'existe pas");
        QTest::newRow("the path is a folder")
            << QStringLiteral("folder") << QStringLiteral("« %1/folder » est un dossier");
    }
    void whereNoFileCanBeMade() {
        QFETCH(QString, relative);
        QFETCH(QString, reason);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("folder")));
        QVERIFY(put(root.filePath(QStringLiteral("plain")), "plain"));
        const QStringList before = everything(root.path());
        QCOMPARE(WholeFile::write(root.filePath(relative), "bytes"), reason.arg(root.path()));
        QCOMPARE(everything(root.path()), before);
        QVERIFY(everything(root.filePath(QStringLiteral("folder"))).isEmpty());
    }

    // A folder the user may not write to (root may write anywhere).
    void noPermission() {
        if (::geteuid() == 0)
            QSKIP("root writes to any folder");
        QTemporaryDir root;
        const QString path = root.filePath(QStringLiteral("e.csv"));
        QVERIFY(put(path, "earlier"));
        QVERIFY(QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::ExeOwner));
        const QString why = WholeFile::write(path, "new");
        QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(why, WholeFile::kNoPermission());
        QCOMPARE(contents(path), QByteArray("earlier"));
    }
};

QTEST_GUILESS_MAIN(tst_WholeFile)
#include "tst_WholeFile.moc"
