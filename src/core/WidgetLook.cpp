// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetLook.h"

#include "AccessibleTexts.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace WidgetLook {

namespace {

class SelectableOnDemand : public QObject {
public:
    explicit SelectableOnDemand(QLabel* label) : QObject(label) { label->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* label = static_cast<QLabel*>(watched);
            label->removeEventFilter(this);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            deleteLater();
            break;
        }
        default:
            break;
        }
        return false;
    }
};

// Gives the widget a readable text colour each time its palette changes.
class ReadableOn : public QObject {
public:
    ReadableOn(QWidget* widget, const QColor& backdrop) : QObject(widget), mBackdrop(backdrop) {
        widget->installEventFilter(this);
        adjust(widget);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange && !mAdjusting)
            adjust(static_cast<QWidget*>(watched));
        return false;
    }

private:
    void adjust(QWidget* widget) {
        const QPalette::ColorRole role = widget->foregroundRole();
        const QColor colour = widget->palette().color(role);
        const QColor readable = readableOn(colour, mBackdrop);
        if (readable == colour)
            return;
        // Setting the palette tells of a change of palette again.
        mAdjusting = true;
        QPalette colours = widget->palette();
        colours.setColor(role, readable);
        widget->setPalette(colours);
        mAdjusting = false;
    }

    QColor mBackdrop;
    bool mAdjusting = false;
};

// Fits the label's font to its text before each paint: the text is set in
// many places, and only a paint sees every change of it.
class FitsText : public QObject {
public:
    explicit FitsText(QLabel* label) : QObject(label), mDesign(label->font()) {
        label->installEventFilter(this);
        fit(label);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            fit(static_cast<QLabel*>(watched));
        return false;
    }

private:
    void fit(QLabel* label) const {
        const QFont fitted =
            shrunkToFit(mDesign, [label](const QFont& font) { return textFits(label, font); });
        if (fitted != label->font())
            label->setFont(fitted);
    }

    QFont mDesign;
};

// Cuts the label's text to its width before each paint, for the same reason.
class ElidesText : public QObject {
public:
    explicit ElidesText(QLabel* label) : QObject(label) { label->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint || event->type() == QEvent::Resize)
            elide(static_cast<QLabel*>(watched));
        return false;
    }

private:
    void elide(QLabel* label) {
        // A text other than the one cut here is a new whole text.
        if (label->text() != mShown)
            mWhole = label->text();
        mShown =
            label->fontMetrics().elidedText(mWhole, Qt::ElideRight, label->contentsRect().width());
        // Each change of name is told to assistive technology: only changes.
        const QString whole = mShown != mWhole ? mWhole : QString();
        if (label->toolTip() != whole)
            label->setToolTip(whole);
        if (label->accessibleName() != whole)
            label->setAccessibleName(whole);
        if (label->text() != mShown)
            label->setText(mShown);
    }

    QString mWhole;
    QString mShown;
};

} // namespace

QFont shrunkToFit(const QFont& design, const std::function<bool(const QFont&)>& fits) {
    // The design fonts are sized in pixels; a font sized in points is shrunk
    // in points.
    const bool pixels = design.pixelSize() > 0;
    constexpr qreal kSmallestSize = 6;
    QFont fitted = design;
    auto size = [&] { return pixels ? qreal(fitted.pixelSize()) : fitted.pointSizeF(); };
    while (size() > kSmallestSize && !fits(fitted)) {
        if (pixels)
            fitted.setPixelSize(fitted.pixelSize() - 1);
        else
            fitted.setPointSizeF(std::max(kSmallestSize, fitted.pointSizeF() - 1));
    }
    return fitted;
}

bool textFits(const QLabel* label, const QFont& font) {
    const QRectF place = label->contentsRect();
    const QFontMetricsF metrics(font);
    if (!label->wordWrap())
        return metrics.horizontalAdvance(label->text()) <= place.width();
    const QRectF needed =
        metrics.boundingRect(place, int(label->alignment()) | Qt::TextWordWrap, label->text());
    return needed.width() <= place.width() && needed.height() <= place.height();
}

void shrinkTextToFit(QLabel* label) {
    new FitsText(label);
}

void elideToFit(QLabel* label) {
    new ElidesText(label);
}

QColor readableOn(const QColor& colour, const QColor& backdrop) {
    using AccessibleTexts::contrastRatio;
    using AccessibleTexts::kMinimumTextContrast;
    if (contrastRatio(colour, backdrop) >= kMinimumTextContrast)
        return colour;
    // Towards black or white, whichever stands further from the backdrop.
    const QColor end = contrastRatio(Qt::black, backdrop) >= contrastRatio(Qt::white, backdrop)
                           ? QColor(Qt::black)
                           : QColor(Qt::white);
    constexpr int kSteps = 64;
    QColor mixed = colour;
    for (int step = 1; step <= kSteps; ++step) {
        const auto towards = [&](int from, int to) { return from + (to - from) * step / kSteps; };
        mixed = QColor(towards(colour.red(), end.red()), towards(colour.green(), end.green()),
                       towards(colour.blue(), end.blue()));
        if (contrastRatio(mixed, backdrop) >= kMinimumTextContrast)
            break;
    }
    return mixed;
}

void keepReadableOn(QWidget* widget, const QColor& backdrop) {
    new ReadableOn(widget, backdrop);
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette colours = widget->palette();
    colours.setColor(QPalette::WindowText, colour);
    widget->setPalette(colours);
}

void selectableByMouseOnDemand(QLabel* label) {
    new SelectableOnDemand(label);
}

} // namespace WidgetLook
