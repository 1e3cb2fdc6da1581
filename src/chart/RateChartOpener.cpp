// SPDX-License-Identifier: GPL-3.0-or-later
#include "RateChartOpener.h"

#include "Environment.h"
#include "Texts.h"
#include "WidgetPrefs.h"

#include <QEvent>

QString RateChartOpener::kTitle() {
    return Texts::get("RateChartOpener.kTitle", "Historique du taux");
}
QString RateChartOpener::kNoModule() {
    return Texts::get("RateChartOpener.kNoModule",
                      "L'historique du taux ne peut pas être affiché : le module des graphiques "
                      "de Vantelo est introuvable.");
}

QString RateChartOpener::kButtonDescription() {
    return Texts::get("RateChartOpener.kButtonDescription",
                      "Montre l'historique du taux de la devise choisie (Ctrl+H)");
}

RateChartOpener::RateChartOpener(const Environment& env, Database& database,
                                 PreferencesStore& prefs, const RatesInUse& inUse,
                                 RateChartModel::Hooks hooks, QObject* parent)
    : QObject(parent), mEnv(env), mDatabase(database), mPrefs(prefs), mInUse(inUse),
      mHooks(std::move(hooks)) {}

// The window goes first because its destructor clears the callback it set on the model, so the
// model must still exist then. mWindow is a guarded pointer, so this deletes nothing once the
// window is already gone.
RateChartOpener::~RateChartOpener() {
    // The window before the logic it draws.
    delete mWindow.data();
}

bool RateChartOpener::open() {
    if (!mWindow) {
        // An empty factory means the chart module is not there; the false result lets the caller
        // say so with kNoModule.
        if (!mEnv.rateChartWindow)
            return false;
        // The logic starts with the window: nothing is read before.
        if (!mModel)
            mModel = std::make_unique<RateChartModel>(mDatabase, mPrefs, mInUse, mHooks);
        QWidget* window = mEnv.rateChartWindow(*mModel);
        if (!window)
            return false;
        mWindow = window;
        window->setObjectName(QStringLiteral("RateChartWindow"));
        window->setWindowTitle(kTitle());
        // The filter lets eventFilter see the window's Close event and store its place.
        window->installEventFilter(this);
        // Before any place is stored, over the middle of the screen.
        WidgetPrefs::centre(window);
        // The stored place is keyed by the window title, so kTitle must be set first, as on the
        // line above.
        WidgetPrefs::GetPrefWindow(mPrefs, window->windowTitle(), window);
    }
    // Every open resumes following, which makes the model read the history again.
    mModel->setFollowing(true);
    mWindow->show();
    mWindow->raise();
    mWindow->activateWindow();
    return true;
}

bool RateChartOpener::eventFilter(QObject* watched, QEvent* event) {
    // Only the watched window's Close counts; every event still goes on to the base filter.
    if (watched == mWindow && event->type() == QEvent::Close) {
        WidgetPrefs::SetPrefWindow(mPrefs, mWindow->windowTitle(), mWindow);
        // Closed, it no longer reads the history at each change.
        mModel->setFollowing(false);
    }
    return QObject::eventFilter(watched, event);
}
