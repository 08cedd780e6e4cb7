// The search list box: exact, case-sensitive line search.
#include "platform/views/port.h"

#include "objbase/ui/listboxext.h"

#include "platform/core/classregistry.h"
#include "platform/views/appview.h"

#include <gtest/gtest.h>

namespace {

class ListBoxExtTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* line : {"Alpha", "alpha", "Alphabet", "Beta", "Alpha"})
            list.addString(line);
    }
    AppView owner{"Owner"};
    ListBoxExt list{&owner, 7, WindowPlace::fractions(0, 0, 1, 1)};
};

TEST_F(ListBoxExtTest, FindsOnlyTheLineThatIsEqualCaseCounting) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"Alpha", 0},     // the first of two equal lines
        {"alpha", 1},     // after a line that differs only in case
        {"Alphabet", 2},
        {"Beta", 3},
        {"ALPHA", -1},    // equal only when case is ignored
        {"Alph", -1},     // a prefix of lines, not a line
        {"Alpha ", -1},   // a trailing blank counts
        {"Gamma", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(list.findExact(c.text), c.line) << c.text;
}

TEST_F(ListBoxExtTest, SelectsAndRemovesTheEqualLine) {
    EXPECT_EQ(list.selectString("alpha"), 1);
    EXPECT_EQ(list.selected(), 1);
    // No equal line clears the selection.
    EXPECT_EQ(list.selectString("ALPHA"), -1);
    EXPECT_EQ(list.selected(), -1);

    EXPECT_EQ(list.removeString("Alphabet"), 2);
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(list.text(2), "Beta");
    EXPECT_EQ(list.removeString("Alphabet"), -1);
    EXPECT_EQ(list.removeString("beta"), -1);
    EXPECT_EQ(list.count(), 4);
}

TEST_F(ListBoxExtTest, TheSearchFollowsEveryChangeOfTheLines) {
    EXPECT_EQ(list.findExact("Beta"), 3);
    // Inserted before, and an equal line in front of the first one.
    EXPECT_EQ(list.insertString(0, "Gamma"), 0);
    EXPECT_EQ(list.findExact("Beta"), 4);
    EXPECT_EQ(list.insertString(1, "Alpha"), 1);
    EXPECT_EQ(list.findExact("Alpha"), 1);
    EXPECT_EQ(list.findExact("Gamma"), 0);
    // Deleted: the next equal line is the first now.
    list.deleteString(1);
    EXPECT_EQ(list.findExact("Alpha"), 1);
    list.deleteString(1);
    EXPECT_EQ(list.findExact("Alpha"), 4);
    // Changed through the base class.
    static_cast<ListBox&>(list).insertString(0, "Delta");
    EXPECT_EQ(list.findExact("Delta"), 0);
    EXPECT_EQ(list.findExact("Beta"), 4);
    list.clear();
    EXPECT_EQ(list.findExact("Beta"), -1);
    list.addString("Beta");
    EXPECT_EQ(list.findExact("Beta"), 0);
    // Many at once, an equal line among them.
    list.addStrings({"Gamma", "Beta", "Delta"});
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(list.findExact("Beta"), 0);
    EXPECT_EQ(list.findExact("Delta"), 3);
}

TEST(ListBoxExt, ManyLinesAtOnceTakeTheirSortedPlaces) {
    AppView owner{"Owner"};
    ListBoxExt sorted(&owner, 7, WindowPlace::fractions(0, 0, 1, 1), WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT);
    sorted.addStrings({"W-3", "W-1", "W-2"});
    EXPECT_EQ(sorted.text(0), "W-1");
    EXPECT_EQ(sorted.findExact("W-3"), 2);
    EXPECT_EQ(sorted.findExact("W-1"), 0);
}

TEST(ListBoxExt, AnEmptyListFindsNothing) {
    AppView owner{"Owner"};
    ListBoxExt list(&owner, 7, WindowPlace::fractions(0, 0, 1, 1));
    EXPECT_EQ(list.findExact(""), -1);
    EXPECT_EQ(list.findExact("Alpha"), -1);
    EXPECT_EQ(list.selectString("Alpha"), -1);
    EXPECT_EQ(list.removeString("Alpha"), -1);
}

TEST(ListBoxExt, IsRegisteredAsAListBox) {
    EXPECT_TRUE(ClassRegistry::instance().isKindOf("ListBoxExt", "ListBox"));
    auto* made = static_cast<ListBoxExt*>(ClassRegistry::instance().create("ListBoxExt"));
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->isValid());
    EXPECT_EQ(made->findExact("x"), -1);
    delete made;
}

} // namespace
