#pragma once

#include "AppContext.h"

#include <QDialog>

// The modal about box.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(AppContext& context, QWidget* parent = nullptr);

    static QString kAboutBox();
    static QString kHelp();

private:
    AppContext& mContext;
};
