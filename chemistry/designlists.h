// DesignLists: the "Fields" and "Selected" lists of a log design dialog, on
// the dialog's copies of a design's columns and selection. A pick in
// "Fields" appends that column while the selection is shorter than the
// column list (the same column may be picked twice); "Del" removes the
// entry selected in "Selected"; OK gives the copies back to the design.
// The depth log's and the time log's dialogs share it.
#pragma once

#include "chemistry/ionrawelldesign.h"
#include "platform/views/controls.h"

#include <memory>
#include <vector>

struct DesignLists {
    // The ids both dialogs give these controls.
    enum : int { FieldsId = 128, SelectedId = 129, AttributesId = 130, DelId = 135 };

    std::vector<std::unique_ptr<WellDesignColumn>>& columns;
    // The selected column indexes in display order, without the end mark.
    std::vector<int16_t>& selection;
    ListBox& fields;
    ListBox& selected;

    // Copies of the design's columns and selection (entries naming no
    // column left out).
    void copyFrom(const IonraWellDesign& design);
    // Every column's constituent into "Fields", the selection's into
    // "Selected".
    void fill();
    void appendField(int line);
    void deleteSelected();
    // The column of the entry selected in "Selected"; null when none is.
    WellDesignColumn* selectedColumn();
    // A pick in "Fields", a double click in "Selected", "Attributes" (the
    // column attributes dialog on the selected entry's column, its range in
    // EPM when epm is set) and "Del": true when the command was one of them.
    bool command(int id, int notification, bool epm, Window* dialog);
    // The columns and the selection, with its end marks, into the design.
    void giveTo(IonraWellDesign& design);
};
