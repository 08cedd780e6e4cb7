/*
 * Lets the user change the colours, fonts and wording of the program's diagrams and keep them as
 * INI settings. Constant tables pair a label with an INI key and a default value, and a further
 * table ties each of them to a command number, a dialog title, an INI section and counts of
 * colours, fonts and texts. A command number is looked up there, the entry is unpacked into
 * parallel arrays, and a selection list is shown. The position of a chosen item then decides
 * whether it is edited as a colour, a font or a text. Nothing is cached here: values are read from
 * the INI file when edited and written straight back.
 */
#include "vek/dispparams.h"

#include "vek/vekmain.h"

#include "appframe/dgcustsel.h"
#include "appframe/dgfntcol.h"
#include "graphics/dgcolsel.h"
#include "objbase/inifile.h"
#include "platform/core/strformat.h"
#include "platform/views/stdboxes.h"

#include <string>
#include <vector>

namespace {

// The list takes no more chosen items than this.
constexpr int kMaxChosen = 50;
// Texts are read into a buffer of this size.
constexpr int kTextBuffer = 120;

// Order matters in this table and those below: colours first, then fonts, then texts, because the
// editor tells the kinds apart by index alone. Here 0 to 5 are colours, 6 to 9 fonts, and 10 and
// 11 texts. An item put in the wrong group would open the wrong kind of editor and have its
// default read in the wrong format. Keys are the names settings are stored under, so renaming one
// leaves values already saved under the old name unread.
const DisplayItem piperItems[] = {
    {"Border Color (Display)", "PiperBorderDisp", "0 0 63"},
    {"Backgr. Color (Display)", "PiperBackgroundDisp", "127 127 127"},
    {"Coord. Lines Color (Display)", "PiperLinesDisp", "255 255 255"},
    {"Border Color (Print)", "PiperBorderPrint", "255 255 255"},
    {"Backgr. Color (Print)", "PiperBackgroundPrint", "255 255 255"},
    {"Coord. Lines Color (Print)", "PiperLinesPrint", "0 0 0"},
    {"Labels Font (Display)", "PiperLabFontDisp", "'Arial' 12 255 255 255 0 0"},
    {"Points Symbols Font (Display)", "PiperSymFontDisp", "'Arial' 10 255 0 0 0 0"},
    {"Labels Font (Print)", "PiperLabFontPrint", "'Arial' 12 0 0 0 0 0"},
    {"Points Symbols Font (Print)", "PiperSymFontPrint", "'Arial' 10 0 0 0 0 0"},
    {"'Cations' Text", "Cations", "CATIONS"},
    {"'Anions' Text", "Anions", "ANIONS"},
};

// Indices 0 to 13 are colours, 14 to 17 fonts and 18 to 25 texts. The doubled backslashes are C++
// escapes, so the default for VeryHigh holds a single backslash between its two words, and the
// user sees and edits it in that form.
const DisplayItem wilcoxItems[] = {
    {"Border Color (Display)", "WilcoxBorderDisp", "0 0 63"},
    {"Backgr. Color (Display)", "WilcoxBackgroundDisp", "127 127 127"},
    {"Coord. Lines Color (Display)", "WilcoxLinesDisp", "255 255 255"},
    {"'Very High' Color (Display)", "WilcoxVeryHighDisp", "191 0 0"},
    {"'High' Color (Display)", "WilcoxHighDisp", "191 191 0"},
    {"'Medium' Color (Display)", "WilcoxMediumDisp", "0 191 0"},
    {"'Low' Color (Display)", "WilcoxLowDisp", "0 0 191"},
    {"Border Color (Print)", "WilcoxBorderPrint", "255 255 255"},
    {"Backgr. Color (Print)", "WilcoxBackgroundPrint", "255 255 255"},
    {"Coord. Lines Color (Print)", "WilcoxLinesPrint", "0 0 0"},
    {"'Very High' Color (Print)", "WilcoxVeryHighPrint", "255 255 255"},
    {"'High' Color (Print)", "WilcoxHighPrint", "255 255 255"},
    {"'Medium' Color (Print)", "WilcoxMediumPrint", "255 255 255"},
    {"'Low' Color (Print)", "WilcoxLowPrint", "255 255 255"},
    {"Labels Font (Display)", "WilcoxLabFontDisp", "'Arial' 12 255 255 255 0 0"},
    {"Points Symbols Font (Display)", "WilcoxSymFontDisp", "'Arial' 10 255 0 0 0 0"},
    {"Labels Font (Print)", "WilcoxLabFontPrint", "'Arial' 12 0 0 0 0 0"},
    {"Points Symbols Font (Print)", "WilcoxSymFontPrint", "'Arial' 10 0 0 0 0 0"},
    {"'VeryHigh' Text", "VeryHigh", "Very\\High"},
    {"'High' Text", "High", "High"},
    {"'Medium' Text", "Medium", "Medium"},
    {"'Low' Text", "Low", "Low"},
    {"'Sodium Hazard' Text", "SodiumHazard", "Sodium\\(alkali)\\Hazard"},
    {"'Salinity Hazard' Text", "SalinityHazard", "Salinity Hazard"},
    {"'S A R' Text", "SAR", "S A R"},
    // As the diagram reads it: it draws a raised " o" and "C)" after it.
    {"'Conductivity...' Text", "Conductivity", "Conductivity (micromhos/cm at 25"},
};

// Indices 0 to 7 are colours and 8 to 11 fonts, which leaves index 12, the heading, as the only
// text.
const DisplayItem stiffItems[] = {
    {"Border Color (Display)", "StiffBorderDisp", "0 0 63"},
    {"Backgr. Color (Display)", "StiffBackgroundDisp", "127 127 127"},
    {"Coord. Lines Color (Display)", "StiffLinesDisp", "255 255 255"},
    {"Polygon Interior Color (Display)", "StiffInteriorDisp", "255 255 0"},
    {"Border Color (Print)", "StiffBorderPrint", "255 255 255"},
    {"Backgr. Color (Print)", "StiffBackgroundPrint", "255 255 255"},
    {"Coord. Lines Color (Print)", "StiffLinesPrint", "0 0 0"},
    {"Polygon Interior Color (Print)", "StiffInteriorPrint", "255 255 255"},
    {"Header Font (Display)", "StiffLabFontDisp", "'Arial' 12 255 255 255 0 0"},
    {"Labels Font (Display)", "StiffSymFontDisp", "'Arial' 10 255 255 255 0 0 0"},
    {"Header Font (Print)", "StiffLabFontPrint", "'Arial' 12 0 0 0 0 0"},
    {"Labels Font (Print)", "StiffSymFontPrint", "'Arial' 10 0 0 0 0 0"},
    {"Diagram Heading Text", "StiffHeading", "Milliequivalents per liter"},
};

// Indices 0 to 7 are colours, and 8 and 9 fonts. There are no texts, so the text branch of the
// editor is never reached for this table.
const DisplayItem schoellerItems[] = {
    {"Border Color (Display)", "SchoellerBorderDisp", "0 0 63"},
    {"Backgr. Color (Display)", "SchoellerBackgroundDisp", "127 127 127"},
    {"Coord. Lines Color (Display)", "SchoellerLinesDisp", "255 255 255"},
    {"Point Polygon Color (Display)", "SchoellerGraphDisp", "0 0 0"},
    {"Border Color (Print)", "SchoellerBorderPrint", "255 255 255"},
    {"Backgr. Color (Print)", "SchoellerBackgroundPrint", "255 255 255"},
    {"Coord. Lines Color (Print)", "SchoellerLinesPrint", "0 0 0"},
    {"Point Polygon Color (Print)", "SchoellerGraphPrint", "0 0 0"},
    // The diagram's own defaults (12 points).
    {"Labels Font (Display)", "SchoellerLabFontDisp", "'Arial' 12 255 255 255 0 0"},
    {"Labels Font (Print)", "SchoellerLabFontPrint", "'Arial' 12 0 0 0 0 0"},
};

// Texts only: with no colours and no fonts counted, even index 0 falls through to the text branch.
const DisplayItem concDepthItems[] = {
    {"\"Depth\" text", "Depth", "Depth"},
    {"\"Level\" text", "Level", "Level"},
};

// Indices 0 to 5 are colours, and 6 and 7 fonts. The keys carry no diagram prefix, and BorderDisp
// and others recur in further tables; they stay apart only because each table has its own INI
// section.
const DisplayItem concTimeItems[] = {
    {"Border Color (Display)", "BorderDisp", "0 0 63"},
    {"Backgr. Color (Display)", "BackgroundDisp", "127 127 127"},
    {"Coord. Lines Color (Display)", "CoordinateLinesDisp", "255 255 255"},
    {"Border Color (Print)", "BorderPrint", "255 255 255"},
    {"Backgr. Color (Print)", "BackgroundPrint", "255 255 255"},
    {"Coord. Lines Color (Print)", "CoordinateLinesPrint", "0 0 0"},
    {"Labels Font (Display)", "LabelFontDisp", "'Arial' 10 255 255 255 0 0"},
    {"Labels Font (Print)", "LabelFontPrint", "'Arial' 10 0 0 0 0 0"},
};

// Indices 0 to 7 are colours, 8 and 9 fonts, 10 and 11 texts. Depth and Level are also keys of the
// concentration/depth table, but they are stored in another section, so each diagram has its own
// translation.
const DisplayItem hydrographItems[] = {
    {"Border Color (Display)", "LEVOBorderDisp", "0 0 63"},
    {"Backgr. Color (Display)", "LEVOBackgroundDisp", "127 127 127"},
    {"Coord. Lines Color (Display)", "LEVOCoordinateLinesDisp", "255 255 255"},
    {"Polygon Color (Display)", "LEVOGraphPolygonDisp", "255 0 0"},
    {"Border Color (Print)", "LEVOBorderPrint", "255 255 255"},
    {"Backgr. Color (Print)", "LEVOBackgroundPrint", "255 255 255"},
    {"Coord. Lines Color (Print)", "LEVOCoordinateLinesPrint", "0 0 0"},
    {"Polygon Color (Print)", "LEVOGraphPolygonPrint", "0 0 0"},
    {"Font (Display)", "LEVOLabelFontDisp", "'Arial' 10 255 255 255 0 0"},
    {"Font (Print)", "LEVOLabelFontPrint", "'Arial' 10 0 0 0 0 0"},
    {"'Depth' Text", "Depth", "Depth"},
    {"'Level' Text", "Level", "Level"},
};

// Indices 0 and 1 are colours, 2 to 10 fonts and 11 to 17 texts. The font count is odd because
// WLabelFont, at index 10, has one key instead of a display and print pair.
const DisplayItem wellLogItems[] = {
    {"Frame Color (Display)", "FrameBorderDisp", "0 0 0"},
    {"Frame Color (Print)", "FrameBorderPrint", "0 0 0"},
    {"Header Font (Display)", "HeaderFontDisp", "'Arial' 8 0 0 0 0 0"},
    {"Lithology Font (Display)", "LithologyFontDisp", "'Arial' 10 0 0 0 0 0"},
    {"Annulus Font (Display)", "AnnulusFontDisp", "'Arial' 10 0 0 0 0 0"},
    {"Coordinates Font (Display)", "CoordFontDisp", "'Arial' 8 0 0 0 0 0"},
    {"Header Font (Print)", "HeaderFontPrint", "'Arial' 8 0 0 0 0 0"},
    {"Lithology Font (Print)", "LithologyFontPrint", "'Arial' 10 0 0 0 0 0"},
    {"Annulus Font (Print)", "AnnulusFontPrint", "'Arial' 10 0 0 0 0 0"},
    {"Coordinates Font (Print)", "CoordFontPrint", "'Arial' 8 0 0 0 0 0"},
    // The cross section's well labels.
    {"Well Label Font in C.Sect", "WLabelFont", "'Arial' 12 0 0 0 0 0"},
    {"'Depth' Text", "Depth", "Depth"},
    // The well log's heading, with its full stop.
    {"'Elevation' Text", "Elev", "Elev."},
    {"'Hole' Text", "Hole", "Hole"},
    {"'Annulus' Text", "Annulus", "Annulus"},
    {"'Casing' Text", "Casing", "Casing"},
    {"'Screen' Text", "Screen", "Screen"},
    {"'Lithology' Text", "Lithology", "Lithology"},
};

// The print colours of the plot background and of the two loss areas are
// the ones the step-drawdown diagram reads.
const DisplayItem stepDrawdownItems[] = {
    {"Border Color (Display)", "BorderDisp", "0 0 63"},
    {"Frame Color (Display)", "BackgroundDisp", "127 127 127"},
    {"Well Loss Area Color (Display)", "WellLossDisp", "127 0 0"},
    {"Aqif. Loss Area Color (Display)", "AquiLossDisp", "0 0 127"},
    {"Well Loss Line Color (Display)", "WellLossLineDisp", "255 255 255"},
    {"Aqif. Loss Line Color (Display)", "AquiLossLineDisp", "255 255 255"},
    {"Coord. System Color (Display)", "CoordLinDisp", "255 255 255"},
    {"Table Lines Color (Display)", "TableLinDisp", "0 0 0"},
    {"Points Color (Display)", "PointDisp", "0 127 0"},
    {"Border Color (Print)", "BorderPrint", "255 255 255"},
    {"Frame Color (Print)", "BackgroundPrint", "220 220 220"},
    {"Well Loss Area Color (Print)", "WellLossPrint", "255 200 200"},
    {"Aqif. Loss Area Color (Print)", "AquiLossPrint", "200 255 200"},
    {"Well Loss Line Color (Print)", "WellLossLinePrint", "0 0 0"},
    {"Aqif. Loss Line Color (Print)", "AquiLossLinePrint", "0 0 0"},
    {"Coord. System Color (Print)", "CoordLinPrint", "0 0 0"},
    {"Table Lines Color (Print)", "TableLinPrint", "0 0 0"},
    {"Points Color (Print)", "PointPrint", "0 0 0"},
    {"Coord.System Font (Display)", "DrawFontDisp", "'Arial' 10 255 255 255 0 0"},
    {"Table Header Font (Display)", "HeaderFontDisp", "'Arial' 12 0 0 0 0 0"},
    {"Table Data Font (Display)", "DataFontDisp", "'Arial' 10 0 0 0 0 0"},
    {"Coord.System Font (Print)", "DrawFontPrint", "'Arial' 10 0 0 0 0 0"},
    {"Table Header Font (Print)", "HeaderFontPrint", "'Arial' 12 0 0 0 0 0"},
    {"Table Data Font (Print)", "DataFontPrint", "'Arial' 10 0 0 0 0 0"},
    {"'Drawdown' Text", "MeasDrawdown", "Drawdown"},
    {"'Pumping Rate' Text", "PumpingRate", "Pumping Rate"},
    {"'Aquifer Loss' Text", "AquiLoss", "Aquifer Loss"},
    {"'Well Loss' Text", "WellLoss", "Well Loss"},
    {"'Efficiency' Text", "Efficiency", "Efficiency [%]"},
};

// Indices 0 to 13 are colours, 14 to 19 fonts and 20 to 30 texts. With 31 items this is the
// longest table, still below the 50 choices the editor has room for. Fine and Fines are separate
// keys for separate texts.
const DisplayItem grainSizeItems[] = {
    {"Border Color (Display)", "BorderDisp", "0 0 63"},
    {"Frame Color (Display)", "BackgroundDisp", "127 127 127"},
    {"Types Area Color (Display)", "TypesAreaDisp", "127 127 127"},
    {"Coord. System Color (Display)", "CoordLinDisp", "255 255 255"},
    {"Table Lines Color (Display)", "TableLinDisp", "255 255 255"},
    {"Points Color (Display)", "PointDisp", "0 0 255"},
    {"Line Color (Display)", "LineDisp", "255 0 0"},
    {"Border Color (Print)", "BorderPrint", "255 255 255"},
    {"Frame Color (Print)", "BackgroundPrint", "255 255 255"},
    {"Types Area Color (Print)", "TypesAreaPrint", "220 220 255"},
    {"Coord. System Color (Print)", "CoordLinPrint", "220 220 255"},
    {"Table Lines Color (Print)", "TableLinPrint", "0 0 0"},
    {"Points Color (Print)", "PointPrint", "0 0 255"},
    {"Line Color (Print)", "LinePrint", "255 0 0"},
    {"Coord.System Font (Display)", "DrawFontDisp", "'Arial' 10 255 255 255 0 0"},
    {"Table Header Font (Display)", "HeaderFontDisp", "'Arial' 10 255 255 255 0 0"},
    {"Table Data Font (Display)", "DataFontDisp", "'Arial' 10 255 255 255 0 0"},
    {"Coord.System Font (Print)", "DrawFontPrint", "'Arial' 10 0 0 0 0 0"},
    {"Table Header Font (Print)", "HeaderFontPrint", "'Arial' 10 0 0 0 0 0"},
    {"Table Data Font (Print)", "DataFontPrint", "'Arial' 10 0 0 0 0 0"},
    {"'Grain Size in Millimeters' Text", "Heading", "Grain Size in Millimeters"},
    {"'% Passing' Text", "Percent", "% Passing"},
    {"'Fines' Text", "Fines", "Fines"},
    {"'Sand' Text", "Sand", "Sand"},
    {"'Gravel' Text", "Gravel", "Gravel"},
    {"'Cobble' Text", "Cobble", "Cobble"},
    {"'Boulder' Text", "Boulder", "Boulder"},
    {"'Fine' Text", "Fine", "Fine"},
    {"'Medium' Text", "Medium", "Medium"},
    {"'Coarse' Text", "Coarse", "Coarse"},
    {"'Very Coarse' Text", "VeryCoarse", "V.Coarse"},
};

// Indices 0 to 9 are colours, 10 and 11 fonts and 12 to 21 texts. The display keys here end in
// Display, not in Disp as in the other tables, and have to be spelled that way to find the stored
// values.
const DisplayItem pumpTestItems[] = {
    {"Border Color (Display)", "BorderDisplay", "0 0 63"},
    {"Frame Color (Display)", "BackDisplay", "127 127 127"},
    {"Coord. System Color (Display)", "CoordSysDisplay", "255 255 255"},
    {"Points Color (Display)", "PointDisplay", "0 0 255"},
    {"Line Color (Display)", "LineDisplay", "255 0 0"},
    {"Border Color (Print)", "BorderPrint", "220 220 255"},
    {"Frame Color (Print)", "BackPrint", "255 255 255"},
    {"Coord. System Color (Print)", "CoordSysPrint", "0 0 0"},
    {"Points Color (Print)", "PointPrint", "0 0 255"},
    {"Line Color (Print)", "LinePrint", "255 0 0"},
    {"Coord.System Font (Display)", "CSFontDisplay", "'Arial' 10 255 255 255 0 0 0"},
    {"Coord.System Font (Print)", "CSFontPrint", "'Arial' 10   0   0 255 0 0 0"},
    {"'Time' Text", "Time", "Time"},
    {"'Drawdown' Text", "Drawdown", "Drawdown"},
    {"'Depth' Text", "Depth", "Depth"},
    {"'Residual Drawdown' Text", "ResDrawdown", "Residual Drawdown"},
    {"'Jacob Method' Text", "Jacob", "Jacob Method"},
    {"'Theis Method' Text", "Theis", "Theis Method"},
    {"'Hantush Method' Text", "Hantush", "Hantush Method"},
    {"'Recovery Method' Text", "Recovery", "Recovery Method"},
    {"'Theis Method for Partial Pen.' Text", "TheisPP", "Theis Method for Partial Pen."},
    {"'Error' Text", "Error", "Error"},
};

// The last three numbers in a row count colours, fonts and texts, and must add up to the length of
// its item table. For command 408 they are 18, 6 and 5, so of 29 items 0 to 17 are colours, 18 to
// 23 fonts and 24 to 28 texts. Adding an item means raising the matching count as well: a sum too
// small hides the last items and shifts the kinds, and one too large reads past the arrays.
const DisplaySection sections[] = {
    {400, "Piper Display Parameters", "Piper", piperItems, 6, 4, 2},
    {401, "Wilcox Display Parameters", "Wilcox", wilcoxItems, 14, 4, 8},
    {402, "Stiff Display Parameters", "Stiff", stiffItems, 8, 4, 1},
    {403, "Schoeller Display Parameters", "Schoeller", schoellerItems, 8, 2, 0},
    {404, "Chemistry -- Concentration/Depth", "CHWL", concDepthItems, 0, 0, 2},
    {405, "Chemistry -- Concentration/Time", "KRONO", concTimeItems, 6, 2, 0},
    {406, "Hydrographs Display Parameters", "LEVO", hydrographItems, 8, 2, 2},
    {407, "Well Log Display Parameters", "WellLog", wellLogItems, 2, 9, 7},
    {408, "Step Drawdown Test Display Parameters", "QUADRO", stepDrawdownItems, 18, 6, 5},
    {409, "Grain Size Curve Display Parameters", "SIEVO", grainSizeItems, 14, 6, 11},
    {410, "Pumping Test Display Parameters", "PumpTests", pumpTestItems, 10, 2, 10},
};

// Joins the lookup to the editor for the functions at the end. A number without a table entry does
// nothing and shows no message.
void editCommand(VEKMain* main, int command) {
    if (const DisplaySection* s = displaySectionFor(command)) editDisplaySection(main, *s);
}

} // namespace

