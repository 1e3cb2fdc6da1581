// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

// A filled rectangle with a one-pixel border drawn in two colours, top and
// left in one, bottom and right in the other, that frames a group of controls.
class ShadedRectangle : public QWidget {
    Q_OBJECT
public:
    explicit ShadedRectangle(QWidget* parent = nullptr, const QColor& fill = QColor(0xE6E6E6),
                             const QColor& topLeft = QColor(0x999999),
                             const QColor& bottomRight = QColor(0xFFFFFF));

    // The colour it is filled with, whatever the desktop's palette.
    const QColor& fill() const { return mFill; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor mFill;
    QColor mTopLeft;
    QColor mBottomRight;
};
