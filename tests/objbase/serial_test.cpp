// Serial streams (chunks, appending, reading, stream operators) and text
// lists with their stored record.
#include "directory_fixture.h"

#include "objbase/obseq.h"
#include "objbase/obserial.h"
#include "objbase/txtlst.h"

#include <cstring>
#include <memory>

namespace {

// The lengths come from the object table by reference, not from the stream's own bookkeeping, so
// they show how the bytes were really split. A stream just made yields {0}: it starts with one
// empty chunk, not with none.
std::vector<int> chunkLengths(ObjMngr& t, const ObSerial& s) {
    std::vector<int> lengths;
    for (int i = 0; i < s.count(); ++i)
        lengths.push_back(t.length(s.refAt(i)));
    return lengths;
}

// The factor 31 is odd, so all 256 byte values occur before the sequence repeats, and a shift of
// fewer than 256 bytes at a chunk border breaks the comparison. Different seeds make blocks
// written one behind the other distinct.
std::vector<uint8_t> pattern(size_t n, int seed) {
    std::vector<uint8_t> b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>((i * 31 + static_cast<size_t>(seed)) & 0xFF);
    return b;
}

class SerialTest : public DirectoryTest {};

} // namespace

TEST_F(SerialTest, ChunksHoldAtMost4096BytesAndFillInOrder) {
    ScriptedSession user("");
    {
        ObSerial s;
        EXPECT_EQ(s.kind(), KindSerial);
        EXPECT_EQ(chunkLengths(table(), s), std::vector<int>({0}));
        auto a = pattern(4096, 1);
        EXPECT_EQ(s.write(a.data(), 4096), 4096);
        EXPECT_EQ(chunkLengths(table(), s), std::vector<int>({4096}));
        // The first chunk is exactly full here, so a single byte has to open the second one.
        EXPECT_EQ(s.write("x", 1), 1);
        EXPECT_EQ(chunkLengths(table(), s), std::vector<int>({4096, 1}));
        EXPECT_EQ(table().kindOf(s.refAt(1)), KindCharSequence);
    }
    {
        ObSerial s;
        auto a = pattern(5000, 2);
        EXPECT_EQ(s.write(a.data(), 5000), 5000);
        EXPECT_EQ(chunkLengths(table(), s), std::vector<int>({4096, 904}));
    }
    // Many small writes and one large one over several chunks read back
    // whole, in reads that straddle the chunk borders.
    ObSerial s(KindWellLog);
    EXPECT_EQ(s.kind(), KindWellLog);
    auto a = pattern(3000, 3), b = pattern(9000, 4);
    // 428 writes of 7 bytes leave 4 for the last one, hence the min. The large write then tops up
    // the first chunk with 1096 bytes and goes on with 4096 and 3808.
    for (size_t i = 0; i < a.size(); i += 7)
        s.write(a.data() + i, static_cast<int>(std::min<size_t>(7, a.size() - i)));
    s.write(b.data(), static_cast<int>(b.size()));
    EXPECT_EQ(chunkLengths(table(), s), std::vector<int>({4096, 4096, 3808}));
    std::vector<uint8_t> all(a);
    all.insert(all.end(), b.begin(), b.end());
    std::vector<uint8_t> back(all.size() + 10, 0xEE);
    size_t got = 0;
    // The second read runs from 1000 to 5000 and the third from 5000 to 10000, over the borders at
    // 4096 and 8192. The last asks for 3000 where 2000 are left, so it must return the smaller
    // count and write no more than that.
    for (int piece : {1000, 4000, 5000, 3000})
        got += static_cast<size_t>(s.read(back.data() + got, piece));
    EXPECT_EQ(got, all.size());
    back.resize(got);
    EXPECT_EQ(back, all);
    uint8_t c = 0;
    EXPECT_EQ(s.read(&c, 1), 0);
    s.rewind();
    std::vector<uint8_t> first(5000);
    EXPECT_EQ(s.read(first.data(), 5000), 5000);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), all.begin()));
}

