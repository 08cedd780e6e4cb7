// Picks of wells by their positions: rectangles in both drag directions,
// areas, points and the nearest well, at levels 0 and 1, records without a
// position, a file without "X", and the same wells picked after the fields
// are shown in another unit.
#include "../objbase/datafile_fixture.h"

#include "dataprog/floatlst.h"
#include "dataprog/mapselect.h"
#include "graphics/area.h"
#include "graphics/xycs.h"
#include "objbase/format.h"
#include "objbase/obaserecord.h"
#include "objbase/unitsys.h"
#include "samples/tool/wellmap.h"

namespace {

std::string trimmedCopy(const char* text) {
    std::string s = text ? text : "";
    s.erase(s.find_last_not_of(' ') + 1);
    return s.substr(std::min(s.find_first_not_of(' '), s.size()));
}

class WellPickerTest : public DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        makeFile("MasterData", readFile(sourceDir() + "/install/master.str"));
        file = open("MasterData", nullptr);
        ASSERT_EQ(file->importStdAscii((sourceDir() + "/samples/wells.mas").c_str()), 12);
        std::string why;
        ASSERT_TRUE(readMapWells(sourceDir() + "/samples/wells.mas", wells, why)) << why;
        map = std::make_unique<XYCoordSys>();
        layOutWellMap(*map, wells);
        setAllMarks(0);
    }
    void TearDown() override {
        map.reset();
        file.reset();
        DataFileTest::TearDown();
    }
    void setAllMarks(int mark) {
        Index& index = *file->index;
        for (int i = 0; i < index.keyTotal(); ++i) {
            index.gotoPosition(i);
            index.setSelected(mark > 0);
            if (mark > 1) index.setMarked(1);
        }
    }
    // The keys with a mark above 0, each with its mark.
    std::string marked() {
        std::string s;
        Index& index = *file->index;
        for (int i = 0; i < index.keyTotal(); ++i) {
            if (index.markAt(i) == 0) continue;
            std::string k = index.dictionary->names->at(i);
            s += k.substr(0, k.find_last_not_of(' ') + 1) + ":" + std::to_string(index.markAt(i)) + " ";
        }
        return s;
    }
    // Shows the coordinates in another unit, as General Data Units does.
    void showCoordinatesIn(const char* unit) {
        for (const char* name : {"X", "Y"}) {
            auto* f = static_cast<ForDimNum*>(file->fieldNamed(name));
            ASSERT_EQ(f->setUnit(currentUnits, unit), 1);
        }
    }

    std::unique_ptr<OBaseMFile> file;
    std::vector<MapWell> wells;
    std::unique_ptr<XYCoordSys> map;
};

} // namespace

TEST_F(WellPickerTest, RectanglesInEitherDirectionPickTheSameWells) {
    // Around W-01 to W-04 (x 1250 to 1725, y 2040 to 2480), edges included:
    // W-04's x is the right edge.
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        setAllMarks(0);
        WellPicker picker(*file, map.get());
        ASSERT_TRUE(picker.hasFields());
        int changed = reversed ? picker.selectInRectangle(0, 1725, 1200, 2500, 2000)
                               : picker.selectInRectangle(0, 1200, 1725, 2000, 2500);
        EXPECT_EQ(changed, 4);
        EXPECT_EQ(marked(), "W-01:1 W-02:1 W-03:1 W-04:1 ");
    }
    // Level 1: into the group; marks above the level stay.
    setAllMarks(1);
    file->index->gotoKey("W-02");
    file->index->setMarked(1);
    file->index->gotoKey("W-12");
    file->index->setSelected(0);
    WellPicker picker(*file, map.get());
    EXPECT_EQ(picker.selectInRectangle(1, 1000, 4000, 900, 1300), 2); // W-10 and W-12
    EXPECT_EQ(picker.selectInRectangle(1, 1200, 1725, 2000, 2500), 3);
    std::string m = marked();
    EXPECT_NE(m.find("W-01:2 W-02:2 W-03:2 W-04:2 W-05:1 "), std::string::npos) << m;
    EXPECT_NE(m.find("W-12:2"), std::string::npos) << m;
}

TEST_F(WellPickerTest, TheSameWellsWhenTheFieldsAreShownInAnotherUnit) {
    WellPicker before(*file, map.get());
    EXPECT_EQ(before.selectInRectangle(0, 1200, 1725, 2000, 2500), 4);
    const std::string picked = marked();
    EXPECT_EQ(picked, "W-01:1 W-02:1 W-03:1 W-04:1 ");
    for (const char* unit : {"ft", "cm"}) {
        SCOPED_TRACE(unit);
        setAllMarks(0);
        showCoordinatesIn(unit);
        file->seek("W-01");
        file->loadRecord();
        EXPECT_STRNE(file->fieldNamed("X")->text(), "     1250.00");
        WellPicker after(*file, map.get());
        EXPECT_EQ(after.selectInRectangle(0, 1200, 1725, 2000, 2500), 4);
        EXPECT_EQ(marked(), picked);
        // The nearest well is the same too.
        setAllMarks(0);
        EXPECT_EQ(after.pickNearest(0, 2800, 1750), file->index->find("W-07"));
    }
    // A map made in feet compares in feet.
    std::strcpy(map->params.xUnit, "ft");
    std::strcpy(map->params.yUnit, "ft");
    setAllMarks(0);
    WellPicker inFeet(*file, map.get());
    EXPECT_EQ(inFeet.selectInRectangle(0, 1200 / 0.3048, 1725 / 0.3048, 2000 / 0.3048, 2500 / 0.3048), 4);
    EXPECT_EQ(marked(), picked);
}

