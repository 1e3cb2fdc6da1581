// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoryRelease.h"

#include "Database.h"

#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int kReleaseAfterRefreshMs = 100;

void releaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

MemoryRelease::MemoryRelease(Database& db, QObject* parent) : QObject(parent), mDb(db) {}

void MemoryRelease::soon() {
    // A refresh or a day's rates (the download, the TLS handshake, the feed
    // or the history and their reading) leave freed memory scattered through
    // the heap, where the allocator keeps it for later, and the pages read in
    // the database's cache; none of it is needed again until the next one.
    // Handed back once their own objects are gone too, the program holds no
    // more than it uses while it sits on the screen.
    if (!mTimer) {
        mTimer = new QTimer(this);
        mTimer->setObjectName(QStringLiteral("releaseMemory"));
        mTimer->setSingleShot(true);
        mTimer->setInterval(kReleaseAfterRefreshMs);
        connect(mTimer, &QTimer::timeout, this, [this] {
            mDb.releaseMemory();
            releaseFreedMemory();
        });
    }
    mTimer->start();
}
