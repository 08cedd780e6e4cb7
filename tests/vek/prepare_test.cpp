// The data base built from the installation's structure and form files
// (Ctrl+S) and the chemistry classes that commands 202 and 203 add: what is
// stored under each name, the progress lines, the message of a missing file
// with what was built before it, and that a failed build leaves the current
// data base and the settings alone.
#include "platform/views/port.h"

#include "vek/vekmain.h"

#include "shell_fixture.h"

#include "forms/field.h"
#include "forms/form.h"
#include "forms/formfile.h"
#include "objbase/dbase.h"
#include "objbase/namedobj.h"
#include "objbase/obasexfile.h"
#include "objbase/obdict.h"
#include "objbase/objref.h"
#include "objbase/perskind.h"
#include "objbase/statuslines.h"
#include "objbase/txtlst.h"
#include "platform/core/paths.h"
#include "platform/core/profile.h"
#include "platform/views/cursor.h"
#include "support/testsupport.h"

#include <cctype>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

namespace {

struct ClassFiles {
    const char* name;
    const char* structure; // the installation's file names
    const char* entryForm;
    const char* title;
};

const std::vector<ClassFiles> standardClasses = {
    {"MasterData", "master.str", "mdestd.frm", "Master Data"},
    {"Chemistry", "ionra.str", "ionra.frm", "Chemistry"},
    {"ChemistryPPM", "ionrappm.str", "ionra.frm", "Chemistry"},
    {"PumpTests", "pump.str", "pumpsed.frm", "Pumping Tests"},
    {"PTT", "ptt.str", "pumpsed.frm", "Pumping Tests"},
    {"StepDrawdown", "quadro.str", "quadroef.frm", "Step Drawdown Tests"},
    {"GrainSizeCurve", "sievo.str", "sievoef.frm", "Grain Size Curve"},
    {"WellLog", "strato.str", "stratoestd.frm", "WellLog"},
    {"Hydrographs", "levorafs.str", "levorafse.frm", "Water Level Data"},
    {"LEVOWL", "levoaux.str", "levorafse.frm", "Water Level Data"},
};

struct FormName {
    const char* file;
    const char* name;
};

const std::vector<FormName> standardForms = {
    {"piper.frm", "TableForm.Chemistry.Piper"},
    {"wilcox.frm", "TableForm.Chemistry.Wilcox"},
    {"schoell.frm", "TableForm.Chemistry.Schoeller"},
    {"chrecstd.frm", "RecordForm.Chemistry.Standard"},
    {"stiff.frm", "RecordForm.Chemistry.Stiff"},
    {"ionra.frm", "EntryForm.Chemistry.Standard"},
    {"pumpsed.frm", "EntryForm.PumpTests.Standard"},
    {"pumpsep.frm", "EntryForm.PumpTests.PartialPenetration"},
    {"pumpsrd.frm", "RecordForm.PumpTests.Standard"},
    {"pumpsrp.frm", "RecordForm.PumpTests.PartialPenetration"},
    {"pumptr.frm", "RecordForm.PumpTests.Table"},
    {"pumpst.frm", "TableForm.PumpTests.Standard"},
    {"quadroef.frm", "EntryForm.StepDDTests.Standard"},
    {"quadrorf.frm", "RecordForm.StepDDTests.Standard"},
    {"sievoef.frm", "EntryForm.GrainSizeCurve.Standard"},
    {"sievorf.frm", "RecordForm.GrainSizeCurve.Standard"},
    {"mdtcoor.frm", "TableForm.MasterData.Coordinates"},
    {"mdrstd.frm", "RecordForm.MasterData.Standard"},
    {"mdestd.frm", "EntryForm.MasterData.Standard"},
    {"levorafse.frm", "EntryForm.Hydrographs.Standard"},
    {"levorecstd.frm", "RecordForm.Hydrographs.Standard"},
    {"levotabstd.frm", "TableForm.Hydrographs.Standard"},
    {"levomeastd.frm", "MeasurForm.Hydrographs.Standard"},
    {"stratoestd.frm", "EntryForm.WellLog.Standard"},
    {"stratorstd.frm", "RecordForm.WellLog.Standard"},
    {"stratotstd.frm", "TableForm.WellLog.Standard"},
};

struct ChemistryCase {
    int command;
    std::vector<ClassFiles> classes;
    std::vector<FormName> forms;
};

const std::vector<ChemistryCase> chemistryClasses = {
    {202,
     {{"IonraConcDepth", "ionrawl.str", "chwlef.frm", "Chemistry Concentration - Depth"},
      {"Ionra_Conc_Depth_Tab", "ionrawlc.str", "chwlef.frm", "Chemistry Concentration - Depth"}},
     {{"chwlef.frm", "EntryForm.IonraConcDepth.Standard"},
      {"chwlrf.frm", "RecordForm.IonraConcDepth.Standard"},
      {"chwltf.frm", "TableForm.IonraConcDepth.Standard"}}},
    {203,
     {{"IonraConcTime", "ionrats.str", "chtsef.frm", "Chemistry Concentration - Time"},
      {"Ionra_Conc_Time_Tab", "ionratsc.str", "chtsef.frm", "Chemistry Concentration - Time"}},
     {{"chtsef.frm", "EntryForm.IonraConcTime.Standard"},
      {"chtsrf.frm", "RecordForm.IonraConcTime.Standard"},
      {"chtstf.frm", "TableForm.IonraConcTime.Standard"}}},
};

std::string missingText(const std::string& path) {
    return "Input file\n " + path + " \nmissing !\nData Base Invalid!!!";
}

// Each field of a form as a form file writes it, in form order.
std::vector<std::string> fieldTexts(const Form& form) {
    std::vector<std::string> texts;
    for (int i = 0; i < form.count(); ++i) {
        std::ostringstream out;
        form.fieldAt(i)->writeText(out);
        texts.push_back(out.str());
    }
    return texts;
}

std::string description(const OBaseRecord& record) {
    std::ostringstream out;
    record.writeDescription(out);
    return out.str();
}

// The progress lines as the shell shows them: "<line> <text>" and "hide".
class ProgressLog : public StatusLines {
public:
    ProgressLog() : previous_(setStatusLines(this)) {}
    ~ProgressLog() override { setStatusLines(previous_); }
    void show(int line, const char* text) override {
        if (text) lines.push_back(std::to_string(line) + " " + text);
    }
    void hide() override { lines.push_back("hide"); }
    std::vector<std::string> lines;

private:
    StatusLines* previous_;
};

// Settings in a temporary Windows directory; an installation copied from
// the source tree, so that a case can take a file away; a folder for the
// data bases.
class PrepareTest : public ::testing::Test {
protected:
    PrepareTest() : vek_("VEK", install.path()) {
        for (const auto& e : std::filesystem::directory_iterator(sourceDir() + "/install")) {
            const std::string name = e.path().filename().string();
            if (e.is_regular_file() && name != "CMakeLists.txt")
                std::filesystem::copy_file(e.path(), install.file(name));
        }
    }

