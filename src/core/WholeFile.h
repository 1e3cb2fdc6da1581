// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// A file written whole or not at all. What is written goes straight (no
// buffer) to a hidden file beside `path`; commit() waits until the disk holds
// it, then puts it in place of `path` in one step. Until then, and whenever
// anything failed, `path` is as it was before (missing, or the earlier file,
// byte for byte), and the hidden file is removed.
//
// Every failure is kept with its reason in French, for the user ("le disque
// est plein", "vous n'avez pas le droit d'écrire dans ce dossier"…): the
// first write that fails makes every later write and the commit fail too.
//
// Anything that writes to a QIODevice (a CSV stream, QPdfWriter, QImageWriter)
// can write to one.
class WholeFile : public QIODevice {
    Q_OBJECT
public:
    explicit WholeFile(const QString& path, QObject* parent = nullptr);
    ~WholeFile() override;

    // Makes the hidden file; `mode` must be WriteOnly. False (and failure()
    // says why) when it cannot be made.
    bool open(OpenMode mode = WriteOnly) override;
    // Puts the file in place; false, the earlier file kept, when any step
    // failed. The device is closed either way.
    bool commit();
    // Drops what was written; the earlier file is kept. close() does the
    // same: only commit() puts the file in place.
    void cancel();
    void close() override { cancel(); }

    // Why the file was not written, in French; "" while nothing failed.
    QString failure() const { return mFailure; }
    QString path() const { return mPath; }

    using QIODevice::write;
    // Writes `bytes` to `path` whole, or not at all: "" when written, else
    // why not.
    static QString write(const QString& path, const QByteArray& bytes);

    // The reasons, as told to the user.
    static QString kDiskFull();
    static QString kNoPermission();
    static QString kFolderMissing();
    static QString kReadOnlyDisk();
    static QString kIsFolder();
    static QString kOtherError();

    // The reason for the system's error number `error` (errno) met while
    // writing `path`.
    static QString reasonFor(int error, const QString& path);

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    void fail(int error);
    void removeHidden();

    QString mPath;
    QByteArray mHidden; // the hidden file's path, encoded
    QByteArray mTarget; // the path replaced, a link followed, encoded
    int mFd = -1;
    QString mFailure;
};
