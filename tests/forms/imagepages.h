// Printed pages drawn into white pictures at 254 dots per inch, where a
// pixel is a tenth of a millimetre, for the print tests.
#pragma once

#include "platform/views/port.h"

#include "forms/form.h"
#include "platform/views/imagecheck.h"

#include <deque>
#include <memory>

class ImagePages : public PageTarget {
public:
    explicit ImagePages(int width = 1200, int height = 1100) : width_(width), height_(height) {}
    Port* beginPage() override {
        images.push_back(whiteImage(width_, height_));
        port = std::make_unique<ImagePort>(images.back(), 254);
        return port.get();
    }
    void endPage(Port*) override { ++ended; }
    void closePage(Port*) override { port.reset(); }

    std::deque<QImage> images;
    std::unique_ptr<ImagePort> port;
    int ended = 0;

private:
    int width_, height_;
};
