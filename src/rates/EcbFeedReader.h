// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Environment.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QXmlStreamAttributes;

// Reads the ECB daily reference-rate feed as a stream of XML events and keeps
// three pieces of plain data: the date of the rates, the currency codes and
// the parallel list of rate texts, exactly as the feed writes them. Only the
// elements named "Cube" (in any letter case) are read.
//
// A document that is complete and well formed ends with `EndDocument`, raised
// inside Parse(); anything else (truncated text, a syntax error, a document
// type declaration or an entity reference) stops the reading without it, and
// leaves no trace: the lists are emptied and the date goes back to what it was
// before the document.
class EcbFeedReader : public QObject {
    Q_OBJECT
public:
    explicit EcbFeedReader(const Environment& env, QObject* parent = nullptr);

    // Reads a whole document given as bytes (UTF-8 unless its XML declaration
    // names another encoding). True when it was complete and `EndDocument`
    // was raised.
    bool Parse(const QByteArray& document);

    // Readies the reader for another document: empties the code and rate
    // lists; the date stays until the next document overwrites it.
    void Reset();

    // Forgets the document just read: empties the lists and puts the date back
    // to what it was before that document. For an owner that refuses a
    // document the reader found well formed.
    void RollBack();

    const QString& date() const { return mDate; }
    const QStringList& isoCode() const { return mIsoCode; }
    const QStringList& rate() const { return mRate; }
    bool alreadyUsed() const { return mAlreadyUsed; }
    // How many "Cube" elements of the last document carried a date: one in a
    // daily feed, one a day in the history feeds.
    int datedCubes() const { return mDatedCubes; }

    // Namespace and local name of the document's first element, and why the
    // last document did not end, for the owner's checks and reports.
    const QString& rootNamespace() const { return mRootNamespace; }
    const QString& rootName() const { return mRootName; }
    const QString& errorString() const { return mError; }

    // The value of the attribute `name`, compared without regard to letter
    // case; an absent attribute reads as "".
    static QString attribute(const QXmlStreamAttributes& attributes, QStringView name);

Q_SIGNALS:
    void EndDocument();

private:
    void startElement(QStringView qualifiedName, const QXmlStreamAttributes& attributes);

    const Environment& mEnv;
    QString mDate;
    QStringList mIsoCode;
    QStringList mRate;
    bool mAlreadyUsed = false;
    int mDatedCubes = 0;

    QString mDateBefore;
    QString mRootNamespace;
    QString mRootName;
    QString mError;
};