TEST_F(SerialTest, AReopenedStreamAppendsBehindItsLastByte) {
    ScriptedSession user("");
    int32_t ref;
    {
        // The root slot is set while the handle still exists; the number in ref is all that the
        // test carries over the close and the reopening.
        ObSerial s;
        auto a = pattern(4100, 5);
        s.write(a.data(), 4100);
        ref = s.ref;
        table().setRootSlot(3, ref);
    }
    close();
    open(path());
    ObSerial s(ref);
    // Opening by reference makes no reader yet, so the append finds its place from the stored
    // chunks alone: the second chunk holds 4100 - 4096 = 4 bytes and grows to 8.
    EXPECT_EQ(s.reader, nullptr);
    s.write("tail", 4);
    EXPECT_EQ(chunkLengths(table(), s), std::vector<int>({4096, 8}));
    std::vector<uint8_t> back(4200);
    EXPECT_EQ(s.read(back.data(), 4200), 4104);
    EXPECT_EQ(std::string(back.begin() + 4100, back.begin() + 4104), "tail");
    EXPECT_EQ(s.chunkIndex, 1);
}

TEST_F(SerialTest, AStoredStreamWithoutChunksKeepsWhatIsWrittenToIt) {
    ScriptedSession user("");
    int32_t ref;
    {
        // A bare sequence of kind KindSerial with no elements differs from what ObSerial creates,
        // which has an empty chunk from the start. The first write has to add the chunk itself.
        ObSeqObj bare(KindSerial, 0);
        ref = bare.ref;
        table().setRootSlot(3, ref);
    }
    ObSerial s(ref);
    EXPECT_EQ(s.write("kept", 4), 4);
    EXPECT_EQ(chunkLengths(table(), s), std::vector<int>({4}));
    char back[8] = {};
    EXPECT_EQ(s.read(back, 8), 4);
    EXPECT_EQ(std::string(back, 4), "kept");
}

TEST_F(SerialTest, ShortReadsAndBytesAppendedAfterTheEndWasReached) {
    ScriptedSession user("");
    ObSerial s;
    s.write("abcdef", 6);
    char b[10] = {};
    EXPECT_EQ(s.read(b, 10), 6);
    EXPECT_EQ(std::string(b, 6), "abcdef");
    EXPECT_EQ(s.read(b, 10), 0);
    // Appended after the reader reached the end: read next, in the same
    // chunk and across into a new one.
    s.write("gh", 2);
    EXPECT_EQ(s.read(b, 10), 2);
    EXPECT_EQ(std::string(b, 2), "gh");
    // The chunk holds 8 bytes, so of these 4091 bytes 4088 fill it up and 3 go to a new one. The
    // reader, standing at the old end, has to follow into that chunk.
    auto fill = pattern(4096 - 8 + 3, 6);
    s.write(fill.data(), static_cast<int>(fill.size()));
    ASSERT_EQ(s.count(), 2);
    std::vector<uint8_t> back(fill.size() + 5);
    EXPECT_EQ(s.read(back.data(), static_cast<int>(back.size())), static_cast<int>(fill.size()));
    back.resize(fill.size());
    EXPECT_EQ(back, fill);
    EXPECT_EQ(s.read(b, 1), 0);
    s.write("z", 1);
    EXPECT_EQ(s.read(b, 1), 1);
    EXPECT_EQ(b[0], 'z');
}

TEST_F(SerialTest, EmptyChunksInTheMiddleAreSkipped) {
    ScriptedSession user("");
    ObSerial s;
    s.write("ab", 2);
    ObSeqChar empty, full;
    full.writeChar('c').writeChar('d');
    // The chunks are set by hand because writing fills them in order and would not leave an empty
    // one between two others. A zero length in the middle must not be taken for the end of the
    // stream.
    s.setAt(1, &empty);
    s.setAt(2, &full);
    char b[8] = {};
    s.rewind();
    EXPECT_EQ(s.read(b, 8), 4);
    EXPECT_EQ(std::string(b, 4), "abcd");
    EXPECT_EQ(s.chunkIndex, 2);
}

