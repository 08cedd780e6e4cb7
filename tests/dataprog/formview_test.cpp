// Form views: a drawing as a form of one field, fitting, 1:1 and zooming to
// a rectangle with its limit, the scroll bars and their steps, the place
// kept as fractions, rubber bands, the zoom-in mode by mouse and keys, the
// tool window, and printing at 1:1.
#include "views_fixture.h"
#include "../forms/imagepages.h"

#include "dataprog/dgformview.h"
#include "dataprog/formview.h"
#include "forms/form.h"
#include "forms/textfield.h"
#include "graphics/drawfield.h"
#include "objbase/txtlst.h"
#include "platform/core/profile.h"
#include "platform/views/controls.h"
#include "platform/views/imagecheck.h"
#include "platform/views/keycodes.h"
#include "platform/views/pdfpages.h"

#include <QScrollBar>

#include <cstdlib>
#include <deque>

namespace {

class FormViewTest : public ViewsTest {
protected:
    std::unique_ptr<FormView> view(int32_t ref, WindowPlace place = WindowPlace::fractions(0, 0, 0.8, 0.9)) {
        auto v = std::make_unique<FormView>(ref, frame.get(), place, FormView::kStyle, "View");
        settle();
        return v;
    }
    // A stored form of one text field at the rectangle.
    int32_t storeForm(const char* name, int x, int y, int w, int h) {
        Form form;
        auto* f = new TextField();
        f->setRect(x, y, w, h);
        f->setText("Field");
        form.addField(f, true);
        form.store();
        EXPECT_EQ(saveObjectAs(name, form), 1);
        return form.ref;
    }
    static QScrollBar* bar(FormView& v, Qt::Orientation o) {
        for (QScrollBar* b : v.widget()->findChildren<QScrollBar*>())
            if (b->orientation() == o && b->parentWidget() && !b->parentWidget()->inherits("QAbstractScrollArea"))
                return b;
        return nullptr;
    }
};

} // namespace

TEST_F(FormViewTest, ADrawingIsAFormOfOneFieldOfItsSize) {
    auto v = view(storeDrawing("D", 1800, 2500));
    Form* form = v->form();
    ASSERT_TRUE(form);
    ASSERT_EQ(form->count(), 1);
    Field* f = form->fieldAt(0);
    EXPECT_EQ(f->type(), FieldDraw);
    EXPECT_EQ((std::vector<int>{f->x(), f->y(), f->width(), f->height()}), (std::vector<int>{0, 0, 1800, 2500}));
    EXPECT_EQ(static_cast<DrawField*>(f)->drawingRef(), lookupObject("D"));
    EXPECT_EQ(v->formWidth(), 1800);
    EXPECT_EQ(v->formHeight(), 2500);
    // A stored form is shown as it is.
    auto w = view(storeForm("F", 100, 200, 600, 300));
    ASSERT_TRUE(w->form());
    EXPECT_EQ(w->form()->ref, lookupObject("F"));
    EXPECT_EQ(w->formWidth(), 700);
    EXPECT_EQ(w->formHeight(), 500);
}

TEST_F(FormViewTest, OtherObjectsShowNothingAndZoomNothing) {
    TxtLst list;
    list.add("not a form");
    std::unique_ptr<ObSerial> stream(list.toSerial());
    ASSERT_EQ(saveObjectAs("T", *stream), 1);
    for (int32_t ref : {stream->ref, 0}) {
        auto v = view(ref);
        EXPECT_FALSE(v->form());
        v->fitWindow();
        v->zoomToRect(0, 0, 10, 10);
        v->zoomOne();
        v->startZoomIn();
        EXPECT_FALSE(v->zoomingIn());
        EXPECT_EQ(v->print(), 0);
        v->updateNow();
    }
}

