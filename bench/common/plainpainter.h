// The floor of the drawing benchmarks: marks drawn with plain QPainter calls
// in drawing units (tenths of a millimetre, y up), positions worked out on
// the spot, no recording, no decoding.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QLine>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPoint>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

struct Mapping {
    double scale; // device units per drawing unit
    int left, bottom;
    int dpi;
    QPoint at(double x, double y) const {
        return QPoint(left + static_cast<int>(std::lround(x * scale)), bottom - static_cast<int>(std::lround(y * scale)));
    }
    int width(int w) const {
        int d = (w * dpi + 127) / 254;
        return w > 0 ? d | 1 : 0;
    }
};

// Lines are held and drawn together until the pen changes or something
// else is drawn, as a careful caller of QPainter would.
struct Plain {
    QPainter& p;
    const Mapping& m;
    QFont font;
    QPoint cur;
    std::vector<QLine> lines = {};

    void flush() {
        if (!lines.empty()) p.drawLines(lines.data(), static_cast<int>(lines.size()));
        lines.clear();
    }
    void pen(int width, QColor c) {
        const QPen next(c, std::max(1, m.width(width)));
        if (next == p.pen()) return;
        flush();
        p.setPen(next);
    }
    void move(double x, double y) { cur = m.at(x, y); }
    void line(double x, double y) {
        QPoint to = m.at(x, y);
        lines.emplace_back(cur, to);
        cur = to;
    }
    void text(const QString& t, double x, double y, int h, int angle, int align) {
        flush();
        font.setPixelSize(std::max(1, static_cast<int>(h * m.scale)));
        p.setFont(font);
        const QRect box = QFontMetrics(font).boundingRect(t);
        int dx = align & 2 ? -box.width() / 2 : align & 4 ? -box.width() : 0;
        int dy = align & 16 ? box.height() / 2 : align & 32 ? box.height() : 0;
        p.save();
        p.translate(m.at(x, y));
        p.rotate(-angle);
        p.drawText(QPoint(dx, dy), t);
        p.restore();
    }
};

inline QColor colorOf(uint32_t c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The plain drawing of a drawing h units high into the white picture at
// dpi, from its corner, and into a PDF page at dpi, 1 cm in.
inline void plainIntoPicture(QImage& image, int dpi, int h, void (*draw)(QPainter&, const Mapping&)) {
    image.fill(Qt::white);
    QPainter p(&image);
    draw(p, Mapping{dpi / 254.0, 0, static_cast<int>(h * dpi / 254.0), dpi});
}

inline void plainIntoPdfPage(const std::string& path, int dpi, int h, void (*draw)(QPainter&, const Mapping&)) {
    QPdfWriter writer(QString::fromStdString(path));
    writer.setResolution(dpi);
    QPainter p(&writer);
    const int in = dpi * 100 / 254;
    draw(p, Mapping{dpi / 254.0, in, static_cast<int>(in + h * dpi / 254.0), dpi});
}
