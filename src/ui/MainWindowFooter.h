// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AppContext.h"

#include <QLabel>
#include <QWidget>

class IconCanvas;
class LinkLabel;
class QFrame;

// The strip along the bottom of the calculator window: version and copyright,
// the product's address as a link, the artwork credit with its link, and the
// application icon. Designed 700 × 50; the right-hand controls keep their
// distance to the right edge and the two text lines stretch with the width.
class MainWindowFooter : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 700;
    static constexpr int kHeight = 50;

    explicit MainWindowFooter(AppContext& context, QWidget* parent = nullptr);

    QLabel* txtAppInfo;
    LinkLabel* linkAppUrl;
    QLabel* StaticText4;
    LinkLabel* linkOstrel;
    IconCanvas* Canvas1;
    QFrame* Separator1;

    static QString kArtworkCredit();
    static QString kArtworkUrl();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeControls();

    AppContext& mContext;
};
