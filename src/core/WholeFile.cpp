// SPDX-License-Identifier: GPL-3.0-or-later
#include "WholeFile.h"

#include "Texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString WholeFile::kDiskFull() {
    return Texts::get("WholeFile.kDiskFull", "le disque est plein");
}
QString WholeFile::kNoPermission() {
    return Texts::get("WholeFile.kNoPermission",
                      "vous n'avez pas le droit d'écrire dans ce dossier ou ce fichier");
}
QString WholeFile::kFolderMissing() {
    return Texts::get("WholeFile.kFolderMissing", "le dossier « %1 » n'existe pas");
}
QString WholeFile::kReadOnlyDisk() {
    return Texts::get("WholeFile.kReadOnlyDisk", "le disque est en lecture seule");
}
QString WholeFile::kIsFolder() {
    return Texts::get("WholeFile.kIsFolder", "« %1 » est un dossier");
}
QString WholeFile::kOtherError() {
    return Texts::get("WholeFile.kOtherError", "erreur du système (%1)");
}

// Several error numbers share one reason; for ENOENT and ENOTDIR the folder named is the path's
// own folder, so "/a/b/c.pdf" gives "/a/b", while EISDIR names the path itself.
QString WholeFile::reasonFor(int error, const QString& path) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return kDiskFull();
    case EACCES:
    case EPERM:
        return kNoPermission();
    case ENOENT:
    case ENOTDIR:
        return kFolderMissing().arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    case EROFS:
        return kReadOnlyDisk();
    case EISDIR:
        return kIsFolder().arg(QDir::toNativeSeparators(path));
    default:
        // The system's name of the error, for whoever looks into it.
        return kOtherError().arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

WholeFile::WholeFile(const QString& path, QObject* parent) : QIODevice(parent), mPath(path) {}

WholeFile::~WholeFile() {
    removeHidden();
}

// Only the first reason is kept: later errors just set the error string back to it.
void WholeFile::fail(int error) {
    if (mFailure.isEmpty())
        mFailure = reasonFor(error, mPath);
    setErrorString(mFailure);
}

// After it mFd is -1 and mHidden is empty, so a second call, such as the destructor's, does
// nothing.
void WholeFile::removeHidden() {
    if (mFd >= 0)
        ::close(mFd);
    mFd = -1;
    if (!mHidden.isEmpty())
        ::unlink(mHidden.constData());
    mHidden.clear();
}

bool WholeFile::open(OpenMode mode) {
    // Rejects a device already open, any mode bit other than WriteOnly, Unbuffered and Truncate
    // (ReadWrite, Append), and a mode without WriteOnly.
    if (isOpen() || (mode & ~(WriteOnly | Unbuffered | Truncate)) != 0 || !(mode & WriteOnly)) {
        fail(EINVAL);
        return false;
    }
    mFailure.clear();
    // A link is followed: its target is the file replaced.
    QString target = mPath;
    const QFileInfo info(mPath);
    // A dangling link does not exist for QFileInfo, so in that case the link itself is replaced.
    if (info.isSymLink() && info.exists())
        target = info.canonicalFilePath();
    const QFileInfo where(target);
    if (where.isDir()) {
        fail(EISDIR);
        return false;
    }
    const QString folder = where.absolutePath();
    if (!QFileInfo(folder).isDir()) {
        fail(ENOENT);
        return false;
    }
    // Hidden, in the same folder (the same file system: the rename is one
    // step), named after the file.
    mHidden = QFile::encodeName(
        QDir(folder).filePath(QLatin1Char('.') + where.fileName() + QStringLiteral(".XXXXXX")));
    // For "/d/rapport.pdf" the template is "/d/.rapport.pdf.XXXXXX"; mkostemp replaces the six X
    // in the buffer itself, so mHidden then holds the real name.
    mFd = ::mkostemp(mHidden.data(), O_CLOEXEC);
    if (mFd < 0) {
        const int error = errno;
        mHidden.clear();
        fail(error);
        return false;
    }
    // The permissions of the file replaced, or those a new file gets.
    struct stat earlier {};
    mode_t permissions = 0;
    // stat follows links; the mask keeps the permission bits with setuid, setgid and sticky, and
    // drops the file type.
    if (::stat(QFile::encodeName(target).constData(), &earlier) == 0) {
        permissions = earlier.st_mode & 07777;
    } else {
        // The mask can only be read by setting it, so it is put back at once; a mask of 022 gives
        // 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        permissions = 0666 & ~mask;
    }
    ::fchmod(mFd, permissions);
    mTarget = QFile::encodeName(target);
    // Opened unbuffered whatever the caller passed, so every write reaches writeData at once and
    // its failure is known.
    QIODevice::open(WriteOnly | Unbuffered);
    return true;
}

qint64 WholeFile::readData(char*, qint64) {
    return -1;
}

qint64 WholeFile::writeData(const char* data, qint64 size) {
    if (mFd < 0 || !mFailure.isEmpty())
        return -1;
    qint64 done = 0;
    while (done < size) {
        // write may take only part of the bytes; the loop goes on from where it stopped and
        // retries after a signal (EINTR).
        const ssize_t n = ::write(mFd, data + done, static_cast<size_t>(size - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
            return -1;
        }
        done += n;
    }
    return done;
}

bool WholeFile::commit() {
    if (!isOpen())
        return false;
    // The base close, not the override, which would drop the hidden file.
    QIODevice::close();
    // What the disk could not hold shows at the latest when it is synced or
    // closed (a file system that allocates late).
    if (mFailure.isEmpty() && ::fsync(mFd) != 0)
        fail(errno);
    if (mFailure.isEmpty()) {
        const int fd = mFd;
        // Cleared before close, so removeHidden never closes the descriptor a second time, even
        // when close fails.
        mFd = -1;
        if (::close(fd) != 0)
            fail(errno);
    }
    // Same folder, so rename replaces mTarget in one step; readers see either the old file or the
    // new one.
    if (mFailure.isEmpty() && ::rename(mHidden.constData(), mTarget.constData()) != 0)
        fail(errno);
    if (!mFailure.isEmpty()) {
        removeHidden();
        return false;
    }
    // The hidden name is gone after the rename; clearing it keeps the destructor from unlinking
    // it.
    mHidden.clear();
    // The folder's entry on the disk too; a folder that cannot be synced has
    // still renamed the file.
    const int folder =
        ::open(QFile::encodeName(QFileInfo(QFile::decodeName(mTarget)).absolutePath()).constData(),
               O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

void WholeFile::cancel() {
    if (isOpen())
        QIODevice::close();
    removeHidden();
}

QString WholeFile::write(const QString& path, const QByteArray& bytes) {
    WholeFile file(path);
    if (!file.open(WriteOnly))
        return file.failure();
    // A failed write is kept in failure() and makes commit() fail, so its result needs no check
    // here.
    file.write(bytes);
    if (!file.commit())
        return file.failure();
    return {};
}
