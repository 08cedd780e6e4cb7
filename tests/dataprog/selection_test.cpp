// The working-set and group selection: the dialog over the marks, picks,
// "Select All" and "Unselect All", OK and Cancel, conditions through the
// condition dialog, and the two commands of the data file that run it.
#include "wells_fixture.h"

#include "dataprog/dgindexsel2.h"
#include "dataprog/dgselrel.h"

#include "objbase/format.h"

#include <algorithm>

namespace {

std::string indexDialog(const std::string& body) { return "dialog D_G_INDEX_SEL2\n" + body + "end\n"; }

std::vector<std::string> trimmedLines(const ListBox& list) {
    std::vector<std::string> l = linesOf(list);
    for (std::string& s : l)
        while (!s.empty() && s.back() == ' ') s.pop_back();
    return l;
}

std::vector<std::string> wells(std::initializer_list<int> numbers) {
    std::vector<std::string> w;
    for (int n : numbers) w.push_back((n < 10 ? "W-0" : "W-") + std::to_string(n));
    return w;
}

std::vector<std::string> trimmed(std::vector<std::string> keys) {
    for (std::string& s : keys)
        while (!s.empty() && s.back() == ' ') s.pop_back();
    return keys;
}

// Records the list box of an index as the index drives it.
class RecordingList : public IndexListBox {
public:
    void resetContent() override {
        lines.clear();
        ++resets;
    }
    void addString(const char* text) override { lines.push_back(text); }
    int removeString(const char*) override { return -1; }
    int selectString(const char* text) override {
        selected = text ? text : "";
        ++selects;
        return 0;
    }
    void setRedraw(bool) override {}
    void setCaption(const char* text) override { caption = text; }
    int lineCount() const override { return static_cast<int>(lines.size()); }
    std::vector<std::string> lines;
    std::string selected, caption;
    int resets = 0, selects = 0;
};

class SelectionTest : public WellsTest {};

} // namespace

TEST_F(SelectionTest, OpensWithTheMarksOfTheLevelInKeyOrder) {
    auto file = open();
    // W-02 is in the group, W-03 and W-07 outside the working set.
    setMarks(*file->index, "1201110111111");
    struct Case {
        int level;
        std::vector<std::string> unselected, selected;
    };
    const Case cases[] = {
        {1, wells({3, 7}), wells({1, 2, 4, 5, 6, 8, 9, 10, 11, 12, 13})},
        // Outside the working set: in neither list.
        {2, wells({1, 4, 5, 6, 8, 9, 10, 11, 12, 13}), wells({2})},
    };
    for (const Case& c : cases) {
        ScriptedSession user(indexDialog("press 105\n"));
        DialogProbe<DGIndexSel2> probe(user, [&](DGIndexSel2& d) {
            EXPECT_EQ(d.resourceName(), "D_G_INDEX_SEL2");
            EXPECT_EQ(d.title(), "");
            EXPECT_EQ(d.level, c.level);
            EXPECT_EQ(d.keyCount, kWells);
            EXPECT_EQ(trimmedLines(d.unselectedList), c.unselected) << c.level;
            EXPECT_EQ(trimmedLines(d.selectedList), c.selected) << c.level;
            EXPECT_EQ(d.focusId(), DGIndexSel2::OkId);
            EXPECT_EQ(d.defaultId(), DGIndexSel2::OkId);
            EXPECT_EQ(d.itemText(DGIndexSel2::SelectAllId), "Select All");
            EXPECT_EQ(d.itemText(DGIndexSel2::UnselectAllId), "Unselect All");
            EXPECT_EQ(d.itemText(DGIndexSel2::SelectConditionId), "Select Condition");
            EXPECT_EQ(d.itemText(DGIndexSel2::UnselectConditionId), "Unsel. Condition");
            EXPECT_EQ(d.itemText(DGIndexSel2::UnselectedLabelId), "Unselected Items");
            EXPECT_EQ(d.itemText(DGIndexSel2::SelectedLabelId), "Selected Items");
            // The two lists side by side, the buttons below them.
            EXPECT_LE(d.unselectedList.rect().right(), d.selectedList.rect().x);
            EXPECT_LE(d.unselectedList.rect().bottom(), d.unselectAllButton.rect().y);
            EXPECT_LE(d.selectAllButton.rect().bottom(), d.selectConditionButton.rect().y);
            EXPECT_LE(d.selectConditionButton.rect().bottom(), d.okButton.rect().y);
        });
        DGIndexSel2 dialog(file.get(), c.level, nullptr);
        EXPECT_EQ(probe.looked, 1);
        EXPECT_EQ(dialog.result, 0);
        EXPECT_TRUE(dialog.marks.empty()) << "the working copy is freed";
        EXPECT_TRUE(user.failures().empty());
    }
    EXPECT_EQ(marksOf(*file->index), "1201110111111");
}

