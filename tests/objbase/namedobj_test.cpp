// The named-object operations on the root directory, and the text-line
// helpers of the word-by-word file readers.
#include "directory_fixture.h"

#include "objbase/namedobj.h"
#include "objbase/obdict.h"
#include "objbase/obseq.h"
#include "objbase/txtlst.h"

#include <algorithm>
#include <sstream>

namespace {

std::string takenQuestion(const std::string& name, const std::string& kind) {
    return "The name \"" + name + "\" is already taken\nby an object of type \"" + kind +
           "\".\n\nDo yo want to overwrite it?";
}

std::string expectStep(const std::string& text) {
    return "expect " + ScriptedUser::quote(text) + "\n";
}

bool asked(const ScriptedSession& s, const std::string& text) {
    const auto& t = s.transcript();
    return std::find(t.begin(), t.end(),
                     "question " + ScriptedUser::quote("Save") + " " + ScriptedUser::quote(text)) !=
           t.end();
}

class NamedTest : public DirectoryTest {};

} // namespace

TEST_F(NamedTest, SaveReplacesTheSameKindAndAsksBeforeAnotherKind) {
    int32_t dataFile, oldForm;
    {
        ScriptedSession user("");
        ObSeqObj x(KindIndexFile, 0), f(KindForm, 0);
        dataFile = x.ref;
        oldForm = f.ref;
        EXPECT_EQ(saveObjectAs("MasterData", x), 1);
        EXPECT_EQ(saveObjectAs("EntryForm.MasterData", f), 1);
    }
    ObSeqObj form(KindForm, 0);
    {
        ScriptedSession user("");
        EXPECT_EQ(saveObjectAs("EntryForm.MasterData", form), 1);
        EXPECT_TRUE(user.transcript().empty()) << "no question for the same kind";
        expectGone(oldForm, KindForm);
        EXPECT_EQ(lookupObject("EntryForm.MasterData"), form.ref);
    }
    const std::string q = takenQuestion("MasterData", "IndexFile");
    {
        ScriptedSession user(expectStep(q) + "no\n");
        EXPECT_EQ(saveObjectAs("MasterData", form), 0);
        EXPECT_TRUE(user.finished());
        EXPECT_TRUE(asked(user, q));
        EXPECT_EQ(lookupObject("MasterData"), dataFile);
        EXPECT_EQ(countOf(dataFile), 1);
    }
    {
        // No is the default answer.
        ScriptedSession user(expectStep(q) + "yes\n");
        EXPECT_EQ(saveObjectAs("MasterData", form), 1);
        EXPECT_TRUE(user.finished());
        EXPECT_EQ(lookupObject("MasterData"), form.ref);
        expectGone(dataFile, KindIndexFile);
        EXPECT_EQ(countOf(form.ref), 3);
    }
}

TEST_F(NamedTest, AnInnerNameOfAnotherObjectIsReplacedOnlyWhenTheUserAgrees) {
    int32_t dataFile;
    {
        ScriptedSession user("");
        ObSeqObj x(KindIndexFile, 0);
        dataFile = x.ref;
        saveObjectAs("MasterData", x);
    }
    ObSeqObj f(KindForm, 0);
    const std::string q = takenQuestion("MasterData", "IndexFile");
    {
        ScriptedSession user(expectStep(q) + "no\n");
        EXPECT_EQ(saveObjectAs("MasterData.Coordinates", f), 0);
        EXPECT_TRUE(user.finished());
        EXPECT_EQ(lookupObject("MasterData"), dataFile);
        EXPECT_EQ(lookupObject("MasterData.Coordinates"), 0);
        EXPECT_EQ(countOf(f.ref), 1);
    }
    {
        ScriptedSession user(expectStep(q) + "yes\n");
        EXPECT_EQ(saveObjectAs("MasterData.Coordinates", f), 1);
        EXPECT_TRUE(user.finished());
        expectGone(dataFile, KindIndexFile);
        EXPECT_EQ(table().kindOf(lookupObject("MasterData")), KindBaseTree);
        EXPECT_EQ(lookupObject("MasterData.Coordinates"), f.ref);
    }
    // Deeper down, the first inner name that is not a directory is asked
    // about; a directory in between needs no question.
    ObSeqObj d(KindDrawing, 0), g(KindForm, 0);
    {
        ScriptedSession user("");
        EXPECT_EQ(saveObjectAs("MasterData.Pic", d), 1);
    }
    const std::string q2 = takenQuestion("MasterData.Pic", "Drawing");
    {
        ScriptedSession user(expectStep(q2) + "yes\n");
        EXPECT_EQ(saveObjectAs("MasterData.Pic.A.B", g), 1);
        EXPECT_TRUE(user.finished());
        EXPECT_EQ(lookupObject("MasterData.Pic.A.B"), g.ref);
        EXPECT_EQ(lookupObject("MasterData.Coordinates"), f.ref);
        EXPECT_EQ(countOf(d.ref), 1);
    }
    ScriptedSession user("");
    std::unique_ptr<TxtLst> tree = rootTreeList();
    std::vector<std::string> lines;
    for (int i = 0; i < tree->count(); ++i)
        lines.emplace_back(tree->at(i));
    EXPECT_EQ(lines, std::vector<std::string>({"MasterData", "   Coordinates", "   Pic", "      A",
                                               "         B"}));
    const int16_t forms[] = {KindForm, 0};
    std::unique_ptr<TxtLst> paths = rootPathsOfKinds(forms);
    ASSERT_EQ(paths->count(), 2);
    EXPECT_STREQ(paths->at(0), "MasterData.Coordinates");
    EXPECT_STREQ(paths->at(1), "MasterData.Pic.A.B");
}

