// Maps: device points to map coordinates at the margins, the rectangle,
// line, area and single picks with their callbacks, the marked line, the
// selection buttons and their enable table, the map stored back when the
// view goes, and a picture of the map with a rubber rectangle.
#include "views_fixture.h"

#include "dataprog/dgformview.h"
#include "dataprog/mapsview.h"
#include "forms/field.h"
#include "forms/form.h"
#include "forms/formport.h"
#include "graphics/area.h"
#include "graphics/linstr.h"
#include "graphics/xycs.h"
#include "platform/views/controls.h"
#include "samples/tool/wellmap.h"

#include <QPainter>

namespace {

// Fixture for tests that drive a MapView with simulated mouse events. Every test starts from a
// freshly stored map of the sample wells; open() makes a view on it, toDevice() turns a map point
// into the pixel to press, and what the callbacks report is compared with the map point within
// pixelInMap().
class MapViewTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        std::string why;
        ASSERT_TRUE(readMapWells(sourceDir() + "/samples/wells.mas", wells, why)) << why;
        // The tests pick wells by fixed index (0, 3 and 5), so a changed sample file should stop
        // here, before the test body runs.
        ASSERT_EQ(wells.size(), 12u);
        mapRef = storeWellMap(wells, "WellMap");
        ASSERT_NE(mapRef, 0);
    }

    // The view class is a parameter because the selection buttons need MapSelView. The XYCoordSys
    // made here is kept by no test, so reach it through v->map().
    template <typename V = MapView> std::unique_ptr<V> open(WindowPlace place = WindowPlace::fractions(0, 0, 0.9, 0.95)) {
        auto v = std::make_unique<V>(new XYCoordSys(mapRef), frame.get(), place, FormView::kStyle, "WellMap");
        settle();
        return v;
    }

    // The device point of a map point, through the map's drawing field.
    static void toDevice(MapView& v, double x, double y, int& px, int& py) {
        // Form units are tenths of a millimetre, so a map distance is multiplied by 10000 and
        // divided by the scale: at 1:5000, 100 m become 200 units. Form y grows downwards, so the
        // map's y is subtracted from the field's lower edge less the bottom margin. Rounding
        // happens here and again in formToView, hence the tolerance in the comparisons.
        const XYCSParams& p = v.map()->params;
        Field* f = v.form()->fieldAt(0);
        px = static_cast<int>(std::lround(f->x() + p.leftMargin + (x - p.xMin) * 10000.0 / p.xScale));
        py = static_cast<int>(std::lround(f->y() + f->height() - p.bottomMargin - (y - p.yMin) * 10000.0 / p.yScale));
        v.formToView(px, py);
    }
    // Map units of one device pixel at the view's zoom.
    static double pixelInMap(MapView& v) {
        // Two neighbouring pixels are converted to form units, and their distance is scaled to the
        // map. The factor 1.5 leaves half a pixel for rounding: with 4 form units to a pixel at
        // 1:5000, one pixel is 2 m and the result 3 m. The x scale is used, and the tests apply
        // the result to y as well.
        int x0 = 0, y0 = 0, x1 = 1, y1 = 0;
        v.viewToForm(x0, y0);
        v.viewToForm(x1, y1);
        return 1.5 * (x1 - x0) * v.map()->params.xScale / 10000.0;
    }

    std::vector<MapWell> wells;
    // Reference of the stored map; 0 means that storing failed. Each XYCoordSys made from it is a
    // separate object, so changes show up in another one after they have been stored.
    int32_t mapRef = 0;
};

