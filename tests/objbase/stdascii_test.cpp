// Standard ASCII record files: the exact bytes of an export, the import
// that creates the records on both sides of the link, the reading rules,
// the messages, and the round trip of every field type.
#include "datafile_fixture.h"

#include "objbase/stdascii.h"

#include <cfloat>
#include <cmath>
#include <fstream>
#include <map>

namespace {

// The import stops at this byte, and the export puts it behind the last record.
const char kCtrlZ = 26;

// The hooks are plain functions with a void pointer, so the lambdas capture nothing and reach the
// counters through that pointer.
struct HookCounts {
    int loads = 0;
    int checks = 0;
};

// The records of the export test: two wells in the chemistry file, a third
// only in the master data.
void fillChemistry(OBaseMFile& f) {
    // Values for both files are set on the one data file; storing the record passes the master's
    // fields on to its record. W3 is written to the master directly, so the export of the
    // chemistry file must not show it.
    f.setValue("Well", "W 1");
    f.setValue("Sampled", "03/15/1998");
    f.setValue("pH", "7.25");
    f.setValue("Remark", "iron smell");
    f.setValue("East", "1234.5");
    f.setValue("Elevation", "100.5");
    f.setValue("Drilled", "01.02.95");
    f.setValue("Owner", "Smith");
    f.storeRecord();
    f.setValue("Well", "W2");
    f.setValue("pH", "6.8");
    f.setValue("Owner", "A B");
    f.storeRecord();
    f.master->putValue("W3", "Owner", "Nobody", 1);
}

// The blank before the line end belongs to the format: each name and each value is followed by
// one.
const std::string kHeader =
    "<Well> <Sampled> <pH> <Remark> <East> <Elevation> <Drilled> <Owner> \r\n";
// Blanks inside a text and the padding up to its width are written as "_", because a blank would
// end the value: "iron smell" in 12 columns gives "iron_smell__". Numbers are padded with blanks
// on the left instead.
const std::string kLine1 =
    "W_1_____ 03/15/1998  7.25 iron_smell__     1234.5  100.50 01.02.95 Smith_____ \r\n";
// A lone "_" among blanks stands for an unset value. It keeps the place of the column, since the
// import assigns values by counting them.
const std::string kLine2 =
    "W2______    _     6.80        _           _         _        _    A_B_______ \r\n";

// The data base file of a test, with its own installation of units.
class AsciiTest : public DataFileTest {
protected:
    // The script of expected messages has to be known when the fixture is constructed, so tests
    // that expect other messages derive a class of their own and pass the script up.
    explicit AsciiTest(const std::string& script = "") : DataFileTest(script) {}
    std::string file(const std::string& name) { return files.file(name); }
    // The text goes through a real file, so the whole import is run. Without a name, in.txt is
    // used again by the next call, while the records of earlier calls stay in the data base.
    int importText(OBaseMFile& f, const std::string& text, const std::string& name = "in.txt") {
        writeFile(file(name), text);
        return f.importStdAscii(file(name).c_str());
    }
    TempDir files;
};

} // namespace

TEST_F(AsciiTest, ExportWritesHeaderPaddedValuesUnsetValuesAndCtrlZ) {
    makeChemistry();
    auto f = open("Chemistry");
    fillChemistry(*f);
    HookCounts hooks;
    // The hook is set after the records were filled in, so the count covers the export alone.
    f->setNewRecordHook(&hooks, [](void* t) { ++static_cast<HookCounts*>(t)->loads; });
    StatusRecorder status;
    const std::string path = file("chem.txt");
    EXPECT_EQ(f->exportStdAscii(path.c_str()), 2);
    const std::string bytes = readFile(path);
    EXPECT_EQ(bytes, kHeader + kLine1 + kLine2 + kCtrlZ);
    EXPECT_EQ(hooks.loads, 2) << "each record is loaded, with its master record";
    EXPECT_EQ(status.log, (std::vector<std::string>{"show 0 " + path, "show 1 Record # 1",
                                                    "show 1 Record # 2", "hide"}));
}

// A text that holds a control character (typed in, or stored before the
// import refused them) is written with "_" there, so the file reads back.
// An export far longer than the output buffer: every line, in key order,
// byte for byte as the import read it.
TEST_F(AsciiTest, ALongExportWritesEveryLineAsTheImportReadIt) {
    makeChemistry();
    auto f = open("Chemistry");
    // The comparison needs lines that are already in the form the export gives them. Four digits
    // make the key order the same as the counting order, and the pH runs from 0.00 to 9.99, which
    // two decimals show without rounding.
    std::string text = kHeader;
    for (int i = 1; i <= 2000; ++i) {
        char line[128];
        std::snprintf(line, sizeof line, "W%04d___    _    %5.2f        _           _         _        _    A_B_______ \r\n",
                      i, (i % 1000) / 100.0);
        text += line;
    }
    text += kCtrlZ;
    ASSERT_EQ(importText(*f, text), 2000);
    const std::string path = file("long.txt");
    EXPECT_EQ(f->exportStdAscii(path.c_str()), 2000);
    EXPECT_EQ(readFile(path), text);
}

