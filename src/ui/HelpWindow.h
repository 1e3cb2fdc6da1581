#pragma once

#include "AppContext.h"

#include <QMainWindow>

// The help page in its own window; one at a time.
class HelpWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit HelpWindow(AppContext& context, QWidget* parent = nullptr);

    static QString kHelpWindow();

private:
    AppContext& mContext;
};
