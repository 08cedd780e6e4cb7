// UnitCombo: a combo box with the units of one dimension of the program's
// units system (currentUnits). Given a unit it lists every unit of that
// unit's dimension, in the units system's order, and selects the given one;
// a unit typed into its edit field pulls in the list of its dimension when
// the focus leaves the box.
#pragma once

#include "platform/views/controls.h"

#include <string>

// The message that a unit no dimension of the units system holds was asked
// for.
void unknownUnitMessage(const std::string& unitName);

class UnitCombo : public ComboBox {
public:
    // The most units listed.
    static constexpr int kMaxUnits = 200;

    // Over the combo box control of that id of a dialog.
    UnitCombo(Window* parent, int id, const char* unitName);
    // Made in code in the parent.
    UnitCombo(Window* parent, int id, const WindowPlace& place, const char* unitName);
    UnitCombo(Window* parent, int id, const WindowPlace& place, unsigned style, const char* unitName);
    ~UnitCombo() override;

    // Lists the units of the unit's dimension and selects it (an empty
    // name: the first). A unit no dimension holds empties the box, after a
    // message unless the name is empty.
    void fillUnits(const char* unitName);
    // The selected unit's name, else the text of the edit field; at most
    // length - 1 characters and a zero byte.
    void selectedUnit(char* buffer, int length) const;
    std::string selectedUnit() const;
    // 1.0 when no unit is selected, otherwise the selected unit's factor
    // (0.0 for a name the units system does not know).
    double selectedFactor() const;

    int onKillFocus() override;
    void focusForward() override;
    void focusBackward() override;

private:
    // The selected line, -1 when none is or the user has typed over it.
    int currentLine() const;
};
