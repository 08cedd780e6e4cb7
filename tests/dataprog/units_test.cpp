// "Select Units" and General Data Units on a data file and its master:
// the lines, the units of a dimension, OK and Cancel, the structures
// stored again, and units the units table lacks.
#include "wells_fixture.h"

#include "dataprog/dlggdun.h"

#include "objbase/dbase.h"
#include "objbase/format.h"
#include "objbase/unitsys.h"

namespace {

std::string unitsDialog(const std::string& body) { return "dialog DLG_GD_UN\n" + body + "end\n"; }

std::string unitOf(OBaseXFile& file, const char* field) {
    auto* f = dynamic_cast<ForDimNum*>(file.fieldNamed(field));
    if (!f) return "no field";
    std::string u = f->unitName();
    while (!u.empty() && u.back() == ' ') u.pop_back();
    return u;
}

std::string shown(OBaseMFile& file, const char* key, const char* field) {
    if (!file.seek(key)) return "?";
    file.loadRecord();
    Format* f = file.field(field);
    return f ? std::string(f->text()) : "no field";
}

class UnitsTest : public WellsTest {
protected:
    void addLevel(OBaseMFile& file, const char* well, const char* depth) {
        file.clearRecord();
        ASSERT_EQ(file.setValue("Well Ident", well), 1);
        ASSERT_EQ(file.setValue("Depth", depth), 1);
        file.storeRecord();
    }
    std::vector<unsigned char> structureBytes(const char* name) {
        OBaseXFile f(lookupObject(name));
        return db.bytesOf(f.refAt(0));
    }
};

} // namespace

