// Bitmaps in memory: made blank, loaded from a picture file, drawn into with
// an ImagePort (port.h) and copied onto any port by a BitBltr.
#pragma once

#include "platform/views/drawtypes.h"

#include <QImage>

#include <string>

class Port;

class BitMap {
public:
    BitMap() = default; // no bitmap
    // A bitmap of width x height pixels filled with the colour.
    BitMap(int width, int height, ColorRef fill = rgb(255, 255, 255));
    // Loads a picture file (PNG, BMP, ...); false leaves the bitmap empty.
    bool load(const std::string& path);

    bool isNull() const { return image_.isNull(); }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    QImage& image() { return image_; }
    const QImage& image() const { return image_; }

private:
    QImage image_; // always opaque, so that raster operations act on colour alone
};

// Copies bitmaps onto a port, with the port's clip region.
class BitBltr {
public:
    explicit BitBltr(Port& target) : target_(target) {}
    // The whole bitmap with its top-left corner at (x, y).
    bool copy(const BitMap& bitmap, int x, int y, uint32_t rop = SRCCOPY);
    // The part from of the bitmap with its top-left corner at (x, y).
    bool copy(const BitMap& bitmap, const Rectangle& from, int x, int y, uint32_t rop = SRCCOPY);
    // The whole bitmap scaled into the rectangle.
    bool stretch(const BitMap& bitmap, const Rectangle& to, uint32_t rop = SRCCOPY);

private:
    Port& target_;
};