TEST_F(AsciiTest, AControlCharacterInATextIsWrittenAsABlank) {
    makeChemistry();
    auto f = open("Chemistry");
    f->setValue("Well", "W1");
    f->setValue("Remark", "iron\x01smell");
    f->storeRecord();
    const std::string path = file("control.txt");
    ASSERT_EQ(f->exportStdAscii(path.c_str()), 1);
    // The control character and the two blanks of padding all become "_", so reading the file back
    // turns the control character into a blank. The stored text is changed by this round trip on
    // purpose of the format, not kept byte for byte.
    EXPECT_NE(readFile(path).find(" iron_smell__ "), std::string::npos) << readFile(path);
    EXPECT_EQ(f->importStdAscii(path.c_str()), 1);
    EXPECT_EQ(stored(*f, "W1", "Remark"), "iron smell  ");
}

TEST_F(AsciiTest, ImportIntoAnEmptyDataBaseCreatesBothSides) {
    makeChemistry();
    const std::string path = file("chem.txt");
    writeFile(path, kHeader + kLine1 + kLine2 + kCtrlZ);
    auto f = open("Chemistry");
    StatusRecorder status;
    EXPECT_EQ(f->importStdAscii(path.c_str()), 2);
    EXPECT_EQ(status.log, (std::vector<std::string>{"show 0 " + path, "show 1 Record # 1",
                                                    "show 1 Record # 2", "hide"}));
    // The file is closed before the data base is reopened, so the checks below see what was stored
    // and not what the open objects still hold.
    f.reset();
    db.reopen();
    auto chem = openPlain("Chemistry");
    auto master = openPlain("MasterData");
    EXPECT_EQ(keysOf(*chem->index), "W 1:1 W2:1 ");
    EXPECT_EQ(keysOf(*master->index), "W 1:1 W2:1 ");
    EXPECT_EQ(stored(*chem, "W 1", "Sampled"), "03/15/1998");
    EXPECT_EQ(stored(*chem, "W 1", "Remark"), "iron smell  ");
    EXPECT_EQ(stored(*chem, "W2", "Sampled"), "-");
    EXPECT_EQ(stored(*chem, "W2", "Remark"), "-");
    EXPECT_EQ(stored(*master, "W 1", "Elevation"), " 100.50");
    // The text shows 100.50 in the unit of the field, while the value is 100.5 * 0.3048 = 30.6324.
    // A caller that takes value() for the displayed number would be off by that factor.
    EXPECT_NEAR(static_cast<ForNum*>(master->fieldNamed("Elevation"))->value(), 100.5 * 0.3048,
                1e-9)
        << "held in the base unit";
    EXPECT_EQ(stored(*master, "W 1", "Drilled"), "01.02.95");
    EXPECT_EQ(stored(*master, "W2", "East"), "-");
    EXPECT_EQ(stored(*master, "W2", "Owner"), "A B       ");
}

TEST_F(AsciiTest, TheWorkingSetDecidesWhatIsExportedInKeyOrder) {
    makeChemistry();
    auto f = open("Chemistry");
    fillChemistry(*f);
    // Deselecting acts on the current key, so gotoKey has to come first. With "W 1" out of the
    // working set only the line of W2 is left.
    f->index->gotoKey("W 1");
    f->index->setSelected(0);
    EXPECT_EQ(f->exportStdAscii(file("a.txt").c_str()), 1);
    EXPECT_EQ(readFile(file("a.txt")), kHeader + kLine2 + kCtrlZ);

    f->index->gotoKey("W2");
    f->index->setSelected(0);
    StatusRecorder status;
    EXPECT_EQ(f->exportStdAscii(file("b.txt").c_str()), 0);
    // Without records the export writes no Ctrl-Z either, and the status shows the path but no
    // record number.
    EXPECT_EQ(readFile(file("b.txt")), kHeader) << "an empty working set: the header alone";
    EXPECT_EQ(status.log, (std::vector<std::string>{"show 0 " + file("b.txt"), "hide"}));

    f->index->selectAll();
    f->index->gotoKey("W2");
    f->index->setMarked(1);
    EXPECT_EQ(f->exportStdAscii(file("c.txt").c_str()), 2)
        << "the group is part of the working set";
}

TEST_F(AsciiTest, NewRecordAndCheckHooksRunForEveryImportedRecord) {
    makeChemistry();
    auto f = open("Chemistry");
    HookCounts hooks;
    f->setNewRecordHook(&hooks, [](void* t) { ++static_cast<HookCounts*>(t)->loads; });
    f->setCheckHook(&hooks, [](void* t) {
        auto* h = static_cast<HookCounts*>(t);
        ++h->checks;
        // W2 is refused: skipped without a message.
        return h->checks == 2 ? 0 : 1;
    });
    const std::string text = "<Well> <pH> \r\nW1 7 \r\nW2 8 \r\nW3 9 \r\n" + std::string(1, kCtrlZ);
    EXPECT_EQ(importText(*f, text), 3) << "records read, the refused one too";
    EXPECT_EQ(hooks.checks, 3);
    EXPECT_EQ(hooks.loads, 3) << "one new record a line";
    EXPECT_EQ(keysOf(*f->index), "W1:1 W3:1 ");
    EXPECT_EQ(keysOf(*f->master->index), "W1:1 W3:1 ");
}