// Records what the view hands to its callbacks. The functions are static because the view takes
// plain function pointers; the Picks object comes back to them as the void pointer given at
// registration.
struct Picks {
    std::vector<std::vector<double>> pairs;
    std::vector<std::pair<double, double>> clicks;
    std::vector<std::unique_ptr<Area>> areas;
    std::vector<std::vector<double>> points;
    // Serves both rectangles and lines. The two points are flattened to x0, y0, x1, y1 in the
    // order received, without sorting, so that tests can check the drag direction.
    static void pair(double* x, double* y, void* c) {
        static_cast<Picks*>(c)->pairs.push_back({x[0], y[0], x[1], y[1]});
    }
    static void click(double& x, double& y, void* c) { static_cast<Picks*>(c)->clicks.emplace_back(x, y); }
    // Takes ownership: the unique_ptr deletes the area, so the view must hand over an object that
    // it no longer uses.
    static void area(Area* a, void* c) { static_cast<Picks*>(c)->areas.emplace_back(a); }
    // Copies the values in turn, x then y, so two collected points give a vector of four numbers.
    // One vector is added per call, which lets tests count the calls too.
    static void selected(DoubleLst& x, DoubleLst& y, void* c) {
        std::vector<double> v;
        for (int i = 0; i < x.count(); ++i) {
            v.push_back(x.at(i));
            v.push_back(y.at(i));
        }
        static_cast<Picks*>(c)->points.push_back(v);
    }
};

void click(QWidget* w, int x, int y) {
    sendMouse(w, QEvent::MouseButtonPress, x, y);
    sendMouse(w, QEvent::MouseButtonRelease, x, y);
}

// The program's window with the tool windows over it, as the user sees it.
QImage screenPicture(View& frame, std::initializer_list<Window*> tools) {
    // Grabbing the frame paints that widget and its children, but not separate top-level windows.
    // The tools are therefore painted on top, moved from screen coordinates to the frame's by
    // subtracting its origin.
    QImage image = frame.widget()->grab().toImage();
    QPainter p(&image);
    QPoint origin = frame.widget()->mapToGlobal(QPoint(0, 0));
    for (Window* t : tools)
        if (t && t->isVisible()) p.drawPixmap(t->widget()->geometry().topLeft() - origin, t->widget()->grab());
    return image;
}

} // namespace

TEST_F(MapViewTest, DevicePointsAtTheMarginsAreTheMapsCorners) {
    auto v = open();
    const XYCSParams& p = v->map()->params;
    const double tolerance = pixelInMap(*v);
    struct Case {
        double x, y;
    };
    // The well lies inside the map, so the conversion is checked between the corners as well as at
    // them.
    for (const Case& c : {Case{p.xMin, p.yMin}, Case{p.xMax, p.yMax}, Case{p.xMin, p.yMax}, Case{wells[3].x, wells[3].y}}) {
        int px = 0, py = 0;
        toDevice(*v, c.x, c.y, px, py);
        double x = 0, y = 0;
        v->deviceToMap(px, py, x, y);
        EXPECT_NEAR(x, c.x, tolerance);
        EXPECT_NEAR(y, c.y, tolerance);
    }
    // At 1:1, scrolled so that the field's lower left inner corner lies
    // under the pixel (100, 100): that pixel is X0, Y0 exactly.
    v->zoomOne();
    Field* f = v->form()->fieldAt(0);
    // The lower left inner corner in form units. Zooming does not change it, but the origin set
    // below is computed from it.
    const int u = f->x() + p.leftMargin, w = f->y() + f->height() - p.bottomMargin;
    int fx = 100, fy = 100;
    v->form()->port()->pointToForm(fx, fy);
    // The origin is added to form coordinates: u + (fx - u) = fx, so the corner lands under the
    // chosen pixel. With no rounding left, the comparison can be exact.
    v->form()->setOrigin(fx - u, fy - w);
    double x = 0, y = 0;
    v->deviceToMap(100, 100, x, y);
    EXPECT_DOUBLE_EQ(x, p.xMin);
    EXPECT_DOUBLE_EQ(y, p.yMin);
    // A tenth of a millimetre right and up is scale / 10000 metres.
    v->form()->setOrigin(fx - u - 1, fy - w + 1);
    v->deviceToMap(100, 100, x, y);
    EXPECT_DOUBLE_EQ(x, p.xMin + p.xScale / 10000.0);
    EXPECT_DOUBLE_EQ(y, p.yMin + p.yScale / 10000.0);
}

