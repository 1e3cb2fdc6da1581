#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

// One running copy per user: a second start hands over to the running copy,
// which brings its window forward, and ends. Both would otherwise read and
// write the same database and preferences.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `key` names the user's copy (the program passes its data folder).
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);

    // True when another copy answered and was asked to come forward.
    bool handOverToRunningCopy();

    // Becomes the running copy; `activate` runs when a later start hands over.
    bool listen(std::function<void()> activate);

    const QString& serverName() const { return mServerName; }

private:
    QString mServerName;
    QLocalServer* mServer = nullptr;
    std::function<void()> mActivate;
};
