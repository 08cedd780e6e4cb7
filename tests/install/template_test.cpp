// The template of new data bases, vek.000, as the build makes it beside the
// programs: exactly the ten standard data classes, each with the fields of
// its structure file and its entry form, and the 26 standard forms, each
// the same as its form file; the units of the installation stored with it.
#include "install_fixture.h"

#include "forms/field.h"
#include "forms/form.h"
#include "forms/formfile.h"
#include "objbase/dbase.h"
#include "objbase/namedobj.h"
#include "objbase/obasexfile.h"
#include "objbase/obdict.h"
#include "objbase/objref.h"
#include "objbase/perskind.h"
#include "objbase/txtlst.h"
#include "platform/core/paths.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

struct TemplateClass {
    const char* name;
    const char* structure;
    const char* entryForm;
};

const std::vector<TemplateClass> templateClasses = {
    {"MasterData", "master.str", "mdestd.frm"},        {"Chemistry", "ionra.str", "ionra.frm"},
    {"ChemistryPPM", "ionrappm.str", "ionra.frm"},     {"PumpTests", "pump.str", "pumpsed.frm"},
    {"PTT", "ptt.str", "pumpsed.frm"},                 {"StepDrawdown", "quadro.str", "quadroef.frm"},
    {"GrainSizeCurve", "sievo.str", "sievoef.frm"},    {"WellLog", "strato.str", "stratoestd.frm"},
    {"Hydrographs", "levorafs.str", "levorafse.frm"},  {"LEVOWL", "levoaux.str", "levorafse.frm"},
};

const std::map<std::string, std::string> templateForms = {
    {"TableForm.Chemistry.Piper", "piper.frm"},
    {"TableForm.Chemistry.Wilcox", "wilcox.frm"},
    {"TableForm.Chemistry.Schoeller", "schoell.frm"},
    {"RecordForm.Chemistry.Standard", "chrecstd.frm"},
    {"RecordForm.Chemistry.Stiff", "stiff.frm"},
    {"EntryForm.Chemistry.Standard", "ionra.frm"},
    {"EntryForm.PumpTests.Standard", "pumpsed.frm"},
    {"EntryForm.PumpTests.PartialPenetration", "pumpsep.frm"},
    {"RecordForm.PumpTests.Standard", "pumpsrd.frm"},
    {"RecordForm.PumpTests.PartialPenetration", "pumpsrp.frm"},
    {"RecordForm.PumpTests.Table", "pumptr.frm"},
    {"TableForm.PumpTests.Standard", "pumpst.frm"},
    {"EntryForm.StepDDTests.Standard", "quadroef.frm"},
    {"RecordForm.StepDDTests.Standard", "quadrorf.frm"},
    {"EntryForm.GrainSizeCurve.Standard", "sievoef.frm"},
    {"RecordForm.GrainSizeCurve.Standard", "sievorf.frm"},
    {"TableForm.MasterData.Coordinates", "mdtcoor.frm"},
    {"RecordForm.MasterData.Standard", "mdrstd.frm"},
    {"EntryForm.MasterData.Standard", "mdestd.frm"},
    {"EntryForm.Hydrographs.Standard", "levorafse.frm"},
    {"RecordForm.Hydrographs.Standard", "levorecstd.frm"},
    {"TableForm.Hydrographs.Standard", "levotabstd.frm"},
    {"MeasurForm.Hydrographs.Standard", "levomeastd.frm"},
    {"EntryForm.WellLog.Standard", "stratoestd.frm"},
    {"RecordForm.WellLog.Standard", "stratorstd.frm"},
    {"TableForm.WellLog.Standard", "stratotstd.frm"},
};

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

