// The record index: keys in blank-padded order with their records and
// marks, counting and walking over the selections, the list box it keeps in
// step, and its limit of keys.
#include "datafile_fixture.h"

#include "objbase/objmngr.h"
#include "objbase/txtlst.h"

#include <algorithm>

namespace {

// A list box that keeps its lines and what the index asked of it.
class FakeList : public IndexListBox {
public:
    ~FakeList() override { ++destroyed; }
    void resetContent() override { lines.clear(), selected = -1; }
    void addString(const char* text) override { lines.push_back(text); }
    int removeString(const char* text) override {
        auto it = std::find(lines.begin(), lines.end(), text);
        if (it == lines.end()) return -1;
        int at = static_cast<int>(it - lines.begin());
        lines.erase(it);
        if (selected == at) selected = -1;
        return at;
    }
    int selectString(const char* text) override {
        selected = -1;
        if (!text) return -1;
        auto it = std::find(lines.begin(), lines.end(), text);
        if (it != lines.end()) selected = static_cast<int>(it - lines.begin());
        return selected;
    }
    void setRedraw(bool on) override { redraw = on; }
    void setCaption(const char* text) override { caption = text; }
    int lineCount() const override { return static_cast<int>(lines.size()); }
    std::string selectedText() const {
        return selected >= 0 ? lines[static_cast<size_t>(selected)] : "-";
    }

    std::vector<std::string> lines;
    int selected = -1;
    bool redraw = true;
    std::string caption;
    static int destroyed;
};
int FakeList::destroyed = 0;

FakeList* lastList = nullptr;
std::string lastTitle;
IndexListBox* makeFake(Index&, const char* title, double, double, double, double, long, int,
                       void*) {
    lastTitle = title ? title : "";
    lastList = new FakeList();
    return lastList;
}

class IndexTest : public DataFileTest {
protected:
    explicit IndexTest(const std::string& script = "") : DataFileTest(script) {}
    void SetUp() override {
        DataFileTest::SetUp();
        previous = setIndexListBoxMaker(&makeFake);
        index = std::make_unique<Index>();
    }
    void TearDown() override {
        index.reset();
        setIndexListBoxMaker(previous);
        DataFileTest::TearDown();
    }
    // Adds the keys and gives them the marks.
    void fill(const std::vector<std::pair<const char*, int>>& keys) {
        for (auto& [k, m] : keys) {
            index->addKey(k);
            ASSERT_EQ(index->gotoKey(k), 1);
            if (m == 0) index->setSelected(0);
            if (m == 2) index->setMarked(1);
        }
    }
    std::string current() {
        const char* n = index->dictionary->currentName();
        if (!n) return "-";
        std::string s(n);
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    }
    std::unique_ptr<Index> index;
    IndexListBoxMaker previous = nullptr;
};

} // namespace

TEST_F(IndexTest, AddingSelectsAndMarkingKeepsTheGroupInsideTheWorkingSet) {
    EXPECT_EQ(index->addKey("W2"), 0);
    EXPECT_EQ(current(), "W2");
    EXPECT_EQ(index->isSelected(), 1);
    EXPECT_EQ(index->addKey("W1"), 0);
    EXPECT_EQ(keysOf(*index), "W1:1 W2:1 ");

    index->gotoKey("W1");
    index->setSelected(0);
    EXPECT_EQ(index->isSelected(), 0);
    EXPECT_EQ(index->addKey("W1"), 1) << "an unselected key is selected again";
    EXPECT_EQ(index->markAt(0), 1);

    index->setMarked(1);
    EXPECT_EQ(index->addKey("W1"), 1);
    EXPECT_EQ(index->markAt(0), 2) << "adding keeps the group mark";

    index->addKey("W3");
    index->setSelected(0);
    index->setMarked(1);
    EXPECT_EQ(index->markAt(2), 2) << "marking an unselected key selects it too";

    index->gotoKey("W1");
    index->setSelected(0);
    EXPECT_EQ(index->markAt(0), 0) << "unselecting leaves the group as well";
    index->gotoKey("W3");
    index->setMarked(0);
    EXPECT_EQ(keysOf(*index), "W1:0 W2:1 W3:1 ");
    index->setMarked(1);
    EXPECT_EQ(index->count(), 2) << "the count includes the group";
    EXPECT_EQ(index->markedCount(), 1);
    EXPECT_EQ(index->isMarked(), 1);

    index->selectAll();
    EXPECT_EQ(keysOf(*index), "W1:1 W2:1 W3:1 ");
    EXPECT_EQ(index->addKey(nullptr), 0);
    EXPECT_EQ(index->insert(nullptr, nullptr), 0);
    EXPECT_EQ(index->keyTotal(), 3);
}

