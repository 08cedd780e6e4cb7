// What a port draws into while it is open: an active QPainter and what is
// known of its device. A display object (a window, an image, a printer, a
// file) makes one and lends it to every port opened on it; when the display
// ends its painting the context goes dead (no painter) and the ports that
// still hold it draw nothing.
#pragma once

#include "platform/views/displayname.h"

#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

enum class PortKind {
    Window,  // a window of the program (or the screen)
    Image,   // a picture in memory: a bitmap or an image saved as PNG
    Printer, // a printer page, also one printed into a PDF file
    Svg,     // an SVG file
};

// The device's own figures, known also while no painting is going on.
struct DeviceInfo {
    PortKind kind = PortKind::Image;
    int dpiX = 96;
    int dpiY = 96;
    QSize size;           // drawable area in device units
    QSize physicalSize;   // the whole page of a printer, device units
    QPoint physicalOffset; // where the drawable area begins on that page
    bool valid = false;
};

class DeviceContext {
public:
    DeviceContext(QPainter* painter, const DeviceInfo& info) : painter_(painter), info_(info) {}

    // Null once the display has ended its painting.
    QPainter* painter() const { return painter_; }
    void kill() { painter_ = nullptr; }
    const DeviceInfo& info() const { return info_; }

    // Raster operations and bitmap modes work on pixels only.
    bool isRaster() const { return info_.kind == PortKind::Window || info_.kind == PortKind::Image; }
    // The SVG generator ignores clipping; ports then cut their shapes themselves.
    bool clipsNatively() const { return info_.kind != PortKind::Svg; }

    // The rectangle being repainted, while a window repaint is in progress.
    bool repainting() const { return repainting_; }
    const QRect& updateRect() const { return update_; }
    void setRepainting(const QRect& update) {
        repainting_ = true;
        update_ = update;
    }

    // Called before anything is drawn (a printer opens its next page there).
    void setBeforeDrawing(std::function<void()> f) { beforeDrawing_ = std::move(f); }
    void beforeDrawing() {
        if (beforeDrawing_) beforeDrawing_();
    }

    // The port whose state the painter holds now; another port drawing
    // through the same context applies its own state first.
    const void* stateOwner = nullptr;

private:
    QPainter* painter_;
    DeviceInfo info_;
    bool repainting_ = false;
    QRect update_;
    std::function<void()> beforeDrawing_;
};
