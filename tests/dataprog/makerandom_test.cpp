// Make Random on the frame over the sample wells: the variables offered, the
// model saved with "LastRDM" written, each missing field, an empty working
// set, a model without points, the well shown before loaded again, and the
// points against a walk loading every record whole.
#include "dataprog/frame_fixture.h"

#include "dataprog/obrdm.h"
#include "dataprog/rdm.h"
#include "objbase/perskind.h"
#include "platform/core/profile.h"
#include "objbase/index.h"
#include "objbase/obasexfile.h"
#include "objbase/textnum.h"
#include "objbase/unitsys.h"

#include <sstream>

namespace {

std::string lastRDM() { return profileReadString("VEK", "LastRDM", "<none>", "VEK.INI"); }

// Picks the variable and names the model in the save dialog.
std::string saveSteps(const std::string& name) {
    return "dialog DataSelDlg\nset 101 " + ScriptedUser::quote(name) + "\npress 1\nend\n";
}

} // namespace

class MakeRandomTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        open();
        importWells();
    }
};

// Keeps what the list selection offers, then hands it to the script.
class ListWatcher : public ForwardingUser {
public:
    explicit ListWatcher(UserInterface& inner) : ForwardingUser(inner) {}
    int selectFromList(const std::string& caption, const std::vector<std::string>& items, int initial) override {
        this->caption = caption;
        offered = items;
        return ForwardingUser::selectFromList(caption, items, initial);
    }
    std::string caption;
    std::vector<std::string> offered;
};

TEST_F(MakeRandomTest, OffersTheNumericVariablesWithoutXAndY) {
    answers("pick -\n");
    ListWatcher watch(session->user());
    editor->makeRandomModel();
    EXPECT_TRUE(session->finished());
    EXPECT_EQ(watch.caption, "Random Mdl. Variable");
    EXPECT_EQ(watch.offered, (std::vector<std::string>{"Z", "ZM", "Total Depth", "SWL", "DWL"}));
    EXPECT_EQ(lastRDM(), "<none>") << "nothing chosen, nothing done";
}

TEST_F(MakeRandomTest, SavesTheModelUnderTheNameGivenAndWritesLastRDM) {
    file().seek("W-05");
    file().loadRecord();
    file().showRecord();
    const std::string before = key();
    answers("pick \"SWL\"\n" + saveSteps("SWL_1998"));
    editor->makeRandomModel();
    EXPECT_TRUE(session->finished());
    EXPECT_EQ(lastRDM(), "SWL_1998");
    const int32_t ref = lookupObject("SWL_1998");
    ASSERT_GT(ref, 0);
    OBRDM stored(ref);
    EXPECT_EQ(stored.kind(), KindRandomModel);
    std::unique_ptr<RDM> m = stored.load();
    ASSERT_EQ(m->count, 12);
    EXPECT_EQ(m->ident[0], "W-01");
    EXPECT_FLOAT_EQ(m->x[0], 1250.0f);
    EXPECT_FLOAT_EQ(m->y[0], 2480.0f);
    EXPECT_FLOAT_EQ(m->value[0], 124.85f);
    EXPECT_STREQ(m->xUnit, "m");
    EXPECT_STREQ(m->valueUnit, "m") << "SWL is a number with a unit";
    EXPECT_EQ(key(), before) << "the well shown before";
    EXPECT_EQ(shown("Well Ident"), before);
    EXPECT_EQ(listed().size(), 12u) << "the list refilled";
}

TEST_F(MakeRandomTest, AMissingVariableGivesItsMessage) {
    answers("expect \"Can't find variable 'Porosity'\"\n");
    editor->buildRandomModel("Porosity");
    EXPECT_TRUE(session->finished());
    EXPECT_EQ(lastRDM(), "<none>");
}