TEST_F(SelectionTest, PicksMoveBetweenTheListsAndOkWritesTheMarks) {
    struct Case {
        const char* what;
        int level;
        std::string before;
        std::string steps;
        std::string after;
        std::vector<std::string> unselected, selected; // as the dialog left them
    };
    const Case cases[] = {
        {"select one, unselect one", 1, "1111111111110",
         "select 100 \"W-13\"\nselect 101 \"W-01\"\n", "0111111111111",
         wells({1}), wells({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})},
        {"a picked line goes to the end of the other list", 1, "0000000000000",
         "select 100 \"W-05\"\nselect 100 \"W-02\"\n", "0100100000000",
         wells({1, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13}), wells({5, 2})},
        {"a group well unselected at level 1 leaves both", 1, "1211111111111",
         "select 101 \"W-02\"\n", "1011111111111",
         wells({2}), wells({1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})},
        {"into the group and out of it", 2, "1102111111111",
         "select 100 \"W-01\"\nselect 101 \"W-04\"\n", "2101111111111",
         wells({2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 4}), wells({1})},
        {"Select All at level 2 leaves wells outside the working set", 2, "1021111111111",
         "press 103\n", "2022222222222", {}, wells({3, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})},
        {"Unselect All at level 2", 2, "2022222222222", "press 102\n", "1011111111111",
         wells({1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}), {}},
        {"Unselect All at level 1 clears the group too", 1, "2122111111111", "press 102\n", "0000000000000",
         wells({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}), {}},
        {"Select All after a pick keeps the picked line first", 1, "0000000000000",
         "select 100 \"W-09\"\npress 103\n", "1111111111111", {},
         wells({9, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13})},
    };
    for (const Case& c : cases) {
        auto file = open();
        setMarks(*file->index, c.before);
        ScriptedSession user(indexDialog(c.steps + "press 104\n"));
        std::vector<std::string> unselected, selected;
        DGIndexSel2 dialog(file.get(), c.level, nullptr);
        EXPECT_EQ(dialog.result, 1) << c.what;
        EXPECT_EQ(trimmedLines(dialog.unselectedList), c.unselected) << c.what;
        EXPECT_EQ(trimmedLines(dialog.selectedList), c.selected) << c.what;
        EXPECT_EQ(marksOf(*file->index), c.after) << c.what;
        EXPECT_TRUE(user.finished()) << c.what;
        EXPECT_TRUE(user.failures().empty()) << c.what;
    }
}