// The span refers to the constant table itself, which lives as long as the program, so callers may
// keep it and own nothing.
std::span<const DisplaySection> displaySections() { return sections; }

// Linear search in which the first match wins, so command numbers have to stay unique or a later
// entry could not be reached.
const DisplaySection* displaySectionFor(int command) {
    // The loop variable must be a reference: the address returned is that of the table entry,
    // whereas the address of a copy would dangle once the function returns.
    for (const DisplaySection& s : sections)
        if (s.command == command) return &s;
    // An unknown command gives null, which callers have to test for.
    return nullptr;
}

// Works on plain parallel arrays, where entry i of labels, keys and defaults describes one
// setting. Each array needs at least as many entries as the three counts together, since their
// lengths can't be checked here. The arrays are only read during the call.
void editDisplayParameters(VEKMain* main, const char* title, const char* const* labels, const char* section,
                           const char* const* keys, const char* const* defaults, int colourCount, int fontCount,
                           int textCount) {
    const int count = colourCount + fontCount + textCount;
    // An empty list or a missing array ends the call before any dialog appears. The title and the
    // section are not tested.
    if (count <= 0 || !labels || !keys || !defaults) return;
    // The list wants its texts ended by a null.
    std::vector<const char*> texts(labels, labels + count);
    texts.push_back(nullptr);
    int chosen[kMaxChosen];
    // Returns how many items were chosen and fills in their positions in the list. When nothing is
    // chosen the loop below does not run and no setting is touched.
    const int n = selectItems(title, texts.data(), chosen, kMaxChosen, main);
    // Chosen items are edited one after another, each stored before the next opens, so leaving a
    // later dialog does not undo earlier changes.
    for (int c = 0; c < n; ++c) {
        const int i = chosen[c];
        // With the Piper counts of 6 and 4, position 5 is still a colour, 6 to 9 satisfy the
        // second test as fonts, and 10 and 11 are left as texts.
        if (i < colourCount) {
            // The default applies when the INI file has no value for the key, so the colour dialog
            // has a starting colour even before anything was saved.
            COLORREF colour = iniReadColor(section, keys[i], defaults[i]);
            colour = DGColSel::selectColor(labels[i], colour, main);
            // Whatever the dialog returned is stored without a further test, unlike a text, which
            // is written only after OK. Choosing a colour item therefore writes its key even if
            // the colour is unchanged.
            iniWriteColor(section, keys[i], colour);
        } else if (i < colourCount + fontCount) {
            // Reads the setting, and writes it on OK.
            DGFntCol dialog(labels[i], section, keys[i], defaults[i], main);
        } else {
            char current[kTextBuffer];
            // The field starts with the present wording, while the prompt quotes the built-in
            // default. For the Piper key Cations the prompt stays "Translation of 'CATIONS'" even
            // after another wording was saved, so the user can see what is being translated.
            iniReadString(section, keys[i], defaults[i], current, kTextBuffer);
            // The answer goes into a buffer of the same size as the text read.
            Input input(main, labels[i], formatText("Translation of '%s'", defaults[i]), current, kTextBuffer - 1);
            // Without OK the key is left as it was, and a wording never saved goes on coming from
            // the default.
            if (input.ok()) iniWriteString(section, keys[i], input.text().c_str());
        }
    }
}

