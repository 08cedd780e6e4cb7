// The binary dump and load of object trees and the text dump: record bytes,
// failures while writing and reading, and a whole data base carried over.
#include "directory_fixture.h"

#include "objbase/basedump.h"
#include "objbase/dbfile.h"
#include "objbase/objcopy.h"
#include "objbase/namedobj.h"
#include "objbase/obdict.h"
#include "objbase/obserial.h"
#include "objbase/obseq.h"
#include "objbase/textnum.h"
#include "objbase/txtlst.h"

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <memory>

namespace {

// One object of a tree as the dump sees it: no references, only the shape.
struct Node {
    int depth, kind, length;
    std::vector<uint8_t> content; // the bytes, or the presence bytes
    bool operator==(const Node&) const = default;
};

class DumpTest : public DirectoryTest {
protected:
    std::vector<Node> shape(int32_t ref, int depth = 0) {
        std::vector<Node> out;
        walk(ref, depth, out);
        return out;
    }
    void walk(int32_t ref, int depth, std::vector<Node>& out) {
        Node n{depth, table().kindOf(ref), table().length(ref), bytes(ref)};
        if (isElementary(n.kind)) {
            out.push_back(n);
            return;
        }
        std::vector<int32_t> children;
        for (size_t i = 0; i + 4 <= n.content.size(); i += 4)
            children.push_back(le32At(n.content, i));
        n.content.clear();
        for (int32_t c : children)
            n.content.push_back(c != 0 ? 1 : 0);
        out.push_back(n);
        for (int32_t c : children)
            if (c != 0) walk(c, depth + 1, out);
    }
    // The number of live objects, found by their descriptors.
    int liveObjects() {
        int n = 0;
        for (int32_t r = 1; r < 1024; ++r)
            if (liveKind(r) > 0) ++n;
        return n;
    }
    std::vector<uint8_t> dumpOf(ObjRef& h) {
        std::string f = dir.file("tree.bdm");
        EXPECT_EQ(dumpToFile(f, h), 1);
        return readBytes(f);
    }
    // Loads the bytes after a record header into a new object of the
    // header's kind and length.
    int loadFrom(const std::vector<uint8_t>& file, std::unique_ptr<ObjRef>& into) {
        std::string f = dir.file("load.bdm");
        writeFile(f, std::string(file.begin(), file.end()));
        int fd = ::open(f.c_str(), O_RDONLY);
        int kind = 0, length = 0;
        int ok = readRecordHeader(fd, kind, length);
        EXPECT_EQ(ok, 1);
        into = std::make_unique<ObjRef>(kind, length);
        if (ok) ok = loadTree(fd, *into);
        ::close(fd);
        return ok;
    }
};

std::vector<uint8_t> record(int kind, int length) {
    std::vector<uint8_t> b;
    append16(b, kind);
    append16(b, length);
    return b;
}

} // namespace

TEST_F(DumpTest, RecordsOfBytesAndOfReferences) {
    ScriptedSession user("");
    ObSeqChar x(KindCharSequence, 0), y(KindWedge, 0);
    x.writeChar('a').writeChar('b').writeChar('c');
    y.writeShort(0x0102);
    std::vector<uint8_t> want = record(1, 3);
    want.insert(want.end(), {'a', 'b', 'c'});
    EXPECT_EQ(dumpOf(x), want);
    ObSeqObj s(KindObjectSequence, 0);
    s.setAt(0, &x);
    s.setAt(2, &y);
    want = record(6, 12);
    want.insert(want.end(), {1, 0, 1, 1, 0, 3, 0, 'a', 'b', 'c', 24, 0, 2, 0, 2, 1});
    std::vector<uint8_t> dump = dumpOf(s);
    EXPECT_EQ(dump, want);
    // Loaded back: new objects with the same bytes, each held once.
    std::unique_ptr<ObjRef> copy;
    ASSERT_EQ(loadFrom(dump, copy), 1);
    ObSeqObj loaded(copy->ref);
    EXPECT_EQ(loaded.count(), 3);
    int32_t cx = loaded.refAt(0), cy = loaded.refAt(2);
    EXPECT_NE(cx, x.ref);
    EXPECT_EQ(loaded.refAt(1), 0);
    EXPECT_EQ(bytes(cx), std::vector<uint8_t>({'a', 'b', 'c'}));
    EXPECT_EQ(table().kindOf(cy), KindWedge);
    EXPECT_EQ(countOf(cx), 1);
    EXPECT_EQ(countOf(cy), 1);
    EXPECT_EQ(shape(copy->ref), shape(s.ref));
}

