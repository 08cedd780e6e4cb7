// The window base of the views layer. A Window is a plain object that owns
// (or, for controls of a dialog resource, borrows) a Qt widget and turns the
// widget's events into the window operations the programs override: paint,
// size, keys with their key codes, mouse, focus, close, notifications of its
// controls. Child windows lie in their parent's client area, placed by
// pixels or by four fractions of that area that they keep when it changes.
#pragma once

#include "platform/core/userio.h"
#include "platform/views/qttext.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <string>

class Port;
class WindowEvents;
class WindowFrame;

// Window styles, with the values the dialog tables and the programs use.
inline constexpr unsigned WS_OVERLAPPED = 0x00000000u;
inline constexpr unsigned WS_POPUP = 0x80000000u;
inline constexpr unsigned WS_CHILD = 0x40000000u;
inline constexpr unsigned WS_MINIMIZE = 0x20000000u;
inline constexpr unsigned WS_VISIBLE = 0x10000000u;
inline constexpr unsigned WS_DISABLED = 0x08000000u;
inline constexpr unsigned WS_CLIPSIBLINGS = 0x04000000u;
inline constexpr unsigned WS_CLIPCHILDREN = 0x02000000u;
inline constexpr unsigned WS_MAXIMIZE = 0x01000000u;
inline constexpr unsigned WS_CAPTION = 0x00C00000u; // a border and a caption bar
inline constexpr unsigned WS_BORDER = 0x00800000u;
inline constexpr unsigned WS_DLGFRAME = 0x00400000u;
inline constexpr unsigned WS_VSCROLL = 0x00200000u;
inline constexpr unsigned WS_HSCROLL = 0x00100000u;
inline constexpr unsigned WS_SYSMENU = 0x00080000u;
inline constexpr unsigned WS_THICKFRAME = 0x00040000u;
inline constexpr unsigned WS_GROUP = 0x00020000u;
inline constexpr unsigned WS_TABSTOP = 0x00010000u;
inline constexpr unsigned WS_MINIMIZEBOX = 0x00020000u;
inline constexpr unsigned WS_MAXIMIZEBOX = 0x00010000u;
inline constexpr unsigned WS_OVERLAPPEDWINDOW = 0x00CF0000u;

// What a control reports to its owner (its handler, else the owner's command).
enum Notification : int {
    NotifyClicked = 0,     // a button was pressed
    NotifySelChange = 1,   // the user changed a list's or combo box's selection
    NotifyDoubleClick = 2, // a list line was double-clicked
    NotifySetFocus = 3,
    NotifyKillFocus = 4,
    NotifyChange = 5,      // the user changed an edit's text
    NotifyScroll = 6,      // the user moved a scroll bar
};

// While one lives, a window that is deleted leaves its widget to the event
// loop: events and notifications may be on their way through it. It is also
// one operation for the messages of faults (FaultBatch).
struct WindowEventScope {
    WindowEventScope();
    ~WindowEventScope();
    WindowEventScope(const WindowEventScope&) = delete;
    WindowEventScope& operator=(const WindowEventScope&) = delete;

private:
    FaultBatch faults_;
};

struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool contains(int px, int py) const { return px >= x && py >= y && px < right() && py < bottom(); }
    bool operator==(const WindowRect&) const = default;
};

// Where a window lies in its parent's client area.
struct WindowPlace {
    bool fractional = false;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    static WindowPlace fractions(double x, double y, double width, double height) {
        return {true, x, y, width, height};
    }
    static WindowPlace pixels(int x, int y, int width, int height) { return {false, double(x), double(y), double(width), double(height)}; }
    WindowRect in(int parentWidth, int parentHeight) const;
};

// A few of the system's metrics, as the views and the table grid ask them.
enum SystemMetric : int {
    SM_CXSCREEN = 0,
    SM_CYSCREEN = 1,
    SM_CXVSCROLL = 2,  // width of a vertical scroll bar
    SM_CYHSCROLL = 3,  // height of a horizontal scroll bar
    SM_CYCAPTION = 4,  // height of a caption bar
    SM_CXBORDER = 5,
    SM_CYBORDER = 6,
    SM_CXDLGFRAME = 7,
    SM_CYDLGFRAME = 8,
    SM_CYMENU = 15,
    SM_CXMIN = 28,
    SM_CYMIN = 29,
    SM_CXFRAME = 32,
    SM_CYFRAME = 33,
};
int systemMetric(int which);

// System colours as COLORREF (red in bits 0-7).
enum SystemColor : int {
    COLOR_WINDOW = 5,
    COLOR_WINDOWTEXT = 8,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNHIGHLIGHT = 20,
};
unsigned systemColor(int which);

