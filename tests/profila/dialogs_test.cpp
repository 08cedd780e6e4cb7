// The cross-section parameters dialog: the texts it opens with, what OK
// and Cancel leave, its refusals, the Enter key by focus and "More >>";
// the "Drawing Dimension" dialogs; the plotting style and the legend
// parameters.
#include "profila_fixture.h"

#include "../dataprog/wells_fixture.h"

#include "objbase/inifile.h"
#include "profila/dgpfpar.h"
#include "profila/dgwlstyle.h"
#include "sections/dgleg.h"
#include "sections/dgcspar1.h"
#include "sections/dgdimension.h"

namespace {

class ParametersDialogTest : public ProfilaTest {
protected:
    // Sets the texts, presses OK and looks whether the dialog stayed open
    // and where the focus went; then Cancel when it stayed.
    struct Outcome {
        int result = -1;
        bool stayed = false;
        int focus = 0;
        int beeps = 0;
        SectionParameters parameters;
    };
    Outcome pressOk(const std::vector<std::pair<int, std::string>>& texts) {
        ScriptedSession session("");
        Outcome out;
        DrivingUser driver(session, [&](DialogDriver& d) {
            for (const auto& [id, text] : texts)
                d.setText(id, text);
            d.press(DGPFPar::OkId);
            if (DGPFPar* dialog = openDialogOf<DGPFPar>()) {
                out.stayed = true;
                out.focus = dialog->focusId();
                d.press(DGPFPar::CancelId);
            }
            return d.result();
        });
        out.parameters = start;
        XYCSParams s = settings();
        out.result = DGPFPar::ask(out.parameters, s, nullptr);
        for (const std::string& line : session.transcript())
            out.beeps += line == "beep";
        return out;
    }

    // A valid section: 1000 m at 1:1000, 0 to 20 m at 1:100.
    static std::vector<std::pair<int, std::string>> valid() {
        return {{DGPFPar::StartXId, "0"},   {DGPFPar::StartYId, "0"},        {DGPFPar::EndXId, "600"},
                {DGPFPar::EndYId, "800"},   {DGPFPar::FromId, "0"},          {DGPFPar::ToId, "20"},
                {DGPFPar::StepId, "5"},     {DGPFPar::HorizontalId, "1000"}, {DGPFPar::VerticalId, "100"}};
    }
    static std::vector<std::pair<int, std::string>> validWith(
        std::initializer_list<std::pair<int, std::string>> changes) {
        auto texts = valid();
        for (auto& t : texts)
            for (const auto& [id, text] : changes)
                if (t.first == id) t.second = text;
        return texts;
    }

    SectionParameters start = sectionParameters(1, 2, 3, 4, 5, 6, 7, 8, 9);
};

} // namespace

