// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a file of BYTES bytes ("0123456789" over and over) whole or not at
// all, for the tests that put it on a full disk.
//   write_whole_file PATH BYTES
// prints "reason: " and why it was not written and exits 1, or exits 0.
#include "WholeFile.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_whole_file PATH BYTES\n");
        return 2;
    }
    QByteArray bytes;
    const qsizetype size = QByteArray(argv[2]).toLongLong();
    for (qsizetype i = 0; i < size; ++i)
        bytes += char('0' + i % 10);
    const QString why = WholeFile::write(QString::fromLocal8Bit(argv[1]), bytes);
    if (why.isEmpty())
        return 0;
    std::printf("reason: %s\n", why.toUtf8().constData());
    return 1;
}
