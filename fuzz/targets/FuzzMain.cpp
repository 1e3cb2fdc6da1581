// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzMain.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A widget application on the offscreen platform, quiet about Qt's own
// warnings; a broken property is reported as a crash, which libFuzzer keeps.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static int argc = 3;
    static char name[] = "vantelo-fuzz";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "fatal: %s\n", text.toUtf8().constData());
            std::abort();
        }
    });
    new QApplication(argc, argv); // lives until the process ends
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString broken =
        checkOne(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!broken.isEmpty()) {
        std::fprintf(stderr, "broken: %s\n", broken.toUtf8().constData());
        std::abort();
    }
    return 0;
}