TEST_F(AsciiTest, ColumnsBeforeTheKeyColumnAreNotReplacedByTheStoredRecord) {
    makeChemistry();
    auto f = open("Chemistry");
    // When the key column is reached, the stored record of W1 is loaded while the new Remark and
    // pH have already been read. Loading must not put "old" and 6 back over them.
    f->putValue("W1", "Remark", "old", 1);
    f->putValue("W1", "pH", "6", 0);
    EXPECT_EQ(importText(*f, "<Remark> <pH> <Well> \r\nnew 7 W1 \r\n"), 1);
    EXPECT_EQ(stored(*f, "W1", "Remark"), "new         ");
    EXPECT_EQ(stored(*f, "W1", "pH"), " 7.00");
    // This time the file has no pH column, so the same loading has to supply the 7.00 of the
    // import before.
    EXPECT_EQ(importText(*f, "<Remark> <Well> \r\nnewer W1 \r\n"), 1);
    EXPECT_EQ(stored(*f, "W1", "pH"), " 7.00") << "a column the file lacks keeps its stored value";
}

TEST_F(AsciiTest, ReadingRulesOfTheImport) {
    makeChemistry();
    auto f = open("Chemistry");
    // A record a line; runs of any separator separate values, blank lines
    // none; the header may stand on several lines; a duplicate column's
    // later value wins; unknown columns are skipped; "1.5E 01" is one
    // number; no Ctrl-Z at the end.
    const std::string text = "<Well>\t<pH> <Colour of water>\r\n <Remark> <pH>\r\n"
                             "W1 1 red a_b 7.5\r\n\r\n  W2 2\tblue  x 1.5E 00";
    EXPECT_EQ(importText(*f, text), 2);
    EXPECT_EQ(stored(*f, "W1", "pH"), " 7.50");
    EXPECT_EQ(stored(*f, "W1", "Remark"), "a b         ");
    EXPECT_EQ(stored(*f, "W2", "pH"), " 1.50");

    // A record may run over several lines when every record of the file
    // spreads its values as the first one does.
    EXPECT_EQ(importText(*f, "<Well> <pH> <Remark>\r\nW3\r\n3 c\r\nW4\r\n4 d\r\n"), 2);
    EXPECT_EQ(stored(*f, "W3", "pH"), " 3.00");
    EXPECT_EQ(stored(*f, "W4", "Remark"), "d           ");

    // A value longer than 80 characters counts with its first 80; a
    // comment field of 100 keeps what fits it.
    makeFile("Notes", fieldLine("Well", "8 Well") + fieldLine("Text", "100 Comment") +
                          fieldLine("Short", "10 Char"));
    auto notes = open("Notes");
    const std::string hundred(100, 'x');
    // Header and record stand on one line here: the header ends at the first token that is not a
    // name, not at the line end.
    EXPECT_EQ(importText(*notes, "<Well> <Text> <Short> W1 " + hundred + " " + hundred + " "), 1);
    EXPECT_EQ(stored(*notes, "W1", "Text"), hundred) << "a field wider than 80 takes its width";
    EXPECT_EQ(stored(*notes, "W1", "Short"), std::string(10, 'x'));

    // A number of 80 characters reads whole.
    EXPECT_EQ(importText(*f, "<Well> <pH> W9 7." + std::string(78, '0')), 1);
    EXPECT_EQ(stored(*f, "W9", "pH"), " 7.00");

    // A well only the master has gets its record in the data file.
    f->master->putValue("M9", "Owner", "Kept", 1);
    // The owner is not in the file, so the master's own value has to survive the making of the
    // data record.
    EXPECT_EQ(importText(*f, "<Well> <pH> M9 5"), 1);
    EXPECT_EQ(stored(*f, "M9", "pH"), " 5.00");
    EXPECT_EQ(stored(*f->master, "M9", "Owner"), "Kept      ");

    // 101 header names: the 101st token is the first value.
    std::string header = "<Well> ";
    for (int i = 1; i < 100; ++i)
        header += "<c" + std::to_string(i) + "> ";
    std::string values = "W5";
    for (int i = 1; i < 100; ++i)
        values += " v";
    EXPECT_EQ(importText(*f, header + "<W4> " + values.substr(3) + " \r\nW5 " + values.substr(3)),
              2);
    EXPECT_GE(f->index->find("<W4>"), 0) << "read as the first record's key";
    EXPECT_GE(f->index->find("W5"), 0);

    // A file of only a header gives 0 and no message; a Ctrl-Z right after
    // the last value still counts that record.
    EXPECT_EQ(importText(*f, "<Well> <pH> \r\n"), 0);
    // The Ctrl-Z stands directly behind the 3, so it has to end the value as well as the data. W8
    // is a complete record and is still left out.
    EXPECT_EQ(importText(*f, "<Well> <pH> W7 3" + std::string(1, kCtrlZ) + " W8 4 "), 1);
    EXPECT_EQ(f->index->find("W8"), -1) << "nothing after the Ctrl-Z is read";
    EXPECT_EQ(stored(*f, "W7", "pH"), " 3.00");
}