TEST_F(SerialTest, StreamOperatorsAppendAndReadInOrder) {
    ScriptedSession user("");
    ObSerial s;
    writeEveryOperator(s);
    EXPECT_EQ(s.position, 0) << "a stream does not use the position";
    EXPECT_EQ(bytes(s.refAt(0)), everyOperatorBytes());
    expectEveryNumberRead(s);
    // The three strings are left: 10 bytes. A long read over the last 3
    // keeps the top byte of its target.
    char rest[7];
    EXPECT_EQ(s.read(rest, 7), 7);
    // Three bytes 01 00 00 are left and go into the low end of the value, so the top byte 0x7A
    // stays. The double after it finds no bytes at all and keeps 2.5.
    int32_t tail = 0x7A7B7C7D;
    s.readLong(tail);
    EXPECT_EQ(tail, 0x7A000001);
    double untouched = 2.5;
    s.readDouble(untouched);
    EXPECT_EQ(untouched, 2.5);
}

TEST_F(SerialTest, ATextListRecordHasItsTagCountAndCountedTexts) {
    ScriptedSession user("");
    TxtLst list;
    list.add("a");
    list.add(nullptr);
    list.add("bc");
    std::unique_ptr<ObSerial> s(list.toSerial());
    // Tag 9, then the count 3 in two bytes, low byte first. Each length includes the closing zero,
    // so "a" has 2 and "bc" has 3; length 0 stands for a null text, which an empty text with
    // length 1 does not match.
    const std::vector<uint8_t> want = {9, 3, 0, 2, 0, 'a', 0, 0, 0, 3, 0, 'b', 'c', 0};
    EXPECT_EQ(bytes(s->refAt(0)), want);
    TxtLst back(s->ref);
    ASSERT_EQ(back.count(), 3);
    EXPECT_STREQ(back.at(0), "a");
    EXPECT_EQ(back.at(1), nullptr);
    EXPECT_STREQ(back.at(2), "bc");
    EXPECT_EQ(back.at(3), nullptr);
    // A null entry may stand in the middle of the array as well as behind its last text, so a
    // caller has to go by count() and not stop at the first null.
    const char* const* array = back.array();
    EXPECT_STREQ(array[0], "a");
    EXPECT_EQ(array[1], nullptr);
    EXPECT_EQ(array[3], nullptr);
    // A long list runs over chunk borders and comes back whole.
    TxtLst big;
    // With two length bytes and a closing zero the texts take 12490 bytes, which with tag and
    // count is more than three full chunks; lengths and texts may thus lie across a border.
    for (int i = 0; i < 700; ++i)
        big.add(("line number " + std::to_string(i)).c_str());
    std::unique_ptr<ObSerial> bs(big.toSerial());
    EXPECT_GT(bs->count(), 2);
    TxtLst bigBack(bs->ref);
    ASSERT_EQ(bigBack.count(), 700);
    EXPECT_STREQ(bigBack.at(699), "line number 699");
}