TEST_F(SelectionTest, CancelAfterSelectAllLeavesTheIndexBytesUnchanged) {
    auto file = open();
    setMarks(*file->index, "0120010000000");
    const int32_t indexRef = file->index->ref;
    const int32_t marksRef = file->index->marks->ref;
    auto bytes = [&] { return std::vector{db.bytesOf(indexRef), db.bytesOf(marksRef)}; };
    const auto before = bytes();
    const std::vector<std::string> keys = [&] {
        std::vector<std::string> k;
        for (int i = 0; i < file->index->keyTotal(); ++i) k.push_back(file->index->dictionary->names->at(i));
        return k;
    }();
    for (const char* steps : {"press 103\npress 105\n", "press 102\npress 103\nselect 101 \"W-01\"\npress 105\n"}) {
        ScriptedSession user(indexDialog(steps));
        DGIndexSel2 dialog(file.get(), 1, nullptr);
        EXPECT_EQ(dialog.result, 0);
        EXPECT_TRUE(user.failures().empty());
        EXPECT_EQ(bytes(), before) << steps;
    }
    // Esc and the close box cancel as well.
    {
        ScriptedSession user("");
        DrivingUser driving(user, [](DialogDriver& d) {
            EXPECT_TRUE(d.press(DGIndexSel2::SelectAllId));
            openDialogOf<DGIndexSel2>()->cancelAction();
            return d.result();
        });
        DGIndexSel2 dialog(file.get(), 2, nullptr);
        EXPECT_EQ(dialog.result, 0);
        EXPECT_EQ(driving.driven, 1);
    }
    EXPECT_EQ(bytes(), before);
    for (int i = 0; i < file->index->keyTotal(); ++i)
        EXPECT_STREQ(file->index->dictionary->names->at(i), keys[static_cast<size_t>(i)].c_str());
    file.reset();
    EXPECT_EQ(bytes(), before);
}

TEST_F(SelectionTest, AnEmptyIndexListsNothingAndAConditionRunsOnNoCandidates) {
    auto file = open("Levels");
    ASSERT_EQ(file->index->keyTotal(), 0);
    ScriptedSession user(indexDialog("press 103\npress 102\npress 109\n"
                                     "dialog D_G_SEL_REL\n  set 103 \"=\"\n  set 101 \"W-01\"\n  press 105\nend\n"
                                     "press 104\n"));
    DGIndexSel2 dialog(file.get(), 1, nullptr);
    EXPECT_EQ(dialog.result, 1);
    EXPECT_EQ(file->index->keyTotal(), 0);
    EXPECT_TRUE(user.finished());
    EXPECT_TRUE(user.failures().empty());
}

// ------------------------------------------------------------- conditions

TEST(RelationTest, CodesAndWhatTheyHoldFor) {
    struct Case {
        const char* text;
        int code;
    };
    const Case codes[] = {{"=", 1}, {"!=", 2}, {"<", 3}, {"<=", 4}, {">", 5}, {">=", 6}, {"", 0}, {"   ", 0},
                          {" >= ", 6}, {"=>", -1}, {"<>", -1}, {"==", -1}, {"x", -1}, {"> =", -1}};
    for (const Case& c : codes) EXPECT_EQ(relationCode(c.text), c.code) << '"' << c.text << '"';
    EXPECT_EQ(relationCode(nullptr), 0);
    // Per code, whether it holds for c = -1, 0, 1.
    const char* holds[] = {"111", "010", "101", "100", "110", "001", "011"};
    for (int code = 0; code <= 6; ++code)
        for (int c = -1; c <= 1; ++c)
            EXPECT_EQ(relationHolds(code, c), holds[code][c + 1] == '1') << code << " " << c;
}

class ConditionTest : public WellsTest {
protected:
    std::vector<std::string> allKeys(OBaseMFile& file) {
        std::vector<std::string> keys;
        for (int i = 0; i < file.index->keyTotal(); ++i) keys.push_back(file.index->dictionary->names->at(i));
        return keys;
    }
};