// Data files without a master, each lacking one of the fields.
TEST_F(FrameTest, MakeRandomNamesTheFirstMissingField) {
    auto line = [](const char* name, const char* words) {
        std::string l(name);
        l.resize(20, ' ');
        return l + words + "\r\n";
    };
    struct Case {
        const char* file;
        std::string structure;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"NoX", line("Well Ident", "10 Well") + line("Y", "10 Num(Und) Fixed 2") + line("V", "8 Num(Und) Fixed 2"),
         "Can't find variable 'X'"},
        {"NoY", line("Well Ident", "10 Well") + line("X", "10 Num(Und) Fixed 2") + line("V", "8 Num(Und) Fixed 2"),
         "Can't find variable 'Y'"},
        {"NoIdent",
         line("Well", "10 Well") + line("X", "10 Num(Und) Fixed 2") + line("Y", "10 Num(Und) Fixed 2") +
             line("V", "8 Num(Und) Fixed 2"),
         "Can't find 'Well Ident'"},
    };
    {
        DBase db(dbPath);
        currentDataBase = &db;
        ASSERT_EQ(db.open(), 0);
        for (const Case& c : cases) {
            std::istringstream in(c.structure);
            std::unique_ptr<OBaseXFile> f(OBaseXFile::fromStructureText(in, c.file));
            ASSERT_TRUE(f);
            ASSERT_EQ(saveObjectAs(c.file, *f), 1);
        }
        removeObject("MasterData");
        delete currentUnits;
        currentUnits = nullptr;
        db.close();
        currentDataBase = nullptr;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        {
            DecliningUser quiet;
            UserInterface* previous = setUserInterface(&quiet);
            open(c.file);
            setUserInterface(previous);
        }
        ASSERT_NE(editor->dataFile(), nullptr);
        answers("expect " + ScriptedUser::quote(c.message) + "\n");
        editor->buildRandomModel("V");
        EXPECT_TRUE(session->finished());
        editor.reset();
        settle();
    }
}

TEST_F(MakeRandomTest, AnEmptyWorkingSetIsSilentAndNoPointGivesItsMessage) {
    // Every well out of the working set: nothing is asked or said.
    for (int more = index().gotoNth(0); more; more = index().gotoNth(0)) index().setSelected(0);
    ASSERT_EQ(index().count(), 0);
    answers("");
    editor->buildRandomModel("Z");
    EXPECT_TRUE(session->transcript().empty());
}

TEST_F(MakeRandomTest, AModelWithoutPointsSavesNothingAndKeepsLastRDM) {
    profileWriteString("VEK", "LastRDM", "Before", "VEK.INI");
    file().seek("W-07");
    file().loadRecord();
    file().showRecord();
    answers("expect \"There is no point in this model !\"\n");
    editor->buildRandomModel("DWL"); // no sample well has one
    EXPECT_TRUE(session->finished());
    EXPECT_EQ(lastRDM(), "Before");
    EXPECT_EQ(lookupObject("DWL"), 0);
    EXPECT_EQ(key(), "W-07") << "the well shown before, in memory";
    EXPECT_EQ(value("X"), "2810.00");
}

namespace {

struct Points {
    std::vector<std::string> ids;
    std::vector<float> x, y, v;
    bool operator==(const Points&) const = default;
};

// What a walk loading every record whole collects for the model.
Points walkedPoints(OBaseEFile& file, const char* variable) {
    Points p;
    Format* fx = file.field("X");
    Format* fy = file.field("Y");
    Format* fv = file.field(variable);
    Format* fid = file.field("Well Ident");
    for (int more = file.first(); more; more = file.next()) {
        file.loadRecord();
        if (!fx->isSet() || !fy->isSet() || !fv->isSet() || !fid->isSet()) continue;
        p.ids.push_back(trimmedText(fid->text()));
        p.x.push_back(static_cast<float>(textToReal(fx->text())));
        p.y.push_back(static_cast<float>(textToReal(fy->text())));
        p.v.push_back(static_cast<float>(textToReal(fv->text())));
    }
    return p;
}

Points storedPoints(const char* name) {
    Points p;
    const int32_t ref = lookupObject(name);
    if (ref <= 0) return p;
    std::unique_ptr<RDM> m = OBRDM(ref).load();
    for (int i = 0; i < m->count; ++i) {
        p.ids.push_back(m->ident[static_cast<size_t>(i)]);
        p.x.push_back(m->x[static_cast<size_t>(i)]);
        p.y.push_back(m->y[static_cast<size_t>(i)]);
        p.v.push_back(m->value[static_cast<size_t>(i)]);
    }
    return p;
}

} // namespace

