// The text form of grid models, the two sample grids against the demo
// field's wells, and vek_samples storing them in a data base.
#include "samples/tool/gridfile.h"

#include "tool_fixture.h"

#include "../objbase/records_fixture.h"

#include "forms/field.h"
#include "forms/form.h"
#include "objbase/format.h"
#include "objbase/namedobj.h"
#include "objbase/obasexfile.h"
#include "graphics/xycs.h"
#include "objbase/perskind.h"
#include "sections/obgdm.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

std::unique_ptr<GDM> parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    return readGridText(in, "t.grd", error);
}

struct Well {
    std::string id;
    double x, y, z, depth, swl;
    std::string aquifer;
};

// The wells of the demo field's master data.
std::vector<Well> demoWells() {
    std::vector<Well> wells;
    for (const DemoWell& w : demoWellLines())
        wells.push_back({w.id, std::stod(w.x), std::stod(w.y), std::stod(w.z), std::stod(w.depth),
                         std::stod(w.swl), w.aquifer});
    return wells;
}

} // namespace

TEST(GridFile, ReadsTheValuesFromTheBottomRowUpAndTheOutline) {
    std::string error;
    std::unique_ptr<GDM> m = parse("100 200 3 2 50 25 mg/l\n"
                                   "1 2 3\r\n"
                                   "\n"
                                   "\t4 5.5 -6e1\n"
                                   "AREA 3\n"
                                   "100 200\n100 225\n200 225\n",
                                   error);
    ASSERT_NE(m, nullptr) << error;
    EXPECT_EQ(m->x0, 100.0f);
    EXPECT_EQ(m->y0, 200.0f);
    EXPECT_EQ(m->nx, 3);
    EXPECT_EQ(m->ny, 2);
    EXPECT_EQ(m->dx, 50.0f);
    EXPECT_EQ(m->dy, 25.0f);
    EXPECT_STREQ(m->valueUnit, "mg/l");
    EXPECT_EQ(m->value(2, 0), 3.0f);
    EXPECT_EQ(m->value(1, 1), 5.5f);
    EXPECT_EQ(m->value(2, 1), -60.0f);
    ASSERT_NE(m->area, nullptr);
    ASSERT_EQ(m->area->stringCount(), 1);
    EXPECT_EQ(m->area->pointCount(0), 4) << "closed";

    m = parse("0 0 1 1 1 1\n7\n", error);
    ASSERT_NE(m, nullptr) << error;
    EXPECT_EQ(m->area, nullptr);
    EXPECT_STREQ(m->valueUnit, "");
}

TEST(GridFile, FaultsAreNamedWithTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "t.grd: no grid: the file is empty"},
        {"0 0 2 2 1\n", "t.grd line 1: expected \"x0 y0 nx ny dx dy unit\""},
        {"0 0 2.5 2 1 1 m\n", "t.grd line 1: expected \"x0 y0 nx ny dx dy unit\""},
        {"0 0 0 2 1 1 m\n",
         "t.grd line 1: nx and ny must lie between 1 and 32767, nx*ny at most 8386560"},
        {"0 0 32767 32767 1 1 m\n",
         "t.grd line 1: nx and ny must lie between 1 and 32767, nx*ny at most 8386560"},
        {"0 0 2 2 0 1 m\n", "t.grd line 1: the spacings dx and dy must be above 0"},
        {"0 0 2 2 1 nan m\n", "t.grd line 1: expected \"x0 y0 nx ny dx dy unit\""},
        {"0 0 2 2 1 1 abcdefghijklmnopqrstu\n",
         "t.grd line 1: the unit \"abcdefghijklmnopqrstu\" is longer than 20 characters"},
        {"0 0 2 2 1 1 m\n1 2\n\n3\n", "t.grd line 4: 1 values, 2 expected"},
        {"0 0 2 2 1 1 m\n1 2\n3 x\n", "t.grd line 3: \"x\" is not a number"},
        {"0 0 2 2 1 1 m\n1 2\n", "t.grd: 1 lines of values, 2 expected"},
        {"0 0 1 1 1 1 m\n1\nAREA\n", "t.grd line 3: expected \"AREA n\" or the end of the file"},
        {"0 0 1 1 1 1 m\n1\n5 5\n", "t.grd line 3: expected \"AREA n\" or the end of the file"},
        {"0 0 1 1 1 1 m\n1\nAREA 2\n", "t.grd line 3: an outline needs between 3 and 4094 points"},
        {"0 0 1 1 1 1 m\n1\nAREA 3\n0 0\n1 1\n", "t.grd: 2 outline points, 3 expected"},
        {"0 0 1 1 1 1 m\n1\nAREA 3\n0 0\n1 1\n2\n", "t.grd line 6: expected \"x y\""},
        {"0 0 1 1 1 1 m\n1\nAREA 3\n0 0\n0 0\n0 0\n",
         "t.grd line 6: the outline has fewer than 3 different points"},
        {"0 0 1 1 1 1 m\n1\nAREA 3\n0 0\n0 1\n1 1\n9\n",
         "t.grd line 7: nothing may follow the outline"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(parse(c.text, error), nullptr) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(SampleGrids, FitTheDemoFieldsWells) {
    std::string error;
    std::unique_ptr<GDM> table = readGridFile(sourceDir() + "/samples/watertable.grd", error);
    ASSERT_NE(table, nullptr) << error;
    std::unique_ptr<GDM> base = readGridFile(sourceDir() + "/samples/aquiferbase.grd", error);
    ASSERT_NE(base, nullptr) << error;
    for (const GDM* m : {table.get(), base.get()}) {
        EXPECT_EQ(m->nx, 60);
        EXPECT_EQ(m->ny, 40);
        EXPECT_EQ(m->dx, 50.0f);
        EXPECT_STREQ(m->valueUnit, "m");
    }
    EXPECT_EQ(table->area, nullptr);
    ASSERT_NE(base->area, nullptr);

    const std::vector<Well> wells = demoWells();
    ASSERT_EQ(wells.size(), 12u);
    for (const Well& w : wells) {
        SCOPED_TRACE(w.id);
        // Inside the grid, the water table at the measured level, below the
        // ground; the aquifer's base below every well and inside its outline.
        EXPECT_GT(w.x, table->x0 + table->dx);
        EXPECT_LT(w.x, table->x0 + (table->nx - 2) * table->dx);
        EXPECT_GT(w.y, table->y0 + table->dy);
        EXPECT_LT(w.y, table->y0 + (table->ny - 2) * table->dy);
        EXPECT_NEAR(table->valueAt(w.x, w.y), w.swl, 0.05);
        EXPECT_LT(table->valueAt(w.x, w.y), w.z);
        EXPECT_LT(base->valueAt(w.x, w.y), w.z - w.depth);
        EXPECT_EQ(base->area->areaAt(static_cast<float>(w.x), static_cast<float>(w.y)), 1);
    }
}

TEST(VekSamples, StoresAGridOnceAndSaysWhatIsWrong) {
    TempWindowsDir windows;
    TestInstallation installation;
    TestDataBase db;
    db.close();
    const std::string path = db.path();
    const std::string grids = sourceDir() + "/samples/";
    std::string out;

    ASSERT_EQ(runTool(path + " grid AquiferBase " + grids + "aquiferbase.grd", out), 0) << out;
    EXPECT_NE(out.find("grid model \"AquiferBase\" (60 x 40 nodes, with outline) stored in"),
              std::string::npos)
        << out;
    ASSERT_EQ(runTool(path + " grid AquiferBase " + grids + "watertable.grd", out), 0) << out;
    EXPECT_NE(out.find("holds \"AquiferBase\" already; left as it is"), std::string::npos) << out;

    EXPECT_EQ(runTool(path + " grid Broken " + sourceDir() + "/samples/wells.mas", out), 1);
    EXPECT_NE(out.find("wells.mas line 1: expected \"x0 y0 nx ny dx dy unit\""), std::string::npos)
        << out;
    EXPECT_EQ(runTool(path + " grid OnlyAName", out), 2);
    EXPECT_NE(out.find("usage: vek_samples <data base> <command> <arguments>"), std::string::npos)
        << out;
    EXPECT_EQ(runTool(path + "X grid A " + grids + "aquiferbase.grd", out), 1);
    EXPECT_NE(out.find("there is no such file"), std::string::npos) << out;

    db.reopen();
    EXPECT_EQ(lookupObject("Broken"), 0);
    const int32_t ref = lookupObject("AquiferBase");
    ASSERT_NE(ref, 0);
    std::unique_ptr<GDM> stored = OBGDM(ref).load();
    std::string error;
    std::unique_ptr<GDM> file = readGridFile(grids + "aquiferbase.grd", error);
    ASSERT_EQ(stored->nx, 60);
    ASSERT_EQ(stored->ny, 40);
    for (int j = 0; j < 40; ++j)
        for (int i = 0; i < 60; ++i)
            ASSERT_EQ(stored->value(i, j), file->value(i, j));
    ASSERT_NE(stored->area, nullptr);
    EXPECT_EQ(stored->area->pointCount(0), 9);
}

TEST(VekSamples, StoresTheMapOfTheWellsOnce) {
    TempWindowsDir windows;
    TestInstallation installation;
    TestDataBase db;
    db.close();
    const std::string path = db.path();
    const std::string wells = sourceDir() + "/samples/wells.mas";
    std::string out;
    ASSERT_EQ(runTool(path + " map WellMap " + wells, out), 0) << out;
    EXPECT_NE(out.find("map \"WellMap\" of 12 wells stored in"), std::string::npos) << out;
    ASSERT_EQ(runTool(path + " map WellMap " + wells, out), 0) << out;
    EXPECT_NE(out.find("holds \"WellMap\" already; left as it is"), std::string::npos) << out;
    EXPECT_EQ(runTool(path + " map Broken " + sourceDir() + "/samples/watertable.grd", out), 1);
    EXPECT_NE(out.find("has no columns \"Well Ident\", \"X\" and \"Y\""), std::string::npos) << out;

    db.reopen();
    EXPECT_EQ(lookupObject("Broken"), 0);
    const int32_t ref = lookupObject("WellMap");
    ASSERT_NE(ref, 0);
    EXPECT_EQ(currentKindOf(ref), KindXYCoordSystem);
    // The window holds every well, on a square grid.
    XYCoordSys map(ref);
    for (const Well& w : demoWells()) {
        EXPECT_GT(w.x, map.params.xMin);
        EXPECT_LT(w.x, map.params.xMax);
        EXPECT_GT(w.y, map.params.yMin);
        EXPECT_LT(w.y, map.params.yMax);
    }
    EXPECT_EQ(map.params.xStep, map.params.yStep);
    ASSERT_TRUE(map.drawing());
}

TEST(VekSamples, StoresTheCrossSectionReportFormOnce) {
    TempWindowsDir windows;
    TestInstallation installation;
    TestDataBase db;
    db.close();
    const std::string path = db.path();
    const std::string form = sourceDir() + "/samples/profila.frm";
    std::string out;
    ASSERT_EQ(runTool(path + " form ProfilaForm " + form, out), 0) << out;
    EXPECT_NE(out.find("form \"ProfilaForm\" (2 fields) stored in"), std::string::npos) << out;
    ASSERT_EQ(runTool(path + " form ProfilaForm " + form, out), 0) << out;
    EXPECT_NE(out.find("holds \"ProfilaForm\" already; left as it is"), std::string::npos) << out;
    EXPECT_EQ(runTool(path + " form Missing " + sourceDir() + "/samples/none.frm", out), 1);
    EXPECT_NE(out.find("none.frm cannot be read"), std::string::npos) << out;

    db.reopen();
    EXPECT_EQ(lookupObject("Missing"), 0);
    const int32_t ref = lookupObject("ProfilaForm");
    ASSERT_NE(ref, 0);
    EXPECT_EQ(currentKindOf(ref), KindForm);
    // Landscape: wider than high, with the title and the drawing field the
    // program prints the section into.
    Form stored(ref);
    Field* drawing = stored.findField("Drawing");
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->type(), FieldDraw);
    EXPECT_GT(drawing->width(), drawing->height());
    ASSERT_NE(stored.fieldAt(0), nullptr);
    EXPECT_EQ(stored.fieldAt(0)->type(), FieldText);
}

TEST(VekSamples, CountsTheRecordsOfADataFile) {
    TempWindowsDir windows;
    TestInstallation installation;
    TestDataBase db;
    {
        std::istringstream structure("Well Ident          12   Well\r\nValue               10   Num(Und) Fixed 2\r\n");
        std::unique_ptr<OBaseXFile> file(OBaseXFile::fromStructureText(structure, "Samples"));
        ASSERT_TRUE(file);
        ASSERT_EQ(saveObjectAs("Samples", *file), 1);
        for (const char* well : {"W-01", "W-02", "W-03"}) {
            file->keyField->setText(well);
            file->storeRecord();
        }
    }
    db.close();
    std::string out;
    ASSERT_EQ(runTool(db.path() + " records Samples", out), 0) << out;
    EXPECT_EQ(out, "3\n");
    EXPECT_EQ(runTool(db.path() + " records Nothing", out), 1);
    EXPECT_NE(out.find("has no data file \"Nothing\""), std::string::npos) << out;
}
