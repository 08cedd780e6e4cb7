// The frame's Load Map: the map picked by name shown as a child window with
// selection tools, its activation and close through the program's child
// windows, and a click on a file whose wells have no position.
#include "frame_fixture.h"

#include "dataprog/dgformview.h"
#include "dataprog/mapsview.h"
#include "graphics/xycs.h"
#include "platform/views/controls.h"
#include "samples/tool/wellmap.h"

namespace {

class LoadMapTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        open();
        std::vector<MapWell> wells;
        std::string why;
        ASSERT_TRUE(readMapWells(sourceDir() + "/samples/wells.mas", wells, why)) << why;
        ASSERT_NE(storeWellMap(wells, "WellMap"), 0);
    }
    void TearDown() override {
        // The program's child windows go as quit deletes them.
        while (editor && editor->childWindowCount() > 0) editor->removeChildWindow(editor->childWindowAt(0));
        FrameTest::TearDown();
    }
    MapSelView* loadMap() {
        answers("dialog DataSelDlg\n  select 102 \"WellMap\"\n  press 1\nend\n");
        editor->loadMapCommand();
        settle();
        EXPECT_TRUE(session->finished());
        return dynamic_cast<MapSelView*>(editor->activeChildWindow());
    }
};

} // namespace

TEST_F(LoadMapTest, TheMapPickedIsAChildWindowBesideTheList) {
    answers("dialog DataSelDlg\n  press 2\nend\n");
    editor->loadMapCommand();
    EXPECT_EQ(editor->childWindowCount(), 0);

    MapSelView* map = loadMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(editor->childWindowCount(), 1);
    EXPECT_EQ(map->title(), "** WellMap");
    ASSERT_NE(map->map(), nullptr);
    EXPECT_EQ(map->map()->ref, lookupObject("WellMap"));
    // In the entry window's place: 0.2, 0, 0.8, 1 of the window.
    const WindowRect r = map->rect();
    const int w = editor->clientWidth(), h = editor->clientHeight();
    EXPECT_NEAR(r.x, 0.2 * w, 1);
    EXPECT_EQ(r.y, 0);
    EXPECT_NEAR(r.width, 0.8 * w, 1);
    EXPECT_NEAR(r.height, h, 1);
    EXPECT_TRUE(map->tool(MapSelView::SelectInRect)->isEnabled());
}

TEST_F(LoadMapTest, PressedAMapBecomesActiveAndCloseTakesItAway) {
    MapSelView* first = loadMap();
    MapSelView* second = loadMap();
    ASSERT_TRUE(first && second && first != second);
    EXPECT_EQ(first->title(), "WellMap");
    EXPECT_FALSE(first->zoomTool()->isVisible());
    EXPECT_TRUE(second->zoomTool()->isVisible());

    leftClick(first->clientWidget(), QPointF(5, 5));
    settle();
    EXPECT_EQ(editor->activeChildWindow(), first);
    EXPECT_EQ(first->title(), "** WellMap");
    EXPECT_EQ(second->title(), "WellMap");
    EXPECT_TRUE(first->zoomTool()->isVisible());
    EXPECT_FALSE(second->zoomTool()->isVisible());

    // "Close" of the tool window; the view goes once its click is over.
    ASSERT_TRUE(clickControlWidget(first->zoomTool()->button(DGFormView::IdClose)->clientWidget()));
    settle();
    EXPECT_EQ(editor->childWindowCount(), 1);
    EXPECT_EQ(editor->activeChildWindow(), second);
    EXPECT_EQ(second->title(), "** WellMap");
}

TEST_F(LoadMapTest, AClickWhereNoWellHasAPositionKeepsTheRecordShown) {
    const std::string path = folder.file("nocoordinates.mas");
    ASSERT_TRUE(writeFile(path, "<Well Ident> <Location> \nW-1 North \nW-2 South \n"));
    ASSERT_EQ(file().importStdAscii(path.c_str()), 2);
    ASSERT_EQ(file().seek("W-2"), 1);
    file().loadRecord();
    file().showRecord();
    MapSelView* map = loadMap();
    ASSERT_NE(map, nullptr);
    editor->pickNearestWell(map->map(), 1250, 2480);
    EXPECT_EQ(key(), "W-2");
    EXPECT_EQ(shown("Location"), "South");
    EXPECT_EQ(mark("W-1"), 1);
    EXPECT_EQ(mark("W-2"), 1);
}