// A deep copy is the tree anew: the same shape and bytes in new objects,
// each held once, gone with its handle; the source stays as it was.
TEST_F(DumpTest, DeepCopyMakesTheTreeAnewAndGoesWithItsHandle) {
    ScriptedSession user("");
    const int before = liveObjects();
    {
        ObSeqChar x(KindCharSequence, 0), y(KindWedge, 0);
        x.writeChar('a').writeChar('b').writeChar('c');
        y.writeShort(0x0102);
        ObSeqObj inner(KindForm, 0), top(KindObjectSequence, 0);
        inner.setAt(1, &y);
        top.setAt(0, &x);
        top.setAt(2, &inner);
        // One object under two elements is copied for each.
        top.setAt(3, &x);
        const std::vector<Node> source = shape(top.ref);
        const int withTree = liveObjects();
        {
            ObjRef copy = copyObject(top);
            ASSERT_FALSE(copy.isNull());
            EXPECT_EQ(shape(copy.ref), source);
            ObSeqObj c(copy.ref);
            for (int32_t r : {c.refAt(0), c.refAt(2), c.refAt(3)}) {
                EXPECT_NE(r, x.ref);
                EXPECT_NE(r, inner.ref);
                EXPECT_EQ(countOf(r), 1);
            }
            EXPECT_NE(c.refAt(0), c.refAt(3));
            EXPECT_EQ(liveObjects(), withTree + 5);
        }
        EXPECT_EQ(liveObjects(), withTree);
        EXPECT_EQ(shape(top.ref), source);
        EXPECT_EQ(countOf(x.ref), 3);
    }
    EXPECT_EQ(liveObjects(), before);
    EXPECT_TRUE(copyObject(ObjRef()).isNull());
}

TEST_F(DumpTest, AnInvalidOrMissingRecordAnywhereFailsTheWholeLoad) {
    ScriptedSession user("");
    // A sequence holding a sequence whose second child is broken.
    auto nested = [](std::vector<uint8_t> bad) {
        std::vector<uint8_t> b = record(6, 8);
        b.insert(b.end(), {1, 1});
        std::vector<uint8_t> inner = record(6, 8);
        inner.insert(inner.end(), {1, 1});
        std::vector<uint8_t> good = record(1, 1);
        good.push_back('g');
        inner.insert(inner.end(), good.begin(), good.end());
        inner.insert(inner.end(), bad.begin(), bad.end());
        b.insert(b.end(), inner.begin(), inner.end());
        b.insert(b.end(), good.begin(), good.end());
        return b;
    };
    std::vector<uint8_t> truncated = record(1, 4);
    truncated.push_back('t');
    const std::vector<std::vector<uint8_t>> broken = {
        record(37, 0), record(0, 0), record(5, -1), record(1, 32762), truncated,
        std::vector<uint8_t>({1, 0}), {}};
    for (const auto& bad : broken) {
        std::unique_ptr<ObjRef> top;
        EXPECT_EQ(loadFrom(nested(bad), top), 0) << bad.size();
        // What was read stays: the good first child of the inner sequence.
        ObSeqObj t(top->ref);
        ObSeqObj inner(t.refAt(0));
        EXPECT_EQ(bytes(inner.refAt(0)), std::vector<uint8_t>({'g'}));
        EXPECT_EQ(t.refAt(1), 0) << "the rest of the file stays unread";
    }
    std::vector<uint8_t> fine = record(1, 1);
    fine.push_back('k');
    std::unique_ptr<ObjRef> top;
    EXPECT_EQ(loadFrom(nested(fine), top), 1);
}

