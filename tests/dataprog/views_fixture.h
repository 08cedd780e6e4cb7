// A data base, the test units and settings, a scripted user that fails on
// any message, and a shown top-level window in which the form views and
// maps of the tests are placed.
#pragma once

#include "platform/views/port.h"

#include "../objbase/records_fixture.h"

#include "graphics/obasedrawing.h"
#include "objbase/namedobj.h"
#include "platform/views/view.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

inline void settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// A left-button event at a point of the widget, as the window system sends it.
inline void sendMouse(QWidget* w, QEvent::Type type, int x, int y) {
    QPointF p(x, y);
    Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, p, w->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

inline void drag(QWidget* w, int x0, int y0, int x1, int y1) {
    sendMouse(w, QEvent::MouseButtonPress, x0, y0);
    sendMouse(w, QEvent::MouseMove, (x0 + x1) / 2, (y0 + y1) / 2);
    sendMouse(w, QEvent::MouseMove, x1, y1);
    sendMouse(w, QEvent::MouseButtonRelease, x1, y1);
}

class ViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = std::make_unique<View>(nullptr, WindowPlace::pixels(40, 40, 900, 700), WS_OVERLAPPEDWINDOW, "Program");
        frame->show();
        settle();
    }
    void TearDown() override { frame.reset(); }

    // A stored drawing of that size with a filled black rectangle over
    // (x, y)-(x + w, y + h), stored under the name so that it lives on.
    int32_t storeDrawing(const char* name, int width, int height, int x = 0, int y = 0, int w = 0, int h = 0) {
        OBaseDrawing d;
        d.setSize(static_cast<int16_t>(width), static_cast<int16_t>(height));
        if (w > 0 && h > 0) {
            d.setPen(0, 5, 0);
            d.setBrush(0, rgb(0, 0, 0), 0);
            d.rectangle(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + w - 1),
                        static_cast<int16_t>(y + h - 1));
        }
        d.end();
        EXPECT_EQ(saveObjectAs(name, d), 1);
        return d.ref;
    }

    TempWindowsDir windows;
    TestInstallation installation;
    ScriptedSession user{""};
    TestDataBase db;
    std::unique_ptr<View> frame;
};
