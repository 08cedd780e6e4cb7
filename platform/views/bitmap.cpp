#include "platform/views/bitmap.h"

#include "platform/core/paths.h"
#include "platform/views/port.h"

#include <QColor>
#include <QFile>

BitMap::BitMap(int width, int height, ColorRef fill) {
    if (width <= 0 || height <= 0) return;
    image_ = QImage(width, height, QImage::Format_RGB32);
    image_.fill(QColor(redOf(fill), greenOf(fill), blueOf(fill)));
}

bool BitMap::load(const std::string& path) {
    QImage loaded;
    // Only a regular file is read (Qt would wait on a named pipe).
    if (!fileExists(path) || !loaded.load(QFile::decodeName(path.c_str()))) {
        image_ = QImage();
        return false;
    }
    image_ = loaded.convertToFormat(QImage::Format_RGB32);
    return true;
}

bool BitBltr::copy(const BitMap& bitmap, int x, int y, uint32_t rop) {
    return target_.bitBlt(x, y, bitmap.width(), bitmap.height(), bitmap, 0, 0, rop);
}

bool BitBltr::copy(const BitMap& bitmap, const Rectangle& from, int x, int y, uint32_t rop) {
    return target_.bitBlt(x, y, from.width(), from.height(), bitmap, from.left, from.top, rop);
}

bool BitBltr::stretch(const BitMap& bitmap, const Rectangle& to, uint32_t rop) {
    return target_.stretchBlt(to, bitmap, rop);
}