TEST_F(MapViewTest, ARectangleIsHandedOverInDragOrderOncePerStart) {
    auto v = open();
    Picks picks;
    v->startRectangle(); // no callback: nothing starts
    drag(v->clientWidget(), 10, 10, 20, 20);
    EXPECT_TRUE(picks.pairs.empty());
    v->setRectangleCallback(&picks, &Picks::pair);
    v->setClickCallback(&picks, &Picks::click);
    v->startRectangle();
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The drag runs from lower right to upper left, so a view that sorted the corners would fail
    // the checks below. WellPicker::selectInRectangle accepts its limits in either order.
    toDevice(*v, wells[0].x + 50, wells[0].y - 50, x0, y0); // lower right
    toDevice(*v, wells[0].x - 50, wells[0].y + 50, x1, y1); // upper left
    sendMouse(v->clientWidget(), QEvent::MouseButtonPress, x0, y0);
    EXPECT_TRUE(v->hasCapture());
    sendMouse(v->clientWidget(), QEvent::MouseMove, x1, y1);
    EXPECT_TRUE(v->rubberRectShown());
    sendMouse(v->clientWidget(), QEvent::MouseButtonRelease, x1, y1);
    EXPECT_FALSE(v->hasCapture());
    EXPECT_FALSE(v->rubberRectShown());
    ASSERT_EQ(picks.pairs.size(), 1u);
    const double t = pixelInMap(*v);
    // r refers into picks.pairs, and the line pick further down appends to that vector, which may
    // move its elements. Do not read r after that.
    const std::vector<double>& r = picks.pairs[0];
    EXPECT_NEAR(r[0], wells[0].x + 50, t);
    EXPECT_NEAR(r[1], wells[0].y - 50, t);
    EXPECT_NEAR(r[2], wells[0].x - 50, t);
    EXPECT_NEAR(r[3], wells[0].y + 50, t);
    // The release was no click; the next release is.
    EXPECT_TRUE(picks.clicks.empty());
    // Without another startRectangle the same press and release must reach the click callback and
    // leave the number of pairs at one.
    click(v->clientWidget(), x0, y0);
    EXPECT_EQ(picks.pairs.size(), 1u);
    ASSERT_EQ(picks.clicks.size(), 1u);
    EXPECT_NEAR(picks.clicks[0].first, wells[0].x + 50, t);

    // A line pick hands its two points the same way.
    v->setLineCallback(&picks, &Picks::pair);
    v->startLine();
    // Dragged the opposite way from the rectangle, so the first point is now the upper left one,
    // at x - 50.
    drag(v->clientWidget(), x1, y1, x0, y0);
    ASSERT_EQ(picks.pairs.size(), 2u);
    EXPECT_NEAR(picks.pairs[1][0], wells[0].x - 50, t);
    EXPECT_FALSE(v->rubberLineShown());
}

