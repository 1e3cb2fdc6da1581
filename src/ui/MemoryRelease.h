// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class Database;
class QTimer;

// Hands memory back a moment after rates were downloaded or read, once their
// objects are gone too: the freed memory the allocator keeps and the
// database's cached pages.
class MemoryRelease : public QObject {
    Q_OBJECT
public:
    MemoryRelease(Database& db, QObject* parent);

    // Releases a moment from now; asked again before, a moment from then.
    void soon();

private:
    Database& mDb;
    QTimer* mTimer = nullptr;
};