class Window {
public:
    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The outermost widget (a frame when the window has a caption, border or
    // scroll bars) and the client widget inside it; null when there is none.
    QWidget* widget() const;
    QWidget* clientWidget() const { return client_; }
    bool isValid() const { return client_ != nullptr; }
    Window* parent() const { return parent_; }
    // The window whose widget this is, or the nearest one above it.
    static Window* fromWidget(const QObject* widget);
    // The window of exactly this widget (its client or frame), or null.
    static Window* ofWidget(const QObject* widget);
    static bool isAlive(const Window* window);
    // Tells the windows that the input focus is now in this widget (a
    // control widget, or a window's client); the one that had it hears of
    // the loss first (null: no window has it any more). Qt's focus changes
    // come here by themselves.
    static void focusMoved(QWidget* widget);
    static QWidget* focusWidget();

    int id() const { return id_; }
    void setId(int id) { id_ = id; }
    unsigned style() const { return style_; }

    // The title: the window's caption (top-level windows and child windows
    // with a caption bar show it).
    void setTitle(const std::string& text);
    const std::string& title() const { return title_; }
    // Gives a child window a caption bar showing its title (or takes it away).
    void setCaptionBar(bool shown);

    // Top-level windows start hidden; child windows and controls show with
    // their parent from the start. isVisible is the window's own state,
    // whether or not its parent is shown.
    virtual void show();
    virtual void hide();
    virtual bool isVisible() const;
    void enable(bool on = true);
    bool isEnabled() const;

    // Pixels in the parent's client area (for top-level windows: the
    // screen). A window placed by fractions keeps fractions: moving it
    // recomputes them from the new rectangle.
    void move(int x, int y, int width, int height);
    void setPlacement(const WindowPlace& place);
    const WindowPlace& placement() const { return place_; }
    WindowRect rect() const;
    WindowRect clientRect() const;
    int clientWidth() const;
    int clientHeight() const;
    // Client coordinates to the screen's and back.
    void clientToScreen(int& x, int& y) const;
    void screenToClient(int& x, int& y) const;
    void bringToTop();

    void invalidate();
    void invalidate(const WindowRect& area);
    // Paints what is invalid now, not when the loop is idle.
    void updateNow();
    // The area being painted, during paint.
    const WindowRect& paintRect() const { return paintRect_; }

    void setFocus();
    bool hasFocus() const;
    static Window* focusWindow();
    void captureMouse();
    void releaseMouse();
    bool hasCapture() const;
    static Window* captureWindow();

    // Closes the window as the user would (closeRequest decides).
    void close();

    // The tool window that belongs to this one (a view's button bar), or
    // null; the playback's tool step presses its buttons.
    virtual Window* toolWindow() const { return nullptr; }

    // The picture of the client area that ports made outside a paint event
    // draw on (made from what the window shows); null for windows that Qt
    // draws. surfaceDrawn shows the picture. Until the program asks for a
    // repaint (or the size changes) the window shows the picture.
    QPaintDevice* surface();
    void surfaceDrawn();

    // Window operations: 1 when handled, 0 when the layer goes on with it.
    virtual int paint(Port& port);
    virtual int resized(int width, int height);
    virtual int moved(int x, int y);
    virtual int keyDown(int keyCode);
    virtual int keyUp(int keyCode);
    virtual int character(int ch); // a typed character, Windows-1252
    virtual int mouseDown(int x, int y, int keys);
    virtual int mouseUp(int x, int y, int keys);
    virtual int mouseMove(int x, int y, int keys);
    virtual int doubleClick(int x, int y, int keys);
    virtual int rightDown(int x, int y, int keys);
    virtual int rightUp(int x, int y, int keys);
    virtual int activated();
    // The user closes the window; 0 lets the layer hide it.
    virtual int closeRequest();
    // A notification of one of its controls.
    virtual int command(int id, int notification);
    virtual int onSetFocus();
    virtual int onKillFocus();

protected:
    // Takes client as the window's widget; it lies in parent's client area
    // (parent null: a top-level window). A caption, border or scroll bar
    // style gives the window a frame around the client widget. owned false:
    // the widget belongs to someone else (a control of a dialog resource).
    void attach(QWidget* client, Window* parent, const WindowPlace& place, unsigned style,
                const std::string& title, bool owned = true);
    // For windows whose top-level widget is not a frame of ours (the main
    // window, dialogs).
    void attachTopLevel(QWidget* top, QWidget* client, Window* parent, unsigned style);
    WindowFrame* frame() const;
    // Before attach: the window is a top-level window that stays above its
    // parent (its owner), placed from the owner's client area.
    void setTopLevel(bool on) { topLevel_ = on; }
    // Whether the layer calls paint for the client widget (controls are
    // drawn by Qt).
    void setPaints(bool on) { paints_ = on; }
    // Plain windows take every key and mouse event they are sent; controls
    // leave what they do not handle to Qt.
    void setTakesAllKeys(bool on) { takesAllKeys_ = on; }
    void detachWidgets();
    // A key event for the client widget; true when it is used up.
    virtual bool keyEvent(QEvent* event);
    // Turns a key event into keyDown/keyUp and character; true when handled.
    bool dispatchKey(QEvent* event);

    // Re-applies the fraction placement of the child windows of this one.
    void layoutChildren();

private:
    friend class WindowEvents;
    friend class WindowFrame;
    friend class FocusTracker;
    bool filterEvent(QObject* watched, QEvent* event);
    bool dispatchMouse(QEvent* event);
    void dispatchPaint(QEvent* event);
    void userMovedFrame(); // the user dragged or sized the frame
    void applyPlacement();
    void rememberFractions();
    // The window hears the events of its client widget and of the widget
    // around it (a frame or a top-level widget), which belong to it.
    void watchWidgets(QWidget* client, QWidget* outer);

    QPointer<QWidget> client_;
    QPointer<QWidget> top_;     // top-level widget that is not a frame of ours
    QPointer<QWidget> frame_; // a WindowFrame
    Window* parent_ = nullptr;
    QPointer<QObject> events_; // a WindowEvents, which lives with the client widget
    WindowPlace place_;
    WindowRect paintRect_;
    std::string title_;
    unsigned style_ = 0;
    int id_ = 0;
    bool owned_ = true;
    bool paints_ = false;
    bool takesAllKeys_ = false;
    bool placing_ = false;
    bool topLevel_ = false;
    QImage surface_;
    bool surfaceValid_ = false; // the picture is what the window shows
    bool programDirty_ = false; // the program asked for a repaint
    bool rendering_ = false;
};