// The model reads only the four fields of each record, from the file or
// from its master: the same points as loading every record whole, with a
// value missing, a key without a record and a well without master record.
TEST_F(FrameTest, MakeRandomTakesThePointsAWalkOverWholeRecordsTakes) {
    {
        DBase db(dbPath);
        currentDataBase = &db;
        ASSERT_EQ(db.open(), 0);
        std::string levels = "Well Ident          10 Well\r\n";
        levels += "Depth               8 Num(Dim) Fixed 2 m\r\n";
        levels += "Note                12 Char\r\n";
        std::istringstream in(levels);
        std::unique_ptr<OBaseXFile> f(OBaseXFile::fromStructureText(in, "Levels"));
        ASSERT_TRUE(f);
        ASSERT_EQ(saveObjectAs("Levels", *f), 1);
        db.close();
        currentDataBase = nullptr;
        // The open built the units; the frame's own open builds its own.
        delete currentUnits;
        currentUnits = nullptr;
    }
    open();
    importWells();
    // W-03 loses its SWL; W-99 is a key without a record.
    file().seek("W-03");
    file().loadRecord();
    ASSERT_EQ(file().setValue("SWL", nullptr), 0);
    file().storeRecord();
    file().index->addKey("W-99");
    for (const char* variable : {"SWL", "Z", "Total Depth"}) {
        SCOPED_TRACE(variable);
        const Points walked = walkedPoints(file(), variable);
        ASSERT_GE(walked.ids.size(), 10u);
        const std::string name = std::string("M_") + (variable[0] == 'T' ? "TD" : variable);
        answers(saveSteps(name));
        editor->buildRandomModel(variable);
        EXPECT_TRUE(session->finished());
        EXPECT_EQ(storedPoints(name.c_str()), walked);
    }
    EXPECT_EQ(walkedPoints(file(), "SWL").ids.size(), 11u) << "W-03 and W-99 have no point";

    editor.reset();
    settle();
    {
        // Levels has no entry form: its message is declined.
        DecliningUser quiet;
        UserInterface* previous = setUserInterface(&quiet);
        open("Levels");
        setUserInterface(previous);
    }
    ASSERT_TRUE(file().master);
    const char* depths[][2] = {{"W-01", "12.5"}, {"W-02", "7.25"}, {"W-04", ""}, {"W-05", "30"}, {"W-07", "1.5"}};
    for (auto [well, depth] : depths) {
        file().clearRecord();
        ASSERT_EQ(file().setValue("Well Ident", well), 1);
        if (*depth) {
            ASSERT_EQ(file().setValue("Depth", depth), 1);
        }
        file().storeRecord();
    }
    // W-05 loses its master record.
    ASSERT_TRUE(file().master->seek("W-05"));
    file().master->loadRecord();
    ASSERT_EQ(file().master->deleteRecord(), 1);
    const Points walked = walkedPoints(file(), "Depth");
    EXPECT_EQ(walked.ids, (std::vector<std::string>{"W-01", "W-02", "W-07"}));
    answers(saveSteps("Levels_Depth"));
    editor->buildRandomModel("Depth");
    EXPECT_TRUE(session->finished());
    EXPECT_EQ(storedPoints("Levels_Depth"), walked);
}

// With no well shown (a blank record), the record in memory afterwards is
// the last well whole, never the four fields of one well over another's.
TEST_F(MakeRandomTest, WithNoWellShownTheLastWellIsLeftWhole) {
    auto everyValue = [this] {
        std::vector<std::string> values;
        for (int i = 0; i < file().fieldCount(); ++i) values.emplace_back(file().fieldAtIndex(i)->text());
        return values;
    };
    ASSERT_TRUE(file().last());
    file().loadRecord();
    const std::vector<std::string> lastWell = everyValue();
    file().seek("W-01");
    file().loadRecord();
    file().clearRecord();
    answers(saveSteps("SWL_blank"));
    editor->buildRandomModel("SWL");
    EXPECT_TRUE(session->finished());
    EXPECT_EQ(everyValue(), lastWell);
}