TEST_F(WellPickerTest, AreasPointsAndTheNearestWell) {
    // A clockwise ring (y up) around W-05 and W-06.
    Area area;
    area.newString();
    for (auto [x, y] : {std::pair{2100.f, 2400.f}, std::pair{2500.f, 2400.f}, std::pair{2500.f, 2050.f},
                        std::pair{2100.f, 2050.f}})
        area.addPoint(x, y);
    area.endString();
    WellPicker picker(*file, map.get());
    EXPECT_EQ(picker.selectInArea(0, area), 2);
    EXPECT_EQ(marked(), "W-05:1 W-06:1 ");

    // Points: the nearest unpicked well to each in turn; a second point at
    // the same well takes the next nearest one.
    setAllMarks(0);
    DoubleLst xs, ys;
    for (auto [x, y] : {std::pair{1260.0, 2470.0}, std::pair{1260.0, 2470.0}, std::pair{3700.0, 950.0}}) {
        xs.append(x);
        ys.append(y);
    }
    EXPECT_EQ(picker.selectNearestToPoints(0, xs, ys), 3);
    EXPECT_EQ(marked(), "W-01:1 W-02:1 W-12:1 ");
    // At level 1 the marks become 2, and a well already in the group is no
    // candidate.
    EXPECT_EQ(picker.selectNearestToPoints(1, xs, ys), 3);
    EXPECT_EQ(marked(), "W-01:2 W-02:2 W-12:2 ");
    EXPECT_EQ(picker.selectNearestToPoints(1, xs, ys), 3);
    EXPECT_NE(marked().find("W-03:2"), std::string::npos);

    // A click: the nearest whatever its mark, raised when lower.
    setAllMarks(0);
    EXPECT_EQ(picker.pickNearest(0, 3000, 1600), file->index->find("W-08"));
    EXPECT_EQ(marked(), "W-08:1 ");
    EXPECT_EQ(picker.pickNearest(0, 3000, 1600), file->index->find("W-08"));
    EXPECT_EQ(marked(), "W-08:1 ");
}

TEST_F(WellPickerTest, RecordsWithoutAPositionAndFilesWithoutX) {
    // W-03 loses its Y: no position, never picked.
    file->seek("W-03");
    file->loadRecord();
    file->fieldNamed("Y")->setText("");
    file->storeRecord();
    ASSERT_TRUE(file->lastStored());
    setAllMarks(0);
    WellPicker picker(*file, map.get());
    EXPECT_EQ(picker.wells().size(), 11u);
    EXPECT_EQ(picker.selectInRectangle(0, 0, 5000, 0, 5000), 11);
    EXPECT_EQ(marked().find("W-03"), std::string::npos);
    EXPECT_NE(picker.pickNearest(0, 1580, 2150), file->index->find("W-03"));

    // A file whose structure has no "X" changes nothing.
    makeFile("Springs", fieldLine("Well Ident", "12 Well") + fieldLine("East", "12 Num(Dim) Fixed 2 m") +
                            fieldLine("Y", "12 Num(Dim) Fixed 2 m"));
    auto springs = open("Springs", nullptr);
    springs->setValue("Well Ident", "S-1");
    springs->setValue("East", "1250");
    springs->setValue("Y", "2480");
    ASSERT_EQ(springs->storeRecord(), 1);
    springs->index->gotoKey("S-1");
    springs->index->setSelected(0);
    WellPicker none(*springs, map.get());
    EXPECT_FALSE(none.hasFields());
    EXPECT_EQ(none.selectInRectangle(0, 0, 5000, 0, 5000), 0);
    EXPECT_EQ(none.pickNearest(0, 1250, 2480), -1);
    EXPECT_EQ(springs->index->markAt(0), 0);
    // And one without records has no nearest well.
    makeFile("Empty", readFile(sourceDir() + "/install/master.str"));
    auto empty = open("Empty", nullptr);
    WellPicker nothing(*empty, map.get());
    EXPECT_TRUE(nothing.hasFields());
    EXPECT_EQ(nothing.pickNearest(0, 1, 1), -1);
}

TEST_F(WellPickerTest, TheRecordInMemoryIsLeftAsItWas) {
    // A record being edited, its values not stored.
    file->seek("W-05");
    file->loadRecord();
    file->setValue("Location", "Edited");
    file->setValue("X", "9999");
    WellPicker picker(*file, map.get());
    EXPECT_EQ(picker.selectInRectangle(0, 0, 5000, 0, 5000), 12);
    EXPECT_STREQ(file->keyText(), "W-05        ");
    EXPECT_EQ(file->index->dictionary->currentName(), std::string("W-05        "));
    EXPECT_EQ(trimmedCopy(file->fieldNamed("Location")->text()), "Edited");
    EXPECT_DOUBLE_EQ(static_cast<ForNum*>(file->fieldNamed("X"))->value(), 9999);
    // The stored record is what it was.
    EXPECT_EQ(stored(*file, "W-05", "X"), "     2160.00");
}

TEST_F(WellPickerTest, PositionsInTheMasterOfALinkedFile) {
    // The master data as stored.
    file.reset();
    makeFile("Chemistry", chemistryStructure());
    auto chemistry = open("Chemistry", "MasterData");
    // Records started for wells of the master.
    for (const char* key : {"W-01", "W-07"})
        ASSERT_EQ(chemistry->seek(key), 1) << key;
    WellPicker picker(*chemistry, map.get());
    ASSERT_TRUE(picker.hasFields());
    ASSERT_EQ(picker.wells().size(), 2u);
    EXPECT_DOUBLE_EQ(picker.wells()[1].x, 2810);
    EXPECT_DOUBLE_EQ(picker.wells()[1].y, 1760);
}
