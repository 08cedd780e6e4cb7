// The display-parameter editors: the settings texts they leave for colour,
// font and text items, what each dialog starts from, the order of the
// dialogs, Cancel and an empty choice, and every editor of the menu with
// its labels, keys and defaults.
#include "platform/views/port.h"

#include "vek/dispparams.h"
#include "vek/vekmain.h"

#include "graphics/colorsel.h"
#include "graphics/dgcolsel.h"
#include "platform/core/profile.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QDialog>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

namespace {

// The colour dialog now open, or null.
DGColSel* openColourDialog() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QDialog*>(top)) continue;
        QList<QWidget*> widgets = top->findChildren<QWidget*>();
        widgets.prepend(top);
        for (QWidget* w : widgets)
            if (auto* d = dynamic_cast<DGColSel*>(Window::ofWidget(w)); d && d->isOpen()) return d;
    }
    return nullptr;
}

QScrollBar* colourBar(int id) {
    DGColSel* d = openColourDialog();
    if (!d || !d->view) return nullptr;
    for (QScrollBar* b : d->view->clientWidget()->findChildren<QScrollBar*>())
        if (b->property("vekId").toInt() == id) return b;
    return nullptr;
}

// Hands every question to the scripted user, noting what each colour
// dialog starts from and what each input box offers; a test may act on a
// dialog first as a person would (the script cannot move a bar).
class WatchingUser : public ForwardingUser {
public:
    using ForwardingUser::ForwardingUser;

    int runDialog(DialogDriver& d) override {
        if (d.resourceName() == "D_G_COL_SEL") {
            if (DGColSel* c = openColourDialog()) startColours.push_back(c->view->color());
            if (actOnColour) actOnColour();
        }
        return ForwardingUser::runDialog(d);
    }
    bool inputText(const std::string& c, const std::string& p, std::string& t) override {
        offered.push_back(t);
        return ForwardingUser::inputText(c, p, t);
    }

    std::vector<ColorRef> startColours;
    std::vector<std::string> offered;
    std::function<void()> actOnColour;
};

// A user who chooses every item of a list and accepts whatever each dialog
// and input box shows; notes the caption of each and the prompt of each box.
class AcceptingUser : public DecliningUser {
public:
    AcceptingUser() { previous_ = setUserInterface(this); }
    ~AcceptingUser() override { setUserInterface(previous_); }

    int runDialog(DialogDriver& d) override {
        const std::string name = d.resourceName();
        if (name == "D_G_CUST_SEL") {
            lines.push_back("list " + d.caption());
            for (int i = 0; d.selectIndex(100, i); ++i) {
            }
            d.press(102);
        } else if (name == "D_G_COL_SEL") {
            lines.push_back("colour " + d.caption());
            d.press(100);
        } else if (name == "D_G_FNT_COL") {
            lines.push_back("font " + d.caption());
            d.press(102);
        } else {
            lines.push_back("unexpected dialog " + name);
            return IDCANCEL;
        }
        return d.result();
    }
    bool inputText(const std::string& caption, const std::string& prompt, std::string&) override {
        lines.push_back("text " + caption + " | " + prompt);
        return true;
    }
    int messageBox(const std::string& t, const std::string&, unsigned) override {
        lines.push_back("message " + t);
        return IDOK;
    }

    std::vector<std::string> lines;

private:
    UserInterface* previous_ = nullptr;
};

std::string quoted(const std::string& text) { return ScriptedUser::quote(text); }

class DisplayEditorTest : public ::testing::Test {
protected:
    std::string settings() const { return readFile(windows.file("VEK.INI")); }
    bool settingsExist() const { return std::filesystem::exists(windows.file("VEK.INI")); }
    // The transcript without the title lines of the shell's window.
    static std::vector<std::string> questions(const ScriptedSession& s) {
        std::vector<std::string> out;
        for (const std::string& line : s.transcript())
            if (line.rfind("title ", 0) != 0) out.push_back(line);
        return out;
    }

    TempWindowsDir windows;
};

using Lines = std::vector<std::string>;

