// DlgGdUn: "Select Units", the unit of each number-with-unit field. The
// left list has a line "name [unit]" per field; picking one lists the units
// of that unit's dimension on the right, and picking a unit there puts it
// between the brackets. OK hands back the unit of every line.
//
// For playback scripts: "dialog DLG_GD_UN", the field lines 104, the units
// 105, OK 106 and Cancel 0:
//     dialog DLG_GD_UN
//       select 104 "Total Depth [m]"
//       select 105 "ft"
//       press 106
//     end
#pragma once

#include "objbase/ui/listboxext.h"
#include "platform/views/controls.h"
#include "platform/views/dialog.h"

#include <memory>
#include <string>
#include <vector>

class OBaseMFile;

class DlgGdUn : public Dialog {
public:
    enum : int {
        FieldListId = 104,
        UnitListId = 105,
        OkId = 106,
        CancelId = 0,
        CurrentLabelId = 107,
        SelectLabelId = 108,
    };
    // The most units listed of one dimension.
    static constexpr int kMaxUnits = 100;

    // Runs modally; names and units are parallel lists of equal length.
    // On OK the units hold the unit of each line.
    DlgGdUn(const std::vector<std::string>& names, std::vector<std::string>* units, Window* owner);
    // The class registry's creator: no window.
    DlgGdUn();
    ~DlgGdUn() override;

    // Runs the dialog; the caller reads result and deletes it.
    static std::unique_ptr<DlgGdUn> run(const std::vector<std::string>& names, std::vector<std::string>& units,
                                        Window* owner);

    int command(int id, int notification) override;

    ListBoxExt fieldList;
    ListBoxExt unitList;
    PushButton okButton;
    PushButton cancelButton;
    TextBox currentLabel;
    TextBox selectLabel;
    std::vector<std::string> names;
    std::vector<std::string>* units = nullptr;
    int lastPicked = -1;
    int result = 0; // 1 after OK

private:
    void fieldPicked(int line);
    void unitPicked();
    void finish(bool ok);
};

// The text between "[" and "]" of a line, trimmed; false (unit untouched)
// when the line has no such pair.
bool unitOfLine(const std::string& line, std::string& unit);

// General Data Units on a data file: the number-with-unit fields of the
// file, then of its master, in the dialog; on OK each field whose unit the
// user changed takes the new unit, and the structures of both files are
// stored again. A field left as it was keeps its stored unit, even one the
// units table lacks. 1 when OK was pressed; 0 after Cancel, and without
// any such field (no dialog then).
int selectDataUnits(OBaseMFile& file, Window* owner);