TEST_F(SerialTest, DamagedTextListRecordsAreReadAsFarAsTheyGo) {
    int32_t badTag, cut, lengthCut;
    {
        ScriptedSession user("");
        ObSerial s;
        // The tag is 7 instead of 9, but what follows is a sound list of "x" and an empty text. It
        // is reported and read all the same.
        const uint8_t b[] = {7, 2, 0, 2, 0, 'x', 0, 1, 0, 0};
        s.write(b, sizeof b);
        badTag = s.ref;
        table().setRootSlot(3, badTag);
        ObSerial c;
        // The count 0x7FFF announces 32767 texts and one follows. The list must end up with that
        // one text, not with thousands of empty ones.
        const uint8_t b2[] = {9, 0xFF, 0x7F, 3, 0, 'o', 'k', 0};
        c.write(b2, sizeof b2);
        cut = c.ref;
        table().setRootSlot(4, cut);
        ObSerial d;
        // The length 0x2710 is 10000 with two bytes behind it. The partial text "ab" is kept and
        // counted, which is why the message says 1 of 1.
        const uint8_t b3[] = {9, 1, 0, 0x10, 0x27, 'a', 'b'};
        d.write(b3, sizeof b3);
        lengthCut = d.ref;
        table().setRootSlot(5, lengthCut);
    }
    const struct {
        int32_t stream;
        std::string message; // behind "TxtLst::readFrom(<ref>"
        std::vector<std::string> texts;
    } cases[] = {
        {badTag, ") (cls=7)", {"x", ""}},
        {cut, "): the stream ends after 1 of 32767 texts", {"ok"}},
        {lengthCut, "): the stream ends after 1 of 1 texts", {"ab"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case has a session of its own with just its message, and finished() proves that the
        // message did come.
        ScriptedSession user("expect \"TxtLst::readFrom(" + std::to_string(c.stream) + c.message +
                             "\"\n");
        TxtLst list(c.stream);
        ASSERT_EQ(list.count(), static_cast<int>(c.texts.size()));
        for (size_t i = 0; i < c.texts.size(); ++i)
            EXPECT_STREQ(list.at(static_cast<int>(i)), c.texts[i].c_str());
        EXPECT_TRUE(user.finished());
    }
}

TEST(TxtLstTest, InsertFindRemoveAndSortedInsertCompareBlankPadded) {
    TxtLst l;
    // A negative index is ignored, while one past the end appends: "b" at 5 lands at 0. "a" then
    // goes before it and the null text between them.
    l.insertAt("x", -1);
    EXPECT_EQ(l.count(), 0);
    l.insertAt("b", 5);
    l.insertAt("a", 0);
    l.insertAt(nullptr, 1);
    ASSERT_EQ(l.count(), 3);
    EXPECT_STREQ(l.at(0), "a");
    EXPECT_EQ(l.at(1), nullptr);
    EXPECT_STREQ(l.at(2), "b");
    EXPECT_EQ(l.find("b  "), 2);
    EXPECT_EQ(l.find("B"), -1);
    EXPECT_EQ(l.remove("a"), 0);
    EXPECT_EQ(l.remove("a"), -1);
    l.removeAt(7);
    EXPECT_EQ(l.count(), 2);

    TxtLst s;
    // The list grows from m to c, m, then c, m, x. "m " equals "m" once padded with blanks and
    // goes behind it at 2; "C" has a smaller code than "c" and goes to the front.
    EXPECT_EQ(s.addSorted("m"), 0);
    EXPECT_EQ(s.addSorted("c"), 0);
    EXPECT_EQ(s.addSorted("x"), 2);
    EXPECT_EQ(s.addSorted("m "), 2) << "equal names go behind";
    EXPECT_EQ(s.addSorted("C"), 0) << "upper case sorts first";
    std::unique_ptr<TxtLst> c = s.copy();
    s.removeAt(0);
    ASSERT_EQ(c->count(), 5);
    EXPECT_STREQ(c->at(0), "C");
    const char* texts[] = {"one", "two", nullptr};
    TxtLst fromArray(texts);
    ASSERT_EQ(fromArray.count(), 2);
    EXPECT_STREQ(fromArray.at(1), "two");
}

TEST(TxtLstTest, TrimMarginsKeepsTheColumnsWithText) {
    struct Case {
        std::vector<const char*> in;
        std::vector<const char*> out;
    };
    // In the first case the smaller left margin is 2, so two columns go from both texts and "ab"
    // keeps one blank. The blanks behind the last column with text go as well.
    const Case cases[] = {
        {{"   ab  ", "  c"}, {" ab", "c"}},
        {{"  x", "", "   y"}, {"  x", "", "   y"}}, // an empty text allows no left cut
        {{"   ", "  "}, {"   ", "  "}},             // no text at all: nothing changes
        {{"  abc", "    d   "}, {"abc", "  d"}},
    };
    for (const Case& c : cases) {
        TxtLst l;
        for (const char* t : c.in)
            l.add(t);
        l.trimMargins();
        ASSERT_EQ(l.count(), static_cast<int>(c.out.size()));
        for (size_t i = 0; i < c.out.size(); ++i)
            EXPECT_STREQ(l.at(static_cast<int>(i)), c.out[i]) << c.in[0] << " #" << i;
    }
}
