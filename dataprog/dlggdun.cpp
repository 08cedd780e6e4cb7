#include "dataprog/dlggdun.h"

#include "objbase/dbase.h"
#include "objbase/format.h"
#include "objbase/obasemfile.h"
#include "objbase/textnum.h"
#include "objbase/unitsys.h"
#include "platform/core/classregistry.h"

#include <algorithm>

VEK_REGISTER_CLASS(DlgGdUn, Dialog);

namespace {

const unsigned kListStyle = WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;

const DialogItem gdUnItems[] = {
    {CTL_LISTBOX, DlgGdUn::FieldListId, "", 5, 15, 110, 88, kListStyle},
    {CTL_LISTBOX, DlgGdUn::UnitListId, "", 121, 14, 70, 56, kListStyle},
    {CTL_BUTTON, DlgGdUn::OkId, "OK", 146, 72, 46, 15, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DlgGdUn::CancelId, "Cancel", 147, 89, 46, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_STATIC, DlgGdUn::CurrentLabelId, "Current Settings", 8, 4, 108, 10, SS_LEFT},
    {CTL_STATIC, DlgGdUn::SelectLabelId, "Select", 121, 5, 70, 8, SS_LEFT},
};
const DialogResource DLG_GD_UN = {"DLG_GD_UN", "Select Units", 30, 30, 198, 108, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                  "MS Sans Serif", 10, gdUnItems};
VEK_DIALOG_RESOURCE(DLG_GD_UN);

// "name [unit]": the name trimmed, the unit, the whole trimmed again.
std::string fieldLine(const std::string& name, const std::string& unit) {
    return trimmedText(trimmedText(name) + " [" + unit) + "]";
}

struct UnitField {
    std::string name;
    std::string unit;
    ForDimNum* format;
};

void collectUnitFields(OBaseXFile* file, std::vector<UnitField>& out) {
    if (!file) return;
    for (int i = 0; i < file->fieldCount(); ++i) {
        Format* f = file->fieldAtIndex(i);
        if (!f || f->type() != FieldTypeDimNumber) continue;
        auto* d = static_cast<ForDimNum*>(f);
        out.push_back({trimmedText(d->name()), trimmedText(d->unitName()), d});
    }
}

} // namespace

bool unitOfLine(const std::string& line, std::string& unit) {
    const size_t open = line.find('[');
    if (open == std::string::npos) return false;
    const size_t close = line.find(']', open + 1);
    if (close == std::string::npos) return false;
    unit = trimmedText(line.substr(open + 1, close - open - 1));
    return true;
}

DlgGdUn::DlgGdUn(const std::vector<std::string>& names, std::vector<std::string>* units, Window* owner)
    : Dialog("DLG_GD_UN", owner), fieldList(this, FieldListId), unitList(this, UnitListId), okButton(this, OkId),
      cancelButton(this, CancelId), currentLabel(this, CurrentLabelId), selectLabel(this, SelectLabelId),
      names(names), units(units) {
    for (size_t i = 0; i < this->names.size(); ++i)
        fieldList.addString(fieldLine(this->names[i], units && i < units->size() ? (*units)[i] : std::string()));
    if (fieldList.count() > 0) {
        fieldList.select(0);
        fieldPicked(0);
    }
    setItemFocus(FieldListId);
    runModal();
}

DlgGdUn::DlgGdUn()
    : Dialog(std::string(), nullptr), fieldList(nullptr, FieldListId), unitList(nullptr, UnitListId),
      okButton(nullptr, OkId), cancelButton(nullptr, CancelId), currentLabel(nullptr, CurrentLabelId),
      selectLabel(nullptr, SelectLabelId) {}

DlgGdUn::~DlgGdUn() = default;

std::unique_ptr<DlgGdUn> DlgGdUn::run(const std::vector<std::string>& names, std::vector<std::string>& units,
                                      Window* owner) {
    return std::make_unique<DlgGdUn>(names, &units, owner);
}

void DlgGdUn::fieldPicked(int line) {
    if (line < 0 || line >= fieldList.count()) return;
    lastPicked = line;
    unitList.setRedraw(false);
    unitList.clear();
    std::string unit;
    const DimensionEntry* dimension =
        unitOfLine(fieldList.text(line), unit) && currentUnits ? currentUnits->dimension(unit.c_str()) : nullptr;
    if (dimension) {
        const UnitEntry* list[kMaxUnits + 1] = {};
        currentUnits->listUnitsOf(dimension->name, list, nullptr, kMaxUnits);
        for (int i = 0; i < kMaxUnits && list[i]; ++i) unitList.addString(trimmedText(list[i]->name));
        unitList.selectString(unit);
    }
    unitList.setRedraw(true);
}

void DlgGdUn::unitPicked() {
    const int at = unitList.selected();
    if (at < 0 || lastPicked < 0 || lastPicked >= fieldList.count()) return;
    std::string line = fieldList.text(lastPicked);
    const size_t open = line.find('[');
    if (open != std::string::npos) line.resize(open);
    line += "[" + unitList.text(at) + "]";
    fieldList.deleteString(lastPicked);
    fieldList.insertString(lastPicked, line);
    fieldList.select(lastPicked);
}

void DlgGdUn::finish(bool ok) {
    if (ok && units) {
        for (int i = 0; i < fieldList.count() && i < static_cast<int>(units->size()); ++i) {
            std::string unit;
            if (unitOfLine(fieldList.text(i), unit)) (*units)[static_cast<size_t>(i)] = unit;
        }
    }
    result = ok ? 1 : 0;
    end(ok ? IDOK : IDCANCEL);
}

int DlgGdUn::command(int id, int notification) {
    if (id == FieldListId) {
        if (notification == NotifySelChange) fieldPicked(fieldList.selected());
        return 1;
    }
    if (id == UnitListId) {
        if (notification == NotifySelChange) unitPicked();
        return 1;
    }
    if (notification != NotifyClicked) return Dialog::command(id, notification);
    if (id == OkId || id == IDOK) {
        finish(true);
        return 1;
    }
    if (id == CancelId || id == IDCANCEL) {
        finish(false);
        return 1;
    }
    return Dialog::command(id, notification);
}

int selectDataUnits(OBaseMFile& file, Window* owner) {
    std::vector<UnitField> fields;
    collectUnitFields(&file, fields);
    collectUnitFields(file.master.get(), fields);
    if (fields.empty()) return 0;
    std::vector<std::string> names, units;
    for (const UnitField& f : fields) {
        names.push_back(f.name);
        units.push_back(f.unit);
    }
    std::unique_ptr<DlgGdUn> dialog = DlgGdUn::run(names, units, owner);
    if (!dialog || dialog->result != 1) return 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        // Only a unit the user changed, and only to one the table knows:
        // setting a unit the table lacks would drop the stored name.
        if (compareBlankPadded(units[i].c_str(), fields[i].unit.c_str()) == 0) continue;
        if (!currentUnits || currentUnits->factor(units[i].c_str()) <= 0.0) continue;
        fields[i].format->setUnit(currentUnits, units[i].c_str());
    }
    file.saveStructure();
    if (file.master) file.master->saveStructure();
    return 1;
}
