#pragma once

#include <QFont>
#include <QPixmap>
#include <QWidget>

#include <functional>

// A framed, shaded rectangle: a flat fill with a one-pixel border darker at
// the top and left and lighter at the bottom and right.
class ShadedRectangle : public QWidget {
    Q_OBJECT
public:
    explicit ShadedRectangle(QWidget* parent = nullptr);

    QColor fill{0xE6, 0xE6, 0xE6};
    QColor topLeftBorder{0x99, 0x99, 0x99};
    QColor bottomRightBorder{0xFF, 0xFF, 0xFF};

protected:
    void paintEvent(QPaintEvent* event) override;
};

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
