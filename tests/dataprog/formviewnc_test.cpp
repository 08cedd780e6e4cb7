// The 1:1 view of a stored object: a form as it is stored, a drawing as a
// form of one drawing field of its own size, anything else as nothing; the
// scroll bars follow the form; the view never writes into what it shows.
#include "frame_fixture.h"

#include "dataprog/formviewnc.h"
#include "graphics/drawfield.h"
#include "graphics/obasedrawing.h"
#include "platform/views/appview.h"

#include <QImage>
#include <QPainter>

namespace {

class FormViewTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        open();
    }
    std::unique_ptr<FormViewNC> viewOf(int32_t object, double width = 0.8, double height = 1.0) {
        auto view = std::make_unique<FormViewNC>(object, editor.get(), WindowPlace::fractions(0.2, 0, width, height));
        settle();
        return view;
    }
};

} // namespace

TEST_F(FormViewTest, ADrawingIsShownAsAFormOfOneFieldOfItsSize) {
    int32_t ref = 0;
    {
        OBaseDrawing drawing;
        drawing.setSize(1800, 2500);
        drawing.setPen(10, 0, rgb(0, 0, 255));
        drawing.moveTo(0, 0);
        drawing.lineTo(1800, 2500);
        ASSERT_EQ(saveObjectAs("Diagram", drawing), 1);
        ref = drawing.ref;
    }
    auto view = viewOf(ref);
    ASSERT_NE(view->form(), nullptr);
    ASSERT_EQ(view->form()->count(), 1);
    Field* f = view->form()->fieldAt(0);
    EXPECT_EQ(f->type(), FieldDraw);
    EXPECT_EQ(std::vector<int>({f->x(), f->y(), f->width(), f->height()}), std::vector<int>({0, 0, 1800, 2500}));
    EXPECT_EQ(static_cast<DrawField*>(f)->drawingRef(), ref);
    // 250 mm do not fit the view: its vertical bar scrolls the rest.
    ASSERT_NE(view->verticalScrollBar(), nullptr);
    int w = 0, h = 0;
    view->clientInForm(w, h);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 2500 - h);
    view->setOrigin(0, -300);
    EXPECT_EQ(view->verticalScrollBar()->position(), 300);
    // The picture shows the line.
    QImage shot = view->clientWidget()->grab().toImage();
    bool blue = false;
    for (int y = 0; y < shot.height() && !blue; ++y)
        for (int x = 0; x < shot.width() && !blue; ++x) blue = shot.pixelColor(x, y) == QColor(0, 0, 255);
    EXPECT_TRUE(blue);
}

TEST_F(FormViewTest, AnyOtherObjectGivesAViewThatShowsNothing) {
    for (int32_t object : {lookupObject("MasterData"), 0}) {
        auto view = viewOf(object);
        EXPECT_EQ(view->form(), nullptr) << object;
        QImage shot = view->clientWidget()->grab().toImage();
        EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), shot.pixelColor(1, 1)) << object;
    }
}

TEST_F(FormViewTest, AStoredFormIsShownAsItIsAndNeverWrittenBack) {
    const int32_t ref = lookupObject("EntryForm.MasterData.Standard");
    const std::string before = dump();
    {
        auto view = viewOf(ref);
        ASSERT_NE(view->form(), nullptr);
        auto* location = dynamic_cast<DataField*>(view->form()->findField("Location"));
        ASSERT_NE(location, nullptr);
        location->setText("shown only");
        location->setProtected(true);
        view->form()->markChanged();
        // Large enough, the view needs no bars.
        EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
    }
    EXPECT_EQ(dump(), before);
}