TEST_F(DisplayEditorTest, AColourAndATextOfThePiperListAreEditedInListOrderFromTheirDefaults) {
    // Chosen text first: the editor still goes down the list.
    ScriptedSession session(R"s(
dialog D_G_CUST_SEL
  select 100 "'Cations' Text"
  select 100 "Border Color (Display)"
  press 102
end
dialog "Border Color (Display)"
  press 100
end
input "KATIONEN"
)s");
    WatchingUser user(session.user());
    VEKMain shell("", nullptr);
    shell.runCommand(400);
    EXPECT_TRUE(session.finished());
    EXPECT_TRUE(session.failures().empty());
    EXPECT_EQ(questions(session), (Lines{"dialog \"D_G_CUST_SEL\"", "dialog \"D_G_COL_SEL\"",
                                         "input \"'Cations' Text\" \"Translation of 'CATIONS'\""}));
    EXPECT_EQ(user.startColours, (std::vector<ColorRef>{rgb(0, 0, 63)}));
    EXPECT_EQ(user.offered, (Lines{"CATIONS"}));
    EXPECT_EQ(settings(), "[Piper]\nPiperBorderDisp=0 0 63\nCations=KATIONEN\n");
}

TEST_F(DisplayEditorTest, AColourStartsFromItsSettingAndTheColourPickedIsWritten) {
    profileWriteString("Wilcox", "WilcoxLowPrint", "10 20 30", "VEK.INI");
    ScriptedSession session(R"s(
dialog D_G_CUST_SEL
  select 100 13
  press 102
end
dialog "'Low' Color (Print)"
  press 100
end
)s");
    WatchingUser user(session.user());
    // A person moves the green bar to 200.
    user.actOnColour = [] {
        if (QScrollBar* green = colourBar(ColorSel::kGreenId)) green->setValue(200);
    };
    VEKMain shell("", nullptr);
    shell.runCommand(401);
    EXPECT_TRUE(session.finished());
    EXPECT_TRUE(session.failures().empty());
    EXPECT_EQ(user.startColours, (std::vector<ColorRef>{rgb(10, 20, 30)}));
    EXPECT_EQ(settings(), "[Wilcox]\nWilcoxLowPrint=10 200 30\n");
}

TEST_F(DisplayEditorTest, AFontIsEditedInTheFontAndColourDialogAndWrittenOnOk) {
    ScriptedSession session(R"s(
dialog D_G_CUST_SEL
  select 100 "Labels Font (Display)"
  select 100 "Points Symbols Font (Display)"
  select 100 "Labels Font (Print)"
  press 102
end
dialog "Labels Font (Display)"
  press 100
  dialog "Font Selection"
    select 100 "Times New Roman"
    select 101 "14"
    check 102 1
    press 1
  end
  press 101
  dialog D_G_COL_SEL
    select 103 255
    select 104 255
    select 105 0
    press 100
  end
  press 102
end
dialog "Points Symbols Font (Display)"
  press 102
end
dialog "Labels Font (Print)"
  press 101
  dialog D_G_COL_SEL
    select 103 1
    select 104 2
    select 105 3
    press 100
  end
  press 103
end
)s");
    VEKMain shell("", nullptr);
    shell.runCommand(400);
    EXPECT_TRUE(session.finished());
    EXPECT_TRUE(session.failures().empty());
    // OK at once writes the default in full; Cancel writes nothing.
    EXPECT_EQ(settings(), "[Piper]\n"
                          "PiperLabFontDisp='Times New Roman' 14 255 255 0 1 0 0 \n"
                          "PiperSymFontDisp='Arial' 10 255 0 0 0 0 0 \n");
}

