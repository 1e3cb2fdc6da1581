// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetLook.h"

#include <QEvent>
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

} // namespace

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette colours = widget->palette();
    colours.setColor(QPalette::WindowText, colour);
    widget->setPalette(colours);
}

void selectableByMouseOnDemand(QLabel* label) {
    new SelectableOnDemand(label);
}

} // namespace WidgetLook
