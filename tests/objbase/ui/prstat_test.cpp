#include "platform/views/port.h"

#include "objbase/ui/prstat.h"

#include "platform/core/classregistry.h"
#include "platform/views/appview.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The box connected as the status lines for one test.
class ConnectedBox : public ::testing::Test {
protected:
    void SetUp() override {
        owner.show();
        previous = setStatusLines(box.statusLines());
    }
    void TearDown() override { setStatusLines(previous); }
    std::string first() const { return box.line1.text(); }
    std::string second() const { return box.line2.text(); }

    AppView owner{"Owner"};
    PrStat box{&owner};
    StatusLines* previous = nullptr;
};

TEST_F(ConnectedBox, IsMadeHiddenFromItsResourceWithTheOwnerShown) {
    ASSERT_TRUE(box.isValid());
    EXPECT_EQ(box.resourceName(), "PR_STAT");
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.title(), "");
    EXPECT_TRUE(box.frame.isValid());
    EXPECT_TRUE(box.line1.isValid());
    EXPECT_TRUE(box.line2.isValid());
    EXPECT_EQ(first(), "");
    EXPECT_EQ(second(), "");
    // Two centred lines inside the frame, the first above the second.
    EXPECT_LT(box.line1.rect().y, box.line2.rect().y);
    EXPECT_LE(box.frame.rect().x, box.line1.rect().x);
    EXPECT_GE(box.frame.rect().right(), box.line2.rect().right());
}

TEST_F(ConnectedBox, NullTextLeavesAHiddenBoxHidden) {
    showStatus(0, nullptr);
    showStatus(1, nullptr);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(first(), "");
}

TEST_F(ConnectedBox, ShowSetsOneLineAndHideBlanksBoth) {
    showStatus(0, "Reading WELLS.ASC");
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(first(), "Reading WELLS.ASC");
    EXPECT_EQ(second(), "");
    showStatus(1, "Record # 12");
    EXPECT_EQ(first(), "Reading WELLS.ASC");
    EXPECT_EQ(second(), "Record # 12");
    // The box does not take the keyboard from the main window.
    EXPECT_NE(QApplication::activeWindow(), box.widget());

    hideStatus();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(first(), " ");
    EXPECT_EQ(second(), " ");

    // The second line on a hidden box: shown, the first line as it was left.
    showStatus(1, "Record # 13");
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(first(), " ");
    EXPECT_EQ(second(), "Record # 13");

    hideStatus();
    showStatus(0, "Writing WELLS.ASC");
    EXPECT_EQ(first(), "Writing WELLS.ASC");
    EXPECT_EQ(second(), " ");
}

TEST_F(ConnectedBox, AnotherLineNumberOnlyShowsTheBox) {
    box.setLines("a", "b");
    showStatus(2, "ignored");
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(first(), "a");
    EXPECT_EQ(second(), "b");
    showStatus(-1, "ignored");
    EXPECT_EQ(first(), "a");
}

TEST_F(ConnectedBox, SetLinesChangesOnlyTheLinesGiven) {
    box.setLines("one", "two");
    box.setLines(nullptr, "three");
    EXPECT_EQ(first(), "one");
    EXPECT_EQ(second(), "three");
    box.setLines("four", nullptr);
    EXPECT_EQ(first(), "four");
    EXPECT_EQ(second(), "three");
    EXPECT_FALSE(box.isVisible()) << "setting lines does not show the box";
}

TEST(PrStat, ABoxThatGoesDisconnectsItsLines) {
    StatusLines* before = setStatusLines(nullptr);
    {
        PrStat box(nullptr);
        setStatusLines(box.statusLines());
    }
    EXPECT_EQ(setStatusLines(nullptr), nullptr);
    showStatus(0, "nobody listens");
    hideStatus();

    // A box that is not connected leaves the connected lines alone.
    PrStat connected(nullptr);
    setStatusLines(connected.statusLines());
    { PrStat other(nullptr); }
    EXPECT_EQ(setStatusLines(before), connected.statusLines());
}

TEST(PrStat, IsRegisteredAsADialog) {
    EXPECT_TRUE(ClassRegistry::instance().isKindOf("PrStat", "Dialog"));
    auto* made = static_cast<PrStat*>(ClassRegistry::instance().create("PrStat"));
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->isValid());
    made->showLine(0, "no window");
    EXPECT_FALSE(made->isVisible());
    delete made;
}

} // namespace