TEST_F(DisplayEditorTest, ATextStartsFromItsSettingAndCancelLeavesItAsItWas) {
    profileWriteString("WellLog", "Hole", "Bohrung", "VEK.INI");
    const std::string before = settings();
    ScriptedSession session(R"s(
dialog D_G_CUST_SEL
  select 100 "'Hole' Text"
  select 100 "'Casing' Text"
  press 102
end
input -
input -
)s");
    WatchingUser user(session.user());
    VEKMain shell("", nullptr);
    shell.runCommand(407);
    EXPECT_TRUE(session.finished());
    EXPECT_TRUE(session.failures().empty());
    EXPECT_EQ(user.offered, (Lines{"Bohrung", "Casing"}));
    EXPECT_EQ(questions(session).back(), "input \"'Casing' Text\" \"Translation of 'Casing'\"");
    EXPECT_EQ(settings(), before) << "the absent key stays absent, the other as it was";
}

TEST_F(DisplayEditorTest, TranslatedTextsAreWrittenAsTyped) {
    // Backslashes stand as they are, a Windows-1252 byte is kept as it is,
    // and a text is cut to what is read back.
    const std::string longText(130, 'x');
    ScriptedSession session("dialog D_G_CUST_SEL\n  select 100 18\n  select 100 22\n  select 100 25\n  press 102\nend\n"
                            "input \"Sehr\\\\hoch\"\ninput \"Natrium\\\\Gef\\xE4hrdung\"\ninput " +
                            quoted(longText) + "\n");
    WatchingUser user(session.user());
    VEKMain shell("", nullptr);
    shell.runCommand(401);
    EXPECT_TRUE(session.finished());
    EXPECT_TRUE(session.failures().empty());
    EXPECT_EQ(user.offered, (Lines{"Very\\High", "Sodium\\(alkali)\\Hazard", "Conductivity (micromhos/cm at 25"}));
    EXPECT_EQ(settings(), "[Wilcox]\nVeryHigh=Sehr\\hoch\nSodiumHazard=Natrium\\Gef\xE4hrdung\nConductivity=" +
                              std::string(119, 'x') + "\n");
}

TEST_F(DisplayEditorTest, ChoosingNothingWritesNothing) {
    ScriptedSession session(R"s(
dialog D_G_CUST_SEL
  press 102
end
dialog D_G_CUST_SEL
  select 100 0
  press 103
end
)s");
    VEKMain shell("", nullptr);
    shell.runCommand(410);
    shell.runCommand(404);
    EXPECT_TRUE(session.finished());
    EXPECT_TRUE(session.failures().empty());
    EXPECT_EQ(questions(session), (Lines{"dialog \"D_G_CUST_SEL\"", "dialog \"D_G_CUST_SEL\""}));
    EXPECT_FALSE(settingsExist());
}

