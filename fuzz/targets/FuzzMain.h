// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Each fuzz target supplies checkOne(); FuzzMain.cpp holds libFuzzer's entry
// points and makes the widget application first.

// The first property broken by `input`, "" when all hold.
QString checkOne(const QByteArray& input);

// checkOne() through one harness object, made at the first input.
template <class Harness> QString checkWith(const QByteArray& input) {
    static Harness* harness = new Harness; // lives until the process ends
    return harness->check(input);
}