TEST(StdAsciiTokens, ValueTokensAsTheReaderSplitsThem) {
    // Each case gives the bytes, the type of the field and the tokens expected. The type matters
    // because only numbers may join an exponent that is set off by a blank: "1.5E 03" is one
    // number but two texts. A line end between the two parts prevents the joining.
    struct Case {
        const char* bytes;
        int type;
        std::vector<std::string> tokens;
    } cases[] = {
        {"  a_b\t\tc\r\n", FieldTypeChar, {"a b", "c"}},
        {"1.5E 03 7", FieldTypeNumber, {"1.5E03", "7"}},
        {"1.5e\r\n03", FieldTypeDimNumber, {"1.5e", "03"}},
        {"1.5E 03", FieldTypeChar, {"1.5E", "03"}},
        {"x_E 1_", FieldTypeNumber, {"x E1_"}},
        {"ab\x1a"
         "cd",
         FieldTypeChar,
         {"ab"}},
        {"\x1a"
         "ab",
         FieldTypeChar,
         {}},
        {"", FieldTypeChar, {}},
    };
    for (const Case& c : cases) {
        // The loop collects tokens until readValueToken returns 0, which it does at once for empty
        // data or a leading Ctrl-Z.
        StdAsciiReader in(c.bytes, std::strlen(c.bytes));
        std::vector<std::string> got;
        std::string v;
        while (readValueToken(in, v, c.type))
            got.push_back(v);
        EXPECT_EQ(got, c.tokens) << c.bytes;
    }
    // A lone "_" and a longer run both read as blanks, so only the flag tells an unset value from
    // a blank text. This is why the export has to write a blank text of width 1 as "__".
    StdAsciiReader in("_ __ x", 6);
    std::string v;
    bool lone = false;
    readValueToken(in, v, FieldTypeChar, 80, &lone);
    EXPECT_TRUE(lone);
    EXPECT_EQ(v, " ");
    readValueToken(in, v, FieldTypeChar, 80, &lone);
    EXPECT_FALSE(lone);
    EXPECT_EQ(v, "  ");
    // The limit of 3 cuts the value, not the reading. If the rest stayed in the reader, "defgh"
    // would come back as the next value and shift the columns behind it.
    StdAsciiReader longer("abcdefgh", 8);
    readValueToken(longer, v, FieldTypeChar, 3);
    EXPECT_EQ(v, "abc");
    EXPECT_TRUE(longer.atEnd()) << "the rest of a long token is read and dropped";
}

TEST(StdAsciiTokens, HeaderTokensEndAtTheFirstTokenWithoutBracket) {
    // The third name is longer than the limit. The 21 characters include the bracket, so 20 of the
    // name are left, and the rest up to ">" is dropped.
    const std::string bytes = "<Well> <Two words>\r\n<A2345678901234567890XYZ> W1";
    StdAsciiReader in(bytes.data(), bytes.size());
    std::string name;
    ASSERT_EQ(readHeaderToken(in, name), 1);
    EXPECT_EQ(name, "Well");
    ASSERT_EQ(readHeaderToken(in, name), 1);
    EXPECT_EQ(name, "Two words");
    ASSERT_EQ(readHeaderToken(in, name), 1);
    EXPECT_EQ(name, "A2345678901234567890") << "the first 21 characters of the token";
    // The 0 ends the header without using up the token: W1 has already been looked at and must
    // still come from the next readValueToken.
    EXPECT_EQ(readHeaderToken(in, name), 0);
    std::string v;
    ASSERT_EQ(readValueToken(in, v, FieldTypeIdent), 1);
    EXPECT_EQ(v, "W1") << "the token that ended the header is the first value";

    // A first value that begins like a name but goes on after its ">".
    const std::string key = "<Well> <pH>\r\n<W1>_ 7";
    StdAsciiReader keyed(key.data(), key.size());
    ASSERT_EQ(readHeaderToken(keyed, name), 1);
    ASSERT_EQ(readHeaderToken(keyed, name), 1);
    EXPECT_EQ(name, "pH");
    EXPECT_EQ(readHeaderToken(keyed, name), 0);
    ASSERT_EQ(readValueToken(keyed, v, FieldTypeIdent), 1);
    EXPECT_EQ(v, "<W1> ");
    const std::string packed = "<Well><pH> W1";
    StdAsciiReader together(packed.data(), packed.size());
    EXPECT_EQ(readHeaderToken(together, name), 1);
    EXPECT_EQ(readHeaderToken(together, name), 1) << "names need no blank between them";
    EXPECT_EQ(name, "pH");

    // No name runs over a line end: such a token is the first value.
    const std::string broken = "<Well> <pH\r\n> 7";
    StdAsciiReader lines(broken.data(), broken.size());
    EXPECT_EQ(readHeaderToken(lines, name), 1);
    EXPECT_EQ(readHeaderToken(lines, name), 0);
    ASSERT_EQ(readValueToken(lines, v, FieldTypeIdent), 1);
    EXPECT_EQ(v, "<pH");

    StdAsciiReader cut("<We\x1all>", 8);
    EXPECT_EQ(readHeaderToken(cut, name), 0);
    EXPECT_TRUE(cut.atEnd()) << "a Ctrl-Z ends the data";
}

// ------------------------------------------------------------ messages

class MissingFileTest : public AsciiTest {
protected:
    // The messages are listed in the order of the calls in the test. They carry the path as it was
    // passed, so a changed path has to be changed in both places.
    MissingFileTest()
        : AsciiTest(
              expectMessages({"Unable to read. File\n/nonexistent/in.txt\ndoes not exist",
                              "Can't open file /nonexistent/out.txt\nOperation terminated.\nNo such file or directory."})) {}
};

TEST_F(MissingFileTest, ImportOfAMissingFileAndExportToAFolderThatIsNotThere) {
    makeChemistry();
    auto f = open("Chemistry");
    // The records are there so that the 0 of the export comes from the folder and not from an
    // empty working set.
    fillChemistry(*f);
    EXPECT_EQ(f->importStdAscii("/nonexistent/in.txt"), 0);
    EXPECT_EQ(f->exportStdAscii("/nonexistent/out.txt"), 0);
}