// A copy of the template, opened (opening marks the file in use, and the
// build's own template is left as it is).
class TemplateTest : public ::testing::Test {
protected:
    TemplateTest() {
        const std::string made = binaryDir() + "/share/vek/vek.000";
        if (!fileExists(made)) {
            ADD_FAILURE() << "the build made no " << made;
            return;
        }
        std::filesystem::copy_file(made, copy.file("vek.000"));
        db = std::make_unique<DBase>(copy.file("vek.000"));
        currentDataBase = db.get();
        opened = DBase::check(copy.file("vek.000")) == 0 && db->open() == 0;
    }
    ~TemplateTest() override {
        delete currentUnits;
        currentUnits = nullptr;
        if (db) db->close();
        currentDataBase = nullptr;
    }

    ScopedEnv vek{"VEK", installSource()};
    ScriptedSession session{""}; // any message is a failure
    TempDir copy;
    std::unique_ptr<DBase> db;
    bool opened = false;
};

} // namespace

TEST_F(TemplateTest, HoldsExactlyTheStandardClassesAndForms) {
    ASSERT_TRUE(opened);
    std::map<std::string, std::string> expected;
    for (const TemplateClass& c : templateClasses) expected[c.name] = kindName(KindIndexFile);
    for (const auto& [name, file] : templateForms) expected[name] = kindName(KindForm);
    ASSERT_EQ(templateClasses.size(), 10u);
    ASSERT_EQ(templateForms.size(), 26u);

    std::map<std::string, std::string> found;
    std::unique_ptr<TxtLst> tree = rootTreeList();
    for (int i = 0; i < tree->count(); ++i) {
        const std::string name = OBaseTree::pathOfListLine(*tree, i);
        ObjRef handle(lookupObject(name.c_str()));
        if (handle.kind() != KindBaseTree) found[name] = kindName(handle.kind());
    }
    EXPECT_EQ(found, expected);

    // Object 1 keeps the stored units next to the root directory.
    ObSeqObj anchor(1);
    EXPECT_NE(anchor.refAt(0), 0);
    EXPECT_NE(anchor.refAt(1), 0);
    EXPECT_TRUE(session.failures().empty());
}

TEST_F(TemplateTest, EachClassHasTheFieldsOfItsStructureFileAndItsEntryForm) {
    ASSERT_TRUE(opened);
    for (const TemplateClass& c : templateClasses) {
        SCOPED_TRACE(c.name);
        const int32_t ref = lookupObject(c.name);
        ASSERT_NE(ref, 0);
        OBaseXFile file(ref);
        ASSERT_TRUE(file.record);
        std::ifstream in(installPath(c.structure), std::ios::binary);
        std::unique_ptr<OBaseRecord> expected = OBaseRecord::readStructureText(in, c.structure);
        ASSERT_TRUE(expected);
        EXPECT_EQ(description(*file.record), description(*expected));
        EXPECT_NE(file.keyField, nullptr);
        EXPECT_EQ(file.index ? file.index->count() : -1, 0) << "the template holds no records";

        ASSERT_NE(file.refAt(2), 0) << "no entry form";
        Form entry(file.refAt(2));
        std::unique_ptr<Form> fromFile = loadFormFile(installPath(c.entryForm));
        ASSERT_TRUE(fromFile);
        EXPECT_EQ(fieldTexts(entry), fieldTexts(*fromFile));
    }
    EXPECT_TRUE(session.failures().empty());
}

TEST_F(TemplateTest, EachFormIsItsFormFile) {
    ASSERT_TRUE(opened);
    for (const auto& [name, fileName] : templateForms) {
        SCOPED_TRACE(name);
        const int32_t ref = lookupObject(name.c_str());
        ASSERT_NE(ref, 0);
        Form stored(ref);
        std::unique_ptr<Form> fromFile = loadFormFile(installPath(fileName));
        ASSERT_TRUE(fromFile);
        EXPECT_GT(stored.count(), 1);
        EXPECT_EQ(fieldTexts(stored), fieldTexts(*fromFile));
    }
    EXPECT_TRUE(session.failures().empty());
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