    // The objects of the data base by name with their kinds (directories
    // left out).
    static std::map<std::string, std::string> objectsIn(const std::string& path) {
        std::map<std::string, std::string> names;
        ScriptedSession quiet("");
        Opener reader(path);
        reader.openDataBase();
        EXPECT_TRUE(reader.isDataBaseOpen()) << path;
        if (!reader.isDataBaseOpen()) return names;
        std::unique_ptr<TxtLst> tree = rootTreeList();
        for (int i = 0; i < tree->count(); ++i) {
            const std::string name = OBaseTree::pathOfListLine(*tree, i);
            ObjRef handle(lookupObject(name.c_str()));
            if (handle.kind() != KindBaseTree) names[name] = kindName(handle.kind());
        }
        reader.closeDataBase();
        return names;
    }
    // What the data base must hold after the first classes and forms.
    static std::map<std::string, std::string> expectedObjects(const std::vector<ClassFiles>& classes, size_t classCount,
                                                              const std::vector<FormName>& forms, size_t formCount) {
        std::map<std::string, std::string> names;
        for (size_t i = 0; i < classCount; ++i) names[classes[i].name] = kindName(KindIndexFile);
        for (size_t i = 0; i < formCount; ++i) names[forms[i].name] = kindName(KindForm);
        return names;
    }
    // Each class holds its structure file's fields and its entry form; each
    // form is its file, field for field.
    void expectContents(const std::string& path, const std::vector<ClassFiles>& classes,
                        const std::vector<FormName>& forms) {
        ScriptedSession quiet("");
        Opener reader(path);
        reader.openDataBase();
        ASSERT_TRUE(reader.isDataBaseOpen());
        for (const ClassFiles& c : classes) {
            SCOPED_TRACE(c.name);
            const int32_t ref = lookupObject(c.name);
            ASSERT_NE(ref, 0);
            OBaseXFile file(ref);
            ASSERT_TRUE(file.record);
            std::ifstream in(install.file(c.structure), std::ios::binary);
            std::unique_ptr<OBaseRecord> expected = OBaseRecord::readStructureText(in, c.structure);
            ASSERT_TRUE(expected);
            EXPECT_EQ(description(*file.record), description(*expected));
            ASSERT_NE(file.refAt(2), 0) << "no entry form";
            Form entry(file.refAt(2));
            std::unique_ptr<Form> fromFile = loadFormFile(install.file(c.entryForm));
            ASSERT_TRUE(fromFile);
            EXPECT_EQ(fieldTexts(entry), fieldTexts(*fromFile));
        }
        for (const FormName& f : forms) {
            SCOPED_TRACE(f.name);
            const int32_t ref = lookupObject(f.name);
            ASSERT_NE(ref, 0);
            Form stored(ref);
            std::unique_ptr<Form> fromFile = loadFormFile(install.file(f.file));
            ASSERT_TRUE(fromFile);
            EXPECT_GT(stored.count(), 1);
            EXPECT_EQ(fieldTexts(stored), fieldTexts(*fromFile));
        }
        reader.closeDataBase();
        EXPECT_TRUE(quiet.failures().empty());
    }

