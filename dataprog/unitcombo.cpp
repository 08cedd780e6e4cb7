/*
 * Fills a combo box with the units of the dimension that a given unit belongs to, and reports the
 * unit chosen or typed. The constructors and onKillFocus go through fillUnits, which also selects
 * the unit's line. The getters go through currentLine, which tells a selected line from typed
 * text. The unit table currentUnits is shared and may be null.
 */
#include "dataprog/unitcombo.h"

#include "objbase/dbase.h"
#include "objbase/textnum.h"
#include "objbase/unitsys.h"
#include "platform/core/strformat.h"
#include "platform/core/userio.h"

#include <cstring>

void unknownUnitMessage(const std::string& unitName) {
    messageBox(formatText("Unit '%s' unknown.\n%s", unitName.c_str(),
                          "Use 'Units' option in main program to fix the problem"));
}

UnitCombo::UnitCombo(Window* parent, int id, const char* unitName) : ComboBox(parent, id) { fillUnits(unitName); }

UnitCombo::UnitCombo(Window* parent, int id, const WindowPlace& place, const char* unitName)
    : ComboBox(parent, id, place) {
    fillUnits(unitName);
}

UnitCombo::UnitCombo(Window* parent, int id, const WindowPlace& place, unsigned style, const char* unitName)
    : ComboBox(parent, id, place, style) {
    fillUnits(unitName);
}

UnitCombo::~UnitCombo() = default;

void UnitCombo::fillUnits(const char* unitName) {
    const std::string name = trimmedText(unitName ? unitName : "");
    // Without currentUnits a name that is not empty counts as unknown; an empty name clears the
    // list without a message.
    const DimensionEntry* dimension = currentUnits && !name.empty() ? currentUnits->dimension(name.c_str()) : nullptr;
    if (!dimension) {
        if (!name.empty()) unknownUnitMessage(name);
        clear();
        setEditText("");
        return;
    }
    const UnitEntry* units[kMaxUnits + 1] = {};
    currentUnits->listUnitsOf(dimension->name, units, nullptr, kMaxUnits);
    clear();
    for (int i = 0; i < kMaxUnits && units[i]; ++i) addString(trimmedText(units[i]->name));
    // The result of unitIndex is used as a list position, so it must count in the order in which
    // the units were added.
    select(currentUnits->unitIndex(name.c_str()));
}

int UnitCombo::currentLine() const {
    const int at = selected();
    if (at < 0) return -1;
    // Typing into the edit field leaves the list's selection in place: the
    // typed text counts once it differs from the selected line.
    return editText() == text(at) ? at : -1;
}

std::string UnitCombo::selectedUnit() const {
    const int at = currentLine();
    return at >= 0 ? text(at) : editText();
}

void UnitCombo::selectedUnit(char* buffer, int length) const {
    if (!buffer || length < 1) return;
    const std::string unit = selectedUnit();
    const size_t n = std::min(unit.size(), static_cast<size_t>(length - 1));
    std::memcpy(buffer, unit.data(), n);
    buffer[n] = 0;
}

double UnitCombo::selectedFactor() const {
    const int at = currentLine();
    // Typed text gives 1.0 as long as it matches no selected line; after onKillFocus has selected
    // its line, that unit's factor is used.
    if (at < 0) return 1.0;
    const std::string unit = text(at);
    if (unit.empty()) return 0.0;
    return currentUnits ? currentUnits->factor(unit.c_str()) : 1.0;
}

int UnitCombo::onKillFocus() {
    // Typed text becomes a selected line here: at most 30 characters are looked up, and a unit of
    // another dimension replaces the whole list.
    char unit[31];
    selectedUnit(unit, sizeof unit);
    fillUnits(unit);
    return ComboBox::onKillFocus();
}

void UnitCombo::focusForward() { ComboBox::focusForward(); }

void UnitCombo::focusBackward() { ComboBox::focusBackward(); }
