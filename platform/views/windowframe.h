// The frame the layer draws around a child window with a caption, a border
// or scroll bars: a caption bar with the title (dragging it moves the
// window), a border (a thick one sizes the window), a close box for windows
// with a system menu, and the window's own scroll bars beside the client.
#pragma once

#include <QWidget>

class QScrollBar;
class Window;

class WindowFrame : public QWidget {
    Q_OBJECT

public:
    // topLevel: the frame is the window itself (no caption or border drawn).
    WindowFrame(Window* owner, QWidget* parent, unsigned style, bool topLevel);

    void setClient(QWidget* client);
    QWidget* client() const { return client_; }
    void setCaption(bool shown);
    bool hasCaption() const { return caption_; }
    void setActive(bool active);
    bool isActive() const { return active_; }
    void setTitle(const QString& title);

    // The window's scroll bar of that orientation, null when its style has none.
    QScrollBar* scrollBar(Qt::Orientation orientation) const;
    void setScrollBarShown(Qt::Orientation orientation, bool shown);
    bool scrollBarShown(Qt::Orientation orientation) const;

    int captionHeight() const;
    int borderWidth() const;
    // Lays out the caption, client and scroll bars.
    void relayout();
    // The owner window is gone: the frame only shows what it has.
    void orphan() { owner_ = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    enum Drag { None = 0, Move = 1, Left = 2, Right = 4, Top = 8, Bottom = 16 };
    int hitTest(const QPoint& p) const;
    QRect closeBox() const;

    Window* owner_;
    QWidget* client_ = nullptr;
    QScrollBar* hbar_ = nullptr;
    QScrollBar* vbar_ = nullptr;
    bool hShown_ = false;
    bool vShown_ = false;
    bool caption_ = false;
    bool border_ = false;
    bool thick_ = false;
    bool closable_ = false;
    bool topLevel_ = false;
    bool active_ = false;
    QString title_;
    int drag_ = None;
    QPoint dragStart_;
    QRect startGeometry_;
};