    TempWindowsDir windows;
    TempDir install;
    TempDir data;

private:
    ScopedEnv vek_;
};

TEST_F(PrepareTest, CtrlSBuildsTheStandardClassesWithTheirEntryFormsAndTheStandardForms) {
    const std::string path = data.file("BUILT.VEK");
    ScriptedSession session("file " + path + "\n");
    VEKMain shell("", nullptr);
    {
        ProgressLog progress;
        shell.buildDataBase();
        // Per class: the structure, then its entry form; then the forms.
        std::vector<std::string> expected;
        for (const ClassFiles& c : standardClasses) {
            for (const char* line : {"0 Creating Structure", "", "0 Creating Form", "hide"})
                expected.push_back(*line ? line : std::string("1 ") + c.title);
        }
        expected.push_back("0 Forms");
        for (const FormName& f : standardForms) expected.push_back(std::string("1 ") + f.name);
        expected.push_back("hide");
        EXPECT_EQ(progress.lines, expected);
    }
    EXPECT_TRUE(session.finished());
    EXPECT_TRUE(session.failures().empty());
    EXPECT_FALSE(waitCursorShown());
    EXPECT_EQ(currentDataBase, nullptr) << "the data base is closed at the end";
    EXPECT_STREQ(shell.dataBaseName(), path.c_str());
    EXPECT_EQ(shell.title(), "VEK [" + path + "]");
    EXPECT_EQ(readMainSetting("VEKDataBase"), path);
    EXPECT_EQ(DBase::check(path), 0);

    EXPECT_EQ(objectsIn(path),
              expectedObjects(standardClasses, standardClasses.size(), standardForms, standardForms.size()));
    expectContents(path, standardClasses, standardForms);
}

TEST_F(PrepareTest, CtrlSAsksBeforeAnExistingFileIsErased) {
    const std::string path = data.file("OLD.VEK");
    writeFile(path, "old contents\n");
    {
        ScriptedSession session("file " + path + "\n" + expectStep("Erase existing data in\n" + path + " ?") +
                                "no\n");
        VEKMain shell("", nullptr);
        shell.buildDataBase();
        EXPECT_TRUE(session.finished());
        EXPECT_EQ(readFile(path), "old contents\n");
        EXPECT_STREQ(shell.dataBaseName(), "");
        EXPECT_EQ(readMainSetting("VEKDataBase"), std::string());
    }
    {
        ScriptedSession session("file " + path + "\n" + expectStep("Erase existing data in\n" + path + " ?") +
                                "yes\n");
        VEKMain shell("", nullptr);
        shell.buildDataBase();
        EXPECT_TRUE(session.finished());
        EXPECT_TRUE(session.failures().empty());
    }
    EXPECT_EQ(readMainSetting("VEKDataBase"), path);
    EXPECT_EQ(objectsIn(path).size(), standardClasses.size() + standardForms.size());
}

struct MissingCase {
    const char* removed;  // the file taken from the installation
    const char* named;    // as the message names it
    size_t classes;       // the classes built before it
    size_t forms;         // the forms built before it
};

// The build stops at the first missing file and says which; the current
// data base and the settings stay as they were, and the partly built file
// keeps what was built before the failure.
TEST_F(PrepareTest, CtrlSStopsAtTheFirstMissingFileAndKeepsTheCurrentDataBase) {
    const MissingCase cases[] = {
        {"quadroef.frm", "quadroef.frm", 5, 0},  // the entry form of StepDrawdown
        {"master.str", "master.str", 0, 0},      // the very first structure
        {"levoaux.str", "levoaux.str", 9, 0},    // the last structure
        {"piper.frm", "PIPER.FRM", 10, 0},       // the first form, named as the build spells it
        {"stratotstd.frm", "stratotstd.frm", 10, 25}, // the last form
    };
    const std::string current = data.file("CURRENT.VEK");
    makeDataBase(current);
    const std::string before = readFile(current);
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.removed);
        const std::string moved = data.file("moved-away");
        std::filesystem::rename(install.file(c.removed), moved);
        ASSERT_TRUE(profileWriteString("VEK", "VEKDataBase", current, "VEK.INI"));
        const std::string settings = readFile(windows.file("VEK.INI"));
        const std::string built = data.file("BUILT.VEK");
        std::filesystem::remove(built);
        {
            ScriptedSession session("file " + built + "\n" + expectStep(missingText(install.file(c.named))));
            VEKMain shell(current.c_str(), nullptr);
            ProgressLog progress;
            shell.buildDataBase();
            EXPECT_TRUE(session.finished());
            EXPECT_TRUE(session.failures().empty());
            ASSERT_FALSE(progress.lines.empty());
            EXPECT_EQ(progress.lines.back(), "hide");
            EXPECT_FALSE(waitCursorShown());
            EXPECT_EQ(currentDataBase, nullptr);
            EXPECT_STREQ(shell.dataBaseName(), current.c_str());
            EXPECT_EQ(shell.title(), "VEK [" + current + "]");
        }
        EXPECT_EQ(readFile(windows.file("VEK.INI")), settings);
        EXPECT_EQ(readFile(current), before);
        EXPECT_EQ(objectsIn(built), expectedObjects(standardClasses, c.classes, standardForms, c.forms));
        std::filesystem::rename(moved, install.file(c.removed));
    }
}

