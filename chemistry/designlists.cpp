#include "chemistry/designlists.h"

#include "chemistry/dgchwlc.h"

#include <string>

void DesignLists::copyFrom(const IonraWellDesign& design) {
    columns.clear();
    selection.clear();
    for (const auto& c : design.columns)
        columns.push_back(std::make_unique<WellDesignColumn>(*c));
    for (int16_t i : design.selection) {
        if (i == IonraWellDesign::kEnd) break;
        if (i >= 0 && i < static_cast<int>(columns.size())) selection.push_back(i);
    }
}

void DesignLists::fill() {
    std::vector<std::string> names;
    for (const auto& c : columns)
        names.push_back(c->constituent);
    fields.addStrings(names);
    for (int16_t i : selection)
        selected.addString(columns[static_cast<size_t>(i)]->constituent);
}

void DesignLists::appendField(int line) {
    if (line < 0 || line >= static_cast<int>(columns.size())) return;
    if (selection.size() < columns.size()) {
        selection.push_back(static_cast<int16_t>(line));
        selected.addString(columns[static_cast<size_t>(line)]->constituent);
    }
    // So that picking the same field again is a change of the list.
    fields.select(-1);
}

void DesignLists::deleteSelected() {
    const int at = selected.selected();
    if (at < 0 || at >= static_cast<int>(selection.size())) return;
    selection.erase(selection.begin() + at);
    selected.deleteString(at);
}

WellDesignColumn* DesignLists::selectedColumn() {
    const int at = selected.selected();
    if (at < 0 || at >= static_cast<int>(selection.size())) return nullptr;
    return columns[static_cast<size_t>(selection[static_cast<size_t>(at)])].get();
}

bool DesignLists::command(int id, int notification, bool epm, Window* dialog) {
    if (id == FieldsId && notification == NotifySelChange) {
        appendField(fields.selected());
        return true;
    }
    const bool attributes = (id == SelectedId && notification == NotifyDoubleClick) ||
                            (id == AttributesId && notification == NotifyClicked);
    if (attributes) {
        if (WellDesignColumn* c = selectedColumn()) DgChwlC attributesDialog(*c, epm, dialog);
        return true;
    }
    if (id == DelId && notification == NotifyClicked) {
        deleteSelected();
        return true;
    }
    return false;
}

void DesignLists::giveTo(IonraWellDesign& design) {
    design.columns = std::move(columns);
    design.selection = selection;
    design.selection.resize(static_cast<size_t>(design.count()) + 1, IonraWellDesign::kEnd);
}
