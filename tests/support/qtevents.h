// Input events sent to widgets as a person's hand makes them, for the tests
// that drive windows offscreen.
#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

// A click of the left button at the point of the widget: press, then release.
inline void leftClick(QWidget* widget, const QPointF& at) {
    QMouseEvent down(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &up);
}