TEST_F(DumpTest, ShortWritesEndTheDumpWithOneMessageAndTheNextDumpIsWhole) {
    ObSeqObj s(KindObjectSequence, 0);
    ObSeqChar c(KindCharSequence, 200);
    for (int i = 0; i < 4; ++i)
        s.setAt(i, &c);
    {
        // A device is no dump file (a full disk is made below).
        ScriptedSession user("expect \"Can't open file /dev/full\\nOperation terminated.\\nIt is not a regular file.\"\n");
        EXPECT_EQ(dumpToFile("/dev/full", s), 0);
        EXPECT_TRUE(user.finished());
    }
    std::string f = dir.file("cut.bdm");
    {
        ScriptedSession user("");
        EXPECT_EQ(dumpToFile(f, s), 1);
        EXPECT_EQ(readBytes(f).size(), 8u + 4 * 204);
    }
    // A file that fills up in the middle of the second child's bytes: the
    // failing write is not the first one, and there is still one message.
    // (Everything is written back already, so the data base file is not
    // written while the limit holds.)
    dbFileFlush();
    {
        ScriptedSession user("expect \"Disk file full !!!\"\n");
        int fd = ::open(f.c_str(), O_WRONLY | O_TRUNC);
        ASSERT_GE(fd, 0);
        struct sigaction ignore {}, old {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &old);
        rlimit was{};
        getrlimit(RLIMIT_FSIZE, &was);
        rlimit small = was;
        small.rlim_cur = 300;
        setrlimit(RLIMIT_FSIZE, &small);
        int ok = dumpTree(fd, s);
        setrlimit(RLIMIT_FSIZE, &was);
        sigaction(SIGXFSZ, &old, nullptr);
        ::close(fd);
        EXPECT_EQ(ok, 0);
        EXPECT_TRUE(user.finished());
        EXPECT_EQ(readBytes(f).size(), 300u);
    }
    ScriptedSession user("");
    EXPECT_EQ(dumpToFile(f, s), 1);
    EXPECT_EQ(readBytes(f).size(), 8u + 4 * 204);
    ScriptedSession cant("expect " + ScriptedUser::quote("Can't open file " + dir.file("no/x.bdm") +
                                                         "\nOperation terminated.\nNo such file or directory.") +
                         "\n");
    EXPECT_EQ(dumpToFile(dir.file("no/x.bdm"), s), 0);
    EXPECT_TRUE(cant.finished());
}

TEST_F(DumpTest, TextDumpListsObjectsAndEmptyElements) {
    ScriptedSession user("");
    ObSeqObj s(KindObjectSequence, 8);
    ObSeqChar c(KindCharSequence, 5);
    s.setAt(1, &c);
    std::string f = dir.file("tree.dmp");
    ASSERT_EQ(printTreeToFile(f, s), 1);
    // The width formatter returns one static buffer: one call a piece.
    std::string seq = longToTextWidth(s.ref, 6), chars = longToTextWidth(c.ref, 6);
    std::string want = "\r\n 0" + seq + " <ObjectSequence> L=8" + "\r\n 1" + "\r\n 1   " + chars +
                       " <CharSequence> L=5";
    EXPECT_EQ(readFile(f), want);
}

TEST_F(DumpTest, AFreshDataBaseDumpsToTheseBytesAndListsItsTree) {
    ScriptedSession user("");
    InFolder here(dir.path());
    ASSERT_TRUE(here.ok());
    ASSERT_EQ(dumpBaseBinary(), 1);
    std::vector<uint8_t> want = record(6, 320);
    want.push_back(1);
    want.insert(want.end(), 79, 0);
    for (int v : {10, 8})
        append16(want, v);
    want.insert(want.end(), {1, 1});
    for (int v : {7, 4})
        append16(want, v);
    want.push_back(1);
    for (int v : {1, 3})
        append16(want, v);
    want.insert(want.end(), {9, 0, 0});
    for (int v : {6, 0})
        append16(want, v);
    EXPECT_EQ(want.size(), 106u);
    EXPECT_EQ(readBytes("Base.bdm"), want);

    ASSERT_EQ(dumpBaseText(), 1);
    ObSeqObj root(2);
    int32_t names = root.refAt(0);
    ObSeqObj stream(names);
    std::string serial = longToTextWidth(names, 6), chunk = longToTextWidth(stream.refAt(0), 6);
    std::string text = std::string("\r\n 0     1 <ObjectSequence> L=320") +
                       "\r\n 1        2 <BaseTree> L=8" + "\r\n 2      " + serial + " <Serial> L=4" +
                       "\r\n 3         " + chunk + " <CharSequence> L=3" +
                       "\r\n 2           3 <ObjectSequence> L=0";
    for (int i = 1; i < 80; ++i)
        text += "\r\n 1";
    EXPECT_EQ(readFile("Base.dmp"), text);
}