class UnreadableFileTest : public AsciiTest {
protected:
    UnreadableFileTest()
        : AsciiTest(expectMessages({"Can't open file /\nOperation terminated.\nIt is a folder.",
                                    "Can't open file /dev/zero\nOperation terminated.\nIt is not a regular file.",
                                    "Can't open file /dev/null\nOperation terminated.\nIt is not a regular file."})) {}
};

TEST_F(UnreadableFileTest, AFileThatCannotBeReadIsReported) {
    makeChemistry();
    auto f = open("Chemistry");
    EXPECT_EQ(f->importStdAscii("/"), 0) << "a folder is no file to read";
    // The kind of file has to be tested before reading starts, as reading /dev/zero delivers bytes
    // without end.
    EXPECT_EQ(f->importStdAscii("/dev/zero"), 0) << "nor is a device, which would never end";
    EXPECT_EQ(f->exportStdAscii("/dev/null"), 0) << "a device is no file to write";
}

class NoKeyColumnTest : public AsciiTest {
protected:
    NoKeyColumnTest()
        : AsciiTest(expectMessages({"There is no well ident field in input file. <Well>",
                                    "There is no well ident field in input file. <Well>"})) {}
};

TEST_F(NoKeyColumnTest, AFileWithoutTheKeyColumnReadsNothing) {
    makeChemistry();
    auto f = open("Chemistry");
    StatusRecorder status;
    EXPECT_EQ(importText(*f, "<pH> <Remark> \r\n7 x \r\n"), 0);
    // The first token "W1" has no bracket, so the header is empty and the key column is missing,
    // just as in the file before. Both cases give the same message.
    EXPECT_EQ(importText(*f, "W1 7\r\n"), 0) << "a file without header";
    EXPECT_EQ(f->index->keyTotal(), 0);
    // The status is hidden without having been shown, because both imports stop before the path
    // and the first record number come up.
    EXPECT_EQ(status.log, (std::vector<std::string>{"hide", "hide"}));
}

class BadValueTest : public AsciiTest {
protected:
    BadValueTest()
        : AsciiTest(expectMessages(
              {"Error in input data.\nRecord # 3\nField 'Sampled'",
               "Error in input data.\nRecord # 2\nLine 3 holds 1 value(s) instead of 3."})) {}
};

TEST_F(BadValueTest, ABadValueNamesRecordAndFieldAndLeavesNoEmptyRecordBehind) {
    makeChemistry();
    auto f = open("Chemistry");
    // M1 exists in the master alone, which makes its line the case where a data record would have
    // to be created before the bad date is found.
    f->master->putValue("M1", "Owner", "Smith", 1);
    // Record 3's well is only in the master: its record would be made for
    // the line, which the bad date refuses.
    const std::string text = "<Well> <pH> <Sampled> \r\n"
                             "W1 7 01/02/2000 \r\n"
                             "W2 8 _ \r\n"
                             "M1 9 13/45/2000 \r\n"
                             "W4 9 01/02/2000 \r\n";
    // 13 is no month in a mm/dd/yyyy date, so record 3 is refused and W4 behind it is not read.
    // The count is 2, and M1 stays in the master with its owner but gets no data record.
    EXPECT_EQ(importText(*f, text), 2) << "the records before the error stay stored";
    EXPECT_EQ(keysOf(*f->index), "W1:1 W2:1 ");
    EXPECT_EQ(keysOf(*f->master->index), "M1:1 W1:1 W2:1 ");
    EXPECT_EQ(stored(*f->master, "M1", "Owner"), "Smith     ");

    // A missing value in a later column, in a well neither file has.
    EXPECT_EQ(importText(*f, "<Well> <pH> <Sampled> \r\nW5 1 _ \r\nW6 \r\n"), 1);
    EXPECT_EQ(f->index->find("W6"), -1);
    EXPECT_EQ(f->master->index->find("W6"), -1);
}

// Lines that no record can be read from: the import stops there with one
// message naming the record and the line; the records before stay, and no
// record is made of what follows.
struct RefusedFile {
    std::string text;
    const char* message;
    int read;
    std::vector<const char*> kept, notMade;
};

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// The fixture builds its script from this list and the test walks through the same list, so
// messages and imports stay in step when a case is added. The keys of each case begin with a
// letter of their own, because the records of earlier cases remain in the data base.
const std::vector<RefusedFile>& refusedFiles() {
    static const std::string head = "<Well> <pH> <Remark>\r\n";
    static const std::vector<RefusedFile> cases = {
        {head + "A1 7 x\r\nA2 8\r\nA3 9 z\r\n",
         "Error in input data.\nRecord # 2\nLine 3 holds 2 value(s) instead of 3.",
         1,
         {"A1"},
         {"A2", "A3", "9"}},
        {head + "B1 7 x\r\nB2 8 y" + repeated(" w", 35000) + "\r\nB3 9 z\r\n",
         "Error in input data.\nRecord # 2\nLine 3 holds 35003 value(s) instead of 3.",
         1,
         {"B1"},
         {"B2", "w", "B3"}},
        {head + "C1 7 x\r\nC2 5" + std::string(1, '\0') + "3.04 y\r\nC3 9 z\r\n",
         "Error in input data.\nRecord # 2\nLine 3 holds a control character.",
         1,
         {"C1"},
         {"C2", "C3"}},
        {"<Well> <p\x01H>\r\nD1 7\r\n",
         "Error in input data.\nLine 1 holds a control character.",
         0,
         {},
         {"D1"}},
        {head + "E1 7 x\r\nE2 8",
         "Error in input data.\nRecord # 2\nThe file ends inside line 3.",
         1,
         {"E1"},
         {"E2"}},
        {head + "H1 7 x\r\nH2 8\x1a",
         "Error in input data.\nRecord # 2\nLine 3 holds 2 value(s) instead of 3.",
         1,
         {"H1"},
         {"H2"}},
        {head + "F1\r\n7 x\r\nF2 8\r\ny\r\n",
         "Error in input data.\nRecord # 2\nLine 4 holds 2 value(s) instead of 1.",
         1,
         {"F1"},
         {"F2", "y"}},
        {"<Well> <pH>\r\nG1 1E999\r\n",
         "Error in input data.\nRecord # 1\nField 'pH'",
         0,
         {},
         {"G1"}},
        {"<Well> <pH>\r\nG2 0." + std::string(398, '1') + "\r\n",
         "Error in input data.\nRecord # 1\nField 'pH'",
         0,
         {},
         {"G2"}},
    };
    return cases;
}