TEST_F(IndexTest, KeysCompareBlankPaddedCaseSensitiveAsUnsignedBytes) {
    index->addKey("b");
    index->addKey("W1");
    index->addKey("\xE4x");
    index->addKey("w1");
    EXPECT_EQ(index->addKey("W1      "), 1) << "trailing blanks do not count";
    index->addKey("W");
    index->addKey("W 1");
    EXPECT_EQ(keysOf(*index), "W:1 W 1:1 W1:1 b:1 w1:1 \xE4x:1 ");
    EXPECT_EQ(index->find("w1  "), 4);
    EXPECT_EQ(index->find("W1\t"), -1);
    EXPECT_EQ(index->gotoKey("W1  "), 1);
    EXPECT_EQ(current(), "W1");
}

TEST_F(IndexTest, WalksVisitOnlySelectedKeysInKeyOrder) {
    fill({{"A", 1}, {"B", 0}, {"C", 2}, {"D", 0}, {"E", 1}});
    EXPECT_EQ(index->count(), 3);

    ASSERT_EQ(index->gotoNth(1), 1);
    EXPECT_EQ(current(), "C");
    EXPECT_EQ(index->currentPosition, 2);
    EXPECT_EQ(index->gotoNth(3), 0) << "n equal to the count";
    EXPECT_EQ(current(), "C") << "a failed gotoNth leaves the current key";
    EXPECT_EQ(index->gotoNthMarked(0), 1);
    EXPECT_EQ(current(), "C");
    EXPECT_EQ(index->gotoNthMarked(1), 0);

    EXPECT_EQ(index->next(), 1);
    EXPECT_EQ(current(), "E");
    EXPECT_EQ(index->next(), 0);
    EXPECT_EQ(current(), "-") << "past the last selected key there is none";
    EXPECT_EQ(index->next(), 1) << "without a current key next starts at the first";
    EXPECT_EQ(current(), "A");
    EXPECT_EQ(index->prev(), 0);
    EXPECT_EQ(current(), "-");
    EXPECT_EQ(index->prev(), 0);

    EXPECT_EQ(index->gotoKey("D"), 1) << "gotoKey finds unselected keys";
    EXPECT_EQ(index->isSelected(), 0);
    EXPECT_EQ(index->prev(), 1);
    EXPECT_EQ(current(), "C");
    EXPECT_EQ(index->gotoKey("X"), 0);
    EXPECT_EQ(current(), "-");
    EXPECT_EQ(index->isSelected(), 0);
    EXPECT_EQ(index->isMarked(), 0);

    EXPECT_EQ(index->gotoPosition(4), 1);
    EXPECT_EQ(current(), "E");
    EXPECT_EQ(index->gotoPosition(5), 0);
    EXPECT_EQ(current(), "-");
    EXPECT_EQ(index->gotoPosition(-1), 0);
    index->setSelected(1); // no current key: nothing happens
    EXPECT_EQ(keysOf(*index), "A:1 B:0 C:2 D:0 E:1 ");
}

TEST_F(IndexTest, RemovingAKeyReleasesItsRecordAndKeepsMarksAligned) {
    int32_t recordRef = 0;
    {
        ObSeqChar record;
        record.writeString("values");
        recordRef = record.ref;
        EXPECT_EQ(index->insert("W2", &record), 0);
    }
    fill({{"W1", 0}, {"W3", 2}});
    EXPECT_EQ(liveKind(recordRef), KindCharSequence) << "the index holds the record";
    EXPECT_EQ(index->removeKey("W9"), 0);
    EXPECT_EQ(index->removeKey("W2  "), 1);
    EXPECT_EQ(keysOf(*index), "W1:0 W3:2 ");
    EXPECT_EQ(current(), "W3") << "the key after the removed one is current";
    EXPECT_EQ(liveKind(recordRef), -1) << "the record dies with its key";
    EXPECT_EQ(index->removeKey("W3"), 1);
    EXPECT_EQ(current(), "W1");
    EXPECT_EQ(index->removeKey("W1"), 1);
    EXPECT_EQ(index->keyTotal(), 0);
    EXPECT_EQ(db.objects().length(index->marks->ref), 0);
    EXPECT_EQ(current(), "-");
}

TEST_F(IndexTest, StoredKeysRecordsAndMarksSurviveReopening) {
    int32_t ref = 0;
    {
        ObSeqChar record;
        record.writeString("r");
        index->insert("W2", &record);
        fill({{"W1", 2}, {"W3", 0}});
        saveObjectAs("Keys", *index);
        ref = index->ref;
        index.reset();
    }
    db.reopen();
    Index again(lookupObject("Keys"));
    EXPECT_EQ(again.ref, ref);
    EXPECT_EQ(keysOf(again), "W1:2 W2:1 W3:0 ");
    again.gotoKey("W2");
    EXPECT_GT(again.dictionary->currentRef(), 0);
    EXPECT_EQ(again.count(), 2);
    EXPECT_EQ(again.currentPosition, -1);
    EXPECT_EQ(again.keyCount, 0) << "the caption counters start at 0";
}

