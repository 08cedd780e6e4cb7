// DgChTS: "Concentration / Time Log Design" (resource DG_CH_WL of the
// concentration-time program): which columns of a design are drawn, in
// which order, and each column's attributes. It works on copies of the
// design's parameter block, columns and selection; OK copies them back,
// Cancel drops them. The block passes through unchanged: the time log has
// no heading, axis, font or scale controls here.
//
// For playback scripts: "dialog DG_CH_WL" (or its caption), "Fields" 128
// (selecting a line appends it), "Selected" 129 (pressing it opens the
// attributes of its selected line), "Attributes" 130, "Del" 135, "Cancel"
// 133, "OK" 134.
#pragma once

#include "chemistry/ionrawelldesign.h"
#include "platform/views/controls.h"
#include "platform/views/dialog.h"

#include <memory>
#include <vector>

struct DesignLists;

class DgChTS : public Dialog {
public:
    enum : int {
        FieldsLabelId = 127,
        FieldsId = 128,
        SelectedId = 129,
        AttributesId = 130,
        SelectedLabelId = 131,
        CancelId = 133,
        OkId = 134,
        DelId = 135,
    };

    // Runs modally; epm: the column ranges are shown in EPM.
    DgChTS(IonraWellDesign& design, bool epm, Window* owner);
    // The class registry's creator: no window.
    DgChTS();
    ~DgChTS() override;

    // The dialog on the design, which is written back afterwards (also
    // after Cancel, which leaves it unchanged).
    static void edit(IonraWellDesign& design, bool epm, Window* owner);

    int command(int id, int notification) override;

    IonraWellDesign* design = nullptr;
    bool epm = false;
    WellDesignParams params;
    std::vector<std::unique_ptr<WellDesignColumn>> columns;
    // The selected column indexes in display order, without the end mark.
    std::vector<int16_t> selection;
    int result = 0; // 1 after OK

    ListBox fields;
    ListBox selected;

private:
    // The two lists on the copies.
    DesignLists lists();
    void onOk();
};
