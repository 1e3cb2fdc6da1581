// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sqlite3.h>

// A disk that fills up under SQLite: while a FullDiskVfs lives, it is the
// process's default SQLite file system, which hands every call to the real
// one, except that the writes to a write-ahead log fail as a full disk does
// (SQLITE_FULL) once full() is set. In the log mode the program uses, a
// transaction's pages reach the log at its COMMIT: that is where a full disk
// shows. Databases opened before it are not affected. Not thread-safe.
class FullDiskVfs {
public:
    // Copies the current default file system into sShim, so every method but xOpen stays the real
    // one, then registers the copy as the new default (the 1). Connections opened from here on go
    // through it; those already open keep the file system they were opened with.
    FullDiskVfs() {
        sReal = sqlite3_vfs_find(nullptr);
        sShim = *sReal;
        sShim.zName = "vantelo-full-disk";
        // SQLite allocates szOsFile bytes for each open file. Here that is a File header followed
        // by the real file object: with a real size of N, each allocation is sizeof(File) + N, and
        // open() places the real object just past the header.
        sShim.szOsFile = static_cast<int>(sizeof(File)) + sReal->szOsFile;
        sShim.xOpen = open;
        sqlite3_vfs_register(&sShim, 1);
    }
    // Puts the real file system back as the default and clears the shared flag, so a later
    // instance starts with writes going through.
    ~FullDiskVfs() {
        sqlite3_vfs_unregister(&sShim);
        sqlite3_vfs_register(sReal, 1);
        sFull = false;
    }
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;

    // The flag is static and read at each write, so it applies at once to every log opened through
    // the shim.
    void setFull(bool full) { sFull = full; }

private:
    // base comes first so that the sqlite3_file pointer SQLite passes back can be read as a File;
    // real points into the same allocation.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        bool log;
    };

    static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* shim = reinterpret_cast<File*>(file);
        shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
        // Only files opened as a write-ahead log are marked; the database file and any other file
        // never fail.
        shim->log = (flags & SQLITE_OPEN_WAL) != 0;
        const int rc = sReal->xOpen(sReal, name, shim->real, flags, outFlags);
        // SQLite calls xClose on any file whose pMethods is set, even when its open failed. So
        // when the real open left none, the shim must leave none either.
        if (!shim->real->pMethods) {
            shim->base.pMethods = nullptr;
            return rc;
        }
        // One static table serves every file: it is refilled from the real file's methods at each
        // open, and each entry forwards to the real object reached through real().
        sMethods = *shim->real->pMethods;
        sMethods.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
        sMethods.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
            return real(f)->pMethods->xRead(real(f), data, amount, offset);
        };
        sMethods.xWrite = [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
            // The only method that changes anything: while full, a write to a log fails with
            // SQLITE_FULL, and none of it reaches the disk.
            if (sFull && reinterpret_cast<File*>(f)->log)
                return SQLITE_FULL;
            return real(f)->pMethods->xWrite(real(f), data, amount, offset);
        };
        sMethods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return real(f)->pMethods->xTruncate(real(f), size);
        };
        sMethods.xSync = [](sqlite3_file* f, int flags) {
            return real(f)->pMethods->xSync(real(f), flags);
        };
        sMethods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return real(f)->pMethods->xFileSize(real(f), size);
        };
        sMethods.xLock = [](sqlite3_file* f, int lock) {
            return real(f)->pMethods->xLock(real(f), lock);
        };
        sMethods.xUnlock = [](sqlite3_file* f, int lock) {
            return real(f)->pMethods->xUnlock(real(f), lock);
        };
        sMethods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        sMethods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        sMethods.xSectorSize = [](sqlite3_file* f) {
            return real(f)->pMethods->xSectorSize(real(f));
        };
        sMethods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        sMethods.xShmMap = [](sqlite3_file* f, int region, int size, int extend,
                              void volatile** out) {
            return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
        };
        sMethods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        };
        sMethods.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        sMethods.xShmUnmap = [](sqlite3_file* f, int remove) {
            return real(f)->pMethods->xShmUnmap(real(f), remove);
        };
        sMethods.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
            return real(f)->pMethods->xFetch(real(f), offset, amount, out);
        };
        sMethods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
            return real(f)->pMethods->xUnfetch(real(f), offset, page);
        };
        shim->base.pMethods = &sMethods;
        return rc;
    }

    // State shared by all methods, since SQLite calls them through plain function pointers that
    // carry no instance.
    static inline sqlite3_vfs* sReal = nullptr;
    static inline sqlite3_vfs sShim{};
    static inline sqlite3_io_methods sMethods{};
    static inline bool sFull = false;
};
