// Dictionaries and the directory tree: sorted names with their bindings,
// dotted paths, listings and the stored form of a directory.
#include "directory_fixture.h"

#include "objbase/obdict.h"
#include "objbase/obserial.h"
#include "objbase/textnum.h"
#include "objbase/obseq.h"
#include "objbase/txtlst.h"

#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace {

// Checks dictionaries and the directory tree built on them through their return values, reference
// counts and stored bytes. Each test starts on a data base freshly created by the base fixture.
// Handles such as ObDict and ObSeqObj count as one reference while they live, so tests end a block
// to leave the bindings as sole owners, or hang an object on a root slot to carry it past its
// handle. Stored names are read through plain sequences rather than the dictionary's own copy, so
// they show what was really written.
class DictTest : public DirectoryTest {
protected:
    // Looked up anew on each call, so it follows the table when a test closes the data base and
    // opens it again.
    OBaseTree& root() { return *table().root; }
    std::vector<std::string> lines(const TxtLst& l) {
        std::vector<std::string> v;
        // A null entry becomes visible text, because building a std::string from a null pointer is
        // undefined.
        for (int i = 0; i < l.count(); ++i)
            v.emplace_back(l.at(i) ? l.at(i) : "(null)");
        return v;
    }
    // The names stored in a dictionary's stream (element 0).
    std::vector<std::string> storedNames(int32_t dict) {
        // Opened as a plain object sequence, the dictionary shows its two raw elements: the names
        // stream at 0 and the bindings at 1.
        ObSeqObj d(dict);
        TxtLst l(d.refAt(0));
        return lines(l);
    }
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(DictTest, NamesStaySortedWithTheirBindings) {
    ScriptedSession user("");
    ObSeqChar x(KindCharSequence, 1), y(KindCharSequence, 1), z(KindCharSequence, 1);
    int32_t ref;
    {
        ObDict d;
        EXPECT_EQ(d.kind(), KindDictionary);
        EXPECT_EQ(d.insert("b", &x), 0);
        EXPECT_EQ(d.insert("a", &y), 0);
        EXPECT_EQ(d.insert("c", &z), 0);
        EXPECT_EQ(d.count(), 3);
        EXPECT_EQ(lines(*d.names), Lines({"a", "b", "c"}));
        EXPECT_EQ(d.bindings->refAt(0), y.ref);
        EXPECT_EQ(d.bindings->refAt(1), x.ref);
        EXPECT_EQ(d.bindings->refAt(2), z.ref);
        // One reference from the handle x and one from the binding of "b".
        EXPECT_EQ(countOf(x.ref), 2);
        EXPECT_EQ(d.refOf("a  "), y.ref) << "trailing blanks do not count";
        EXPECT_STREQ(d.currentName(), "a");
        // A failed seek also clears the current entry, which the next three checks rely on.
        EXPECT_EQ(d.seek("A"), 0) << "names are case-sensitive";
        EXPECT_EQ(d.current, -1);
        EXPECT_EQ(d.currentRef(), 0);
        EXPECT_EQ(d.currentName(), nullptr);
        // With no current entry there is nothing to rebind, so the call returns 0.
        EXPECT_EQ(d.setCurrent(&x), 0);
        EXPECT_EQ(d.refAt(2), z.ref);
        EXPECT_EQ(d.refAt(3), 0);
        // The name exists once its trailing blank is ignored, so nothing is entered: the result is
        // 1 and the entry found becomes current.
        EXPECT_EQ(d.insertName("b "), 1);
        EXPECT_EQ(d.current, 1);
        ref = d.ref;
        ObSeqObj keep(KindObjectSequence, 0);
        keep.setAt(0, &d);
        // The slot holds keep and keep holds d, so the dictionary outlives the handles that end
        // with this block. The slot must be set before they do.
        table().setRootSlot(3, keep.ref);
    }
    // Stored and opened again: the same names and bindings.
    EXPECT_EQ(storedNames(ref), Lines({"a", "b", "c"}));
    ObDict d(ref);
    EXPECT_EQ(d.changed, false);
    EXPECT_EQ(d.refOf("c"), z.ref);
    EXPECT_EQ(d.setCurrentIndex(1), 1);
    // Entry 1 is "b", bound to x until now. Rebinding it to z takes x from 2 references to 1, its
    // handle, and z from 2 to 3: its handle, "b" and "c".
    EXPECT_EQ(d.setCurrent(&z), 1);
    EXPECT_EQ(countOf(x.ref), 1);
    EXPECT_EQ(countOf(z.ref), 3);
}

TEST_F(DictTest, ManyNamesAreFoundInOrderAndAListOutOfOrderStillByName) {
    ScriptedSession user("");
    ObSeqChar x(KindCharSequence, 1), y(KindCharSequence, 1);
    int32_t ref;
    {
        ObDict d;
        // 997 is prime: the names come in scrambled.
        for (int i = 0; i < 997; ++i) {
            // Since 389 is no multiple of the prime 997, each number from 0 to 996 comes up
            // exactly once: 0, 389, 778, then 1167 - 997 = 170. The fixed six digits make text
            // order equal number order.
            const std::string name = "W" + std::to_string(100000 + (i * 389) % 997);
            EXPECT_EQ(d.insert(name.c_str(), i % 2 ? &x : &y), 0) << name;
        }
        EXPECT_EQ(d.count(), 997);
        // Strictly less between neighbours proves both the order and that no name is entered
        // twice.
        for (int i = 1; i < d.count(); ++i) EXPECT_LT(compareBlankPadded(d.names->at(i - 1), d.names->at(i)), 0);
        EXPECT_EQ(d.seek("W100500"), 1);
        EXPECT_STREQ(d.currentName(), "W100500");
        EXPECT_EQ(d.seek("W100500 "), 1);
        // The names run from W100000 to W100996, so this and the next seek miss just before the
        // first and beyond the last.
        EXPECT_EQ(d.seek("W099999"), 0);
        EXPECT_EQ(d.seek("W101000"), 0);
        EXPECT_EQ(d.insertName("W100000"), 1);
        EXPECT_EQ(d.current, 0);

        // The names put out of order behind the dictionary's back.
        d.names->removeAt(0);
        // After the removal 996 names are left at 0 to 995, so position 996 appends.
        d.names->insertAt("W100000", 996);
        const int32_t first = d.bindings->refAt(0);
        // The bindings make the same move as the names, since the two lists are matched by index.
        // W100000 came from i = 0 and is bound to y, whose handle keeps it alive while no binding
        // in this place holds it.
        d.bindings->removeAt(0);
        d.bindings->insertAt(996, nullptr);
        d.bindings->setRefAt(996, first);
        ref = d.ref;
        ObSeqObj keep(KindObjectSequence, 0);
        keep.setAt(0, &d);
        table().setRootSlot(3, keep.ref);
    }
    ObDict d(ref);
    // W100000 now stands behind W100996, where a search trusting the order alone would not find
    // it.
    EXPECT_EQ(d.seek("W100000"), 1);
    EXPECT_EQ(d.current, 996);
    EXPECT_EQ(d.refOf("W100001"), d.bindings->refAt(0));
    EXPECT_EQ(d.insertName("W100000"), 1) << "found, not entered twice";
    EXPECT_EQ(d.count(), 997);
}

TEST_F(DictTest, ReplacingAndRemovingReleaseTheObjects) {
    ScriptedSession user("");
    ObDict d;
    int32_t old, other;
    {
        // Both handles end with the block, which leaves the dictionary's bindings as the only
        // owners of a and b.
        ObSeqChar a(KindCharSequence, 4), b(KindCharSequence, 4);
        old = a.ref;
        other = b.ref;
        d.insert("n", &a);
        d.insert("m", &b);
    }
    ObSeqChar c(KindCharSequence, 2);
    // Replacing returns 1, where a new name returned 0, and drops the last reference to the old
    // object.
    EXPECT_EQ(d.insert("n", &c), 1);
    expectGone(old, KindCharSequence);
    EXPECT_EQ(d.refOf("n"), c.ref);
    EXPECT_EQ(countOf(c.ref), 2);
    // Sorted, "m" is entry 0 and "n" is entry 1, so the entry removed below is the current one.
    EXPECT_EQ(d.setCurrentIndex(1), 1);
    EXPECT_EQ(d.remove("x"), 0);
    EXPECT_EQ(d.remove("n"), 1);
    EXPECT_EQ(d.current, 0) << "current moves to the last entry";
    EXPECT_EQ(countOf(c.ref), 1);
    EXPECT_EQ(d.remove("m"), 1);
    EXPECT_EQ(d.current, -1);
    expectGone(other, KindCharSequence);
    EXPECT_EQ(d.count(), 0);
    EXPECT_EQ(d.bindings->count(), 0);
}

TEST_F(DictTest, StoringEntryFormMasterDataLeavesTheseStoredObjects) {
    ScriptedSession user("");
    int32_t form;
    {
        ObSeqObj f(KindForm, 0);
        form = f.ref;
        // The missing directory EntryForm is made on the way. Identifiers are drawn in the order
        // of making: form 6, directory 7, its bindings 8.
        EXPECT_EQ(root().store("EntryForm.MasterData", &f), 1);
    }
    EXPECT_EQ(root().lookup("EntryForm.MasterData"), form);
    // Three ways to miss: an unknown last name, an inner name asked for at the root, and a path
    // that goes on past an object that is no directory.
    EXPECT_EQ(root().lookup("EntryForm.Other"), 0);
    EXPECT_EQ(root().lookup("MasterData"), 0);
    EXPECT_EQ(root().lookup("EntryForm.MasterData.X"), 0);
    // Closing and opening again makes the checks below read what reached the disk.
    close();
    open(path());
    // The root (2) keeps its bindings (3); its names are a fresh stream.
    std::vector<uint8_t> r = bytes(2);
    ASSERT_EQ(r.size(), 8u);
    int32_t rootNames = le32At(r, 0);
    EXPECT_EQ(le32At(r, 4), 3);
    EXPECT_EQ(table().kindOf(rootNames), KindSerial);
    std::vector<uint8_t> b3 = bytes(3);
    ASSERT_EQ(b3.size(), 4u);
    int32_t dir = le32At(b3, 0);
    EXPECT_EQ(dir, 7) << "the form is 6, the new directory 7";
    std::vector<uint8_t> s = bytes(rootNames);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(table().kindOf(le32At(s, 0)), KindCharSequence);
    // Behind the leading byte come the number of names, 1, and the length of the text, 10, each in
    // 16 bits with the low byte first. The length counts the closing zero: 9 letters and 1. For
    // "MasterData" below it is therefore 11.
    std::vector<uint8_t> names = {9, 1, 0, 10, 0};
    appendText(names, "EntryForm");
    EXPECT_EQ(bytes(le32At(s, 0)), names);
    // The directory: kind 10, its names stream and its bindings (8), which
    // hold the form.
    EXPECT_EQ(table().kindOf(dir), KindBaseTree);
    std::vector<uint8_t> d = bytes(dir);
    ASSERT_EQ(d.size(), 8u);
    EXPECT_EQ(le32At(d, 4), 8);
    std::vector<uint8_t> bindings;
    append32(bindings, form);
    EXPECT_EQ(bytes(8), bindings);
    std::vector<uint8_t> sub = {9, 1, 0, 11, 0};
    appendText(sub, "MasterData");
    std::vector<uint8_t> ds = bytes(le32At(d, 0));
    EXPECT_EQ(bytes(le32At(ds, 0)), sub);
    // The form's handle is long gone, so the directory's binding is its only holder, as the root's
    // binding is for the directory.
    EXPECT_EQ(countOf(form), 1);
    EXPECT_EQ(countOf(dir), 1);
    EXPECT_EQ(root().lookup("EntryForm.MasterData"), form);
}

TEST_F(DictTest, AnInnerNameBoundToAnotherObjectIsNotReplaced) {
    ObSeqObj f(KindForm, 0), g(KindForm, 0);
    {
        ScriptedSession user("");
        root().store("MasterData", &f);
    }
    // The refusal must show exactly this message; finished() below confirms that it came.
    ScriptedSession user(
        "expect \"\\\"MasterData\\\" is an object of type \\\"Form\\\", not a directory:\\n"
        "nothing is stored under \\\"MasterData.Extra\\\".\"\n");
    EXPECT_EQ(root().store("MasterData.Extra", &g), 0);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(root().lookup("MasterData"), f.ref);
    // The stored form keeps its handle and its binding, while the refused one has just its handle.
    EXPECT_EQ(countOf(f.ref), 2);
    EXPECT_EQ(countOf(g.ref), 1);
    EXPECT_EQ(root().count(), 1);
}

TEST_F(DictTest, TreeListAndThePathOfEachLine) {
    ScriptedSession user("");
    {
        ObSeqObj f(KindForm, 0), z(KindDrawing, 0), deep(KindArea, 0), a(KindIndexFile, 0);
        root().store("EntryForm.MasterData", &f);
        root().store("Z", &z);
        std::unique_ptr<TxtLst> list = root().treeList();
        EXPECT_EQ(lines(*list), Lines({"EntryForm", "   MasterData", "Z"}));
        // The path is worked out from the list's text alone: the parent of a line is the nearest
        // line above it with three blanks less.
        EXPECT_EQ(OBaseTree::pathOfListLine(*list, 1), "EntryForm.MasterData");
        root().store("EntryForm.Sub.Deep", &deep);
        root().store("A", &a);
        // An entry bound to nothing is not listed.
        root().insertName("Empty");
    }
    std::unique_ptr<TxtLst> list = root().treeList();
    // Each level is sorted by itself and a directory's contents follow its line. "Empty" would
    // stand between "A" and "EntryForm" if it were listed.
    const Lines want = {"A", "EntryForm", "   MasterData", "   Sub", "      Deep", "Z"};
    EXPECT_EQ(lines(*list), want);
    const char* paths[] = {"A", "EntryForm", "EntryForm.MasterData", "EntryForm.Sub",
                           "EntryForm.Sub.Deep", "Z"};
    for (int i = 0; i < list->count(); ++i)
        EXPECT_EQ(OBaseTree::pathOfListLine(*list, i), paths[i]) << i;
    // Index 6 equals the count, so this and -1 both lie outside the list and give an empty path.
    EXPECT_EQ(OBaseTree::pathOfListLine(*list, 6), "");
    EXPECT_EQ(OBaseTree::pathOfListLine(*list, -1), "");
    for (const char* p : paths)
        EXPECT_NE(root().lookup(p), 0) << p;
}

TEST_F(DictTest, KindsFilterNamesAndPaths) {
    ScriptedSession user("");
    ObSeqObj f(KindForm, 0), g(KindForm, 0), dr(KindDrawing, 0), x(KindIndexFile, 0);
    root().store("d.obj", &f);
    root().store("d.e.pic", &dr);
    root().store("top", &g);
    root().store("MasterData", &x);
    const int16_t forms[] = {KindForm, 0};
    // The -1 ends the list just as 0 does: KindIndexFile behind it is not taken, so "MasterData"
    // is missing from the result below.
    const int16_t formsAndDrawings[] = {KindDrawing, KindForm, -1, KindIndexFile};
    const int16_t directories[] = {KindBaseTree, 0};
    EXPECT_EQ(lines(*root().pathsOfKinds(forms)), Lines({"d.obj", "top"}));
    EXPECT_EQ(lines(*root().pathsOfKinds(formsAndDrawings)), Lines({"d.e.pic", "d.obj", "top"}));
    // A null list lets every kind through. Capitals sort before small letters, which puts
    // "MasterData" first.
    EXPECT_EQ(lines(*root().pathsOfKinds(nullptr)),
              Lines({"MasterData", "d.e.pic", "d.obj", "top"}));
    // Paths name the objects inside directories, never the directories themselves; namesOfKinds,
    // which stays on one level, does give them.
    EXPECT_EQ(lines(*root().pathsOfKinds(directories)), Lines({}));
    EXPECT_EQ(lines(*root().namesOfKinds(forms)), Lines({"top"}));
    EXPECT_EQ(lines(*root().namesOfKinds(directories)), Lines({"d"}));
    EXPECT_EQ(lines(*root().namesOfKinds(nullptr)), Lines({"MasterData", "d", "top"}));
    OBaseTree d(root().lookup("d"));
    // Paths are relative to the directory asked, so the leading "d." is gone.
    EXPECT_EQ(lines(*d.pathsOfKinds(nullptr)), Lines({"e.pic", "obj"}));
}

TEST_F(DictTest, ListingManyTimesLeavesEveryCountAsItWas) {
    ScriptedSession user("");
    ObSeqObj f(KindForm, 0), g(KindDrawing, 0);
    root().store("A.B.C", &f);
    root().store("A.D", &g);
    int32_t a = root().lookup("A"), b = root().lookup("A.B");
    std::vector<int16_t> before = {countOf(f.ref), countOf(g.ref), countOf(a), countOf(b)};
    // Walking the tree passes through the sub-directories; a reference left behind by any round
    // would add up and show in the counts.
    for (int i = 0; i < 25; ++i) {
        root().treeList();
        root().pathsOfKinds(nullptr);
        root().lookup("A.B.C");
    }
    EXPECT_EQ(std::vector<int16_t>({countOf(f.ref), countOf(g.ref), countOf(a), countOf(b)}),
              before);
    EXPECT_EQ(before, std::vector<int16_t>({2, 2, 1, 1}));
}

TEST_F(DictTest, RemovingADirectoryReleasesEverythingInIt) {
    ScriptedSession user("");
    int32_t f, g, a, b;
    {
        ObSeqObj fo(KindForm, 0), go(KindDrawing, 0);
        root().store("A.B.C", &fo);
        root().store("A.D", &go);
        f = fo.ref;
        g = go.ref;
    }
    // The references are noted now because the paths no longer lead to them once A is removed.
    a = root().lookup("A");
    b = root().lookup("A.B");
    EXPECT_EQ(root().remove("A.B.X"), 0);
    EXPECT_EQ(root().remove("A.D.C"), 0) << "D is not a directory";
    EXPECT_EQ(root().remove("A.D"), 1);
    expectGone(g, KindDrawing);
    EXPECT_EQ(root().lookup("A.B.C"), f);
    // The release runs down the tree: A's last reference goes, with it B's, and then the form's.
    EXPECT_EQ(root().remove("A"), 1);
    expectGone(f, KindForm);
    expectGone(a, KindBaseTree);
    expectGone(b, KindBaseTree);
    EXPECT_EQ(root().count(), 0);
    EXPECT_EQ(lines(*root().treeList()), Lines({}));
}

TEST_F(DictTest, PathsPastTheLimitsAreRefusedAndDeepTreesListedTo20Levels) {
    ObSeqObj f(KindForm, 0);
    std::string longest(99, 'n'), tooLong(100, 'n');
    std::string twenty, twentyOne;
    for (int i = 0; i < 20; ++i)
        twenty += (i ? ".L" : "L") + std::to_string(i);
    twentyOne = twenty + ".X";
    {
        // The messages are expected in the order of the two store calls below.
        ScriptedSession user("expect \"The name \\\"" + tooLong +
                             "\\\" is too long:\\nat most 99 characters.\"\n"
                             "expect \"The name \\\"" + twentyOne +
                             "\\\" has more than 20 levels.\"\n");
        EXPECT_EQ(root().store(tooLong.c_str(), &f), 0);
        EXPECT_EQ(root().store(twentyOne.c_str(), &f), 0);
        EXPECT_TRUE(user.finished());
        EXPECT_EQ(root().count(), 0) << "nothing made for a refused path";
    }
    ScriptedSession user("");
    EXPECT_EQ(root().store(longest.c_str(), &f), 1);
    EXPECT_EQ(root().store(twenty.c_str(), &f), 1);
    EXPECT_EQ(root().lookup(twenty.c_str()), f.ref);
    std::unique_ptr<TxtLst> list = root().treeList();
    // Twenty lines for the chain L0 to L19 and one for the long name, which comes last because "L"
    // sorts before "n".
    ASSERT_EQ(list->count(), 21);
    EXPECT_EQ(OBaseTree::pathOfListLine(*list, 19), twenty);
    EXPECT_EQ(OBaseTree::pathOfListLine(*list, 20), longest);
    // Made below the 20th level through a sub-directory's own handle.
    std::string nineteen = twenty.substr(0, twenty.rfind('.'));
    {
        OBaseTree inner(root().lookup(nineteen.c_str()));
        // The level limit counts from the handle's own directory, so two levels pass here although
        // Y ends up on level 21. X becomes a neighbour of L19 on level 20.
        EXPECT_EQ(inner.store("X.Y", &f), 1);
    }
    {
        // The message is expected twice, once for treeList and once for pathsOfKinds.
        ScriptedSession deep("expect \"The directory tree is deeper than 20 levels:\\n"
                             "the levels below are not listed.\"\n"
                             "expect \"The directory tree is deeper than 20 levels:\\n"
                             "the levels below are not listed.\"\n");
        list = root().treeList();
        EXPECT_EQ(list->count(), 22);
        // X is on level 20, below 19 others, hence 19 * 3 = 57 blanks. Y below it is left out, so
        // the list grows by just one line.
        EXPECT_EQ(std::string(list->at(20)), std::string(57, ' ') + "X");
        EXPECT_EQ(root().pathsOfKinds(nullptr)->count(), 2);
        EXPECT_TRUE(deep.finished());
    }
    // A list line deeper than 20 levels has no path.
    TxtLst handMade;
    for (int i = 0; i <= 20; ++i)
        handMade.add((std::string(static_cast<size_t>(3 * i), ' ') + "n").c_str());
    {
        ScriptedSession deep("expect \"The line \\\"n\\\" lies deeper than 20 levels.\"\n");
        EXPECT_EQ(OBaseTree::pathOfListLine(handMade, 20), "");
        EXPECT_TRUE(deep.finished());
    }
    // Twenty names of one letter and 19 dots make 39 characters.
    EXPECT_EQ(OBaseTree::pathOfListLine(handMade, 19).size(), 39u);
}

TEST_F(DictTest, OpeningADictionaryOnAnotherKindGoesOn) {
    ScriptedSession user("");
    int32_t plain;
    {
        ObDict d;
        plain = d.ref;
        // The slot keeps the dictionary alive after its handle ends.
        table().setRootSlot(3, plain);
    }
    // A plain dictionary is no directory; it opens all the same.
    OBaseTree t(plain);
    EXPECT_EQ(t.count(), 0);
    ObSeqChar c(KindCharSequence, 0);
    EXPECT_EQ(t.store("x", &c), 1);
    EXPECT_EQ(t.lookup("x"), c.ref);
}

TEST_F(DictTest, ACommitPointRewritesOnlyTheChunksOfTheNamesThatChanged) {
    ScriptedSession user("");
    // Names over many chunks of the stream: 1500 names of 12 characters.
    auto key = [](int i) {
        char b[16];
        // Even numbers leave a gap between neighbours, so K01501 later falls inside the list. "K",
        // five digits and six blanks make 12 characters.
        std::snprintf(b, sizeof b, "K%05d      ", i * 2);
        return std::string(b);
    };
    ObDict d;
    for (int i = 0; i < 1500; ++i)
        ASSERT_EQ(d.insertName(key(i).c_str()), 0);
    d.saveNames();
    // The base class's refAt gives the raw element 0, the names stream; the dictionary's own refAt
    // would give the object bound to the first name.
    const int32_t stream = d.ObSeqObj::refAt(0);
    // Each chunk of the stream by its reference.
    auto chunksOf = [&] {
        std::map<int32_t, std::vector<uint8_t>> chunks;
        ObSeqObj s(stream);
        for (int i = 0; i < s.count(); ++i) chunks[s.refAt(i)] = bytes(s.refAt(i));
        return chunks;
    };
    const auto before = chunksOf();
    // With so many chunks, writing the whole stream again would break the bounds checked below.
    ASSERT_GT(before.size(), 5u);
    std::vector<std::string> expected;
    for (int i = 0; i < 1500; ++i) expected.push_back(key(i));
    // The steps run in this order on the same dictionary, each starting from what the one before
    // left.
    struct Step {
        const char* what;
        std::function<void()> change;
        size_t rewritten; // chunks written besides the first, at most
    } steps[] = {
        {"a name in the middle", [&] { d.insertName("K01501      "); }, 1},
        {"a name at the end", [&] { d.insertName("K99999      "); }, 1},
        {"a name at the front", [&] { d.insertName("A           "); }, 1},
        {"a name removed", [&] { d.remove("K01000      "); }, 1},
        {"nothing", [] {}, 0},
    };
    auto previous = before;
    for (const Step& step : steps) {
        step.change();
        // The dictionary is not passed: the call has to find the changed one by itself.
        saveChangedNames();
        EXPECT_EQ(d.ObSeqObj::refAt(0), stream) << step.what << ": the same stream";
        EXPECT_FALSE(d.changed) << step.what;
        const auto now = chunksOf();
        const int32_t first = ObSeqObj(stream).refAt(0);
        size_t written = 0;
        // A chunk counts as written if its reference is new or its bytes differ from the step
        // before. The first chunk is left out because it carries the number of names, which
        // changes with each name added or removed.
        for (const auto& [chunk, content] : now)
            if (chunk != first && (!previous.count(chunk) || previous.at(chunk) != content)) ++written;
        // The chunk the change falls in, and a new one when it overflows.
        EXPECT_LE(written, step.rewritten + 1) << step.what;
        for (const auto& [chunk, content] : now) EXPECT_LE(content.size(), 4096u) << step.what;
        // What the stream holds reads back as the dictionary's names.
        std::vector<std::string> names;
        for (int i = 0; i < d.count(); ++i) names.push_back(d.names->at(i));
        EXPECT_EQ(storedNames(d.ref), names) << step.what;
        previous = now;
    }
}

TEST_F(DictTest, ADictionaryOnlyLookedAtKeepsItsNamesStreamAndAChangedOneIsWritten) {
    ScriptedSession user("");
    int32_t dict = 0;
    {
        ObDict d;
        d.insertName("B");
        d.insertName("A");
        dict = d.ref;
        // Bound in the root, the dictionary survives its handle and can be opened by reference
        // after the data base is opened again.
        root().storeRef("Dict", d.ref);
    }
    close();
    open(path());
    const int32_t stream = ObSeqObj(dict).refAt(0);
    const std::vector<uint8_t> names = bytes(stream);
    {
        ObDict d(dict);
        EXPECT_EQ(d.seek("A"), 1);
        EXPECT_EQ(d.count(), 2);
    }
    // The same reference and the same bytes show that seeking and counting caused no rewrite when
    // the handle ended.
    EXPECT_EQ(ObSeqObj(dict).refAt(0), stream);
    EXPECT_EQ(bytes(stream), names);
    {
        ObDict d(dict);
        d.insertName("C");
    }
    close();
    open(path());
    // The added name was never saved explicitly; ending the handle and closing the data base were
    // enough to store it in sorted place.
    EXPECT_EQ(storedNames(dict), (Lines{"A", "B", "C"}));
}
