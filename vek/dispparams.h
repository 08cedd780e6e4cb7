// The display-parameter editors of the Customization menu (commands 400 to
// 410). Each diagram the suite draws keeps its colours, fonts and printed
// texts in one section of VEK.INI; one editor serves every section: the
// user picks items from a list, and each item chosen is edited in the
// colour dialog, the font-and-colour dialog or an input box, then written.
// The item tables hold the keys and defaults that the programs
// drawing the diagrams read.
#pragma once

#include <span>

class VEKMain;

// One item of a section: its label in the list, its key and the text used
// when the key is missing.
struct DisplayItem {
    const char* label;
    const char* key;
    const char* def;
};

// One editor: colour items first, then fonts, then texts.
struct DisplaySection {
    int command;
    const char* title;   // the list's caption
    const char* section; // in VEK.INI
    std::span<const DisplayItem> items;
    int colourCount;
    int fontCount;
    int textCount;
};

// The eleven editors in command order.
std::span<const DisplaySection> displaySections();
// The editor of a command; null for any other command.
const DisplaySection* displaySectionFor(int command);

// The editor: the items chosen from the list (at most 50, in list order)
// are edited one after another; an item's kind follows from its position.
// labels, keys and defaults are parallel lists of colourCount + fontCount +
// textCount entries. Keys of items not chosen are left as they are.
void editDisplayParameters(VEKMain* main, const char* title, const char* const* labels, const char* section,
                           const char* const* keys, const char* const* defaults, int colourCount, int fontCount,
                           int textCount);
// The editor over one section's table.
void editDisplaySection(VEKMain* main, const DisplaySection& section);

// The handlers of commands 400 to 410.
void editPiperDisplay(VEKMain* main);        // 400, section Piper
void editWilcoxDisplay(VEKMain* main);       // 401, Wilcox
void editStiffDisplay(VEKMain* main);        // 402, Stiff
void editSchoellerDisplay(VEKMain* main);    // 403, Schoeller
void editConcDepthDisplay(VEKMain* main);    // 404, CHWL
void editConcTimeDisplay(VEKMain* main);     // 405, KRONO
void editHydrographDisplay(VEKMain* main);   // 406, LEVO
void editWellLogDisplay(VEKMain* main);      // 407, WellLog
void editStepDrawdownDisplay(VEKMain* main); // 408, QUADRO
void editGrainSizeDisplay(VEKMain* main);    // 409, SIEVO
void editPumpTestDisplay(VEKMain* main);     // 410, PumpTests
