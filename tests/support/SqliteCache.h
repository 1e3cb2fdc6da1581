// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

// The bytes of database pages an open SQLite connection keeps in memory,
// as SQLite counts them. Tests that use it link SQLite::SQLite3.
inline int sqliteCachedBytes(const QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    auto* connection = *static_cast<sqlite3* const*>(handle.constData());
    int current = 0;
    int highest = 0;
    sqlite3_db_status(connection, SQLITE_DBSTATUS_CACHE_USED, &current, &highest, 0);
    return current;
}