TEST_F(MapViewTest, AreasOfRingsAndDiscardedRings) {
    auto v = open();
    Picks picks;
    v->setAreaCallback(&picks, &Picks::area);
    DGFormView* tool = v->zoomTool();
    // Clicks the corners without repeating the first one; closing the ring is left to the view.
    auto ring = [&](std::initializer_list<std::pair<double, double>> points) {
        for (auto [x, y] : points) {
            int px = 0, py = 0;
            toDevice(*v, x, y, px, py);
            click(v->clientWidget(), px, py);
        }
    };
    const double x = wells[0].x, y = wells[0].y;

    // Three points, End Point, End Area: the closed ring and an empty one.
    v->startArea();
    EXPECT_EQ(v->pickMode(), MapView::AreaPick);
    EXPECT_FALSE(tool->button(DGFormView::IdZoomIn)->isEnabled());
    ring({{x - 100, y - 100}, {x + 100, y - 100}, {x, y + 100}});
    // endRing closes the ring by repeating its first point, so three clicks give four points, and
    // it opens an empty ring for further clicks. finishPick hands that one over as well, which is
    // why two strings are expected.
    v->endRing();
    EXPECT_EQ(v->finishPick(), 0);
    EXPECT_TRUE(tool->button(DGFormView::IdZoomIn)->isEnabled());
    EXPECT_EQ(v->pickMode(), MapView::NoPick);
    ASSERT_EQ(picks.areas.size(), 1u);
    Area& a = *picks.areas[0];
    ASSERT_EQ(a.stringCount(), 2);
    EXPECT_EQ(a.pointCount(0), 4);
    EXPECT_EQ(a.xAt(0, 3), a.xAt(0, 0));
    EXPECT_EQ(a.pointCount(1), 0);
    // Drawn counterclockwise, the ring still means what it surrounds.
    EXPECT_EQ(a.areaAt(static_cast<float>(x), static_cast<float>(y)), 1);
    EXPECT_EQ(a.areaAt(static_cast<float>(x + 500), static_cast<float>(y)), 0);

    // Two rings, the second without End Point: both handed over.
    v->startArea();
    ring({{x - 100, y - 100}, {x + 100, y - 100}, {x, y + 100}});
    v->endRing();
    ring({{x + 300, y}, {x + 400, y}, {x + 350, y + 100}, {x + 300, y + 100}});
    // finishPick closes the open ring itself: four clicks become five points. As endRing was not
    // called for it, no empty third ring follows.
    v->finishPick();
    ASSERT_EQ(picks.areas.size(), 2u);
    EXPECT_EQ(picks.areas[1]->stringCount(), 2);
    EXPECT_EQ(picks.areas[1]->pointCount(1), 5);

    // A single ring of two points is discarded, with or without End Point;
    // emptied by End Point, its line goes from the picture.
    v->updateNow();
    // A deep copy is needed because the view goes on drawing on the same surface.
    const QImage plain = static_cast<QImage&>(*v->surface()).copy();
    // Two points enclose nothing, so the count of areas stays at the two handed over before.
    for (bool endPoint : {false, true}) {
        v->startArea();
        v->updateNow();
        ring({{x, y}, {x + 100, y}});
        if (endPoint) {
            EXPECT_NE(static_cast<QImage&>(*v->surface()), plain) << "the ring's line is drawn";
            v->endRing();
            settle();
            EXPECT_EQ(static_cast<QImage&>(*v->surface()), plain);
        }
        v->finishPick();
        EXPECT_EQ(picks.areas.size(), 2u) << endPoint;
    }
    // Releases during the pick are no clicks.
    v->setClickCallback(&picks, &Picks::click);
    v->startArea();
    ring({{x, y}});
    EXPECT_TRUE(picks.clicks.empty());
    v->finishPick();
}

TEST_F(MapViewTest, TheSingleClickPick) {
    auto v = open();
    struct Got {
        int n = 0;
        double x = 0, y = 0;
        // Counts the calls as well as keeping the last point, so a second delivery would show even
        // at the same position.
        static void at(double& x, double& y, void* c) {
            auto* g = static_cast<Got*>(c);
            ++g->n;
            g->x = x;
            g->y = y;
        }
    } got;
    v->startPick(); // no handler: nothing
    EXPECT_FALSE(v->hasCapture());
    v->setPickHandler(&Got::at, &got);
    v->startPick();
    // The capture is held from startPick on, before any button is pressed, and is given up after
    // the click.
    EXPECT_TRUE(v->hasCapture());
    int px = 0, py = 0;
    toDevice(*v, wells[5].x, wells[5].y, px, py);
    click(v->clientWidget(), px, py);
    EXPECT_FALSE(v->hasCapture());
    EXPECT_EQ(got.n, 1);
    EXPECT_NEAR(got.x, wells[5].x, pixelInMap(*v));
    EXPECT_NEAR(got.y, wells[5].y, pixelInMap(*v));
    // One start allows one pick: the same click again must leave the count at 1.
    click(v->clientWidget(), px, py);
    EXPECT_EQ(got.n, 1);
}