// Splits the table's records into the three parallel arrays the editor expects. Only pointers are
// copied: the strings stay in the table, and the vectors need to last just until the editor
// returns. The counts are passed on unchecked against the number of items.
void editDisplaySection(VEKMain* main, const DisplaySection& s) {
    std::vector<const char*> labels, keys, defaults;
    for (const DisplayItem& item : s.items) {
        labels.push_back(item.label);
        keys.push_back(item.key);
        defaults.push_back(item.def);
    }
    editDisplayParameters(main, s.title, labels.data(), s.section, keys.data(), defaults.data(), s.colourCount,
                          s.fontCount, s.textCount);
}

// One entry point for each command, so callers need not know the numbers. The number must match
// the table entry; if only one of the two is changed, the function silently does nothing or opens
// another diagram's settings.
void editPiperDisplay(VEKMain* main) { editCommand(main, 400); }
void editWilcoxDisplay(VEKMain* main) { editCommand(main, 401); }
void editStiffDisplay(VEKMain* main) { editCommand(main, 402); }
void editSchoellerDisplay(VEKMain* main) { editCommand(main, 403); }
void editConcDepthDisplay(VEKMain* main) { editCommand(main, 404); }
void editConcTimeDisplay(VEKMain* main) { editCommand(main, 405); }
// Stored under the section LEVO, a name that differs from the function's, as do CHWL and KRONO for
// the two concentration diagrams above.
void editHydrographDisplay(VEKMain* main) { editCommand(main, 406); }
void editWellLogDisplay(VEKMain* main) { editCommand(main, 407); }
// Stored under the section QUADRO, and the grain size settings below under SIEVO.
void editStepDrawdownDisplay(VEKMain* main) { editCommand(main, 408); }
void editGrainSizeDisplay(VEKMain* main) { editCommand(main, 409); }
void editPumpTestDisplay(VEKMain* main) { editCommand(main, 410); }
