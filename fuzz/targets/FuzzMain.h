#pragma once

#include <QByteArray>
#include <QString>

// Each fuzz target supplies these two; FuzzMain.cpp holds libFuzzer's entry
// points. prepare() runs once, after the widget application is made.
void prepare();
// The first property broken by `input`, "" when all hold.
QString checkOne(const QByteArray& input);