TEST_F(MapViewTest, TheMarkedLineIsShownAndHiddenInNotXor) {
    auto v = open();
    XYCoordSys& map = *v->map();
    // Set before the first showMark, so that there is a line to draw when it is switched on.
    map.clientWords[0] = 1;
    map.clientWords[1] = 300;
    map.clientWords[2] = 300;
    map.clientWords[3] = 1500;
    map.clientWords[4] = 900;
    v->updateNow();
    QImage plain = static_cast<QImage&>(*v->surface()).copy();
    // showMark returns the state before the call, so the calls in this test give 0, 0, 1 and 1.
    EXPECT_EQ(v->showMark(0), 0);
    EXPECT_EQ(static_cast<QImage&>(*v->surface()), plain);
    EXPECT_EQ(v->showMark(1), 0);
    QImage marked = static_cast<QImage&>(*v->surface()).copy();
    EXPECT_NE(marked, plain);
    // Asking for the mark while it is shown must not draw it again: in NotXor mode a second
    // drawing would restore the pixels and erase the line.
    EXPECT_EQ(v->showMark(1), 1);
    EXPECT_EQ(static_cast<QImage&>(*v->surface()), marked);
    // Repainted while shown, the mark is there.
    v->invalidate();
    v->updateNow();
    EXPECT_EQ(static_cast<QImage&>(*v->surface()), marked) << "the repaint shows the mark";
    EXPECT_EQ(v->showMark(0), 1);
    EXPECT_EQ(static_cast<QImage&>(*v->surface()), plain);
}

TEST_F(MapViewTest, TheMapIsStoredBackWhenTheViewGoes) {
    {
        // The inner block destroys the view before the map is loaded again; the changed words are
        // stored at that point, without an explicit call here.
        auto v = open<MapSelView>();
        EXPECT_EQ(v->map()->clientPointer, v.get());
        v->map()->clientWords[0] = 1;
        v->map()->clientWords[3] = 777;
    }
    XYCoordSys again(mapRef);
    EXPECT_EQ(again.clientWords[0], 1);
    EXPECT_EQ(again.clientWords[3], 777);
    // The pointer to the view is meaningless once the view is gone, so a newly loaded map must
    // start without one.
    EXPECT_EQ(again.clientPointer, nullptr);
}