class RefusedFileTest : public AsciiTest {
protected:
    RefusedFileTest() : AsciiTest(script()) {}
    // The function is static because it runs before the base class is constructed, to supply its
    // argument.
    static std::string script() {
        std::vector<std::string> texts;
        for (const RefusedFile& c : refusedFiles())
            texts.push_back(c.message);
        return expectMessages(texts);
    }
};

TEST_F(RefusedFileTest, ALineNoRecordCanBeReadFromStopsTheImportThere) {
    makeChemistry();
    auto f = open("Chemistry");
    for (const RefusedFile& c : refusedFiles()) {
        // All cases go through one open file, so a refused import must also leave it fit for the
        // next.
        EXPECT_EQ(importText(*f, c.text), c.read) << c.message;
        for (const char* key : c.kept)
            EXPECT_GE(f->index->find(key), 0) << key << " of " << c.message;
        for (const char* key : c.notMade) {
            EXPECT_EQ(f->index->find(key), -1) << key << " of " << c.message;
            EXPECT_EQ(f->master->index->find(key), -1) << key << " of " << c.message;
        }
    }
}

class FullFileTest : public AsciiTest {
protected:
    FullFileTest()
        : AsciiTest(expectMessages(
              {"The key \"N8190\" is not stored:\nan index holds at most 8190 keys.",
               "The key \"N8191\" is not stored:\nan index holds at most 8190 keys."})) {}
};

TEST_F(FullFileTest, TheKeyPastTheLimitIsRefusedAndTheStoredRecordsStayIntact) {
    makeFile("MasterData", fieldLine("Well", "6 Well") + fieldLine("Depth", "6 Num(Und) Fixed 0"));
    makeFile("Short", fieldLine("Well", "6 Well") + fieldLine("Note", "4 Char"));
    std::string text = "<Well> <Depth> \r\n";
    // The loop runs to N8190, which makes 8191 lines, one more than the index takes. The last line
    // is the one the first expected message names.
    for (int i = 0; i < Index::kMaxKeys + 1; ++i)
        text += "N" + std::to_string(i) + " " + std::to_string(i % 1000) + " \r\n";
    {
        auto master = open("MasterData", nullptr);
        EXPECT_EQ(importText(*master, text), Index::kMaxKeys)
            << "the import stops at the full index";
        EXPECT_EQ(master->index->keyTotal(), Index::kMaxKeys);
    }
    db.reopen();
    {
        auto master = open("MasterData", nullptr);
        EXPECT_EQ(master->index->keyTotal(), Index::kMaxKeys);
        // 8189 % 1000 is 189, padded to the width of 6. Checking the last and the first key after
        // the reopening shows that the refused key did not disturb what was stored.
        EXPECT_EQ(stored(*master, "N8189", "Depth"), "   189");
        EXPECT_EQ(stored(*master, "N0", "Depth"), "     0");
        // A data file linked to the full master refuses a new well as well,
        // in both files.
        auto shortFile = open("Short");
        // The short file itself is empty, so the refusal comes from the full index of the master.
        // The new well must then be left out of the short file too, or its record would have no
        // partner.
        shortFile->setValue("Well", "N8191");
        shortFile->setValue("Note", "x");
        EXPECT_EQ(shortFile->storeRecord(), 0);
        EXPECT_EQ(shortFile->index->keyTotal(), 0);
        EXPECT_EQ(shortFile->master->index->keyTotal(), Index::kMaxKeys);
        EXPECT_EQ(shortFile->putValue("N5", "Note", "ok", 1), 1)
            << "a well the master has is stored";
    }
}

// ------------------------------------------------------------ round trip