TEST_F(ConditionTest, EachRelationAndTheirAndOnANumberAndOnTheIdentifier) {
    struct Case {
        const char* variable;
        const char* relation1;
        const char* value1;
        const char* relation2;
        const char* value2;
        std::vector<std::string> kept;
    };
    // Total depths: 62, 60.5, 58, 57, 35, 34, 28.5, 30, 75, 48, 40, 55; W-13 none.
    const Case cases[] = {
        {"Total Depth", ">=", "10", "<", "50", wells({5, 6, 7, 8, 10, 11})},
        {"Total Depth", "=", "55", "", "", wells({12})},
        {"Total Depth", "!=", "55", "", "", wells({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})},
        {"Total Depth", "<", "30", "", "", wells({7})},
        {"Total Depth", "<=", "30", "", "", wells({7, 8})},
        {"Total Depth", ">", "60", "", "", wells({1, 2, 9})},
        {"Total Depth", ">=", "62", "", "", wells({1, 9})},
        {"Total Depth", "", "", "<", "30", wells({7})},
        {"Total Depth", ">", "100", "", "", {}},
        // A relation without value, or a value without relation, is off.
        {"Total Depth", ">", "", "<=", "30", wells({7, 8})},
        {"Total Depth", "", "40", ">=", "60", wells({1, 2, 9})},
        {"Well Ident", "=", "W-1*", "", "", wells({10, 11, 12, 13})},
        {"Well Ident", "=", "W-0?", "", "", wells({1, 2, 3, 4, 5, 6, 7, 8, 9})},
        {"Well Ident", "=", "W-?3", "", "", wells({3, 13})},
        {"Well Ident", "=", "W-?", "", "", {}},
        {"Well Ident", ">", "W-05", "<=", "W-07", wells({6, 7})},
        {"Location", "=", "Pump*", "!=", "Pump station north", wells({3, 4})},
        {"Aquifer", "!=", "Upper sand", "", "", wells({1, 2, 3, 4, 9, 10, 12})},
        {"Completed", "<", "01.01.1990", "", "", wells({1, 2, 3, 4})},
    };
    auto file = open();
    for (const Case& c : cases) {
        SelCondition condition{c.variable, relationCode(c.relation1), c.value1, relationCode(c.relation2), c.value2};
        ASSERT_TRUE(condition.normalize()) << c.variable << " " << c.relation1 << c.value1;
        std::vector<std::string> keys = allKeys(*file);
        condition.apply(*file, keys);
        EXPECT_EQ(trimmed(keys), c.kept) << c.variable << " " << c.relation1 << c.value1 << " " << c.relation2
                                         << c.value2;
    }
}