TEST_F(NamedTest, RemovalReleasesTheObject) {
    ScriptedSession user("");
    int32_t f;
    {
        ObSeqObj form(KindForm, 0);
        f = form.ref;
        saveObjectAs("EntryForm.MasterData", form);
    }
    ObSeqObj held(KindDrawing, 0);
    saveObjectAs("Drawing", held);
    EXPECT_EQ(removeObject("EntryForm.Nothing"), 0);
    EXPECT_EQ(removeObject("Nothing.MasterData"), 0);
    EXPECT_EQ(removeObject("EntryForm.MasterData"), 1);
    expectGone(f, KindForm);
    EXPECT_EQ(lookupObject("EntryForm.MasterData"), 0);
    EXPECT_NE(lookupObject("EntryForm"), 0) << "the directory stays";
    // An object that a handle still holds lives on until that is released.
    EXPECT_EQ(removeObject("Drawing"), 1);
    EXPECT_EQ(countOf(held.ref), 1);
    EXPECT_EQ(lookupObject("Drawing"), 0);
}

TEST_F(NamedTest, LookupGivesZeroThroughAnythingButADirectory) {
    ScriptedSession user("");
    ObSeqObj x(KindIndexFile, 0);
    saveObjectAs("MasterData", x);
    EXPECT_EQ(lookupObject("MasterData"), x.ref);
    EXPECT_EQ(lookupObject("MasterData  "), x.ref);
    EXPECT_EQ(lookupObject("MasterData.Coordinates"), 0);
    EXPECT_EQ(lookupObject("masterdata"), 0);
    EXPECT_EQ(lookupObject(nullptr), 0);
    close();
    EXPECT_EQ(lookupObject("MasterData"), 0) << "no data base open";
    EXPECT_EQ(rootTreeList()->count(), 0);
    EXPECT_EQ(saveObjectAs("X", x), 0);
    open(path());
    EXPECT_EQ(lookupObject("MasterData"), x.ref);
}

TEST(TextLineTest, ReadTextLinePlacesCharactersByColumns) {
    struct Case {
        std::string input;
        int size;
        std::vector<std::pair<int, std::string>> lines; // count and buffer per read
    };
    const std::string longLine(510, 'x');
    const Case cases[] = {
        {"ab\tc\r\n", 20, {{11, "ab      c  "}, {0, ""}}},
        {"abcdefgh\nij", 5, {{4, "abcd"}, {2, "ij"}, {0, ""}}},
        {"\x1a rest\nmore\n", 10, {{0, "         "}}},
        {"\n\n", 4, {{1, " "}, {1, " "}, {0, ""}}},
        {"a\tb", 5, {{4, "a   "}}}, // the tab runs past the end: the count stops at 4
        {"x\x1ay\n", 6, {{4, "x y "}}},
        {longLine + "\n", 600, {{500, std::string(500, 'x')}, {11, std::string(10, 'x') + " "}}},
        {"abc", 1, {{0, ""}}},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.input);
        for (size_t i = 0; i < c.lines.size(); ++i) {
            std::vector<char> buffer(static_cast<size_t>(c.size) + 4, '#');
            int n = readTextLine(&in, buffer.data(), c.size);
            EXPECT_EQ(n, c.lines[i].first) << ScriptedUser::quote(c.input) << " read " << i;
            if (n > 0 || c.lines[i].second.size() > 0) {
                EXPECT_EQ(std::string(buffer.data()), c.lines[i].second)
                    << ScriptedUser::quote(c.input) << " read " << i;
            }
            EXPECT_EQ(buffer[static_cast<size_t>(c.size)], '#') << "nothing past the buffer";
        }
    }
    char b[8];
    EXPECT_EQ(readTextLine(nullptr, b, 8), 0);
    std::istringstream in("abc\n");
    EXPECT_EQ(readTextLine(&in, b, 0), 0);
}

TEST(TextLineTest, SplitTokensEndsEveryTokenButStoresAtMostMaximum) {
    char text[] = "  one\ttwo  three four\r\n";
    char* tokens[3] = {};
    EXPECT_EQ(splitTokens(text, tokens, 3), 3);
    EXPECT_STREQ(tokens[0], "one");
    EXPECT_STREQ(tokens[1], "two");
    EXPECT_STREQ(tokens[2], "three");
    EXPECT_EQ(text[21], 0) << "the fourth token is ended as well";
    EXPECT_STREQ(text + 17, "four");

    char lines[] = "a\r\nb";
    char* t[4] = {};
    EXPECT_EQ(splitTokens(lines, t, 4), 2) << "line ends make no empty tokens";
    EXPECT_STREQ(t[1], "b");
    char blank[] = " \t ";
    EXPECT_EQ(splitTokens(blank, t, 4), 0);
    EXPECT_EQ(splitTokens(nullptr, t, 4), 0);
}