TEST_F(UnitsTest, LinesUnitsOfTheDimensionAndTheChosenUnits) {
    const std::vector<std::string> names = {"Depth", "Total Depth         ", "Odd", "Rate"};
    struct Case {
        std::string steps;
        int result;
        std::vector<std::string> units;
    };
    const Case cases[] = {
        {"select 104 \"Total Depth [ft]\"\nselect 105 \"cm\"\nselect 104 3\nselect 105 \"m3/d\"\npress 106\n", 1,
         {"m", "cm", "yd", "m3/d"}},
        {"select 105 \"ft\"\nselect 105 \"cm\"\npress 106\n", 1, {"cm", "ft", "yd", "l/s"}},
        {"select 105 \"ft\"\npress 0\n", 0, {"m", "ft", "yd", "l/s"}},
        {"press 106\n", 1, {"m", "ft", "yd", "l/s"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> units = {"m", "ft", "yd", "l/s"};
        ScriptedSession user(unitsDialog(c.steps));
        DialogProbe<DlgGdUn> probe(user, [](DlgGdUn& d) {
            EXPECT_EQ(d.resourceName(), "DLG_GD_UN");
            EXPECT_EQ(d.title(), "Select Units");
            EXPECT_EQ(linesOf(d.fieldList),
                      (std::vector<std::string>{"Depth [m]", "Total Depth [ft]", "Odd [yd]", "Rate [l/s]"}));
            EXPECT_EQ(d.fieldList.selected(), 0);
            EXPECT_EQ(linesOf(d.unitList), (std::vector<std::string>{"m", "cm", "ft"}));
            EXPECT_EQ(d.unitList.selected(), 0);
            EXPECT_EQ(d.itemText(DlgGdUn::CurrentLabelId), "Current Settings");
            EXPECT_EQ(d.itemText(DlgGdUn::SelectLabelId), "Select");
            EXPECT_EQ(d.itemText(DlgGdUn::OkId), "OK");
            EXPECT_EQ(d.itemText(DlgGdUn::CancelId), "Cancel");
        });
        std::unique_ptr<DlgGdUn> dialog = DlgGdUn::run(names, units, nullptr);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->result, c.result) << c.steps;
        EXPECT_EQ(units, c.units) << c.steps;
        EXPECT_EQ(probe.looked, 1);
        EXPECT_TRUE(user.finished()) << c.steps;
        EXPECT_TRUE(user.failures().empty()) << c.steps;
    }
}

TEST_F(UnitsTest, EscCancels) {
    std::vector<std::string> units = {"m"};
    ScriptedSession user("");
    DrivingUser driving(user, [](DialogDriver& d) {
        EXPECT_TRUE(d.selectText(DlgGdUn::UnitListId, "ft"));
        openDialogOf<DlgGdUn>()->cancelAction();
        return d.result();
    });
    EXPECT_EQ(DlgGdUn::run({"Depth"}, units, nullptr)->result, 0);
    EXPECT_EQ(units, std::vector<std::string>{"m"});
}

TEST_F(UnitsTest, APickedUnitReplacesTheBracketsAndTheLineStaysPicked) {
    std::vector<std::string> units = {"m", "yd", ""};
    ScriptedSession user("");
    DrivingUser driving(user, [](DialogDriver& d) {
        DlgGdUn* dialog = openDialogOf<DlgGdUn>();
        // A unit no dimension holds, and none: nothing to choose from.
        EXPECT_TRUE(d.selectIndex(DlgGdUn::FieldListId, 1));
        EXPECT_TRUE(linesOf(dialog->unitList).empty());
        EXPECT_TRUE(d.selectIndex(DlgGdUn::FieldListId, 2));
        EXPECT_EQ(dialog->fieldList.text(2), "Level []");
        EXPECT_TRUE(linesOf(dialog->unitList).empty());
        EXPECT_TRUE(d.selectIndex(DlgGdUn::FieldListId, 0));
        EXPECT_TRUE(d.selectText(DlgGdUn::UnitListId, "ft"));
        EXPECT_EQ(linesOf(dialog->fieldList), (std::vector<std::string>{"SWL [ft]", "Odd [yd]", "Level []"}));
        EXPECT_EQ(dialog->fieldList.selected(), 0);
        EXPECT_EQ(dialog->lastPicked, 0);
        // Picking the line again shows its new unit picked.
        EXPECT_TRUE(d.selectIndex(DlgGdUn::FieldListId, 0));
        EXPECT_EQ(dialog->unitList.selected(), 2);
        EXPECT_TRUE(d.press(DlgGdUn::OkId));
        return d.result();
    });
    auto dialog = DlgGdUn::run({"  SWL  ", "Odd", "Level"}, units, nullptr);
    EXPECT_EQ(dialog->result, 1);
    EXPECT_EQ(units, (std::vector<std::string>{"ft", "yd", ""}));
    std::string u = "kept";
    EXPECT_FALSE(unitOfLine("No brackets", u));
    EXPECT_FALSE(unitOfLine("Open [only", u));
    EXPECT_EQ(u, "kept");
    EXPECT_TRUE(unitOfLine("Depth [ cm ]", u));
    EXPECT_EQ(u, "cm");
}

TEST_F(UnitsTest, WithoutNumberWithUnitFieldsNoDialogOpens) {
    {
        std::istringstream in(fieldLine("Well Ident", "12 Well") + fieldLine("Note", "20 Char"));
        std::unique_ptr<OBaseXFile> plain(OBaseXFile::fromStructureText(in, "notes.str"));
        ASSERT_EQ(saveObjectAs("Notes", *plain), 1);
        std::istringstream in2(fieldLine("Well Ident", "12 Well") + fieldLine("pH", "5 Num(Und) Fixed 2"));
        std::unique_ptr<OBaseXFile> other(OBaseXFile::fromStructureText(in2, "other.str"));
        ASSERT_EQ(saveObjectAs("NoUnits", *other), 1);
    }
    ScriptedSession user(""); // a dialog would be a failure
    OBaseMFile file(lookupObject("Notes"), "NoUnits");
    ASSERT_TRUE(file.master);
    const auto before = structureBytes("Notes");
    EXPECT_EQ(selectDataUnits(file, nullptr), 0);
    EXPECT_TRUE(user.failures().empty());
    EXPECT_EQ(structureBytes("Notes"), before);
}

TEST_F(UnitsTest, CancelChangesNothingOkStoresBothStructuresAndConverts) {
    {
        auto file = open("Levels");
        addLevel(*file, "W-01", "12.5");
    }
    const auto levelsBefore = structureBytes("Levels");
    const auto masterBefore = structureBytes("MasterData");
    const std::vector<std::string> lines = {"Depth [m]", "X [m]",   "Y [m]",   "Z [m]",
                                            "ZM [m]",    "Total Depth [m]", "SWL [m]", "DWL [m]"};
    {
        auto file = open("Levels");
        ScriptedSession user(unitsDialog("select 105 \"cm\"\nselect 104 \"Total Depth [m]\"\nselect 105 \"ft\"\n"
                                         "press 0\n"));
        DialogProbe<DlgGdUn> probe(user, [&](DlgGdUn& d) { EXPECT_EQ(linesOf(d.fieldList), lines); });
        EXPECT_EQ(selectDataUnits(*file, nullptr), 0);
        EXPECT_EQ(probe.looked, 1);
        EXPECT_EQ(unitOf(*file, "Depth"), "m");
        EXPECT_EQ(unitOf(*file->master, "Total Depth"), "m");
    }
    EXPECT_EQ(structureBytes("Levels"), levelsBefore);
    EXPECT_EQ(structureBytes("MasterData"), masterBefore);
    {
        auto file = open("Levels");
        EXPECT_EQ(shown(*file, "W-01", "Depth"), "   12.50");
        EXPECT_EQ(shown(*file, "W-01", "Total Depth"), "   62.00");
        ScriptedSession user(unitsDialog("select 105 \"cm\"\nselect 104 \"Total Depth [m]\"\nselect 105 \"ft\"\n"
                                         "press 106\n"));
        EXPECT_EQ(selectDataUnits(*file, nullptr), 1);
        EXPECT_TRUE(user.failures().empty());
        EXPECT_EQ(unitOf(*file, "Depth"), "cm");
        EXPECT_EQ(unitOf(*file->master, "Total Depth"), "ft");
        // The record in memory shows in the new units.
        EXPECT_EQ(std::string(file->field("Depth")->text()), " 1250.00");
        EXPECT_EQ(std::string(file->field("Total Depth")->text()), "  203.41");
    }
    EXPECT_NE(structureBytes("Levels"), levelsBefore);
    EXPECT_NE(structureBytes("MasterData"), masterBefore);
    db.reopen();
    auto file = open("Levels");
    EXPECT_EQ(unitOf(*file, "Depth"), "cm");
    EXPECT_EQ(unitOf(*file->master, "Total Depth"), "ft");
    EXPECT_EQ(unitOf(*file->master, "SWL"), "m");
    EXPECT_EQ(shown(*file, "W-01", "Depth"), " 1250.00");
    EXPECT_EQ(shown(*file, "W-01", "Total Depth"), "  203.41");
}

TEST_F(UnitsTest, AUnitTheTableLacksIsKeptWhenTheUserLeavesIt) {
    // A structure stored while the table knew "yd", read with one that does not.
    {
        UnitSys other(false);
        other.addUnit("Length", "m", 1.0);
        other.addUnit("Length", "yd", 0.9144);
        UnitSys* kept = currentUnits;
        currentUnits = &other;
        std::istringstream in(fieldLine("Well Ident", "12 Well") + fieldLine("Reach", "8 Num(Dim) Fixed 2 yd") +
                              fieldLine("Depth", "8 Num(Dim) Fixed 2 m"));
        std::unique_ptr<OBaseXFile> f(OBaseXFile::fromStructureText(in, "reach.str"));
        currentUnits = kept;
        ASSERT_TRUE(f);
        ASSERT_EQ(saveObjectAs("Reach", *f), 1);
    }
    auto file = std::make_unique<OBaseMFile>(lookupObject("Reach"), "None");
    ASSERT_EQ(unitOf(*file, "Reach"), "yd");
    ScriptedSession user(unitsDialog("select 104 \"Depth [m]\"\nselect 105 \"ft\"\npress 106\n"));
    DialogProbe<DlgGdUn> probe(user, [](DlgGdUn& d) {
        EXPECT_EQ(linesOf(d.fieldList), (std::vector<std::string>{"Reach [yd]", "Depth [m]"}));
        EXPECT_TRUE(linesOf(d.unitList).empty());
    });
    EXPECT_EQ(selectDataUnits(*file, nullptr), 1);
    EXPECT_EQ(probe.looked, 1);
    EXPECT_TRUE(user.failures().empty());
    EXPECT_EQ(unitOf(*file, "Reach"), "yd");
    EXPECT_EQ(unitOf(*file, "Depth"), "ft");
    file.reset();
    db.reopen();
    file = std::make_unique<OBaseMFile>(lookupObject("Reach"), "None");
    EXPECT_EQ(unitOf(*file, "Reach"), "yd");
    EXPECT_EQ(unitOf(*file, "Depth"), "ft");
}
