// The drawing port: the Windows graphics model over QPainter. A port draws
// in integer device units (pixels of the window, the image or the printer
// page; y down, origin top left) with a pen, a brush and a font, a raster
// operation, a background mode and colour, a text colour and alignment, and
// a clip region. Texts are Windows-1252 bytes.
//
// A port draws into the device context of a display object. The display
// objects are ports themselves: Display (a window, or the screen), ImagePort
// (a picture in memory), SvgPort (an SVG file), Printer (printer.h: a printer
// page or a PDF file) and PainterPort (any painter begun elsewhere). A port
// made on another port, Port(&display), borrows that display's device
// context while it is open, with drawing state of its own.
//
// Lines and shapes keep the Windows pixel rules: a line one pixel wide
// leaves out its end point whichever way it runs (paper has no pixels: there
// a line goes from end to end), a shape given by a rectangle covers
// left..right-1 and top..bottom-1, a polygon's fill leaves out its right and
// bottom edges and its outline runs through every corner.
#pragma once

#include "platform/views/displayname.h"
#ifndef VEK_DISPLAY_NAME_FREE
#error "include the drawing headers (platform/views/port.h) before <QGuiApplication> or <QApplication>"
#endif

#include "platform/views/devicecontext.h"
#include "platform/views/drawtypes.h"
#include "platform/views/font.h"
#include "platform/views/region.h"

#include <QFont>
#include <QImage>
#include <QPen>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class BitMap;
class QPaintDevice;
class QLineF;
class QPainterPath;
class QSvgGenerator;
class QWidget;

// A pen: width in device units (0 and 1 give the thinnest line), style
// PS_SOLID, PS_DASH .. PS_DASHDOTDOT (the device's own dashes, for lines one
// unit wide; wider dashed pens draw solid) or PS_NULL, and a colour.
class Pen {
public:
    Pen() = default;
    Pen(int width, int style = PS_SOLID, ColorRef colour = 0) : width_(width), style_(style), colour_(colour) {}
    static Pen null() { return Pen(0, PS_NULL, 0); }

    int width() const { return width_; }
    int style() const { return style_; }
    ColorRef colour() const { return colour_; }
    friend bool operator==(const Pen&, const Pen&) = default;

private:
    int width_ = 0;
    int style_ = PS_SOLID;
    ColorRef colour_ = 0;
};

// A brush: BS_SOLID in its colour, BS_NULL, or BS_HATCHED with one of the
// HS_ hatches in its colour (the gaps show the background colour when the
// background mode is OPAQUE, what lies below when TRANSPARENT).
class Brush {
public:
    Brush() = default; // solid white
    explicit Brush(ColorRef colour) : colour_(colour) {}
    // The three values a stored drawing gives: style, colour and a second
    // value, which for BS_HATCHED is the hatch. Other styles draw solid.
    Brush(int style, ColorRef colour, ColorRef second);
    static Brush null() { return Brush(BS_NULL, 0, 0); }
    static Brush hatched(int hatch, ColorRef colour) { return Brush(BS_HATCHED, colour, static_cast<ColorRef>(hatch)); }

    int style() const { return style_; }
    ColorRef colour() const { return colour_; }
    int hatch() const { return hatch_; }
    friend bool operator==(const Brush&, const Brush&) = default;

private:
    int style_ = BS_SOLID;
    ColorRef colour_ = rgb(255, 255, 255);
    int hatch_ = 0;
};

class Port {
public:
    // A port without a display: it draws nothing until one is given.
    Port();
    // A port that draws on the display's device while it is open.
    explicit Port(Port* display);
    virtual ~Port();
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;

    // --- the device context -------------------------------------------------
    Port* display() const { return display_; }
    // Binds the port to another display (closing it first).
    void setDisplay(Port* display);
    // Gets a device context (from the display, or the port's own device).
    // Each opening starts with the device context's defaults: raster
    // operation R2_COPYPEN, OPAQUE background in white, black text, text
    // alignment top left, ALTERNATE filling, no clip, position (0, 0). The
    // pen, the brush and the font belong to the port and stay.
    virtual bool open();
    virtual bool close();
    bool isOpen() const;

    // What the port draws on (also while closed, when the display knows it).
    PortKind kind() const { return deviceInfo().kind; }
    bool isWindow() const { return kind() == PortKind::Window; }
    // The display's drawable size in device units.
    Size deviceSize() const;
    // LOGPIXELSX, LOGPIXELSY, HORZRES, VERTRES, HORZSIZE, VERTSIZE, ASPECTX,
    // ASPECTY, ASPECTXY, TECHNOLOGY, BITSPIXEL, PLANES and, of printers, the
    // PHYSICAL values; 0 for an unknown device or index.
    int deviceCaps(int index) const;
    // ASPECTX / ASPECTY; 0 without a device context.
    double aspectRatio() const;
    // The rectangle being repainted while a window repaint is in progress.
    bool updateRect(Rectangle& rect) const;