TEST_F(DumpTest, ADataBaseCarriedOverByDumpAndLoadKeepsEveryObject) {
    ScriptedSession user("");
    InFolder here(dir.path());
    ASSERT_TRUE(here.ok());
    {
        ObSeqObj form(KindForm, 0);
        ObSeqChar text(KindCharSequence, 0);
        text.writeString("a record");
        form.setAt(0, &text);
        form.setAt(2, &text); // held twice: dumped and loaded as two objects
        saveObjectAs("EntryForm.MasterData", form);
        ObSeqInt ints(KindIntSequence, 0);
        ints.writeShort(-7).writeShort(300);
        ObSeqLong longs(KindLongSequence, 0);
        longs.writeLong(123456789);
        ObSeqFloat floats(KindFloatSequence, 0);
        floats.writeFloat(2.5f);
        ObSeqDouble doubles(KindDoubleSequence, 0);
        doubles.writeDouble(-1e300);
        saveObjectAs("Numbers.Ints", ints);
        saveObjectAs("Numbers.Longs", longs);
        saveObjectAs("Numbers.Deep.Floats", floats);
        saveObjectAs("Numbers.Deep.Doubles", doubles);
        ObSerial log(KindWellLog);
        for (int i = 0; i < 3000; ++i)
            log.writeLong(i).writeChar(static_cast<char>(i));
        saveObjectAs("WellLog", log);
        TxtLst graphs;
        for (int i = 0; i < 400; ++i)
            graphs.add(("Graph " + std::to_string(i)).c_str());
        std::unique_ptr<ObSerial> stored(graphs.toSerial());
        saveObjectAs("GraphList", *stored);
        ObDict index(KindStratoUnitIndex);
        ObSeqChar unit(KindLithologicalUnit, 0);
        index.insert("Sand", &unit);
        saveObjectAs("Units", index);
    }
    ASSERT_EQ(dumpBaseBinary(), 1);
    std::vector<Node> before = shape(1);
    int objects = static_cast<int>(before.size());
    EXPECT_GT(objects, 30);
    close();

    // The shell's rebuild: open the dump, make the data base anew, load.
    BaseDumpReader dump;
    ASSERT_TRUE(dump.isOpen());
    create(path());
    ASSERT_EQ(dump.loadIntoAnchor(), 1);
    EXPECT_EQ(shape(1), before);
    EXPECT_EQ(liveObjects(), objects) << "the new data base's own root is gone";
    EXPECT_EQ(table().root->ref, table().rootSlot(0));
    EXPECT_NE(lookupObject("Numbers.Deep.Doubles"), 0);
    close();
    open(path());
    EXPECT_EQ(shape(1), before);
    ObSeqDouble d(lookupObject("Numbers.Deep.Doubles"));
    double v = 0;
    d.readDouble(v);
    EXPECT_EQ(v, -1e300);
    TxtLst graphs(lookupObject("GraphList"));
    ASSERT_EQ(graphs.count(), 400);
    EXPECT_STREQ(graphs.at(399), "Graph 399");
    ObSerial log(lookupObject("WellLog"));
    EXPECT_EQ(log.kind(), KindWellLog);
    log.rewind();
    int32_t i = 0;
    char c = 0;
    for (int k = 0; k < 2999; ++k)
        log.readLong(i).readChar(c);
    log.readLong(i);
    EXPECT_EQ(i, 2999);
    ObDict units(lookupObject("Units"));
    EXPECT_EQ(table().kindOf(units.refOf("Sand")), KindLithologicalUnit);
    std::unique_ptr<TxtLst> tree = rootTreeList();
    EXPECT_EQ(tree->count(), 11);
}

