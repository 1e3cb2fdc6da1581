// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// What the program answers to its command line. It reads only --help (-h)
// and --version (-v); anything else is an error. The answer needs no display.
struct CommandLineAnswer {
    int exitStatus = 0;
    QString out; // for the standard output
    QString err; // for the standard error
};

// `arguments` as QCoreApplication::arguments() gives them, the program first.
CommandLineAnswer answerCommandLine(const QStringList& arguments);

// The exit status of a command line the program does not accept.
constexpr int kCommandLineError = 2;
