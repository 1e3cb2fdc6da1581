// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// What the fuzz targets and the regression test share: each harness takes
// any bytes, runs them through one piece of the program that reads outside
// input, and checks what must hold whatever the bytes were. A harness answers
// with the first property the bytes broke, or "" when all held; crashes and
// sanitizer reports are the driver's business.

// The amount text convention. The bytes are read as text (UTF-8) with the
// French and the American reader and the plain reader; when there are at
// least eight, their first eight are also a double that is written with each
// of the program's patterns in both locales. Whatever is written reads back
// to a number that is written the same way again.
QString checkAmountText(const QByteArray& input);

// The rate refresh, from the downloaded body to the stored rates and the
// menu. Needs a QApplication. The database lives in a temporary folder; the
// currency names come from the source tree's resources.
class FeedHarness {
public:
    FeedHarness();
    ~FeedHarness();
    FeedHarness(const FeedHarness&) = delete;
    FeedHarness& operator=(const FeedHarness&) = delete;

    // Starts from the genuine feed of 6 July 2026 stored, and hands `body`
    // to the refresh as the downloaded feed. Every outcome is legitimate as
    // long as the stored rates are the old ones or the body's, whole, and
    // what is shown matches them.
    QString check(const QByteArray& body);

private:
    struct Parts;
    std::unique_ptr<Parts> d;
};

// The history reader and its store, from the downloaded body of a history
// feed to the stored days. The genuine 90-day history of 27 February 2024 is
// stored first; a body read is either refused with a reason or gives only
// days the ECB could have published, each once, with at most the bound of
// currencies, each once with a usable rate; stored, it leaves every stored
// day as it was and adds its own, whole, or it is refused and nothing
// changes. Needs a QApplication.
class HistoryHarness {
public:
    HistoryHarness();
    ~HistoryHarness();
    HistoryHarness(const HistoryHarness&) = delete;
    HistoryHarness& operator=(const HistoryHarness&) = delete;

    QString check(const QByteArray& body);

private:
    struct Parts;
    std::unique_ptr<Parts> d;
};

// The preference decoders: colours, numbers, doubles, booleans, windows and
// popup families, read from stored texts taken from the bytes (one text per
// line), written back and read again; and the texts themselves written to
// the preferences table and read back. Needs a QApplication.
class PrefsHarness {
public:
    PrefsHarness();
    ~PrefsHarness();
    PrefsHarness(const PrefsHarness&) = delete;
    PrefsHarness& operator=(const PrefsHarness&) = delete;

    QString check(const QByteArray& input);

private:
    struct Parts;
    std::unique_ptr<Parts> d;
};

// The journal's reader and its export: the bytes' lines stand in for the
// texts of a row of the journal's table (a line "." keeps what a recording
// writes there). The row is read back either as the numbers and dates it
// holds, or marked damaged with its texts kept verbatim, never shown as
// zeros; the CSV of it is RFC 4180, two lines, no field a spreadsheet would
// compute, a damaged row's texts written as stored. Needs a QApplication.
class JournalHarness {
public:
    JournalHarness();
    ~JournalHarness();
    JournalHarness(const JournalHarness&) = delete;
    JournalHarness& operator=(const JournalHarness&) = delete;

    QString check(const QByteArray& input);

private:
    struct Parts;
    std::unique_ptr<Parts> d;
};
