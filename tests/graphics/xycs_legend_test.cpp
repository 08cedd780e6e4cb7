// The coordinate system the cross section builds on: made of a derived kind
// over a ready settings block, and its legend field.
#include "xycs_fixture.h"

#include "objbase/perskind.h"
#include "platform/core/profile.h"

namespace {

class XYCoordSysSectionTest : public XYTest {};

// Takes style and font from the settings section, then sets the window, scales and margins itself.
// At 10000 / scale units per metre, 500 m at 5000 and 50 m at 500 both come to 1000 units. The
// margins of 150 differ from the section's values, so a test can tell where a margin came from.
XYCSParams scaledSettings() {
    XYCSParams p;
    XYCoordSys::readSettings(p);
    p.xMin = 0;
    p.xMax = 500;
    p.yMin = 100;
    p.yMax = 150;
    p.xStep = 100;
    p.yStep = 10;
    p.xScale = 5000;
    p.yScale = 500;
    p.leftMargin = p.rightMargin = p.topMargin = p.bottomMargin = 150;
    return p;
}

} // namespace

TEST_F(XYCoordSysSectionTest, ANewSystemOfAKindTakesTheSettingsBlockAndTheColourFlag) {
    struct Case {
        const char* what;
        bool withBlock;
        double xScale;
        int32_t flag;
        bool axes;
    };
    const Case cases[] = {
        {"a scaled block: axes at once", true, 5000, 1, true},
        {"a block without horizontal scale: no drawing", true, 0, 0, false},
        {"no block: the XYCS defaults, unscaled", false, 0, 1, false},
    };
    // Written before any system is made, so that the case without a block can show that its left
    // margin was read from the section.
    profileWriteString("XYCS", "LMarg", "222", "VEK.INI");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XYCSParams block = scaledSettings();
        block.xScale = c.xScale;
        int32_t ref = 0;
        // Holds a reference beyond the inner block, so that the object outlives its handle and can
        // be opened again by number below.
        ObjRef keep;
        {
            XYCoordSys cs(KindCrossSection, c.withBlock ? &block : nullptr, c.flag);
            ref = cs.ref;
            keep = ObjRef(ref);
            EXPECT_EQ(cs.kind(), KindCrossSection);
            EXPECT_EQ(cs.useIniStyle, c.flag);
            EXPECT_EQ(cs.legendLeft, 0);
            EXPECT_EQ(cs.legendRight, -1);
            EXPECT_EQ(cs.drawing() != nullptr, c.axes);
            EXPECT_EQ(cs.params.leftMargin, c.withBlock ? 150 : 222);
            // Stored at once: the parameter block is there before the
            // handle goes.
            EXPECT_GT(cs.refAt(0), 0);
            // Element 1 names the drawing and stays zero as long as there is none.
            EXPECT_EQ(cs.refAt(1) != 0, c.axes);
        }
        XYCoordSys back(ref);
        EXPECT_EQ(back.params.xScale, c.withBlock ? c.xScale : 0);
        EXPECT_EQ(back.useIniStyle, c.flag);
    }
}

TEST_F(XYCoordSysSectionTest, TheLegendFieldIsAWhiteBoxWithTheCursorInsideItsTopLeft) {
    XYCSParams block = scaledSettings();
    XYCoordSys cs(KindCrossSection, &block, 1);
    ASSERT_NE(cs.drawing(), nullptr);
    // Counts the records of the axes, so that only those added by the legend field are compared.
    const size_t axes = decodeOps(*cs.drawing()).size();
    int width = 0, height = 0;
    cs.drawing()->size(width, height);

    cs.setLegendField(1200, 300, 1800, 900);
    // The filled box is recorded before its outline, which would otherwise be covered. The outline
    // ends where it began, at (1200,300).
    EXPECT_EQ(after(decodeOps(*cs.drawing()), axes),
              (Lines{"pen 2 0 0", "brush 0 16777215 16777215", "rect 1200 300 1800 900",
                     "pen 2 5 0", "move 1200 300", "line 1200 900", "line 1800 900",
                     "line 1800 300", "line 1200 300"}));
    EXPECT_EQ(cs.legendLeft, 1200);
    EXPECT_EQ(cs.legendBottom, 300);
    EXPECT_EQ(cs.legendRight, 1800);
    EXPECT_EQ(cs.legendTop, 900);
    // The cursor starts 50 units right of the left edge and 10 below the top: 1200 + 50 and 900 -
    // 10.
    EXPECT_EQ(cs.legendX, 1250);
    EXPECT_EQ(cs.legendY, 890);
    int w2 = 0, h2 = 0;
    cs.drawing()->size(w2, h2);
    // Window and margins take 150 + 1000 + 150 = 1300 units across. A field reaching to 1800 still
    // leaves the size as it was.
    EXPECT_EQ(w2, width);
    EXPECT_EQ(h2, height);

    // An empty field records nothing but is kept, cursor and all.
    const size_t before = decodeOps(*cs.drawing()).size();
    // Left equals right, so the field has no width.
    cs.setLegendField(500, 400, 500, 700);
    EXPECT_EQ(decodeOps(*cs.drawing()).size(), before);
    EXPECT_EQ(cs.legendRight, 500);
    EXPECT_EQ(cs.legendX, 550);
    EXPECT_EQ(cs.legendY, 690);
}

TEST_F(XYCoordSysSectionTest, ALegendFieldOnASystemWithoutDrawingBuildsTheAxesFirst) {
    XYCSParams block = scaledSettings();
    // One zero scale is enough to keep the constructor from building the axes.
    block.yScale = 0;
    XYCoordSys cs(KindCrossSection, &block, 1);
    ASSERT_EQ(cs.drawing(), nullptr);
    block.yScale = 500;
    // Setting the parameters builds nothing by itself; the call for the legend field does.
    cs.params = block;
    cs.setLegendField(100, 100, 400, 300);
    ASSERT_NE(cs.drawing(), nullptr);
    Lines ops = decodeOps(*cs.drawing());
    ASSERT_GE(ops.size(), 9u);
    // A legend field adds nine records with the box as the third, so it is seventh from the end.
    // The check above keeps the index in range.
    EXPECT_EQ(ops[ops.size() - 7], "rect 100 100 400 300");
    EXPECT_EQ(cs.refAt(1), cs.drawing()->ref);
}
