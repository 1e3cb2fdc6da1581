// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RateChartModel.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

struct Environment;

// Opens the rate-history window: makes its logic and, the first time, the
// window itself (which brings the charts library), puts it where it was last
// left, and stores its place when it closes.
class RateChartOpener : public QObject {
    Q_OBJECT
public:
    RateChartOpener(const Environment& env, Database& database, PreferencesStore& prefs,
                    const RatesInUse& inUse, RateChartModel::Hooks hooks,
                    QObject* parent = nullptr);
    ~RateChartOpener() override;

    // Shows the window, made now if it was not yet, and brings it forward.
    // False when it cannot be made (the module is missing).
    bool open();
    // Null until the window is made.
    QWidget* window() const { return mWindow; }
    RateChartModel* model() const { return mModel.get(); }

    static QString kTitle();    // "Historique du taux"
    static QString kNoModule(); // the window cannot be made
    // What assistive technology says of the tool button that opens it.
    static QString kButtonDescription();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Environment& mEnv;
    Database& mDatabase;
    PreferencesStore& mPrefs;
    const RatesInUse& mInUse;
    RateChartModel::Hooks mHooks;
    std::unique_ptr<RateChartModel> mModel;
    QPointer<QWidget> mWindow;
};
