// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTranslator>

// A translator that knows one key, as a translation catalogue would: for the
// tests of the texts looked up by key.
class OneKeyTranslator : public QTranslator {
public:
    OneKeyTranslator(const char* key, QString text) : mKey(key), mText(std::move(text)) {}
    QString translate(const char*, const char* source, const char*, int) const override {
        return qstrcmp(source, mKey) == 0 ? mText : QString();
    }
    bool isEmpty() const override { return false; }

private:
    const char* mKey;
    QString mText;
};
