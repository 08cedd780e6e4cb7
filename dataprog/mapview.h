// MapView: a form view of a map, a stored coordinate system (kind 21) whose
// drawing holds the map, that turns mouse actions into map coordinates
// (world units of the map, 64-bit): a click, a dragged rectangle, a line, a
// polyline and an area of rings, each handed to a client's callback.
//
// The view owns the map: closing the view deletes it, which stores it back.
// The map's client values hold the view's side of it: clientPointer the
// view showing it, clientWords the marked line (flag, start x, start y, end
// x, end y in drawing units, y up) and clientFlag whether it is shown.
#pragma once

#include "dataprog/formview.h"

#include <memory>
#include <string>

class Area;
class LinStr;
class XYCoordSys;

class MapView : public FormView {
public:
    using PointCallback = void (*)(double& x, double& y, void* client);
    // Two X and two Y: the press point first, the release point second.
    using PairCallback = void (*)(double* x, double* y, void* client);
    // The callback takes the area or polyline over.
    using AreaCallback = void (*)(Area* area, void* client);
    using PolylineCallback = void (*)(LinStr* polyline, void* client);

    enum PickMode : int { NoPick = 0, PolylinePick = 1, AreaPick = 2 };

    // For the class registry: no window.
    MapView();
    // The view of the map's drawing; takes the map over.
    MapView(XYCoordSys* map, Window* parent, const WindowPlace& place, unsigned style = kStyle,
            const std::string& title = "");
    // Deletes an area or polyline being picked and the map (storing it).
    ~MapView() override;

    XYCoordSys* map() const { return map_.get(); }
    void setTitle(const std::string& text);
    const std::string& mapTitle() const { return title_; }

    // Every click on the map calls the function with its map point, while
    // both are set.
    void setClickCallback(void* client, PointCallback function);
    void setRectangleCallback(void* client, PairCallback function);
    void setLineCallback(void* client, PairCallback function);
    void setAreaCallback(void* client, AreaCallback function);
    void setPolylineCallback(void* client, PolylineCallback function);

    // One rectangle (or line) dragged open with the mouse captured, then the
    // callback; nothing without the callback's client and function.
    void startRectangle();
    void startLine();
    using FormView::startLine;
    // Each press adds a point to the current ring (or the polyline); the
    // zoom buttons are disabled until finishPick.
    void startArea();
    void startPolyline();
    // Ends the ring (closed when it has three points or more, else emptied)
    // and begins the next; for a polyline, begins its next string.
    void endRing();
    // Hands the area (more than one ring, or one of more than two points) or
    // the polyline to its callback, else deletes it. Answers 0.
    int finishPick();
    PickMode pickMode() const { return mode_; }
    Area* pickedArea() const { return area_.get(); }

    // The next click goes to the handler in map units; the mouse is captured
    // until then.
    void setPickHandler(PointCallback handler, void* client);
    void startPick();

    // Shows or hides the map's marked line; the previous flag. Nothing is
    // drawn when the flag does not change.
    int showMark(int flag);
    // Draws the marked line once in not-XOR through the drawing field.
    void drawMark(Port& display);

    // Client pixels to map coordinates.
    void deviceToMap(int x, int y, double& mapX, double& mapY) const;

    int paint(Port& port) override;

protected:
    // A click outside the pick modes; MapSelView collects points here.
    virtual void clicked(double x, double y);
    // The lines of the area or polyline picked so far.
    void drawOverForm(Port& port) override;

private:
    static int32_t drawingOf(XYCoordSys* map);
    void startPair(bool rect);
    void startRings(PickMode mode);
    void clearPickHooks();
    // Form point of a device point.
    void formPoint(int x, int y, int& u, int& v) const;
    // A picked segment in map units, drawn over the map.
    void drawSegment(Port& port, double x0, double y0, double x1, double y1) const;
    void drawPickedLines(Port& port, const LinStr& lines) const;
    // The segment from the last point of the current string to the point.
    void showSegmentTo(double x, double y);
    void mapToForm(double x, double y, int& u, int& v) const;

    static void clickHook(void* view, int x, int y, int keys);
    static void pairDown(void* view, int x, int y, int keys);
    static void pairMove(void* view, int x, int y, int keys);
    static void pairUp(void* view, int x, int y, int keys);
    static void ringDown(void* view, int x, int y, int keys);
    static void ringMove(void* view, int x, int y, int keys);
    static void nothing(void* view, int x, int y, int keys);
    static void pickUp(void* view, int x, int y, int keys);

    std::unique_ptr<XYCoordSys> map_;
    std::string title_;
    template <typename F> struct Callback {
        void* client = nullptr;
        F function = nullptr;
        bool set() const { return client && function; }
    };
    Callback<PointCallback> click_, pick_;
    Callback<PairCallback> rectangle_, line_;
    Callback<AreaCallback> areaCallback_;
    Callback<PolylineCallback> polylineCallback_;
    double pickX_[2] = {0, 0};
    double pickY_[2] = {0, 0};
    bool pairIsRect_ = true;
    bool pairPressed_ = false;
    std::unique_ptr<LinStr> polyline_;
    std::unique_ptr<Area> area_;
    PickMode mode_ = NoPick;
    int16_t ringStartX_ = -1, ringStartY_ = -1;

    friend class MapSelView;
};