// A condition on the key seeks its stretch of the candidates: the same
// wells in the same order as the walk over every candidate (which
// candidates out of key order take), and the same well loaded after it, on
// the sample wells and on 8190 made-up wells with keys that are not plain
// among them.
TEST_F(ConditionTest, AConditionOnTheKeySeeksTheWellsTheWalkOverAllFinds) {
    const SelCondition conditions[] = {
        {"Well Ident", RelationEqual, "W-1*", RelationOff, ""},
        {"Well Ident", RelationEqual, "W-0*", RelationOff, ""},
        {"Well Ident", RelationEqual, "W-07", RelationOff, ""},
        {"Well Ident", RelationEqual, "W-1", RelationOff, ""},
        {"Well Ident", RelationEqual, "W*", RelationOff, ""},
        {"Well Ident", RelationEqual, "X*", RelationOff, ""},
        {"Well Ident", RelationEqual, "W-01*", RelationOff, ""},
        {"Well Ident", RelationGreater, "W-05", RelationLessEqual, "W-07"},
        {"Well Ident", RelationLess, "W-03", RelationOff, ""},
        {"Well Ident", RelationLessEqual, "W-03", RelationOff, ""},
        {"Well Ident", RelationGreaterEqual, "W-12", RelationOff, ""},
        {"Well Ident", RelationGreater, "W-1*", RelationOff, ""},
        {"Well Ident", RelationLessEqual, "W-0*", RelationGreaterEqual, "W-0050"},
        {"Well Ident", RelationGreater, "W-9", RelationLess, "W-1"},
        {"Well Ident", RelationOff, "", RelationLess, "W-0010"},
        // Bounds that meet the bytes that are not plain (which compare as
        // signed bytes, below a blank).
        {"Well Ident", RelationGreater, "W-01234560", RelationLess, "W-1"},
        {"Well Ident", RelationLess, "W-012345670", RelationOff, ""},
        {"Well Ident", RelationGreaterEqual, "W-01234567\x80", RelationOff, ""},
        {"Well Ident", RelationLess, "W-", RelationOff, ""},
    };
    auto compare = [&](OBaseMFile& file, const char* where) {
        std::vector<std::string> all;
        for (int i = 0; i < file.index->keyTotal(); ++i) all.push_back(file.index->dictionary->names->at(i));
        for (const SelCondition& c : conditions) {
            const std::string what = std::string(where) + ": " + c.value1 + " " + c.value2;
            std::vector<std::string> walked(all.rbegin(), all.rend());
            c.apply(file, walked);
            std::reverse(walked.begin(), walked.end());
            std::vector<std::string> sought = all;
            c.apply(file, sought);
            EXPECT_EQ(sought, walked) << what;
            EXPECT_STREQ(file.keyText(), all.back().c_str()) << what;
        }
    };
    auto file = open();
    compare(*file, "the sample wells");
    ScriptedSession quiet("");
    // Bytes that are not plain early in a key, in its last bytes only (past
    // the first eight), and in a short key; a blank inside is plain.
    const char* odd[] = {"W-1\xE9", "W-0 7", "W-0123456\xFF", "W-01234567\x80", "W\x9C"};
    for (const char* key : odd) {
        file->clearRecord();
        ASSERT_EQ(file->setValue("Well Ident", key), 1);
        file->storeRecord();
    }
    for (int i = 1; file->index->keyTotal() < 8190; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "W-%04d", i);
        file->clearRecord();
        ASSERT_EQ(file->setValue("Well Ident", key), 1);
        file->storeRecord();
    }
    compare(*file, "8190 wells");
}

TEST_F(ConditionTest, ARecordWithoutValueNeverSatisfiesAndTheOrderIsKept) {
    auto file = open();
    std::vector<std::string> keys = {"W-13", "W-12", "W-01", "W-99", "W-05"};
    SelCondition condition{"Total Depth", RelationNotEqual, "1", RelationOff, ""};
    condition.apply(*file, keys);
    EXPECT_EQ(keys, (std::vector<std::string>{"W-12", "W-01", "W-05"}));
    // The last well looked at is loaded whole.
    EXPECT_STREQ(file->keyText(), "W-05        ");
    EXPECT_EQ(std::string(file->field("Location")->text()).substr(0, 11), "Meadow east");
    EXPECT_TRUE(file->field("Total Depth")->isSet());
    // A field the file does not know keeps nothing.
    keys = {"W-01"};
    SelCondition{"Nothing", RelationEqual, "1", RelationOff, ""}.apply(*file, keys);
    EXPECT_TRUE(keys.empty());
    SelCondition off{"Total Depth", RelationEqual, " ", RelationLess, ""};
    EXPECT_FALSE(off.normalize());
}

