// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPixmap>
#include <QWidget>

#include <functional>

// A canvas that draws whatever picture its owner chooses at each paint, at the
// picture's own size, from the top-left corner.
class PictureCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PictureCanvas(QWidget* parent = nullptr);

    std::function<QPixmap()> picture;

protected:
    void paintEvent(QPaintEvent* event) override;
};