TEST_F(ParametersDialogTest, OpensWithTheValuesInTheSettingsUnits) {
    struct Case {
        const char* what;
        const char* coordUnit;
        const char* elevUnit;
        SectionParameters p;
        std::vector<std::pair<int, std::string>> want;
    };
    const Case cases[] = {
        {"zero coordinates are empty, From and To show 0", "m", "m",
         sectionParameters(0, 0, 0, 0, 0, 0, 0, 0, 0),
         {{DGPFPar::StartXId, ""}, {DGPFPar::StartYId, ""}, {DGPFPar::EndXId, ""}, {DGPFPar::EndYId, ""},
          {DGPFPar::FromId, "0"}, {DGPFPar::ToId, "0"}, {DGPFPar::StepId, ""}, {DGPFPar::HorizontalId, ""},
          {DGPFPar::VerticalId, ""}, {DGPFPar::StartTitleId, "Starting Point [m]"},
          {DGPFPar::EndTitleId, "Ending Point [m]"}, {DGPFPar::ElevationTitleId, "Z Coordinate [m]"}}},
        {"feet and centimetres", "ft", "cm", sectionParameters(304.8, 0, 1000.05, -12.3, -12, 20.5, 5, 1000.25, 250.26),
         {{DGPFPar::StartXId, "1000"}, {DGPFPar::StartYId, ""}, {DGPFPar::EndXId, "3281"},
          {DGPFPar::EndYId, "-40.4"}, {DGPFPar::FromId, "-1200"}, {DGPFPar::ToId, "2050"},
          {DGPFPar::StepId, "500"}, {DGPFPar::HorizontalId, "1000.25"}, {DGPFPar::VerticalId, "250.3"},
          {DGPFPar::StartTitleId, "Starting Point [ft]"}, {DGPFPar::EndTitleId, "Ending Point [ft]"},
          {DGPFPar::ElevationTitleId, "Z Coordinate [cm]"}}},
        {"a negative step and scales are left out", "furlong", "m",
         sectionParameters(10, 20, 30, 40, 1.234, 5.678, -5, -1000, -100),
         {{DGPFPar::StartXId, "10"}, {DGPFPar::FromId, "1.23"}, {DGPFPar::ToId, "5.68"}, {DGPFPar::StepId, ""},
          {DGPFPar::HorizontalId, ""}, {DGPFPar::VerticalId, ""},
          {DGPFPar::StartTitleId, "Starting Point [furlong]"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        iniWriteString("Profila", "CoordUnit", c.coordUnit);
        iniWriteString("Profila", "ElevUnit", c.elevUnit);
        ScriptedSession session("dialog D_G_C_S_PAR\npress 121\nend\n");
        DGPFPar d(c.p, settings(), nullptr);
        EXPECT_TRUE(session.finished());
        EXPECT_EQ(d.title(), "Cross Section Parameters");
        for (const auto& [id, text] : c.want)
            EXPECT_EQ(d.itemText(id), text) << id;
        EXPECT_EQ(d.result, 0);
    }
}

TEST_F(ParametersDialogTest, OkStoresTheValuesInBaseUnitsAndCancelLeavesThemAlone) {
    iniWriteString("Profila", "CoordUnit", "ft");
    iniWriteString("Profila", "ElevUnit", "cm");
    Outcome ok = pressOk({{DGPFPar::StartXId, " 100 "}, {DGPFPar::StartYId, ""}, {DGPFPar::EndXId, "1100"},
                          {DGPFPar::EndYId, "-50"}, {DGPFPar::FromId, "-1250"}, {DGPFPar::ToId, "2000"},
                          {DGPFPar::StepId, "250"}, {DGPFPar::HorizontalId, "1000"}, {DGPFPar::VerticalId, "50"}});
    EXPECT_EQ(ok.result, 1);
    EXPECT_FALSE(ok.stayed);
    EXPECT_EQ(ok.beeps, 0);
    const SectionParameters& p = ok.parameters;
    EXPECT_DOUBLE_EQ(p.startX, 30.48);
    EXPECT_EQ(p.startY, 0) << "an empty edit line reads as 0";
    EXPECT_DOUBLE_EQ(p.endX, 335.28);
    EXPECT_DOUBLE_EQ(p.endY, -15.24);
    EXPECT_DOUBLE_EQ(p.bottom, -12.5);
    EXPECT_DOUBLE_EQ(p.top, 20);
    EXPECT_DOUBLE_EQ(p.labelStep, 2.5);
    EXPECT_EQ(p.hScale, 1000);
    EXPECT_EQ(p.vScale, 50);

    ScriptedSession cancel("dialog D_G_C_S_PAR\nset 103 \"77\"\npress 121\nend\n");
    SectionParameters kept = start;
    XYCSParams s = settings();
    EXPECT_EQ(DGPFPar::ask(kept, s, nullptr), 0);
    EXPECT_EQ(kept.startX, 1);
    EXPECT_EQ(kept.vScale, 9);
}

TEST_F(ParametersDialogTest, RefusedValuesBeepAndKeepTheDialogOpenWithTheFocusOnThem) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> texts;
        int focus; // 0: accepted
    };
    std::vector<std::pair<int, std::string>> empty;
    for (int id : {103, 105, 113, 115, 122, 124, 125, 107, 109})
        empty.push_back({id, ""});
    const Case cases[] = {
        {"all empty: the horizontal scale is not above 0", empty, DGPFPar::HorizontalId},
        {"3001 m at 1:1000", validWith({{DGPFPar::EndXId, "3001"}, {DGPFPar::EndYId, "0"}}) , DGPFPar::HorizontalId},
        {"3000 m at 1:1000", validWith({{DGPFPar::EndXId, "3000"}, {DGPFPar::EndYId, "0"}}), 0},
        {"a number followed by a unit", validWith({{DGPFPar::StartXId, "100 m"}}), DGPFPar::StartXId},
        {"a comma", validWith({{DGPFPar::ToId, "20,5"}}), DGPFPar::ToId},
        {"a number too large for a real", validWith({{DGPFPar::FromId, "1e999"}}), DGPFPar::FromId},
        {"blanks around a number", validWith({{DGPFPar::EndYId, "  800  "}}), 0},
        {"a negative horizontal scale", validWith({{DGPFPar::HorizontalId, "-1000"}}), DGPFPar::HorizontalId},
        {"a vertical scale of 0", validWith({{DGPFPar::VerticalId, "0"}}), DGPFPar::VerticalId},
        {"a negative vertical scale", validWith({{DGPFPar::VerticalId, "-100"}}), DGPFPar::VerticalId},
        {"a label step of 0", validWith({{DGPFPar::StepId, ""}}), DGPFPar::StepId},
        {"a negative label step", validWith({{DGPFPar::StepId, "-5"}}), DGPFPar::StepId},
        {"To equal to From", validWith({{DGPFPar::ToId, "0"}}), DGPFPar::ToId},
        {"To below From", validWith({{DGPFPar::ToId, "-20"}}), DGPFPar::ToId},
        {"coinciding end points", validWith({{DGPFPar::EndXId, "0"}, {DGPFPar::EndYId, "0"}}),
         DGPFPar::EndXId},
        {"301 m high at 1:100", validWith({{DGPFPar::ToId, "301"}}), DGPFPar::VerticalId},
        {"300 m high at 1:100", validWith({{DGPFPar::ToId, "300"}}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome out = pressOk(c.texts);
        if (c.focus) {
            EXPECT_TRUE(out.stayed);
            EXPECT_EQ(out.beeps, 1);
            EXPECT_EQ(out.focus, c.focus);
            EXPECT_EQ(out.result, 0);
            EXPECT_EQ(out.parameters.startX, 1) << "the caller's values untouched";
        } else {
            EXPECT_FALSE(out.stayed);
            EXPECT_EQ(out.beeps, 0);
            EXPECT_EQ(out.result, 1);
        }
    }
}

TEST_F(ParametersDialogTest, EnterActsByTheFocusAndMoreEditsTheSettingsCopy) {
    struct Case {
        const char* what;
        int focus;
        bool moreOpens;
        int result;
    };
    for (Case c : {Case{"on Cancel: Cancel", DGPFPar::CancelId, false, 0},
                   Case{"on an edit line: OK", DGPFPar::ToId, false, 1},
                   Case{"on OK: OK", DGPFPar::OkId, false, 1}, Case{"on More: More", DGPFPar::MoreId, true, 1}}) {
        SCOPED_TRACE(c.what);
        ScriptedSession session("");
        bool moreOpened = false;
        DrivingUser driver(session, [&](DialogDriver& d) {
            if (d.resourceName() == "D_G_C_S_PAR1") {
                moreOpened = true;
                d.setText(DGCSPar1::LeftId, "20");
                d.press(DGCSPar1::OkId);
                return d.result();
            }
            for (const auto& [id, text] : valid())
                d.setText(id, text);
            DGPFPar* dialog = openDialogOf<DGPFPar>();
            EXPECT_NE(dialog, nullptr);
            if (!dialog) return 0;
            dialog->setItemFocus(c.focus);
            dialog->defaultAction();
            // After More the dialog stays for OK.
            if (dialog->isOpen()) d.press(DGPFPar::OkId);
            return d.result();
        });
        SectionParameters p = start;
        XYCSParams s = settings();
        EXPECT_EQ(DGPFPar::ask(p, s, nullptr), c.result);
        EXPECT_EQ(moreOpened, c.moreOpens);
        EXPECT_EQ(s.leftMargin, c.moreOpens ? 200 : 125) << "the settings come back with OK";
    }

    // Settings accepted under "More >>" and then cancelled stay the caller's.
    ScriptedSession session("dialog D_G_C_S_PAR\npress 123\ndialog D_G_C_S_PAR1\nset 103 \"30\"\npress 136\n"
                            "end\npress 121\nend\n");
    SectionParameters p = start;
    XYCSParams s = settings();
    const int16_t before = s.leftMargin;
    EXPECT_EQ(DGPFPar::ask(p, s, nullptr), 0);
    EXPECT_TRUE(session.finished());
    EXPECT_EQ(s.leftMargin, before);
}

TEST_F(ParametersDialogTest, DrawingDimensionShowsThePaperSizeInCentimetres) {
    SectionParameters p = sectionParameters(0, 0, 300, 400, 0, 20, 5, 1000, 100);
    XYCSParams s = settings();
    ProfilaSection section(p, s);
    {
        ScriptedSession session("dialog D_G_MAP_S_P\npress 107\nend\n");
        DGMapSP d(section, nullptr);
        EXPECT_TRUE(session.finished());
        EXPECT_EQ(d.title(), "Drawing Dimension");
        EXPECT_EQ(d.itemText(DimensionDialog::HorizontalTitleId), "Horizontal [cm] ");
        EXPECT_EQ(d.itemText(DimensionDialog::VerticalTitleId), "Vertical [cm]");
        // The frame's paper: 5000 + 125 + 125 by 2000 + 125 + 125.
        EXPECT_EQ(d.itemText(DimensionDialog::HorizontalId), "52.5");
        EXPECT_EQ(d.itemText(DimensionDialog::VerticalId), "22.5");
        int w = 0, h = 0;
        section.drawing()->size(w, h);
        EXPECT_EQ(DGMapSP::paperWidth(section), w);
        EXPECT_EQ(DGMapSP::paperHeight(section), h);
    }
    {
        // Rounded to the tenth of a millimetre; a zero scale counts no extent.
        section.params.xMax = 500.004;
        section.params.yScale = 0;
        ScriptedSession session("dialog D_G_MAP_S_P\npress 107\nend\n");
        DGMapSP d(section, nullptr);
        EXPECT_EQ(d.itemText(DimensionDialog::HorizontalId), "52.5");
        EXPECT_EQ(d.itemText(DimensionDialog::VerticalId), "2.5");
    }
    ScriptedSession session("dialog DGPFDIM\npress 107\nend\n");
    DGPFDim d(nullptr, 1234, 567);
    EXPECT_TRUE(session.finished());
    EXPECT_EQ(d.title(), "Drawing Dimension");
    EXPECT_EQ(d.itemText(DimensionDialog::HorizontalId), "12.34");
    EXPECT_EQ(d.itemText(DimensionDialog::VerticalId), "5.67");
}

// --- the plotting style ------------------------------------------------------

namespace {

class StyleDialogTest : public ProfilaTest {
protected:
    struct Values {
        double scale = 100.0;
        int16_t width = 10;
        int32_t construction = 0;
        int16_t left = 0, right = 0;
    };
};

} // namespace

TEST_F(StyleDialogTest, TheConstituentsFollowNoneAndTheIndexesAreHeldToTheList) {
    const std::vector<std::string> names = {"Depth", "Ca", "NO3"};
    Values v{250.0, 12, 1, 5, -3};
    ScriptedSession session("");
    std::vector<std::string> right, left;
    int rightAt = -2, leftAt = -2;
    std::string scale, width;
    int checked = -1;
    DrivingUser driving(session, [&](DialogDriver& d) {
        DgWlStyle* s = openDialogOf<DgWlStyle>();
        right = linesOf(s->rightBox);
        left = linesOf(s->leftBox);
        rightAt = s->rightBox.selected();
        leftAt = s->leftBox.selected();
        scale = s->itemText(DgWlStyle::ScaleId);
        width = s->itemText(DgWlStyle::WidthId);
        checked = s->constructionBox.isChecked();
        d.selectIndex(DgWlStyle::RightId, 1);
        d.setCheck(DgWlStyle::ConstructionId, 0);
        d.setText(DgWlStyle::WidthId, "7.9");
        d.press(DgWlStyle::OkId);
        return d.result();
    });
    EXPECT_EQ(DgWlStyle::ask(&names, v.scale, v.width, v.construction, v.left, v.right, nullptr), 1);
    EXPECT_EQ(right, (std::vector<std::string>{"<none>", "Ca", "NO3"}));
    EXPECT_EQ(left, right);
    EXPECT_EQ(rightAt, 0) << "raised to 0";
    EXPECT_EQ(leftAt, 2) << "lowered to the last";
    EXPECT_EQ(scale, "250");
    EXPECT_EQ(width, "12");
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(v.right, 1);
    EXPECT_EQ(v.left, 2);
    EXPECT_EQ(v.width, 7);
    EXPECT_EQ(v.construction, 0);
    EXPECT_EQ(v.scale, 250.0);
}

TEST_F(StyleDialogTest, WithoutAChemistryFileBothCombosStayEmptyAndDisabled) {
    Values v;
    ScriptedSession session("");
    bool enabled = true;
    int count = -1;
    DrivingUser driving(session, [&](DialogDriver& d) {
        DgWlStyle* s = openDialogOf<DgWlStyle>();
        enabled = s->rightBox.isEnabled() || s->leftBox.isEnabled();
        count = s->rightBox.count() + s->leftBox.count();
        d.press(DgWlStyle::OkId);
        return d.result();
    });
    EXPECT_EQ(DgWlStyle::ask(nullptr, v.scale, v.width, v.construction, v.left, v.right, nullptr), 1);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(v.left, -1);
    EXPECT_EQ(v.right, -1);
    EXPECT_EQ(v.width, 10);
}

TEST_F(StyleDialogTest, AScaleOrWidthThatIsNoNumberOrNotAboveZeroBeepsAndKeepsTheDialog) {
    const struct {
        int id;
        const char* text;
    } cases[] = {{DgWlStyle::ScaleId, "x"}, {DgWlStyle::ScaleId, "0"},   {DgWlStyle::ScaleId, "-5"},
                 {DgWlStyle::ScaleId, ""},  {DgWlStyle::WidthId, "abc"}, {DgWlStyle::WidthId, "0"},
                 {DgWlStyle::WidthId, "0.5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " '" + c.text + "'");
        Values v;
        ScriptedSession session("");
        bool stayed = false;
        int focus = 0;
        DrivingUser driving(session, [&](DialogDriver& d) {
            d.setText(c.id, c.text);
            d.press(DgWlStyle::OkId);
            if (DgWlStyle* s = openDialogOf<DgWlStyle>()) {
                stayed = true;
                focus = s->focusId();
                d.press(DgWlStyle::CancelId);
            }
            return d.result();
        });
        EXPECT_EQ(DgWlStyle::ask(nullptr, v.scale, v.width, v.construction, v.left, v.right, nullptr), 0);
        EXPECT_TRUE(stayed);
        EXPECT_EQ(focus, c.id);
        EXPECT_EQ(std::count(session.transcript().begin(), session.transcript().end(), "beep"), 1);
        EXPECT_EQ(v.scale, 100.0) << "Cancel leaves the values";
    }
}

// --- the legend parameters ---------------------------------------------------

TEST_F(ProfilaTest, TheLegendDialogOpensOnTheDefaultCornersAndReadsItsFourNumbers) {
    ScriptedSession session("");
    std::vector<std::string> corners;
    int mapAt = -1, legendAt = -1;
    bool stayed = false;
    int focus = 0, beeps = 0;
    DrivingUser driving(session, [&](DialogDriver& d) {
        DGLeg* l = openDialogOf<DGLeg>();
        corners = linesOf(l->mapCorner);
        EXPECT_EQ(linesOf(l->legendCorner), corners);
        mapAt = l->mapCorner.selected();
        legendAt = l->legendCorner.selected();
        EXPECT_EQ(l->itemText(DGLeg::OffsetXId), "");
        d.setText(DGLeg::OffsetYId, "2mm");
        d.press(DGLeg::OkId);
        stayed = openDialogOf<DGLeg>() != nullptr;
        focus = l->focusId();
        beeps = static_cast<int>(std::count(session.transcript().begin(), session.transcript().end(), "beep"));
        d.setText(DGLeg::OffsetXId, "5.9");
        d.setText(DGLeg::OffsetYId, "");
        d.setText(DGLeg::WidthId, "60");
        d.setText(DGLeg::HeightId, "-80");
        d.selectIndex(DGLeg::LegendCornerId, 3);
        d.press(DGLeg::OkId);
        return d.result();
    });
    DGLeg::Answer a;
    EXPECT_EQ(DGLeg::ask(nullptr, a), 1);
    EXPECT_EQ(corners, (std::vector<std::string>{"Lower Left", "Upper Left", "Upper Right", "Lower Right"}));
    EXPECT_EQ(mapAt, 2);
    EXPECT_EQ(legendAt, 1);
    EXPECT_TRUE(stayed) << "text after the number";
    EXPECT_EQ(focus, DGLeg::OffsetYId);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(a.mapCorner, 2);
    EXPECT_EQ(a.legendCorner, 3);
    EXPECT_EQ(a.offsetX, 5);
    EXPECT_EQ(a.offsetY, 0);
    EXPECT_EQ(a.width, 60);
    EXPECT_EQ(a.height, -80);
}

TEST_F(ProfilaTest, TheLegendFontIsWrittenBackAlsoWhenItsDialogIsCancelled) {
    iniWriteString("Legend", "Font", "'Courier' 14");
    ScriptedSession session("");
    std::string fontCaption;
    DrivingUser driving(session, [&](DialogDriver& d) {
        if (d.resourceName() != "D_G_LEG") {
            fontCaption = d.caption();
            return static_cast<int>(IDCANCEL);
        }
        d.press(DGLeg::FontId);
        d.press(DGLeg::CancelId);
        return d.result();
    });
    DGLeg::Answer a;
    EXPECT_EQ(DGLeg::ask(nullptr, a), 0);
    EXPECT_EQ(fontCaption, "Font Selection");
    char text[100] = {};
    iniReadString("Legend", "Font", "", text, sizeof text);
    FontSpec written = defaultFontSpec;
    iniReadFont("Legend", "Font", "", written);
    EXPECT_STRNE(text, "'Courier' 14") << "the whole setting written";
    EXPECT_STREQ(written.face, "Courier");
    EXPECT_EQ(written.size, 14);
}