    // --- drawing objects and modes (each returns what was set before) --------
    Pen setPen(const Pen& pen);
    const Pen& pen() const { return pen_; }
    Brush setBrush(const Brush& brush);
    const Brush& brush() const { return brush_; }
    Font setFont(const Font& font);
    const Font& font() const { return font_; }
    // R2_COPYPEN, R2_MASKPEN or R2_NOTXORPEN; 0 (nothing changed) for others.
    // On devices without pixels (printers, PDF, SVG) the mask and not-XOR
    // operations draw as R2_COPYPEN.
    int setROP2(int rop);
    int rop2() const { return rop_; }
    int setBkMode(int mode);
    int bkMode() const { return bkMode_; }
    ColorRef setBkColor(ColorRef colour);
    ColorRef bkColor() const { return bkColor_; }
    ColorRef setTextColor(ColorRef colour);
    ColorRef textColor() const { return textColor_; }
    unsigned setTextAlign(unsigned align);
    unsigned textAlign() const { return textAlign_; }
    int setPolyFillMode(int mode);
    int polyFillMode() const { return polyFill_; }

    // --- lines and shapes (false without a device context) ------------------
    // Returns the previous position.
    Point moveTo(int x, int y);
    bool lineTo(int x, int y);
    Point currentPosition() const { return cur_; }
    bool polyline(const std::vector<Point>& points);
    // Lines through runs of counts[0], counts[1], ... points, each run as
    // polyline draws it (the device's dashes start afresh on every run), in
    // one shape where that looks the same.
    bool polyPolyline(const std::vector<Point>& points, const std::vector<int>& counts);
    // Each pair of points a line of its own: polyPolyline with runs of two.
    bool segments(const std::vector<Point>& ends);
    // A line through the points in the pen's colour and width whose dashes
    // are on and off in turn for the lengths given (device units, none 0),
    // starting phase units into them; the background never shows in the
    // gaps. The device's own dashes of a thin pen would start afresh in
    // every dash: false, and nothing drawn, unless each dash ends within the
    // first of them, so that they do not show.
    bool dashedPolyline(const std::vector<Point>& points, const std::vector<double>& dashes, double phase);
    bool polygon(const std::vector<Point>& points);
    bool polygon(const Polygon& polygon) { return this->polygon(polygon.points); }
    // Rings of counts[0], counts[1], ... points, filled as one shape with the
    // polygon fill mode; every ring is outlined.
    bool polyPolygon(const std::vector<Point>& points, const std::vector<int>& counts);
    bool rectangle(int left, int top, int right, int bottom);
    bool rectangle(const Rectangle& r) { return rectangle(r.left, r.top, r.right, r.bottom); }
    // The ellipse inside the rectangle.
    bool ellipse(int left, int top, int right, int bottom);
    // The part of that ellipse from where the ray from its centre through
    // (xs, ys) meets it, counter-clockwise to the ray through (xe, ye).
    bool arc(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye);
    bool fillRect(const Rectangle& r, const Brush& brush);
    // The region filled with the current brush (no outline).
    bool paintRegion(const Region& region);
    bool fillRegion(const Region& region, const Brush& brush);

    // --- text ---------------------------------------------------------------
    // The text at (x, y) after the text alignment, rotated by the font's
    // escapement about (x, y), over a box in the background colour when the
    // mode is OPAQUE. Raster operations do not apply to text.
    bool textOut(int x, int y, const std::string& text);
    // Width and cell height of the text in the current font (unrotated);
    // 0, 0 without a device context.
    Size textExtent(const std::string& text) const;
    // The extent textExtent gives once the port is open, for a closed port:
    // measured at the device's resolution without opening anything (opening
    // a printer would start a document). 0, 0 when the device is not known.
    Size measureTextExtent(const std::string& text) const;
    TextMetrics textMetrics() const;
    // The cell height of a line in the current font, what textExtent gives
    // for any text, without shaping one; 0 without a device context.
    int lineHeight() const;
    // Text laid out in the rectangle with the DT_ format: lines broken at
    // line ends and, with DT_WORDBREAK, between words; '&' marks the next
    // character as underlined unless DT_NOPREFIX. Returns the height of the
    // text; with DT_CALCRECT only measures, setting the rectangle's right and
    // bottom to what the text takes.
    int drawText(const std::string& text, Rectangle& rect, unsigned format);

    // --- clipping -----------------------------------------------------------
    // A copy of the region becomes the clip region; none removes the clip.
    // Returns the kind of the clip region.
    int selectClipRegion(const Region& region);
    int selectClipRegion(std::nullopt_t);
    int intersectClipRect(int left, int top, int right, int bottom);
    bool hasClipRegion() const { return clip_.has_value(); }
    // The smallest rectangle around what can be drawn now (clip, update
    // rectangle and device together); returns its region kind.
    int clipBox(Rectangle& box) const;

