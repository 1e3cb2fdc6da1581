// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the justificatif of a sample entry (the reference of 10,000
// characters), for the tests that put it where it cannot be written whole.
//   write_justificatif PATH
// prints the reason it was not written and exits 1, or exits 0.
#include "JournalSamples.h"
#include "Justificatif.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_justificatif PATH\n");
        return 2;
    }
    const QString why = Justificatif::write(
        JournalSamples::hostile(), QString::fromLocal8Bit(argv[1]),
        QUrl(QStringLiteral("https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml")),
        QLocale(QLocale::French, QLocale::France));
    if (why.isEmpty())
        return 0;
    std::printf("%s\n", why.toUtf8().constData());
    return 1;
}