// Every item of every editor chosen and accepted as shown: each line gives
// the dialog and its caption, then the key and the text the editor wrote.
const char* const kEveryItemAccepted = R"s([Piper] list Piper Display Parameters
colour Border Color (Display) | PiperBorderDisp=0 0 63
colour Backgr. Color (Display) | PiperBackgroundDisp=127 127 127
colour Coord. Lines Color (Display) | PiperLinesDisp=255 255 255
colour Border Color (Print) | PiperBorderPrint=255 255 255
colour Backgr. Color (Print) | PiperBackgroundPrint=255 255 255
colour Coord. Lines Color (Print) | PiperLinesPrint=0 0 0
font Labels Font (Display) | PiperLabFontDisp='Arial' 12 255 255 255 0 0 0 
font Points Symbols Font (Display) | PiperSymFontDisp='Arial' 10 255 0 0 0 0 0 
font Labels Font (Print) | PiperLabFontPrint='Arial' 12 0 0 0 0 0 0 
font Points Symbols Font (Print) | PiperSymFontPrint='Arial' 10 0 0 0 0 0 0 
text 'Cations' Text | Translation of 'CATIONS' | Cations=CATIONS
text 'Anions' Text | Translation of 'ANIONS' | Anions=ANIONS
[Wilcox] list Wilcox Display Parameters
colour Border Color (Display) | WilcoxBorderDisp=0 0 63
colour Backgr. Color (Display) | WilcoxBackgroundDisp=127 127 127
colour Coord. Lines Color (Display) | WilcoxLinesDisp=255 255 255
colour 'Very High' Color (Display) | WilcoxVeryHighDisp=191 0 0
colour 'High' Color (Display) | WilcoxHighDisp=191 191 0
colour 'Medium' Color (Display) | WilcoxMediumDisp=0 191 0
colour 'Low' Color (Display) | WilcoxLowDisp=0 0 191
colour Border Color (Print) | WilcoxBorderPrint=255 255 255
colour Backgr. Color (Print) | WilcoxBackgroundPrint=255 255 255
colour Coord. Lines Color (Print) | WilcoxLinesPrint=0 0 0
colour 'Very High' Color (Print) | WilcoxVeryHighPrint=255 255 255
colour 'High' Color (Print) | WilcoxHighPrint=255 255 255
colour 'Medium' Color (Print) | WilcoxMediumPrint=255 255 255
colour 'Low' Color (Print) | WilcoxLowPrint=255 255 255
font Labels Font (Display) | WilcoxLabFontDisp='Arial' 12 255 255 255 0 0 0 
font Points Symbols Font (Display) | WilcoxSymFontDisp='Arial' 10 255 0 0 0 0 0 
font Labels Font (Print) | WilcoxLabFontPrint='Arial' 12 0 0 0 0 0 0 
font Points Symbols Font (Print) | WilcoxSymFontPrint='Arial' 10 0 0 0 0 0 0 
text 'VeryHigh' Text | Translation of 'Very\High' | VeryHigh=Very\High
text 'High' Text | Translation of 'High' | High=High
text 'Medium' Text | Translation of 'Medium' | Medium=Medium
text 'Low' Text | Translation of 'Low' | Low=Low
text 'Sodium Hazard' Text | Translation of 'Sodium\(alkali)\Hazard' | SodiumHazard=Sodium\(alkali)\Hazard
text 'Salinity Hazard' Text | Translation of 'Salinity Hazard' | SalinityHazard=Salinity Hazard
text 'S A R' Text | Translation of 'S A R' | SAR=S A R
text 'Conductivity...' Text | Translation of 'Conductivity (micromhos/cm at 25' | Conductivity=Conductivity (micromhos/cm at 25
[Stiff] list Stiff Display Parameters
colour Border Color (Display) | StiffBorderDisp=0 0 63
colour Backgr. Color (Display) | StiffBackgroundDisp=127 127 127
colour Coord. Lines Color (Display) | StiffLinesDisp=255 255 255
colour Polygon Interior Color (Display) | StiffInteriorDisp=255 255 0
colour Border Color (Print) | StiffBorderPrint=255 255 255
colour Backgr. Color (Print) | StiffBackgroundPrint=255 255 255
colour Coord. Lines Color (Print) | StiffLinesPrint=0 0 0
colour Polygon Interior Color (Print) | StiffInteriorPrint=255 255 255
font Header Font (Display) | StiffLabFontDisp='Arial' 12 255 255 255 0 0 0 
font Labels Font (Display) | StiffSymFontDisp='Arial' 10 255 255 255 0 0 0 
font Header Font (Print) | StiffLabFontPrint='Arial' 12 0 0 0 0 0 0 
font Labels Font (Print) | StiffSymFontPrint='Arial' 10 0 0 0 0 0 0 
text Diagram Heading Text | Translation of 'Milliequivalents per liter' | StiffHeading=Milliequivalents per liter
[Schoeller] list Schoeller Display Parameters
colour Border Color (Display) | SchoellerBorderDisp=0 0 63
colour Backgr. Color (Display) | SchoellerBackgroundDisp=127 127 127
colour Coord. Lines Color (Display) | SchoellerLinesDisp=255 255 255
colour Point Polygon Color (Display) | SchoellerGraphDisp=0 0 0
colour Border Color (Print) | SchoellerBorderPrint=255 255 255
colour Backgr. Color (Print) | SchoellerBackgroundPrint=255 255 255
colour Coord. Lines Color (Print) | SchoellerLinesPrint=0 0 0
colour Point Polygon Color (Print) | SchoellerGraphPrint=0 0 0
font Labels Font (Display) | SchoellerLabFontDisp='Arial' 12 255 255 255 0 0 0 
font Labels Font (Print) | SchoellerLabFontPrint='Arial' 12 0 0 0 0 0 0 
[CHWL] list Chemistry -- Concentration/Depth
text "Depth" text | Translation of 'Depth' | Depth=Depth
text "Level" text | Translation of 'Level' | Level=Level
[KRONO] list Chemistry -- Concentration/Time
colour Border Color (Display) | BorderDisp=0 0 63
colour Backgr. Color (Display) | BackgroundDisp=127 127 127
colour Coord. Lines Color (Display) | CoordinateLinesDisp=255 255 255
colour Border Color (Print) | BorderPrint=255 255 255
colour Backgr. Color (Print) | BackgroundPrint=255 255 255
colour Coord. Lines Color (Print) | CoordinateLinesPrint=0 0 0
font Labels Font (Display) | LabelFontDisp='Arial' 10 255 255 255 0 0 0 
font Labels Font (Print) | LabelFontPrint='Arial' 10 0 0 0 0 0 0 
[LEVO] list Hydrographs Display Parameters
colour Border Color (Display) | LEVOBorderDisp=0 0 63
colour Backgr. Color (Display) | LEVOBackgroundDisp=127 127 127
colour Coord. Lines Color (Display) | LEVOCoordinateLinesDisp=255 255 255
colour Polygon Color (Display) | LEVOGraphPolygonDisp=255 0 0
colour Border Color (Print) | LEVOBorderPrint=255 255 255
colour Backgr. Color (Print) | LEVOBackgroundPrint=255 255 255
colour Coord. Lines Color (Print) | LEVOCoordinateLinesPrint=0 0 0
colour Polygon Color (Print) | LEVOGraphPolygonPrint=0 0 0
font Font (Display) | LEVOLabelFontDisp='Arial' 10 255 255 255 0 0 0 
font Font (Print) | LEVOLabelFontPrint='Arial' 10 0 0 0 0 0 0 
text 'Depth' Text | Translation of 'Depth' | Depth=Depth
text 'Level' Text | Translation of 'Level' | Level=Level
[WellLog] list Well Log Display Parameters
colour Frame Color (Display) | FrameBorderDisp=0 0 0
colour Frame Color (Print) | FrameBorderPrint=0 0 0
font Header Font (Display) | HeaderFontDisp='Arial' 8 0 0 0 0 0 0 
font Lithology Font (Display) | LithologyFontDisp='Arial' 10 0 0 0 0 0 0 
font Annulus Font (Display) | AnnulusFontDisp='Arial' 10 0 0 0 0 0 0 
font Coordinates Font (Display) | CoordFontDisp='Arial' 8 0 0 0 0 0 0 
font Header Font (Print) | HeaderFontPrint='Arial' 8 0 0 0 0 0 0 
font Lithology Font (Print) | LithologyFontPrint='Arial' 10 0 0 0 0 0 0 
font Annulus Font (Print) | AnnulusFontPrint='Arial' 10 0 0 0 0 0 0 
font Coordinates Font (Print) | CoordFontPrint='Arial' 8 0 0 0 0 0 0 
font Well Label Font in C.Sect | WLabelFont='Arial' 12 0 0 0 0 0 0 
text 'Depth' Text | Translation of 'Depth' | Depth=Depth
text 'Elevation' Text | Translation of 'Elev.' | Elev=Elev.
text 'Hole' Text | Translation of 'Hole' | Hole=Hole
text 'Annulus' Text | Translation of 'Annulus' | Annulus=Annulus
text 'Casing' Text | Translation of 'Casing' | Casing=Casing
text 'Screen' Text | Translation of 'Screen' | Screen=Screen
text 'Lithology' Text | Translation of 'Lithology' | Lithology=Lithology
[QUADRO] list Step Drawdown Test Display Parameters
colour Border Color (Display) | BorderDisp=0 0 63
colour Frame Color (Display) | BackgroundDisp=127 127 127
colour Well Loss Area Color (Display) | WellLossDisp=127 0 0
colour Aqif. Loss Area Color (Display) | AquiLossDisp=0 0 127
colour Well Loss Line Color (Display) | WellLossLineDisp=255 255 255
colour Aqif. Loss Line Color (Display) | AquiLossLineDisp=255 255 255
colour Coord. System Color (Display) | CoordLinDisp=255 255 255
colour Table Lines Color (Display) | TableLinDisp=0 0 0
colour Points Color (Display) | PointDisp=0 127 0
colour Border Color (Print) | BorderPrint=255 255 255
colour Frame Color (Print) | BackgroundPrint=220 220 220
colour Well Loss Area Color (Print) | WellLossPrint=255 200 200
colour Aqif. Loss Area Color (Print) | AquiLossPrint=200 255 200
colour Well Loss Line Color (Print) | WellLossLinePrint=0 0 0
colour Aqif. Loss Line Color (Print) | AquiLossLinePrint=0 0 0
colour Coord. System Color (Print) | CoordLinPrint=0 0 0
colour Table Lines Color (Print) | TableLinPrint=0 0 0
colour Points Color (Print) | PointPrint=0 0 0
font Coord.System Font (Display) | DrawFontDisp='Arial' 10 255 255 255 0 0 0 
font Table Header Font (Display) | HeaderFontDisp='Arial' 12 0 0 0 0 0 0 
font Table Data Font (Display) | DataFontDisp='Arial' 10 0 0 0 0 0 0 
font Coord.System Font (Print) | DrawFontPrint='Arial' 10 0 0 0 0 0 0 
font Table Header Font (Print) | HeaderFontPrint='Arial' 12 0 0 0 0 0 0 
font Table Data Font (Print) | DataFontPrint='Arial' 10 0 0 0 0 0 0 
text 'Drawdown' Text | Translation of 'Drawdown' | MeasDrawdown=Drawdown
text 'Pumping Rate' Text | Translation of 'Pumping Rate' | PumpingRate=Pumping Rate
text 'Aquifer Loss' Text | Translation of 'Aquifer Loss' | AquiLoss=Aquifer Loss
text 'Well Loss' Text | Translation of 'Well Loss' | WellLoss=Well Loss
text 'Efficiency' Text | Translation of 'Efficiency [%]' | Efficiency=Efficiency [%]
[SIEVO] list Grain Size Curve Display Parameters
colour Border Color (Display) | BorderDisp=0 0 63
colour Frame Color (Display) | BackgroundDisp=127 127 127
colour Types Area Color (Display) | TypesAreaDisp=127 127 127
colour Coord. System Color (Display) | CoordLinDisp=255 255 255
colour Table Lines Color (Display) | TableLinDisp=255 255 255
colour Points Color (Display) | PointDisp=0 0 255
colour Line Color (Display) | LineDisp=255 0 0
colour Border Color (Print) | BorderPrint=255 255 255
colour Frame Color (Print) | BackgroundPrint=255 255 255
colour Types Area Color (Print) | TypesAreaPrint=220 220 255
colour Coord. System Color (Print) | CoordLinPrint=220 220 255
colour Table Lines Color (Print) | TableLinPrint=0 0 0
colour Points Color (Print) | PointPrint=0 0 255
colour Line Color (Print) | LinePrint=255 0 0
font Coord.System Font (Display) | DrawFontDisp='Arial' 10 255 255 255 0 0 0 
font Table Header Font (Display) | HeaderFontDisp='Arial' 10 255 255 255 0 0 0 
font Table Data Font (Display) | DataFontDisp='Arial' 10 255 255 255 0 0 0 
font Coord.System Font (Print) | DrawFontPrint='Arial' 10 0 0 0 0 0 0 
font Table Header Font (Print) | HeaderFontPrint='Arial' 10 0 0 0 0 0 0 
font Table Data Font (Print) | DataFontPrint='Arial' 10 0 0 0 0 0 0 
text 'Grain Size in Millimeters' Text | Translation of 'Grain Size in Millimeters' | Heading=Grain Size in Millimeters
text '% Passing' Text | Translation of '% Passing' | Percent=% Passing
text 'Fines' Text | Translation of 'Fines' | Fines=Fines
text 'Sand' Text | Translation of 'Sand' | Sand=Sand
text 'Gravel' Text | Translation of 'Gravel' | Gravel=Gravel
text 'Cobble' Text | Translation of 'Cobble' | Cobble=Cobble
text 'Boulder' Text | Translation of 'Boulder' | Boulder=Boulder
text 'Fine' Text | Translation of 'Fine' | Fine=Fine
text 'Medium' Text | Translation of 'Medium' | Medium=Medium
text 'Coarse' Text | Translation of 'Coarse' | Coarse=Coarse
text 'Very Coarse' Text | Translation of 'V.Coarse' | VeryCoarse=V.Coarse
[PumpTests] list Pumping Test Display Parameters
colour Border Color (Display) | BorderDisplay=0 0 63
colour Frame Color (Display) | BackDisplay=127 127 127
colour Coord. System Color (Display) | CoordSysDisplay=255 255 255
colour Points Color (Display) | PointDisplay=0 0 255
colour Line Color (Display) | LineDisplay=255 0 0
colour Border Color (Print) | BorderPrint=220 220 255
colour Frame Color (Print) | BackPrint=255 255 255
colour Coord. System Color (Print) | CoordSysPrint=0 0 0
colour Points Color (Print) | PointPrint=0 0 255
colour Line Color (Print) | LinePrint=255 0 0
font Coord.System Font (Display) | CSFontDisplay='Arial' 10 255 255 255 0 0 0 
font Coord.System Font (Print) | CSFontPrint='Arial' 10 0 0 255 0 0 0 
text 'Time' Text | Translation of 'Time' | Time=Time
text 'Drawdown' Text | Translation of 'Drawdown' | Drawdown=Drawdown
text 'Depth' Text | Translation of 'Depth' | Depth=Depth
text 'Residual Drawdown' Text | Translation of 'Residual Drawdown' | ResDrawdown=Residual Drawdown
text 'Jacob Method' Text | Translation of 'Jacob Method' | Jacob=Jacob Method
text 'Theis Method' Text | Translation of 'Theis Method' | Theis=Theis Method
text 'Hantush Method' Text | Translation of 'Hantush Method' | Hantush=Hantush Method
text 'Recovery Method' Text | Translation of 'Recovery Method' | Recovery=Recovery Method
text 'Theis Method for Partial Pen.' Text | Translation of 'Theis Method for Partial Pen.' | TheisPP=Theis Method for Partial Pen.
text 'Error' Text | Translation of 'Error' | Error=Error
)s";