    // --- bitmaps ------------------------------------------------------------
    // Copies w x h pixels of the bitmap from (sx, sy) to (x, y). SRCCOPY on
    // every device; SRCAND, SRCPAINT and SRCINVERT combine with the pixels
    // below on windows and images.
    bool bitBlt(int x, int y, int w, int h, const BitMap& source, int sx, int sy, uint32_t rop = SRCCOPY);
    // The bitmap scaled into the rectangle.
    bool stretchBlt(const Rectangle& to, const BitMap& source, uint32_t rop = SRCCOPY);

protected:
    // What a display object knows of its device without painting.
    virtual DeviceInfo describe() const { return {}; }
    // A display object's own device context: made when the port opens
    // without a display, ended when it closes. Null when there is no device.
    virtual std::shared_ptr<DeviceContext> createContext() { return nullptr; }
    virtual void destroyContext() {}

    DeviceInfo deviceInfo() const;
    const std::shared_ptr<DeviceContext>& context() const { return dc_; }

private:
    // The display side: lends the device context to a port opened on it.
    std::shared_ptr<DeviceContext> lendContext();
    // The display, unless it has been destroyed meanwhile.
    Port* liveDisplay() const;
    void returnContext(const DeviceContext* dc);
    void resetContextState();

    struct Pass;
    QPainter* prepare();
    // The same, on a printer the pen and brush of what is drawn next
    // selected before the clip is applied.
    QPainter* prepare(const QPen* pen, const QBrush* brush);
    void applyClip(QPainter* p);
    bool paintPasses(const std::vector<Pass>& passes);
    void addFill(std::vector<Pass>& passes, const QPainterPath& path, const Brush& brush) const;
    void addStroke(std::vector<Pass>& passes, const QPainterPath& path, double dashOffset);
    void addLineStrokes(std::vector<Pass>& passes, std::vector<QLineF> lines, double dashOffset);
    void addStrokes(std::vector<Pass>& passes, Pass shape, double dashOffset);
    void addPolyline(std::vector<Pass>& passes, QPainterPath& path, std::vector<QLineF>& lines, const Point* points,
                     size_t n);
    // The Qt pen of the port's pen on the device (kept while both stay).
    const QPen& qpen() const;
    bool thinOnPixels() const;
    // Thin solid lines copied onto pixels the painter clips: drawn as the
    // painter's lines together, right away (drawThinLines).
    bool thinSolidOnPixels() const;
    bool drawThinLines(const Point* points, const std::pair<size_t, size_t>* runs, size_t count);
    // Lines as thinLine gives them for a solid pen, drawn together with the
    // pen q.
    bool drawLinesTogether(QPainter* p, const std::vector<QLineF>& lines, const QPen& q);
    // A solid or no brush and a thin solid pen or none, copied onto pixels
    // the painter clips: the painter's own shapes then give the pixels of
    // the paths.
    bool plainOnPixels() const;
    void selectPlain(QPainter* p) const;
    // On a printer a solid or no brush and a solid pen or none: rectangles
    // then go to the device as rectangles (fillRectOnPaper for the fill).
    bool plainOnPaper() const;
    void fillRectOnPaper(QPainter* p, const Rectangle& r, ColorRef colour) const;
    QFont currentQFont() const;
    // Width, cell height and ascent of the text in the current font on the
    // device of the open context. The last font and text are remembered:
    // a text is measured for its placing and then drawn.
    struct TextMeasure {
        int width = 0, height = 0, ascent = 0;
    };
    TextMeasure measure(const std::string& text) const;
    // The text as Qt's, the one of the last measure when it is that text.
    QString qtText(const std::string& text) const;
    // Height and ascent of the current font on the device (no width).
    TextMeasure lineMeasure() const;
    void drawTextLine(QPainter* p, int x, int y, const QString& text, int underlineAt);

    Port* display_ = nullptr;
    std::weak_ptr<int> displayLife_;
    std::shared_ptr<int> life_ = std::make_shared<int>(1);
    std::shared_ptr<DeviceContext> dc_;
    bool borrowed_ = false;        // dc_ is the display's
    int lent_ = 0;                 // ports now drawing on this one's context
    bool openedForBorrower_ = false;

