// The sample diagrams over the chemistry program: samples stored into the
// group, diagrams plotted and their recorded operations read back.
#pragma once

#include "ionra_fixture.h"

#include "../graphics/drawsink.h"

#include "dataprog/reportform.h"
#include "graphics/drawfield.h"
#include "objbase/index.h"
#include "objbase/namedobj.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace diagramtest {

using Values = std::initializer_list<std::pair<const char*, const char*>>;

// The eight ions of a water, all present, in EPM.
struct Water {
    const char* ca = "0";
    const char* mg = "0";
    const char* na = "0";
    const char* k = "0";
    const char* cl = "0";
    const char* so4 = "0";
    const char* co3 = "0";
    const char* hco3 = "0";
};

inline int countOf(const Lines& lines, const std::string& prefix) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                           [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// The texts of the records, with their positions, for the legend.
struct Text {
    std::string text;
    int x = 0, y = 0, size = 0, align = 0;
};

inline std::vector<Text> texts(const Lines& lines) {
    std::vector<Text> all;
    for (const std::string& l : lines) {
        if (l.rfind("text '", 0) != 0) continue;
        const size_t end = l.find('\'', 6);
        Text t;
        t.text = l.substr(6, end - 6);
        int tenths = 0;
        std::istringstream(l.substr(end + 1)) >> t.x >> t.y >> t.size >> tenths >> t.align;
        all.push_back(t);
    }
    return all;
}

// The legend lines: symbol and well, left-aligned texts 50 apart.
inline std::vector<std::string> legend(const Lines& lines, int size) {
    std::vector<Text> all = texts(lines);
    std::vector<std::string> out;
    for (size_t i = 0; i + 1 < all.size(); ++i)
        if (all[i].align == 1 && all[i].size == size && all[i + 1].align == 1 && all[i + 1].x == all[i].x + 50 &&
            all[i + 1].y == all[i].y) {
            std::ostringstream s;
            s << all[i].text << " " << all[i + 1].text << " @" << all[i].x << "," << all[i].y;
            out.push_back(s.str());
            ++i;
        }
    return out;
}

class DiagramTest : public ChemistryTest {
protected:
    void SetUp() override {
        ChemistryTest::SetUp();
        start();
        ASSERT_TRUE(samples);
        program->showEpmValues();
        // The made-up waters need not balance.
        samples->setBalanceLimit(1000.0f);
    }
    // A sample stored and put into the group.
    void store(const char* well, Values values, bool group = true) {
        sample(well, values);
        samples->storeRecord();
        if (group) {
            ASSERT_TRUE(samples->index->gotoKey(well)) << well;
            samples->index->setMarked(1);
        }
    }
    void storeWater(const char* well, const Water& w, Values more = {}) {
        sample(well, {{"Ca", w.ca}, {"Mg", w.mg}, {"Na", w.na}, {"K", w.k}, {"Cl", w.cl}, {"SO4", w.so4},
                      {"CO3", w.co3}, {"HCO3", w.hco3}});
        for (const auto& [name, text] : more) ASSERT_TRUE(samples->setValue(name, text)) << name;
        samples->storeRecord();
        ASSERT_TRUE(samples->index->gotoKey(well)) << well;
        samples->index->setMarked(1);
    }
    // The record of the well current and loaded, as the entry window shows it.
    void showWell(const char* well) {
        ASSERT_TRUE(samples->OBaseXFile::seek(well));
        samples->loadRecord();
        samples->showRecord();
    }
    template <class Diagram> Lines plotted(int width = 1200, int height = 1500, int display = 1) {
        Diagram diagram(samples, width, height, display);
        std::unique_ptr<OBaseDrawing> drawing = diagram.plotSamples();
        EXPECT_TRUE(drawing);
        return drawing ? decodeOps(*drawing) : Lines{};
    }
    // The demo wells in PPM, all of them the group.
    void demoGroup() {
        program->showPpmValues();
        ASSERT_EQ(samples->importStdAscii((sourceDir() + "/samples/chemistry.chm").c_str()), 12);
        samples->index->writeMarks(std::string(12, '\2'));
        program->showEpmValues();
    }
    // The save command run with the name and size (millimetres) typed in
    // its dialog: the operations of the drawing it stored at that size.
    Lines savedBy(int number, const std::string& name, int width, int height) {
        answers("dialog DG_SAVE_DRV\n  set 101 \"" + name + "\"\n  set 103 \"" + std::to_string(width) +
                "\"\n  set 104 \"" + std::to_string(height) + "\"\n  press 106\nend\n");
        command(number);
        EXPECT_TRUE(session->finished());
        const int32_t ref = lookupObject(name.c_str());
        EXPECT_GT(ref, 0) << name;
        if (ref <= 0) return {};
        OBaseDrawing drawing(ref);
        int w = 0, h = 0;
        drawing.size(w, h);
        EXPECT_EQ(w, width * 10);
        EXPECT_EQ(h, height * 10);
        return decodeOps(drawing);
    }
    // The drawing bound to the report form's first drawing field of the
    // name, at the field's size; none when the field is empty.
    Lines boundTo(const char* name) {
        int start = 0, width = 0, height = 0;
        DrawField* field = findFormFieldRect(name, start, width, height, program.get());
        EXPECT_TRUE(field) << name;
        if (!field || field->refAt(1) <= 0) return {};
        OBaseDrawing drawing(field->refAt(1));
        int w = 0, h = 0;
        drawing.size(w, h);
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
        return decodeOps(drawing);
    }
};

} // namespace diagramtest