TEST_F(PrepareTest, TheChemistryClassIsMadeWhenTheDataBaseLacksIt) {
    for (const ChemistryCase& c : chemistryClasses) {
        SCOPED_TRACE(c.command);
        const std::string path = data.file("OLDER" + std::to_string(c.command) + ".VEK");
        makeDataBase(path, [] {
            ObjRef file(KindIndexFile, 20);
            ASSERT_EQ(saveObjectAs("MasterData", file), 1);
        });
        ScriptedSession session("");
        VEKMain shell(path.c_str(), nullptr);
        EXPECT_EQ(shell.prepareDataClass(c.command), 1);
        EXPECT_EQ(currentDataBase, nullptr);
        EXPECT_TRUE(session.failures().empty());
        std::map<std::string, std::string> expected = expectedObjects(c.classes, 2, c.forms, 3);
        expected["MasterData"] = kindName(KindIndexFile);
        EXPECT_EQ(objectsIn(path), expected);
        expectContents(path, c.classes, c.forms);
    }
}

TEST_F(PrepareTest, APresentChemistryClassIsNeverRebuilt) {
    for (const ChemistryCase& c : chemistryClasses) {
        SCOPED_TRACE(c.command);
        const std::string path = data.file("HAS" + std::to_string(c.command) + ".VEK");
        makeDataBase(path, [&] {
            ObjRef file(KindIndexFile, 20);
            ASSERT_EQ(saveObjectAs(c.classes[0].name, file), 1);
        });
        const auto before = objectsIn(path);
        // Even without the installation's files nothing is asked for.
        for (const FormName& f : c.forms) std::filesystem::remove(install.file(f.file));
        ScriptedSession session("");
        VEKMain shell(path.c_str(), nullptr);
        EXPECT_EQ(shell.prepareDataClass(c.command), 1);
        EXPECT_TRUE(session.failures().empty());
        EXPECT_EQ(objectsIn(path), before);
    }
}

// A missing file is reported and every other item still made; the class is
// then not marked present, so that the next command makes it whole.
TEST_F(PrepareTest, AMissingFileOfTheChemistryClassIsReportedAndTheClassTriedAgainNextTime) {
    for (const ChemistryCase& c : chemistryClasses) {
        SCOPED_TRACE(c.command);
        const std::string path = data.file("PART" + std::to_string(c.command) + ".VEK");
        makeDataBase(path);
        const std::string recordForm = c.forms[1].file;
        const std::string moved = data.file("moved-away");
        std::filesystem::rename(install.file(recordForm), moved);
        // The build spells these files in capitals.
        std::string capitals = recordForm;
        for (char& ch : capitals) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        {
            ScriptedSession session(expectStep(missingText(install.file(capitals))));
            VEKMain shell(path.c_str(), nullptr);
            EXPECT_EQ(shell.prepareDataClass(c.command), 0);
            EXPECT_TRUE(session.finished()) << "one message";
            EXPECT_TRUE(session.failures().empty());
            EXPECT_EQ(currentDataBase, nullptr);
        }
        std::map<std::string, std::string> expected = {
            {c.classes[1].name, kindName(KindIndexFile)},
            {c.forms[0].name, kindName(KindForm)},
            {c.forms[2].name, kindName(KindForm)},
        };
        EXPECT_EQ(objectsIn(path), expected);

        std::filesystem::rename(moved, install.file(recordForm));
        ScriptedSession session("");
        VEKMain shell(path.c_str(), nullptr);
        EXPECT_EQ(shell.prepareDataClass(c.command), 1);
        EXPECT_TRUE(session.failures().empty());
        EXPECT_EQ(objectsIn(path), expectedObjects(c.classes, 2, c.forms, 3));
        expectContents(path, c.classes, c.forms);
    }
}

} // namespace
