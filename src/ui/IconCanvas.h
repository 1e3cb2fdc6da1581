// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

// Draws a picture scaled into its whole area; nothing when the picture is null.
class IconCanvas : public QWidget {
    Q_OBJECT
public:
    IconCanvas(const QImage& picture, QWidget* parent = nullptr);

    // Called, after the paint, when the picture could not be drawn for lack of
    // memory; without it the failure goes on unchanged.
    std::function<void()> onOutOfMemory;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage mPicture;
};