TEST_F(DisplayEditorTest, EveryEditorOfTheMenuWritesItsKeysAndDefaults) {
    AcceptingUser user;
    VEKMain shell("", nullptr);
    for (int command = 400; command <= 410; ++command) shell.runCommand(command);

    // The file holds the sections in command order and each section's keys
    // in list order, so it lines up with what the user was shown.
    std::istringstream file(settings());
    std::ostringstream seen;
    size_t at = 0;
    auto next = [&]() { return at < user.lines.size() ? user.lines[at++] : std::string("<nothing asked>"); };
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty()) continue;
        if (line.front() == '[') {
            seen << line << " " << next() << "\n";
            continue;
        }
        seen << next() << " | " << line << "\n";
    }
    while (at < user.lines.size()) seen << "not written: " << next() << "\n";
    EXPECT_EQ(seen.str(), kEveryItemAccepted);

    // The tables behind the handlers: colours, then fonts, then texts.
    for (const DisplaySection& s : displaySections()) {
        EXPECT_EQ(static_cast<size_t>(s.colourCount + s.fontCount + s.textCount), s.items.size()) << s.section;
        EXPECT_EQ(displaySectionFor(s.command), &s);
    }
    EXPECT_EQ(displaySections().size(), 11u);
    EXPECT_EQ(displaySectionFor(399), nullptr);
}

} // namespace