TEST_F(FormViewTest, FitWindowShowsTheWholeFormWithoutBars) {
    auto v = view(storeDrawing("D", 1800, 2500));
    Form* form = v->form();
    int num = form->zoomNumerator(), den = form->zoomDenominator();
    EXPECT_EQ(num, v->scaleNumerator());
    EXPECT_EQ(den, v->scaleDenominator());
    // The taller side decides: the zoomed height is the client's height
    // (less nothing: no bar is needed) in form units, the width fits too.
    int right = 1800, bottom = 2500;
    v->formToView(right, bottom);
    EXPECT_LE(right, v->clientWidth() - v->zoomTool()->widget()->width());
    EXPECT_LE(bottom, v->clientHeight());
    EXPECT_GE(bottom, v->clientHeight() - 2);
    EXPECT_EQ(den, 2500);
    EXPECT_FALSE(v->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(v->verticalScrollBar()->isVisible());
    EXPECT_EQ(form->originX(), 0);
    EXPECT_EQ(form->originY(), 0);
    // Alt+R fits again after another zoom.
    v->zoomOne();
    EXPECT_EQ(v->keyDown(KEY_ALT | 'R'), 1);
    EXPECT_EQ(form->zoomNumerator(), num);
    EXPECT_EQ(form->zoomDenominator(), den);
}

TEST_F(FormViewTest, ZoomOutAlwaysReturnsToOneToOneAtTheTopLeft) {
    auto v = view(storeDrawing("D", 4000, 3000));
    v->zoomToRect(3000, 2500, 2000, 2000);
    EXPECT_EQ(v->form()->originX(), -2000);
    EXPECT_EQ(v->form()->originY(), -2000);
    EXPECT_GT(v->form()->zoomNumerator(), v->form()->zoomDenominator());
    EXPECT_EQ(v->keyDown(KEY_ALT | 'S'), 1);
    EXPECT_EQ(v->form()->zoomNumerator(), 1);
    EXPECT_EQ(v->form()->zoomDenominator(), 1);
    EXPECT_EQ(v->form()->originX(), 0);
    EXPECT_EQ(v->form()->originY(), 0);
    EXPECT_EQ(v->horizontalScrollBar()->position(), 0);
    EXPECT_EQ(v->verticalScrollBar()->position(), 0);
    int x = 0, y = 0;
    v->formToView(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // At 1:1 a length on screen is the length on paper.
    int dpi = v->clientWidget()->logicalDpiX();
    x = 254;
    y = 0;
    v->formToView(x, y);
    EXPECT_EQ(x, dpi);
}

TEST_F(FormViewTest, ZoomToARectangleShowsItWholeUpToTheLimit) {
    auto v = view(storeDrawing("D", 4000, 3000));
    // Corners in any order; the rectangle fills the window in one direction.
    v->zoomToRect(1400, 900, 1000, 1100);
    Form* form = v->form();
    int x0 = 1000, y0 = 900, x1 = 1400, y1 = 1100;
    v->formToView(x0, y0);
    v->formToView(x1, y1);
    EXPECT_EQ(x0, 0);
    EXPECT_EQ(y0, 0);
    EXPECT_LE(x1, v->clientWidth());
    EXPECT_LE(y1, v->clientHeight());
    EXPECT_TRUE(x1 >= v->clientWidth() - 3 * 20 - 120 || y1 >= v->clientHeight() - 40);
    // Without width or height nothing changes.
    int num = form->zoomNumerator(), den = form->zoomDenominator();
    v->zoomToRect(500, 500, 500, 900);
    v->zoomToRect(500, 500, 900, 500);
    EXPECT_EQ(form->zoomNumerator(), num);
    EXPECT_EQ(form->zoomDenominator(), den);

    // A tiny rectangle: the form's larger side is held at the limit, also for
    // forms under 32 units, where the limit must not divide by zero.
    for (int side : {20000, 4000, 63, 31, 10, 1}) {
        SCOPED_TRACE(side);
        auto s = view(storeDrawing(("S" + std::to_string(side)).c_str(), side, side / 2 + 1));
        s->zoomToRect(0, 0, 1, 1);
        int zoomed = s->form()->zoom(side);
        EXPECT_LE(zoomed, FormView::kZoomLimit);
        // Where the client's size would take the form past the limit, the
        // form ends just at it.
        int client = s->clientHeight() * 254 / s->clientWidget()->logicalDpiY();
        if (side * client > FormView::kZoomLimit) EXPECT_GE(zoomed, FormView::kZoomLimit - side);
        else EXPECT_GT(zoomed, side);
        EXPECT_GT(s->form()->zoomDenominator(), 0);
    }
}

TEST_F(FormViewTest, ScrollBarsFollowTheExtentAndStepByQuarterAndSixteenth) {
    int32_t ref = storeForm("F", 0, 0, 500, 300);
    auto v = view(ref);
    v->zoomOne();
    EXPECT_FALSE(v->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(v->verticalScrollBar()->isVisible());

    // Wider than the client: the horizontal bar, and only it.
    v->form()->fieldAt(0)->setRect(0, 0, 10000, 300);
    v->updateScrollBars();
    settle();
    ScrollBar* h = v->horizontalScrollBar();
    EXPECT_TRUE(h->isVisible());
    EXPECT_FALSE(v->verticalScrollBar()->isVisible());
    int clientUnits = (v->clientWidth() - v->zoomTool()->widget()->width()) * 254 / v->clientWidget()->logicalDpiX();
    EXPECT_NEAR(h->maximum(), 10000 - clientUnits, 2);
    EXPECT_EQ(h->lineStep(), h->maximum() / 16);
    EXPECT_EQ(h->pageStep(), h->maximum() / 4);
    // Moving the bar moves the origin.
    QScrollBar* qh = bar(*v, Qt::Horizontal);
    ASSERT_TRUE(qh);
    qh->setValue(1234);
    EXPECT_EQ(v->form()->originX(), -1234);
    EXPECT_EQ(v->form()->originY(), 0);

    // A form just taller than the client less the horizontal bar needs both.
    int full = v->clientHeight() + systemMetric(SM_CYHSCROLL);
    int tall = full * 254 / v->clientWidget()->logicalDpiY() - 5;
    v->form()->fieldAt(0)->setRect(0, 0, 10000, tall);
    v->updateScrollBars();
    settle();
    EXPECT_TRUE(v->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(v->verticalScrollBar()->isVisible());
}

TEST_F(FormViewTest, ThePlaceIsKeptAsFractionsOfTheParent) {
    auto v = view(storeDrawing("D", 1000, 1000), WindowPlace::pixels(50, 40, 300, 200));
    const int pw = frame->clientWidth(), ph = frame->clientHeight();
    v->move(100, 70, 360, 210);
    settle();
    ASSERT_TRUE(v->placement().fractional);
    EXPECT_NEAR(v->placement().x, 100.0 / pw, 1e-9);
    frame->move(40, 40, 1200, 900);
    settle();
    const int qw = frame->clientWidth(), qh = frame->clientHeight();
    ASSERT_NE(qw, pw);
    WindowRect r = v->rect();
    EXPECT_NEAR(r.x, 100.0 * qw / pw, 1);
    EXPECT_NEAR(r.y, 70.0 * qh / ph, 1);
    EXPECT_NEAR(r.width, 360.0 * qw / pw, 1);
    EXPECT_NEAR(r.height, 210.0 * qh / ph, 1);
}

TEST_F(FormViewTest, ViewAndFormPointsConvertBothWays) {
    auto v = view(storeDrawing("D", 4000, 3000));
    v->zoomToRect(1000, 500, 2000, 1500);
    for (auto [x, y] : {std::pair{1000, 500}, std::pair{1500, 1000}, std::pair{1999, 1499}}) {
        int px = x, py = y;
        v->formToView(px, py);
        v->viewToForm(px, py);
        EXPECT_NEAR(px, x, 3);
        EXPECT_NEAR(py, y, 3);
    }
}

TEST_F(FormViewTest, RubberBandsDrawnTwiceRestoreThePicture) {
    auto v = view(storeDrawing("D", 2000, 1500, 200, 200, 600, 400));
    v->updateNow();
    settle();
    QImage before = static_cast<QImage&>(*v->surface()).copy();
    v->startRect(100, 100);
    v->moveRect(900, 700);
    QImage shown = static_cast<QImage&>(*v->surface()).copy();
    EXPECT_NE(shown, before);
    EXPECT_TRUE(v->rubberRectShown());
    // Repainted while shown, the figure is drawn again.
    v->invalidate();
    v->updateNow();
    v->moveRect(1200, 300);
    v->endRect();
    EXPECT_FALSE(v->rubberRectShown());
    EXPECT_EQ(static_cast<QImage&>(*v->surface()), before);
    v->startLine(0, 0);
    v->moveLine(1500, 1000);
    EXPECT_NE(static_cast<QImage&>(*v->surface()), before);
    v->endLine();
    EXPECT_EQ(static_cast<QImage&>(*v->surface()), before);
}

TEST_F(FormViewTest, ZoomInByDraggingARectangle) {
    auto v = view(storeDrawing("D", 4000, 3000));
    struct Clicks {
        int n = 0;
        static void hook(void* c, int, int, int) { ++static_cast<Clicks*>(c)->n; }
    } clicks;
    v->setClick(&clicks, &Clicks::hook);
    PushButton* zoomIn = v->zoomTool()->button(DGFormView::IdZoomIn);
    ASSERT_TRUE(zoomIn);
    zoomIn->press();
    EXPECT_TRUE(v->zoomingIn());
    EXPECT_TRUE(v->hasCapture());
    EXPECT_TRUE(zoomIn->state());
    int x0 = 1000, y0 = 1000, x1 = 2000, y1 = 1500;
    v->formToView(x0, y0);
    v->formToView(x1, y1);
    drag(v->clientWidget(), x1, y1, x0, y0);
    EXPECT_FALSE(v->zoomingIn());
    EXPECT_FALSE(v->hasCapture());
    EXPECT_FALSE(zoomIn->state());
    EXPECT_FALSE(v->rubberRectShown());
    EXPECT_NEAR(v->form()->originX(), -1000, 10);
    EXPECT_NEAR(v->form()->originY(), -1000, 10);
    EXPECT_GT(v->form()->zoomNumerator(), v->form()->zoomDenominator());
    EXPECT_EQ(clicks.n, 0);
    // The client's hooks are back: the next click reaches it.
    sendMouse(v->clientWidget(), QEvent::MouseButtonPress, 10, 10);
    sendMouse(v->clientWidget(), QEvent::MouseButtonRelease, 10, 10);
    EXPECT_EQ(clicks.n, 1);
    // Alt+Z starts the mode too; a click without a drag zooms nothing.
    v->keyDown(KEY_ALT | 'Z');
    EXPECT_TRUE(v->zoomingIn());
    int num = v->form()->zoomNumerator();
    sendMouse(v->clientWidget(), QEvent::MouseButtonPress, 30, 30);
    sendMouse(v->clientWidget(), QEvent::MouseButtonRelease, 30, 30);
    EXPECT_FALSE(v->zoomingIn());
    EXPECT_EQ(v->form()->zoomNumerator(), num);
}

TEST_F(FormViewTest, ToolWindowButtons) {
    auto v = view(storeDrawing("D", 1000, 1000));
    DGFormView* tool = v->zoomTool();
    ASSERT_TRUE(tool);
    EXPECT_TRUE(tool->isVisible());
    EXPECT_EQ(v->toolWindow(), tool);
    std::vector<std::string> texts;
    for (int id : {DGFormView::IdClose, DGFormView::IdZoomIn, DGFormView::IdZoomOut, DGFormView::IdFitWindow})
        texts.push_back(tool->button(id)->text());
    EXPECT_EQ(texts, (std::vector<std::string>{"Close", "Zoom In", "Zoom Out", "Fit Wnd"}));
    // Beside the view: at the top right corner of its client area.
    int x = v->clientWidth(), y = 0;
    v->clientToScreen(x, y);
    EXPECT_EQ(tool->widget()->geometry().right() + 1, x);
    EXPECT_EQ(tool->widget()->geometry().top(), y);

    std::vector<std::string> many;
    for (int i = 0; i < 60; ++i)
        many.push_back("B" + std::to_string(i));
    std::vector<const char*> list;
    list.push_back("Sel.In Rect.");
    for (const auto& m : many)
        list.push_back(m.c_str());
    list.push_back(nullptr);
    PushButton* const* added = v->createToolWindow(list.data());
    ASSERT_TRUE(added);
    int n = 0;
    while (added[n])
        ++n;
    EXPECT_EQ(n, DGFormView::kMaxClientButtons);
    EXPECT_EQ(added[0]->text(), "Sel.In Rect.");
    // All of one size, stacked from the top with 2 pixels between them.
    const int w = tool->buttonWidth(), h = tool->buttonHeight();
    EXPECT_EQ(added[0]->rect(), (WindowRect{2, 2 + 4 * (h + 2), w, h}));
    EXPECT_EQ(added[1]->rect(), (WindowRect{2, 2 + 5 * (h + 2), w, h}));
    EXPECT_EQ(tool->button(DGFormView::IdClose)->rect(), (WindowRect{2, 2, w, h}));

    v->enableToolButtons(false);
    EXPECT_FALSE(tool->button(DGFormView::IdZoomIn)->isEnabled());
    EXPECT_TRUE(added[0]->isEnabled());
    v->enableToolButtons(true);
    EXPECT_TRUE(tool->button(DGFormView::IdFitWindow)->isEnabled());

    v->hideZoomTool();
    EXPECT_FALSE(tool->isVisible());
    // Without the tool window beside it, the fit takes the whole client.
    v->fitWindow();
    int right = 1000, bottom = 1000;
    v->formToView(right, bottom);
    EXPECT_GE(std::max(right - v->clientWidth(), bottom - v->clientHeight()), -2);
    v->showZoomTool();
    EXPECT_TRUE(tool->isVisible());

    // Fit Wnd and Zoom Out work through their buttons.
    tool->button(DGFormView::IdZoomOut)->press();
    EXPECT_EQ(v->form()->zoomNumerator(), 1);
    tool->button(DGFormView::IdFitWindow)->press();
    EXPECT_EQ(v->form()->zoomDenominator(), 1000);
}

TEST_F(FormViewTest, PrintsAtOneToOne) {
    auto v = view(storeDrawing("D", 1800, 1200, 100, 200, 1000, 500));
    v->zoomToRect(0, 0, 400, 300);
    const int num = v->form()->zoomNumerator(), den = v->form()->zoomDenominator();
    ImagePages pages(2200, 1400);
    EXPECT_EQ(v->print(pages), 1);
    ASSERT_EQ(pages.images.size(), 1u);
    // The drawing's 100 by 50 mm rectangle is 1000 by 500 pixels at 254
    // dots per inch, 100 and 200 from the field's lower left corner (y up).
    auto box = inkBox(pages.images[0]);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->width(), 1000);
    EXPECT_EQ(box->height(), 500);
    EXPECT_EQ(box->left, 100);
    EXPECT_NEAR(box->bottom, 1200 - 200, 1);
    // The screen's zoom and origin are back.
    EXPECT_EQ(v->form()->zoomNumerator(), num);
    EXPECT_EQ(v->form()->zoomDenominator(), den);
    EXPECT_EQ(v->form()->originX(), 0);

    const std::string pdf = windows.file("view.pdf");
    profileWriteString("windows", "Device", "PDF," + pdf, "WIN.INI");
    EXPECT_EQ(v->print(), 1);
    std::vector<PdfPage> printed = pdfPages(pdf);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_NEAR(printed[0].width, 595, 1);
    EXPECT_NEAR(printed[0].height, 842, 1);
    EXPECT_EQ(v->form()->zoomNumerator(), num);
    // The page rendered at 254 dots per inch shows the rectangle at its
    // size on paper; the picture stays in the build folder.
    const std::string png = binaryDir() + "/tests/dataprog/formview_print";
    const std::string render = "pdftoppm -r 254 -f 1 -l 1 -singlefile -png '" + pdf + "' '" + png + "' 2>&1";
    ASSERT_EQ(std::system(render.c_str()), 0) << render;
    QImage page(QString::fromStdString(png + ".png"));
    ASSERT_FALSE(page.isNull());
    auto ink = boxOf(page, [](ColorRef c) { return redOf(c) < 128 && greenOf(c) < 128 && blueOf(c) < 128; });
    ASSERT_TRUE(ink);
    EXPECT_NEAR(ink->width(), 1000, 2);
    EXPECT_NEAR(ink->height(), 500, 2);
}
