// The list box of a record index as a window: the index fills it, keeps it
// in step and hears the user's picks through it.
#include "platform/views/port.h"

#include "../directory_fixture.h"

#include "objbase/index.h"
#include "objbase/ui/indexlistbox.h"
#include "platform/views/appview.h"

#include <QListWidget>
#include <QPointer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Log shared by the two callbacks below; its address goes to setSelectionHandler and comes back to
// them as the owner pointer.
struct Heard {
    std::vector<std::string> log;
};

// The text is copied into the log entry, so the check can run after the callback's pointer has
// gone. Picking W3 while position 0 is current logs "select W3 0".
void onSelection(void* owner, const char* text, int32_t before) {
    static_cast<Heard*>(owner)->log.push_back("select " + std::string(text) + " " + std::to_string(before));
}

void onActivate(void* owner, int32_t now, int32_t before) {
    static_cast<Heard*>(owner)->log.push_back("activate " + std::to_string(now) + " " + std::to_string(before));
}

// Each test starts with four keys added out of order, W4 deselected, and the list box maker
// installed but no list shown yet.
class IndexListTest : public DirectoryTest {
protected:
    void SetUp() override {
        DirectoryTest::SetUp();
        // The maker is global state, so the former one is kept for TearDown to put back; otherwise
        // it would leak into later tests.
        previous = useIndexListBoxes();
        index = std::make_unique<Index>();
        for (const char* k : {"W3", "W1", "W2", "W4"}) index->addKey(k);
        // setSelected acts on the current key, so the index must stand on W4 first. That leaves
        // W1, W2 and W3 selected.
        index->gotoKey("W4");
        index->setSelected(0);
    }
    void TearDown() override {
        // The index goes first, while its list's parent window, the owner member, still exists.
        index.reset();
        setIndexListBoxMaker(previous);
        DirectoryTest::TearDown();
    }
    // The cast is unchecked: call this only after showList has made a list box, with the fixture's
    // maker installed.
    ListBoxExt& list() { return static_cast<IndexListBoxExt*>(index->listBox.get())->list(); }
    QListWidget* widget() { return qobject_cast<QListWidget*>(list().clientWidget()); }
    std::vector<std::string> lines() {
        std::vector<std::string> l;
        for (int i = 0; i < list().count(); ++i) l.push_back(list().text(i));
        return l;
    }

    AppView owner{"Owner"};
    std::unique_ptr<Index> index;
    IndexListBoxMaker previous = nullptr;
};

TEST_F(IndexListTest, ShowsTheSelectedKeysInAChildWindowWithTheCounts) {
    index->showList("Well", 0, 0, 0.25, 1, WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 100, &owner);
    ASSERT_NE(index->listBox, nullptr);
    EXPECT_EQ(list().parent(), &owner);
    EXPECT_EQ(list().id(), 100);
    EXPECT_EQ(lines(), (std::vector<std::string>{"W1", "W2", "W3"}));
    EXPECT_EQ(list().selected(), 0);
    // The title reads selected/total: three of the four keys.
    EXPECT_EQ(list().title(), "3/4");

    index->addKey("W0");
    // An added key is appended and made the list's selection, even though W0 sorts first; only a
    // refill restores key order.
    EXPECT_EQ(lines(), (std::vector<std::string>{"W1", "W2", "W3", "W0"}));
    EXPECT_EQ(list().selected(), 3);
    EXPECT_EQ(list().title(), "4/5");
    index->removeKey("W2");
    EXPECT_EQ(lines(), (std::vector<std::string>{"W1", "W3", "W0"}));
    EXPECT_EQ(list().title(), "3/4");
    index->gotoKey("W1");
    index->setSelected(0);
    EXPECT_EQ(lines(), (std::vector<std::string>{"W0", "W3"})) << "refilled in key order";

    // Showing again empties the list first.
    index->selectAll();
    index->showList("Well", 0, 0, 0.25, 1, 0, 100, &owner);
    EXPECT_EQ(lines(), (std::vector<std::string>{"W0", "W1", "W3", "W4"}));
}

TEST_F(IndexListTest, PicksReachTheIndexsHandlers) {
    Heard heard;
    index->setSelectionHandler(&heard, &onSelection, &onActivate);
    index->showList("Well", 0, 0, 0.25, 1, 0, 100, &owner);
    index->gotoKey("W1");
    // A click on line 2: the handler hears the line's text and the position
    // current before; the index itself does not move.
    widget()->setCurrentRow(2);
    // W1 is position 0 and W3 is row 2. A single entry also shows that gotoKey did not call the
    // handler.
    ASSERT_EQ(heard.log, (std::vector<std::string>{"select W3 0"}));
    EXPECT_STREQ(index->dictionary->currentName(), "W1");
    // A double-click moves the index to the line's key.
    notifyControlWidget(widget(), NotifyDoubleClick);
    ASSERT_EQ(heard.log.size(), 2u);
    // The position before is still 0, because the click left the index on W1.
    EXPECT_EQ(heard.log[1], "activate 2 0");
    EXPECT_STREQ(index->dictionary->currentName(), "W3");
}

TEST_F(IndexListTest, TheListGoesWithTheIndexAndNeedsAParent) {
    index->showList("Well", 0, 0, 0.25, 1, 0, 100, &owner);
    // QPointer turns null when its widget is destroyed, so it can be tested after the index is
    // gone, when list() can't be called.
    QPointer<QWidget> w = list().widget();
    ASSERT_FALSE(w.isNull());
    index.reset();
    EXPECT_TRUE(w.isNull());

    index = std::make_unique<Index>();
    index->addKey("W1");
    index->showList("Well", 0, 0, 0.25, 1, 0, 100, nullptr);
    // Without a parent no list box is made, yet the index keeps its key.
    EXPECT_EQ(index->listBox, nullptr);
    EXPECT_EQ(index->count(), 1);
}

} // namespace
