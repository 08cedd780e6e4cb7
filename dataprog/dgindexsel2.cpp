#include "dataprog/dgindexsel2.h"

#include "dataprog/dgselrel.h"
#include "objbase/index.h"
#include "objbase/obasemfile.h"
#include "objbase/txtlst.h"
#include "platform/core/classregistry.h"
#include "platform/views/cursor.h"

#include <algorithm>

VEK_REGISTER_CLASS(DGIndexSel2, Dialog);

namespace {

const unsigned kListStyle = WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;

const DialogItem indexSelItems[] = {
    {CTL_LISTBOX, DGIndexSel2::UnselectedListId, "", 10, 16, 75, 107, kListStyle},
    {CTL_LISTBOX, DGIndexSel2::SelectedListId, "", 95, 16, 75, 107, kListStyle},
    {CTL_BUTTON, DGIndexSel2::UnselectAllId, "Unselect All", 10, 124, 75, 16, BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DGIndexSel2::SelectAllId, "Select All", 95, 124, 75, 16, BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DGIndexSel2::OkId, "OK", 50, 164, 35, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DGIndexSel2::CancelId, "Cancel", 96, 164, 35, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_STATIC, DGIndexSel2::UnselectedLabelId, "Unselected Items", 9, 0, 75, 12, SS_LEFT},
    {CTL_STATIC, DGIndexSel2::SelectedLabelId, "Selected Items", 95, 1, 75, 11, SS_LEFT},
    {CTL_BUTTON, DGIndexSel2::UnselectConditionId, "Unsel. Condition", 10, 142, 74, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DGIndexSel2::SelectConditionId, "Select Condition", 96, 142, 74, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
const DialogResource D_G_INDEX_SEL2 = {"D_G_INDEX_SEL2", "", 20, 20, 180, 184,
                                       WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 10, indexSelItems};
VEK_DIALOG_RESOURCE(D_G_INDEX_SEL2);

const char* keyAt(Index* index, int position) {
    const char* k = index && index->dictionary && index->dictionary->names ? index->dictionary->names->at(position)
                                                                           : nullptr;
    return k ? k : "";
}

} // namespace

DGIndexSel2::DGIndexSel2(OBaseMFile* file, int level, Window* owner)
    : Dialog("D_G_INDEX_SEL2", owner), file(file), index(file ? file->index.get() : nullptr),
      level(static_cast<int16_t>(std::clamp(level, 1, 2))), unselectedList(this, UnselectedListId),
      selectedList(this, SelectedListId), unselectAllButton(this, UnselectAllId), selectAllButton(this, SelectAllId),
      okButton(this, OkId), cancelButton(this, CancelId), unselectedLabel(this, UnselectedLabelId),
      selectedLabel(this, SelectedLabelId), unselectConditionButton(this, UnselectConditionId),
      selectConditionButton(this, SelectConditionId) {
    if (index) {
        keyCount = static_cast<int16_t>(index->keyTotal());
        marks = index->markBytes();
        marks.resize(static_cast<size_t>(keyCount), '\0');
    }
    fillLists();
    setItemFocus(OkId);
    runModal();
    marks.clear();
}

DGIndexSel2::DGIndexSel2()
    : Dialog(std::string(), nullptr), unselectedList(nullptr, UnselectedListId), selectedList(nullptr, SelectedListId),
      unselectAllButton(nullptr, UnselectAllId), selectAllButton(nullptr, SelectAllId), okButton(nullptr, OkId),
      cancelButton(nullptr, CancelId), unselectedLabel(nullptr, UnselectedLabelId),
      selectedLabel(nullptr, SelectedLabelId), unselectConditionButton(nullptr, UnselectConditionId),
      selectConditionButton(nullptr, SelectConditionId) {}

DGIndexSel2::~DGIndexSel2() = default;

void DGIndexSel2::fillLists() {
    unselectedList.setRedraw(false);
    selectedList.setRedraw(false);
    unselectedList.clear();
    selectedList.clear();
    unselectedKeys_.clear();
    selectedKeys_.clear();
    for (int i = 0; i < static_cast<int>(marks.size()); ++i) {
        const int mark = static_cast<uint8_t>(marks[static_cast<size_t>(i)]);
        if (mark >= level) {
            selectedList.addString(keyAt(index, i));
            selectedKeys_.push_back(i);
        } else if (mark + 1 == level) {
            unselectedList.addString(keyAt(index, i));
            unselectedKeys_.push_back(i);
        }
    }
    unselectedList.setRedraw(true);
    selectedList.setRedraw(true);
}

void DGIndexSel2::moveLine(bool toSelected, int line) {
    ListBox& from = toSelected ? unselectedList : selectedList;
    ListBox& to = toSelected ? selectedList : unselectedList;
    std::vector<int>& fromKeys = toSelected ? unselectedKeys_ : selectedKeys_;
    std::vector<int>& toKeys = toSelected ? selectedKeys_ : unselectedKeys_;
    if (line < 0 || line >= static_cast<int>(fromKeys.size())) return;
    const int key = fromKeys[static_cast<size_t>(line)];
    marks[static_cast<size_t>(key)] = static_cast<char>(toSelected ? level : level - 1);
    from.enable(false);
    const std::string text = from.text(line);
    from.deleteString(line);
    fromKeys.erase(fromKeys.begin() + line);
    to.addString(text);
    toKeys.push_back(key);
    // No line stays picked, so that the next click on either list is a pick.
    from.select(-1);
    to.select(-1);
    from.enable(true);
}

void DGIndexSel2::moveAll(bool toSelected) {
    ListBox& from = toSelected ? unselectedList : selectedList;
    ListBox& to = toSelected ? selectedList : unselectedList;
    std::vector<int>& fromKeys = toSelected ? unselectedKeys_ : selectedKeys_;
    std::vector<int>& toKeys = toSelected ? selectedKeys_ : unselectedKeys_;
    if (fromKeys.empty()) return;
    WaitCursor wait;
    const char mark = static_cast<char>(toSelected ? level : level - 1);
    from.setRedraw(false);
    to.setRedraw(false);
    for (int key : fromKeys) {
        marks[static_cast<size_t>(key)] = mark;
        to.addString(keyAt(index, key));
        toKeys.push_back(key);
    }
    // Every line leaves the list: emptied at once rather than line by line.
    from.clear();
    fromKeys.clear();
    to.select(-1);
    from.setRedraw(true);
    to.setRedraw(true);
}

void DGIndexSel2::condition(bool select) {
    const std::vector<int>& keys = select ? unselectedKeys_ : selectedKeys_;
    std::vector<std::string> candidates;
    candidates.reserve(keys.size());
    for (int key : keys) candidates.emplace_back(keyAt(index, key));
    if (!DGSelRel::run(select ? "Select Condition" : "Unselect Condition", file, candidates, this)) return;
    const char mark = static_cast<char>(select ? level : level - 1);
    for (const std::string& c : candidates) {
        const int at = index ? index->find(c.c_str()) : -1;
        if (at >= 0 && at < static_cast<int>(marks.size())) marks[static_cast<size_t>(at)] = mark;
    }
    fillLists();
}

void DGIndexSel2::finish(bool ok) {
    if (ok && index) index->writeMarks(marks);
    result = ok ? 1 : 0;
    end(ok ? IDOK : IDCANCEL);
}

int DGIndexSel2::command(int id, int notification) {
    if (id == UnselectedListId || id == SelectedListId) {
        if (notification != NotifySelChange || moving_) return 1;
        ListBox& list = id == UnselectedListId ? unselectedList : selectedList;
        const int line = list.selected();
        if (line < 0) return 1;
        moving_ = true;
        moveLine(id == UnselectedListId, line);
        moving_ = false;
        return 1;
    }
    if (notification != NotifyClicked) return Dialog::command(id, notification);
    switch (id) {
    case SelectAllId: moveAll(true); return 1;
    case UnselectAllId: moveAll(false); return 1;
    case SelectConditionId: condition(true); return 1;
    case UnselectConditionId: condition(false); return 1;
    case OkId:
    case IDOK: finish(true); return 1;
    case CancelId:
    case IDCANCEL: finish(false); return 1;
    default: return Dialog::command(id, notification);
    }
}

void OBaseMFile::selectWorkingSet(Window* owner) {
    if (!index) return;
    index->updateList(0);
    if (index->listBox) index->listBox->resetContent();
    {
        DGIndexSel2 dialog(this, 1, owner);
    }
    index->refillList();
}

void OBaseMFile::selectGroup(Window* owner) {
    if (!index) return;
    DGIndexSel2 dialog(this, 2, owner);
}