TEST_F(ConditionTest, AKeyWithoutRecordOrWithoutMasterRecordIsDropped) {
    auto file = open("Levels");
    for (const char* well : {"W-01", "W-02", "W-03"}) {
        file->clearRecord();
        ASSERT_EQ(file->setValue("Well Ident", well), 1);
        ASSERT_EQ(file->setValue("pH", "7"), 1);
        file->storeRecord();
    }
    // W-02 loses its master record; W-04 is a key of the file without a
    // record of its own (its master record answers for master fields).
    ASSERT_TRUE(file->master->seek("W-02"));
    file->master->loadRecord();
    ASSERT_EQ(file->master->deleteRecord(), 1);
    file->index->addKey("W-04");
    const std::vector<std::string> all = {"W-01", "W-02", "W-03", "W-04"};
    struct Case {
        SelCondition condition;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {{"Total Depth", RelationGreater, "0", RelationOff, ""}, {"W-01", "W-03", "W-04"}},
        {{"pH", RelationEqual, "7", RelationOff, ""}, {"W-01", "W-02", "W-03"}},
        {{"Well Ident", RelationEqual, "W-0*", RelationOff, ""}, {"W-01", "W-02", "W-03"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> keys = all;
        c.condition.apply(*file, keys);
        EXPECT_EQ(keys, c.kept) << c.condition.variable;
    }
    // Nothing was stored on the way: W-02 still has no master record.
    EXPECT_EQ(file->master->index->find("W-02"), -1);
}

TEST_F(ConditionTest, TheDialogListsFileThenMasterFieldsAndCutsTheCandidates) {
    auto file = open("Levels");
    // Levels records for three wells, one without depth.
    for (auto [well, depth] : {std::pair{"W-01", "12.5"}, {"W-02", ""}, {"W-03", "40"}}) {
        file->clearRecord();
        ASSERT_EQ(file->setValue("Well Ident", well), 1);
        if (*depth) {
            ASSERT_EQ(file->setValue("Depth", depth), 1);
        }
        file->storeRecord();
    }
    ScriptedSession user(
        "dialog D_G_SEL_REL\n  select 100 \"Depth\"\n  set 103 \"<\"\n  set 101 \"20\"\n  press 105\nend\n"
        "dialog \"Select Condition\"\n  select 100 \"Total Depth\"\n  set 104 \">=\"\n  set 102 \"58\"\n"
        "  press 105\nend\n"
        "dialog D_G_SEL_REL\n  set 103 \"=\"\n  set 101 \"W-03\"\n  press 106\nend\n");
    DialogProbe<DGSelRel> probe(user, [](DGSelRel& d) {
        if (d.title() != "Select Condition") return;
        const std::vector<std::string> names = {"Well Ident", "Depth", "pH", "Location", "X", "Y", "Z", "ZM",
                                                "Total Depth", "Aquifer", "Use", "Completed", "SWL", "SWL Date",
                                                "DWL", "Remark"};
        EXPECT_EQ(linesOf(d.variableBox), names);
        EXPECT_EQ(d.variableBox.selected(), 0);
        EXPECT_EQ(d.focusId(), DGSelRel::Relation1Id);
        EXPECT_EQ(d.defaultId(), DGSelRel::OkId);
        for (auto [id, text] : {std::pair{DGSelRel::VariableLabelId, "Variable"},
                                {DGSelRel::ConditionLabelId, "Condition"}, {DGSelRel::ValueLabelId, "Value"},
                                {DGSelRel::OkId, "OK"}, {DGSelRel::CancelId, "Cancel"}})
            EXPECT_EQ(d.itemText(id), text);
    });
    std::vector<std::string> keys = {"W-01", "W-02", "W-03"};
    EXPECT_EQ(DGSelRel::run("Unselect Condition", file.get(), keys, nullptr), 1);
    EXPECT_EQ(keys, (std::vector<std::string>{"W-01"}));
    keys = {"W-01", "W-02", "W-03"};
    EXPECT_EQ(DGSelRel::run("Select Condition", file.get(), keys, nullptr), 1);
    EXPECT_EQ(probe.looked, 2);
    EXPECT_EQ(keys, (std::vector<std::string>{"W-01", "W-02", "W-03"}));
    EXPECT_EQ(DGSelRel::run("Select Condition", file.get(), keys, nullptr), 0);
    EXPECT_EQ(keys.size(), 3u) << "Cancel leaves the list";
    EXPECT_TRUE(user.finished());
    EXPECT_TRUE(user.failures().empty());
}

TEST_F(ConditionTest, ABadRelationBeepsWithTheFocusInItAndTheDialogStaysOpen) {
    auto file = open();
    struct Case {
        std::vector<std::pair<int, const char*>> texts;
        int focus;
    };
    const Case cases[] = {
        {{{DGSelRel::Relation1Id, "=>"}, {DGSelRel::Value1Id, "5"}}, DGSelRel::Relation1Id},
        {{{DGSelRel::Relation1Id, "="}, {DGSelRel::Value1Id, "5"}, {DGSelRel::Relation2Id, "<>"},
          {DGSelRel::Value2Id, "7"}},
         DGSelRel::Relation2Id},
        // An unknown relation beeps even without a value beside it.
        {{{DGSelRel::Relation2Id, "==="}}, DGSelRel::Relation2Id},
        {{{DGSelRel::VariableId, "No such field"}, {DGSelRel::Relation1Id, "="}, {DGSelRel::Value1Id, "5"}},
         DGSelRel::VariableId},
    };
    for (const Case& c : cases) {
        ScriptedSession user("");
        DrivingUser driving(user, [&](DialogDriver& d) {
            for (auto [id, text] : c.texts) EXPECT_TRUE(d.setText(id, text));
            EXPECT_TRUE(d.press(DGSelRel::OkId));
            DGSelRel* open = openDialogOf<DGSelRel>();
            EXPECT_TRUE(open && d.isOpen()) << "the dialog stays open";
            if (open) {
                EXPECT_EQ(open->focusId(), c.focus);
            }
            EXPECT_TRUE(transcriptHas(user, "beep"));
            EXPECT_TRUE(d.press(DGSelRel::CancelId));
            return d.result();
        });
        std::vector<std::string> keys = {"W-01", "W-02"};
        EXPECT_EQ(DGSelRel::run("Select Condition", file.get(), keys, nullptr), 0);
        EXPECT_EQ(driving.driven, 1);
        EXPECT_EQ(keys.size(), 2u);
    }
}

TEST_F(ConditionTest, WithBothRelationsOffOkDoesNothing) {
    auto file = open();
    ScriptedSession user("");
    DrivingUser driving(user, [&](DialogDriver& d) {
        EXPECT_TRUE(d.selectText(DGSelRel::VariableId, "Total Depth"));
        EXPECT_TRUE(d.setText(DGSelRel::Relation1Id, ">"));
        EXPECT_TRUE(d.setText(DGSelRel::Value2Id, "5"));
        EXPECT_TRUE(d.press(DGSelRel::OkId));
        EXPECT_TRUE(d.isOpen());
        EXPECT_FALSE(transcriptHas(user, "beep"));
        EXPECT_TRUE(d.setText(DGSelRel::Value1Id, "60"));
        EXPECT_TRUE(d.press(DGSelRel::OkId));
        EXPECT_FALSE(d.isOpen());
        return d.result();
    });
    std::vector<std::string> keys = {"W-01", "W-03", "W-09"};
    EXPECT_EQ(DGSelRel::run("Select Condition", file.get(), keys, nullptr), 1);
    EXPECT_EQ(keys, (std::vector<std::string>{"W-01", "W-09"}));
}

TEST_F(ConditionTest, SelectAndUnselectConditionMarkTheKeptCandidates) {
    struct Case {
        int level;
        std::string before;
        std::string steps;
        std::string after;
    };
    const std::string deepOnes = "  select 100 \"Total Depth\"\n  set 103 \">=\"\n  set 101 \"58\"\n";
    const Case cases[] = {
        // Depth 58 or more: W-01, W-02, W-03, W-09.
        {1, "0000000000000", "press 109\ndialog \"Select Condition\"\n" + deepOnes + "  press 105\nend\n",
         "1110000010000"},
        // Only candidates of the list count: W-02 is already selected.
        {1, "0100000000001", "press 108\ndialog \"Unselect Condition\"\n" + deepOnes + "  press 105\nend\n",
         "0000000000001"},
        // At level 2 a well outside the working set is no candidate.
        {2, "1011111111111", "press 109\ndialog \"Select Condition\"\n" + deepOnes + "  press 105\nend\n",
         "2021111121111"},
        {2, "2222111111111", "press 108\ndialog \"Unselect Condition\"\n" + deepOnes + "  press 105\nend\n",
         "1112111111111"},
        // Cancel in the condition changes nothing.
        {1, "0000000000000", "press 109\ndialog D_G_SEL_REL\n" + deepOnes + "  press 106\nend\n",
         "0000000000000"},
    };
    for (const Case& c : cases) {
        auto file = open();
        setMarks(*file->index, c.before);
        ScriptedSession user(indexDialog(c.steps + "press 104\n"));
        DGIndexSel2 dialog(file.get(), c.level, nullptr);
        EXPECT_EQ(marksOf(*file->index), c.after) << c.steps;
        // The lists were filled again from the marks, in key order.
        std::vector<std::string> selected;
        for (int i = 0; i < kWells; ++i)
            if (c.after[static_cast<size_t>(i)] - '0' >= c.level) selected.push_back(wells({i + 1})[0]);
        EXPECT_EQ(trimmedLines(dialog.selectedList), selected) << c.steps;
        EXPECT_TRUE(user.finished()) << c.steps;
        EXPECT_TRUE(user.failures().empty()) << c.steps;
    }
}

// ---------------------------------------------------------------- commands

TEST_F(SelectionTest, WorkingSetEmptiesAndRefillsTheListBoxGroupLeavesIt) {
    RecordingList* list = nullptr;
    static RecordingList* made = nullptr;
    IndexListBoxMaker previous = setIndexListBoxMaker(
        [](Index&, const char*, double, double, double, double, long, int, void*) -> IndexListBox* {
            made = new RecordingList();
            return made;
        });
    auto file = open();
    setMarks(*file->index, "0011111111111");
    file->index->showList("Wells", 0, 0, 0.3, 1, nullptr);
    list = made;
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->lines.size(), 11u);
    std::vector<size_t> linesWhileOpen;
    {
        ScriptedSession user(indexDialog("select 100 \"W-01\"\nselect 101 \"W-05\"\npress 104\n"));
        DialogProbe<DGIndexSel2> probe(user, [&](DGIndexSel2&) { linesWhileOpen.push_back(list->lines.size()); });
        file->index->gotoKey("W-09");
        file->selectWorkingSet(nullptr);
        EXPECT_TRUE(user.failures().empty());
    }
    EXPECT_EQ(linesWhileOpen, (std::vector<size_t>{0}));
    EXPECT_EQ(marksOf(*file->index), "1011011111111");
    ASSERT_EQ(list->lines.size(), 11u);
    EXPECT_EQ(trimmed({list->lines.front()})[0], "W-01");
    // The first key of the working set is current.
    EXPECT_EQ(trimmed({file->index->dictionary->currentName()})[0], "W-01");
    EXPECT_EQ(list->caption, "11/13");

    // The group: the list box keeps the working set.
    const int resets = list->resets;
    {
        ScriptedSession user(indexDialog("select 100 \"W-03\"\npress 104\n"));
        DialogProbe<DGIndexSel2> probe(user, [&](DGIndexSel2& d) {
            EXPECT_EQ(d.level, 2);
            EXPECT_EQ(list->lines.size(), 11u);
        });
        file->selectGroup(nullptr);
        EXPECT_EQ(probe.looked, 1);
    }
    EXPECT_EQ(list->resets, resets);
    EXPECT_EQ(marksOf(*file->index), "1021011111111");
    EXPECT_EQ(file->index->markedCount(), 1);
    // The condition walked the file without selecting each line.
    {
        const int selects = list->selects;
        ScriptedSession user(indexDialog(
            "press 109\ndialog D_G_SEL_REL\n  select 100 \"Total Depth\"\n  set 103 \">\"\n  set 101 \"0\"\n"
            "  press 105\nend\npress 104\n"));
        file->selectGroup(nullptr);
        EXPECT_EQ(list->selects, selects + 1) << "only the record loaded at the end";
        EXPECT_EQ(marksOf(*file->index), "2022022222221");
    }
    file.reset();
    setIndexListBoxMaker(previous);
}