TEST_F(IndexTest, ListShowsTheSelectedKeysAndCountsInItsCaption) {
    fill({{"A", 1}, {"B", 0}, {"C", 2}});
    index->gotoKey("C");
    index->showList("Well", 0, 0, 0.2, 1, 0, 100, nullptr);
    ASSERT_TRUE(lastList);
    FakeList& list = *lastList;
    EXPECT_EQ(lastTitle, "Well");
    EXPECT_EQ(list.lines, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(list.caption, "2/3") << "selected keys / all keys";
    EXPECT_EQ(list.selectedText(), "A");
    EXPECT_EQ(index->currentPosition, 0);
    EXPECT_TRUE(list.redraw);

    index->addKey("D");
    EXPECT_EQ(list.lines.back(), "D");
    EXPECT_EQ(list.selectedText(), "D");
    EXPECT_EQ(list.caption, "3/4");
    index->gotoKey("B");
    EXPECT_EQ(list.selectedText(), "-") << "an unselected key has no line";
    index->setSelected(1);
    EXPECT_EQ(list.lines, (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(current(), "A") << "refilling makes the first selected key current";
    EXPECT_EQ(list.caption, "4/4");

    index->gotoKey("C");
    index->removeKey("C");
    EXPECT_EQ(list.lines, (std::vector<std::string>{"A", "B", "D"}));
    EXPECT_EQ(list.selectedText(), "D");
    EXPECT_EQ(list.caption, "3/3");

    index->updateList(0);
    EXPECT_FALSE(list.redraw);
    index->updateList(1);
    EXPECT_TRUE(list.redraw);

    index->removeKey("A");
    index->removeKey("B");
    index->removeKey("D");
    EXPECT_TRUE(list.lines.empty());
    EXPECT_EQ(list.caption, "0/0");
    const int before = FakeList::destroyed;
    index.reset();
    EXPECT_EQ(FakeList::destroyed, before + 1) << "the index deletes its list box";
}

namespace {
struct Calls {
    std::vector<std::string> log;
};
void onSelect(void* owner, const char* text, int32_t before) {
    static_cast<Calls*>(owner)->log.push_back(std::string("select ") + text + " " +
                                              std::to_string(before));
}
void onActivate(void* owner, int32_t now, int32_t before) {
    static_cast<Calls*>(owner)->log.push_back("activate " + std::to_string(now) + " " +
                                              std::to_string(before));
}
} // namespace

TEST_F(IndexTest, ListPicksReachTheHandlersOnlyWithAnOwner) {
    fill({{"A", 1}, {"B", 1}, {"C", 1}});
    index->showList("Well", 0, 0, 1, 1, 0, 1, nullptr);
    Calls calls;
    index->setSelectionHandler(nullptr, &onSelect, &onActivate);
    index->listSelectionChanged("B");
    EXPECT_TRUE(calls.log.empty());

    index->setSelectionHandler(&calls, &onSelect, &onActivate);
    index->gotoKey("A");
    index->listSelectionChanged("B");
    EXPECT_EQ(current(), "A") << "a pick does not move the index";
    index->listLineActivated("C");
    EXPECT_EQ(current(), "C");
    EXPECT_EQ(calls.log, (std::vector<std::string>{"select B 0", "activate 2 0"}));
    index->setSelectionHandler(&calls, nullptr, nullptr);
    index->listLineActivated("A");
    EXPECT_EQ(calls.log.size(), 2u);
}

class FullIndexTest : public IndexTest {
protected:
    FullIndexTest()
        : IndexTest(
              expectMessages({"The key \"X\" is not stored:\nan index holds at most 8190 keys."})) {
    }
};

TEST_F(FullIndexTest, TheKeyPastTheLimitIsRefusedAndNothingChanges) {
    char key[16];
    for (int i = 0; i < Index::kMaxKeys; ++i) {
        std::snprintf(key, sizeof key, "K%05d", i);
        ASSERT_EQ(index->addKey(key), 0) << key;
    }
    index->gotoKey("K00007");
    EXPECT_EQ(index->hasRoomFor("K00007"), 1) << "a present key always has room";
    EXPECT_EQ(index->addKey("K00007"), 1);
    EXPECT_EQ(index->addKey("X"), -1);
    EXPECT_EQ(index->keyTotal(), Index::kMaxKeys);
    EXPECT_EQ(db.objects().length(index->marks->ref), Index::kMaxKeys);
    EXPECT_EQ(index->dictionary->bindings->count(), Index::kMaxKeys);
    EXPECT_EQ(index->count(), Index::kMaxKeys);
    EXPECT_EQ(index->find("X"), -1);
}