namespace {

// Several fields are narrower than their format: "Narrow" has 4 columns for a date of 8
// characters, "Tiny" has 1 for a time of 8. The export cannot rely on the width there and has to
// write the longer text.
std::string allTypesStructure() {
    return fieldLine("Well", "10 Well") + fieldLine("Aquifer", "12 Char") +
           fieldLine("Flag", "1 Char") + fieldLine("Depth", "8 Num(Und) Fixed 2") +
           fieldLine("Conductivity", "10 Num(Und) Expon 3") +
           fieldLine("Ratio", "8 Num(Und) Float 4") + fieldLine("Level", "9 Num(Dim) Fixed 2 ft") +
           fieldLine("Sampled", "8 Date dd.mm.yy") + fieldLine("Measured", "10 Date mm/dd/yyyy") +
           fieldLine("Logged", "8 Date ddmmyyyy") + fieldLine("Short", "6 Date mmddyy") +
           fieldLine("Narrow", "4 Date dd.mm.yy") + fieldLine("At", "8 Time hh:mm:ss") +
           fieldLine("Started", "5 Time hh.mm.ss") + fieldLine("Tiny", "1 Time hh:mm:ss") +
           fieldLine("Remark", "40 Comment") + fieldLine("Note", "2 Comment");
}

using Values = std::vector<std::pair<const char*, const char*>>;

// Every type set, unset, blank and at the edges of what its text shows.
const std::vector<std::pair<const char*, Values>> kRecords = {
    {"W 1",
     {{"Aquifer", " sand  gravel"},
      {"Flag", "x"},
      {"Depth", "123456.78"},
      {"Conductivity", "1235"},
      {"Ratio", "0.5"},
      {"Level", "12.34"},
      {"Sampled", "01.02.1930"},
      {"Measured", "12/31/1999"},
      {"Logged", "01021899"},
      {"Short", "07/04/2030"},
      {"Narrow", "05.06.2001"},
      {"At", "23:59:58"},
      {"Started", "12.30"},
      {"Tiny", "07:08:09"},
      {"Remark", "iron smell, see log 12"},
      {"Note", "a"}}},
    {"W2", {}},
    {"W3",
     {{"Aquifer", ""},
      {"Flag", " "},
      {"Depth", "-1.7976931348623152E308"},
      {"Conductivity", "-1.5E-07"},
      {"Level", "-5"},
      {"Sampled", "29.02.00"},
      {"At", "00:00:00"},
      {"Remark", " "},
      {"Note", "  "},
      {"Measured", "02/29/2000"},
      {"Tiny", "24"}}},
    {"W\xE4", {{"Aquifer", "\xE9tage"}, {"Depth", "-1e30"}, {"Ratio", "1e-20"}, {"Note", "b"}}},
};

// Per key and field: set or not, the text, and the numbers a date holds.
std::map<std::string, std::string> snapshot(OBaseMFile& f) {
    std::map<std::string, std::string> s;
    for (int ok = f.first(); ok; ok = f.next()) {
        f.loadRecord();
        const std::string key = f.keyText();
        // The loop ends at the null that fieldAt returns behind the last field, so a new field in
        // the structure is compared without a change here.
        for (int i = 0; Format* field = f.fieldAt(i); ++i) {
            std::string v = field->isSet() ? std::string("set ") + field->text() : "unset";
            if (auto* d = dynamic_cast<ForDate*>(field)) {
                int dd, mm, yy;
                d->getDate(dd, mm, yy);
                v += " " + std::to_string(yy) + "-" + std::to_string(mm) + "-" + std::to_string(dd);
            }
            s[key + "|" + field->name()] = v;
        }
    }
    return s;
}

} // namespace

TEST_F(AsciiTest, EveryFieldTypeRoundTripsWithItsValueAndItsSetState) {
    makeFile("Wells", allTypesStructure());
    std::map<std::string, std::string> before;
    const std::string a = file("a.txt"), b = file("b.txt");
    {
        auto f = open("Wells", nullptr);
        for (auto& [key, values] : kRecords) {
            ASSERT_EQ(f->setValue("Well", key), 1);
            // Each setValue is checked, as a refused value would stay unset in both snapshots and
            // the comparison would pass without having tested it.
            for (auto& [name, text] : values)
                ASSERT_EQ(f->setValue(name, text), 1) << key << " " << name << " " << text;
            f->storeRecord();
        }
        before = snapshot(*f);
        EXPECT_EQ(f->exportStdAscii(a.c_str()), 4);
    }
    const std::string written = readFile(a);
    // What the widths cannot hold is written so that it reads back.
    EXPECT_NE(written.find(" 123456.78 "), std::string::npos);
    // The format has two digits for the year, but 30 would be read in another century, so the
    // export writes all four.
    EXPECT_NE(written.find(" 01.02.1930 "), std::string::npos) << "a year outside the window";
    EXPECT_NE(written.find(" 05.06.2001 "), std::string::npos) << "a date wider than its field";
    EXPECT_NE(written.find(" 07:08:09 "), std::string::npos);
    EXPECT_NE(written.find(" -1.7976931348623152E308 "), std::string::npos) << "the widest double";
    EXPECT_NE(written.find(" iron_smell,_see_log_12__"), std::string::npos);
    EXPECT_NE(written.find("W2________ "), std::string::npos);
    // Twelve "_" are the blank Aquifer in its full width. Flag is one column wide, and a single
    // "_" would read back as unset, so it gets two.
    EXPECT_NE(written.find(" ____________ __ "), std::string::npos) << "set blanks, width 1 as two";

    // The data base is made anew and empty, so the records checked below can only come from the
    // file. The exported files lie in a folder of their own and outlast this.
    db.create();
    makeFile("Wells", allTypesStructure());
    auto f = open("Wells", nullptr);
    EXPECT_EQ(f->importStdAscii(a.c_str()), 4);
    const auto after = snapshot(*f);
    // The loop below walks through the old keys alone; the equal size is what rules out additional
    // records or fields.
    ASSERT_EQ(after.size(), before.size());
    for (auto& [k, v] : before)
        EXPECT_EQ(after.at(k), v) << k;
    f->seek("W3");
    f->loadRecord();
    EXPECT_EQ(static_cast<ForNum*>(f->field("Depth"))->value(), -DBL_MAX);
    f->seek("W 1");
    f->loadRecord();
    EXPECT_DOUBLE_EQ(static_cast<ForNum*>(f->field("Depth"))->value(), 123456.78);
    EXPECT_EQ(f->exportStdAscii(b.c_str()), 4);
    EXPECT_EQ(readFile(b), written);
}