TEST_F(MapViewTest, SelectionButtonsAndTheirEnableTable) {
    auto v = open<MapSelView>();
    Picks picks;
    v->setSelectCallback(&picks, &Picks::selected);
    v->setClickCallback(&picks, &Picks::click);
    v->setAreaCallback(&picks, &Picks::area);
    v->setRectangleCallback(&picks, &Picks::pair);
    using T = MapSelView;
    // Lists the enabled buttons by ascending Tool value; the expected vectors must be written in
    // the same order.
    auto enabled = [&] {
        std::vector<int> on;
        for (int i = 0; i < T::ToolCount; ++i)
            if (v->tool(static_cast<T::Tool>(i))->isEnabled()) on.push_back(i);
        return on;
    };
    const std::vector<int> initial = {T::SelectInRect, T::SelectPoints, T::SelectInArea};
    std::vector<std::string> texts;
    for (int i = 0; i < T::ToolCount; ++i)
        texts.push_back(v->tool(static_cast<T::Tool>(i))->text());
    EXPECT_EQ(texts, (std::vector<std::string>{"Sel.In Rect.", "Sel.Points", "End Points", "Sel.In Area", "End Point",
                                               "End Area"}));
    EXPECT_EQ(enabled(), initial);

    v->tool(T::SelectInRect)->press();
    // Unlike the points and area buttons, this one does not stay down, and the enable table is the
    // same during the pick as before it.
    EXPECT_FALSE(v->tool(T::SelectInRect)->state());
    EXPECT_EQ(enabled(), initial);
    drag(v->clientWidget(), 200, 200, 100, 100);
    EXPECT_EQ(picks.pairs.size(), 1u);

    // Points: collected between the two buttons, fresh lists each time.
    for (int round = 0; round < 2; ++round) {
        // The second round presses Sel.Points without End Points in between. The first round's two
        // points are dropped, so the callback runs once, with two points, that is four numbers.
        v->tool(T::SelectPoints)->press();
        EXPECT_TRUE(v->tool(T::SelectPoints)->state());
        EXPECT_EQ(enabled(), (std::vector<int>{T::SelectPoints, T::EndPoints}));
        EXPECT_EQ(v->pointsX().count(), 0);
        click(v->clientWidget(), 100 + round, 100);
        click(v->clientWidget(), 150, 120);
        EXPECT_EQ(v->pointsX().count(), 2);
    }
    v->tool(T::EndPoints)->press();
    EXPECT_FALSE(v->tool(T::SelectPoints)->state());
    EXPECT_EQ(enabled(), initial);
    ASSERT_EQ(picks.points.size(), 1u);
    EXPECT_EQ(picks.points[0].size(), 4u);
    EXPECT_TRUE(picks.clicks.empty());
    // The click callback has the clicks again.
    click(v->clientWidget(), 100, 100);
    EXPECT_EQ(picks.clicks.size(), 1u);

    v->tool(T::SelectInArea)->press();
    EXPECT_TRUE(v->tool(T::SelectInArea)->state());
    EXPECT_EQ(enabled(), (std::vector<int>{T::SelectInArea, T::EndPoint, T::EndArea}));
    click(v->clientWidget(), 100, 100);
    click(v->clientWidget(), 200, 100);
    // Pressed again, the pick starts afresh.
    v->tool(T::SelectInArea)->press();
    // The two earlier clicks are gone. The three that follow are closed by End Point, giving the
    // four points checked at the end.
    EXPECT_EQ(v->pickedArea()->pointCount(0), 0);
    click(v->clientWidget(), 100, 100);
    click(v->clientWidget(), 200, 100);
    click(v->clientWidget(), 150, 200);
    v->tool(T::EndPoint)->press();
    EXPECT_EQ(enabled(), (std::vector<int>{T::SelectInArea, T::EndPoint, T::EndArea}));
    v->tool(T::EndArea)->press();
    EXPECT_FALSE(v->tool(T::SelectInArea)->state());
    EXPECT_EQ(enabled(), initial);
    ASSERT_EQ(picks.areas.size(), 1u);
    EXPECT_EQ(picks.areas[0]->pointCount(0), 4);
}

TEST_F(MapViewTest, PictureOfTheMapWithARubberRectangle) {
    auto v = open<MapSelView>();
    Picks picks;
    v->setRectangleCallback(&picks, &Picks::pair);
    v->tool(MapSelView::SelectInRect)->press();
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    toDevice(*v, wells[0].x - 60, wells[0].y + 60, x0, y0);
    toDevice(*v, wells[3].x + 60, wells[3].y - 60, x1, y1);
    // The button stays down while the picture is taken, because the release would remove the
    // rubber rectangle.
    sendMouse(v->clientWidget(), QEvent::MouseButtonPress, x0, y0);
    sendMouse(v->clientWidget(), QEvent::MouseMove, x1, y1);
    settle();
    QImage picture = screenPicture(*frame, {v->zoomTool()});
    // QImage::save does not create folders, so this one must already exist in the build tree.
    const std::string path = binaryDir() + "/tests/dataprog/mapview_rubber.png";
    EXPECT_TRUE(picture.save(QString::fromStdString(path), "PNG")) << path;
    // The rectangle's dotted edge inverts the white paper along its top.
    QPoint at = v->clientWidget()->mapTo(frame->widget(), QPoint((x0 + x1) / 2, y0));
    // The edge is dotted, so not all of the 13 pixels around its middle are dark; at least three
    // must be. A grey value below 64 of 255 counts as dark.
    int dark = 0;
    for (int dx = -6; dx <= 6; ++dx)
        if (qGray(picture.pixel(at + QPoint(dx, 0))) < 64) ++dark;
    EXPECT_GT(dark, 2);
    // Ends the pick, and shows that taking the picture has not disturbed it.
    sendMouse(v->clientWidget(), QEvent::MouseButtonRelease, x1, y1);
    EXPECT_EQ(picks.pairs.size(), 1u);
}
