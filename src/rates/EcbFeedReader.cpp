// SPDX-License-Identifier: GPL-3.0-or-later
#include "EcbFeedReader.h"

#include <QXmlStreamReader>

// Returns the first attribute whose qualified name matches, so a prefixed name such as "x:time"
// does not match "time".
QString EcbFeedReader::attribute(const QXmlStreamAttributes& attributes, QStringView name) {
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (attribute.qualifiedName().compare(name, Qt::CaseInsensitive) == 0)
            return attribute.value().toString();
    }
    return QString();
}

EcbFeedReader::EcbFeedReader(const Environment& env, QObject* parent)
    : QObject(parent), mEnv(env) {}

// The date is saved first so that a failed document can put it back; the code and rate lists are
// not emptied here, so a caller reading several documents empties them with Reset() between them.
bool EcbFeedReader::Parse(const QByteArray& document) {
    mDateBefore = mDate;
    mDatedCubes = 0;
    mRootNamespace.clear();
    mRootName.clear();
    mError.clear();

    QXmlStreamReader reader(document);
    bool ended = false;
    while (!reader.atEnd() && !ended) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // The feed has no document type. Refusing one keeps entity
            // expansion (and its memory bombs) out of the reading.
            reader.raiseError(QStringLiteral("document type declaration refused"));
            break;
        case QXmlStreamReader::EntityReference:
            reader.raiseError(
                QStringLiteral("entity '%1' not declared").arg(reader.name().toString()));
            break;
        case QXmlStreamReader::StartElement:
            if (mRootName.isEmpty()) {
                mRootNamespace = reader.namespaceUri().toString();
                mRootName = reader.name().toString();
            }
            startElement(reader.qualifiedName(), reader.attributes());
            break;
        case QXmlStreamReader::EndDocument:
            // An end reached after an error does not count as complete.
            ended = !reader.hasError();
            break;
        default:
            break;
        }
    }
    if (!ended) {
        mError = reader.hasError() ? reader.errorString() : QStringLiteral("incomplete document");
        RollBack();
        return false;
    }
    // The signal goes out before alreadyUsed() turns true, so its handlers still see the earlier
    // value.
    Q_EMIT EndDocument();
    mAlreadyUsed = true;
    return true;
}

void EcbFeedReader::startElement(QStringView qualifiedName,
                                 const QXmlStreamAttributes& attributes) {
    if (qualifiedName.compare(u"Cube", Qt::CaseInsensitive) != 0)
        return;
    const QString time = attribute(attributes, u"time");
    // Each dated Cube overwrites the date, so after a history feed the date is that of the last
    // dated Cube in the document.
    if (!time.isEmpty()) {
        mDate = time;
        ++mDatedCubes;
    }
    const QString currency = attribute(attributes, u"currency");
    // Cubes without a currency, such as those that only wrap or date others, add no entry.
    if (currency.isEmpty())
        return;
    mIsoCode.append(currency);
    // A missing rate is appended as "", which keeps the two lists the same length.
    mRate.append(attribute(attributes, u"rate"));
    if (mEnv.beep)
        mEnv.beep();
}

void EcbFeedReader::Reset() {
    mIsoCode.clear();
    mRate.clear();
}

void EcbFeedReader::RollBack() {
    Reset();
    mDatedCubes = 0;
    mDate = mDateBefore;
}