// Values that their columns cannot hold, or that a wide column shows with
// more digits than a double carries, are written so that the import takes
// back the very double stored, through a unit as well; the next export is
// the same.
TEST_F(AsciiTest, WideNumbersReadBackAsTheSameDouble) {
    makeFile("Wells", fieldLine("Well", "4 Well") + fieldLine("East", "10 Num(Und) Fixed 2") +
                          fieldLine("Level", "9 Num(Dim) Fixed 2 ft") +
                          fieldLine("pH", "6 Num(Und) Expon 2") +
                          fieldLine("Ratio", "8 Num(Und) Float 3") +
                          fieldLine("Wide", "30 Num(Und) Fixed 2"));
    const char* names[] = {"East", "Level", "pH", "Ratio", "Wide"};
    const std::string a = file("a.txt"), b = file("b.txt");
    std::map<std::string, double> before;
    {
        auto f = open("Wells", nullptr);
        // 1E20 written with two decimals takes 24 characters and fits neither the 10 of East nor
        // the 9 of Level. In Wide it would fit, but with more digits than a double carries.
        ASSERT_EQ(importText(*f, "<Well> <East> <Level> <pH> <Ratio> <Wide> \r\n"
                                 "W1 1E20 1E20 1.2345E-05 -1E300 1E20 \r\n"
                                 "W2 3E42 3E42 7.5 0.1 123456789012345678901 \r\n"),
                  2);
        // Values no text was read for.
        f->setValue("Well", "W3");
        // 1e8 / 3 shows as 33333333.33, which is 11 characters in a column of 10, so the export
        // has to change to the exponent form. -5e-324 is the smallest number a double can hold
        // besides zero.
        static_cast<ForNum*>(f->field("East"))->setValue(1e8 / 3);
        static_cast<ForNum*>(f->field("Level"))->setValue(1e7 / 3);
        static_cast<ForNum*>(f->field("pH"))->setValue(-5e-324);
        static_cast<ForNum*>(f->field("Ratio"))->setValue(0.1 + 0.2);
        static_cast<ForNum*>(f->field("Wide"))->setValue(-1e100 / 3);
        f->storeRecord();
        for (int ok = f->first(); ok; ok = f->next()) {
            f->loadRecord();
            for (const char* name : names)
                before[std::string(f->keyText()) + name] = static_cast<ForNum*>(f->field(name))->value();
        }
        EXPECT_EQ(f->exportStdAscii(a.c_str()), 3);
    }
    const std::string written = readFile(a);
    EXPECT_NE(written.find("W1__ 1E20 "), std::string::npos) << written;
    EXPECT_NE(written.find("W2__ 3E42 "), std::string::npos) << written;
    // The 26 blanks and the 4 characters of 1E20 make the 30 columns of Wide; the blank before
    // them ends the Ratio value.
    EXPECT_NE(written.find(" -1.0E300 " + std::string(26, ' ') + "1E20 \r\n"), std::string::npos)
        << "a wide column keeps its width";
    EXPECT_NE(written.find(" 1.2345E-05 "), std::string::npos) << written;
    EXPECT_NE(written.find("W3__ 3.333333333333333E07 "), std::string::npos) << written;
    // 0.1 + 0.2 is slightly more than 0.3, but the column can show it as 0.300. A value that fits
    // is written as shown, at the price of the digits behind.
    EXPECT_NE(written.find("    0.300 "), std::string::npos) << "a value that fits keeps its column";

    db.create();
    makeFile("Wells", fieldLine("Well", "4 Well") + fieldLine("East", "10 Num(Und) Fixed 2") +
                          fieldLine("Level", "9 Num(Dim) Fixed 2 ft") +
                          fieldLine("pH", "6 Num(Und) Expon 2") +
                          fieldLine("Ratio", "8 Num(Und) Float 3") +
                          fieldLine("Wide", "30 Num(Und) Fixed 2"));
    auto f = open("Wells", nullptr);
    EXPECT_EQ(f->importStdAscii(a.c_str()), 3);
    for (int ok = f->first(); ok; ok = f->next()) {
        f->loadRecord();
        for (const char* name : names) {
            const double v = static_cast<ForNum*>(f->field(name))->value();
            const double want = before.at(std::string(f->keyText()) + name);
            // The key text is padded to its width of 4, hence the two blanks before the field
            // name. This is the one value that changes, from 0.1 + 0.2 to 0.3; the others must
            // match exactly, and signbit also tells -0.0 from 0.0.
            if (std::string(f->keyText()) + name == "W3  Ratio")
                EXPECT_EQ(v, 0.3) << "rounded to what its column shows";
            else
                EXPECT_TRUE(v == want && std::signbit(v) == std::signbit(want))
                    << f->keyText() << " " << name << ": " << v << " for " << want;
        }
    }
    // The changed Ratio shows as 0.300 just as before, so even this second export has the same
    // bytes as the first.
    EXPECT_EQ(f->exportStdAscii(b.c_str()), 3);
    EXPECT_EQ(readFile(b), written);
}