TEST_F(DumpTest, DumpFilesThatAreMissingForeignOrDamaged) {
    InFolder here(dir.path());
    ASSERT_TRUE(here.ok());
    {
        ScriptedSession user("expect \"Can't open file Base.bdm\\nOperation terminated.\\nNo such file or directory.\"\n");
        BaseDumpReader dump;
        EXPECT_FALSE(dump.isOpen());
        EXPECT_EQ(dump.loadIntoAnchor(), 0);
        EXPECT_TRUE(user.finished());
    }
    for (const std::vector<uint8_t>& foreign :
         {std::vector<uint8_t>{6, 0}, record(1, 3), record(6, 316)}) {
        writeFile("Base.bdm", std::string(foreign.begin(), foreign.end()));
        ScriptedSession user("expect \"Base.bdm is not a dump of a data base.\\n"
                             "Operation terminated.\"\n");
        BaseDumpReader dump;
        EXPECT_FALSE(dump.isOpen());
        EXPECT_TRUE(user.finished());
    }
    // Object 1 whose root directory's bindings record is broken.
    std::vector<uint8_t> b = record(6, 320);
    b.push_back(1);
    b.insert(b.end(), 79, 0);
    std::vector<uint8_t> root = record(10, 8);
    root.insert(root.end(), {1, 1});
    for (int v : {7, 4})
        append16(root, v);
    root.push_back(1);
    for (int v : {1, 3})
        append16(root, v);
    root.insert(root.end(), {9, 0, 0});
    b.insert(b.end(), root.begin(), root.end());
    std::vector<uint8_t> bad = record(40, 0);
    b.insert(b.end(), bad.begin(), bad.end());
    writeFile("Base.bdm", std::string(b.begin(), b.end()));
    ScriptedSession user("");
    BaseDumpReader dump;
    ASSERT_TRUE(dump.isOpen());
    // The load stops at the damage without a word (its caller tells); the
    // directory it brought is not whole and is not opened as the root.
    EXPECT_EQ(dump.loadIntoAnchor(), 0);
    const int32_t broken = table().rootSlot(0);
    EXPECT_EQ(table().kindOf(broken), KindBaseTree);
    EXPECT_EQ(table().root, nullptr);
    // A new root directory keeps it under a name of its own.
    EXPECT_EQ(dump.nameUnnamedObjects(), 1);
    ASSERT_NE(table().root, nullptr);
    EXPECT_EQ(table().root->ref, table().rootSlot(0));
    EXPECT_EQ(lookupObject("Salvaged.Object1"), broken);
    EXPECT_TRUE(user.finished());
}

TEST_F(DumpTest, TreesPastTheDepthLimitAreNeitherDumpedNorLoaded) {
    ScriptedSession user("");
    // A chain one level deeper than the limit, as a dump file.
    std::vector<uint8_t> chain;
    for (int i = 0; i <= kMaxDumpDepth; ++i) {
        std::vector<uint8_t> r = record(6, 4);
        chain.insert(chain.end(), r.begin(), r.end());
        chain.push_back(1);
    }
    std::vector<uint8_t> leaf = record(1, 0);
    chain.insert(chain.end(), leaf.begin(), leaf.end());
    std::unique_ptr<ObjRef> top;
    EXPECT_EQ(loadFrom(chain, top), 0);
    // A sequence that holds itself, as only a damaged data base has it.
    ObSeqObj loop(KindObjectSequence, 0);
    loop.setAt(0, &loop);
    std::string text = "expect " +
                       ScriptedUser::quote("Object " + std::to_string(loop.ref) +
                                           " lies deeper than 1000 levels in the tree:\n"
                                           "the dump is incomplete.") +
                       "\n";
    {
        ScriptedSession deep(text);
        EXPECT_EQ(dumpToFile(dir.file("loop.bdm"), loop), 0);
        EXPECT_TRUE(deep.finished());
    }
    {
        ScriptedSession deep(text);
        EXPECT_EQ(printTreeToFile(dir.file("loop.dmp"), loop), 0);
        EXPECT_TRUE(deep.finished());
    }
    loop.setAt(0, nullptr);
}