    Pen pen_;
    Brush brush_;
    Font font_;
    int rop_ = R2_COPYPEN;
    int bkMode_ = OPAQUE;
    ColorRef bkColor_ = rgb(255, 255, 255);
    ColorRef textColor_ = 0;
    unsigned textAlign_ = TA_TOP | TA_LEFT;
    int polyFill_ = ALTERNATE;
    Point cur_;
    double dashDone_ = 0; // length of dashed line drawn since the last move
    std::optional<Region> clip_;
    bool clipApplied_ = false;
    // The Qt font of the last font and resolution asked for, and the last
    // text measured with it.
    struct FontMemo {
        Font font;
        int dpiY = 0;
        QFont qfont;
        bool valid = false;
    };
    mutable FontMemo fontMemo_;
    struct MeasureMemo {
        Font font;
        const QPaintDevice* device = nullptr;
        int dpiY = 0;
        std::string text;
        QString qtext;
        TextMeasure measure;
        bool valid = false;
    };
    mutable MeasureMemo measureMemo_;
    // What the painter was last given for upright text, and what it made of
    // it: a font that is still a copy of both needs no comparing.
    struct TextMemo {
        const QPainter* painter = nullptr;
        QFont given, taken;
        ColorRef colour = 0;
        QPen pen;
        bool penValid = false;
    };
    TextMemo textMemo_;
    struct LineMemo {
        Font font;
        const QPaintDevice* device = nullptr;
        int dpiY = 0;
        TextMeasure measure;
        bool valid = false;
    };
    mutable LineMemo lineMemo_;
    struct PenMemo {
        Pen pen;
        int dpiX = 0;
        QPen qpen;
        bool valid = false;
    };
    mutable PenMemo penMemo_;
};

// A window of the program, or the screen.
class Display : public Port {
public:
    // The screen: device figures of the screen; what is drawn is dropped.
    Display();
    // The window's client area. Inside the window's paint event the port
    // paints the window, with the whole client area as the rectangle being
    // repainted; outside it, on the window's surface when the windows layer
    // provides one (setSurfaceProvider), else nowhere (measuring still works).
    // The port is open once made; it must be closed (or destroyed) before the
    // paint event ends.
    explicit Display(QWidget* window);
    Display(QWidget* window, const QRect& updateRect);
    // Measures on the window (its size and resolution) and draws nowhere,
    // not even in a paint event: no picture of the window is made for it.
    struct MeasureOnly {};
    Display(QWidget* window, MeasureOnly);
    // Paints through a painter the window's paint event has begun already.
    Display(QWidget* window, QPainter& painter, const QRect& updateRect);
    ~Display() override;

    QWidget* window() const { return window_; }

    // The windows layer can keep a picture of each window for drawing outside
    // paint events (rubber bands in mouse handlers): surface gives that
    // picture (or null), drawn is told when a port has drawn on it.
    static void setSurfaceProvider(std::function<QPaintDevice*(QWidget*)> surface,
                                   std::function<void(QWidget*)> drawn);

protected:
    DeviceInfo describe() const override;
    std::shared_ptr<DeviceContext> createContext() override;
    void destroyContext() override;

private:
    QWidget* window_ = nullptr;
    QPainter* external_ = nullptr;
    std::optional<QRect> update_;
    std::unique_ptr<QPainter> painter_;
    QImage scratch_;
    bool onSurface_ = false;
    bool measureOnly_ = false;
};

// A picture in memory; saved as PNG with savePng.
class ImagePort : public Port {
public:
    // Draws into the image (not owned), taken as dpi dots per inch. Open once made.
    explicit ImagePort(QImage& image, int dpi = 96);
    explicit ImagePort(BitMap& bitmap);
    ~ImagePort() override;
    QImage& image() { return image_; }
    bool savePng(const std::string& path) const;

protected:
    DeviceInfo describe() const override;
    std::shared_ptr<DeviceContext> createContext() override;
    void destroyContext() override;

private:
    QImage& image_;
    int dpi_;
    std::unique_ptr<QPainter> painter_;
};

// An SVG file of width x height device units at dpi dots per inch, written
// when the port closes. The SVG generator knows no clipping, so the port cuts
// the shapes and texts it draws to the clip region itself.
class SvgPort : public Port {
public:
    SvgPort(const std::string& path, int width, int height, int dpi = 96);
    // On a generator set up elsewhere (file or device, size, resolution).
    explicit SvgPort(QSvgGenerator& generator);
    ~SvgPort() override;

protected:
    DeviceInfo describe() const override;
    std::shared_ptr<DeviceContext> createContext() override;
    void destroyContext() override;

private:
    std::unique_ptr<QSvgGenerator> own_;
    QSvgGenerator* generator_;
    std::unique_ptr<QPainter> painter_;
};

// Draws through a painter begun elsewhere on a device of the given kind.
class PainterPort : public Port {
public:
    PainterPort(QPainter& painter, PortKind kind, int dpiX, int dpiY, QSize size);
    ~PainterPort() override;

protected:
    DeviceInfo describe() const override { return info_; }
    std::shared_ptr<DeviceContext> createContext() override;

private:
    QPainter& painter_;
    DeviceInfo info_;
};
