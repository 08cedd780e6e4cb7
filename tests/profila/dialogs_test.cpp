// The cross-section parameters dialog: the texts it opens with, what OK
// and Cancel leave, its refusals, the Enter key by focus and "More >>";
// the "Drawing Dimension" dialogs.
#include "profila_fixture.h"

#include "../dataprog/wells_fixture.h"

#include "objbase/inifile.h"
#include "profila/dgpfpar.h"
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
