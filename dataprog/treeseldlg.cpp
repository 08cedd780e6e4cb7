/*
 * Shows the tree below a directory in a modal dialog and hands back one dotted name. fillList
 * keeps lines and the list box in step, so a list position is enough to find a path. linePicked
 * carries that path to the name line, and accept reads only the name line, whether it was picked
 * or typed. Deleting works from picked_ instead, which a refill of the list resets.
 */
#include "dataprog/treeseldlg.h"

#include "objbase/obdict.h"
#include "objbase/textnum.h"
#include "objbase/txtlst.h"
#include "platform/core/classregistry.h"
#include "platform/core/strformat.h"
#include "platform/core/userio.h"

#include <span>
#include <utility>

VEK_REGISTER_CLASS(TreeSelDlg, Dialog);

namespace {

// No controls of its own: they are laid out in code below. The resource
// only names the dialog for playback scripts, whatever its title.
DialogResource treeSelResource(const char* title) {
    // The controls start at 6 and are at most 168 wide, so 6 + 168 leaves 6 of the 180 free at the
    // right.
    return {"TreeSelDlg", title ? title : "", 25, 25, 180, 168, WS_POPUP | WS_CAPTION | WS_SYSMENU, nullptr, 0,
            std::span<const DialogItem>()};
}

} // namespace

// The constructor returns only when the dialog has ended, since runModal is its last statement.
// The list must be filled and the focus set before it. While it runs the object is still a
// TreeSelDlg, so an override of command in a derived class would not be reached.
TreeSelDlg::TreeSelDlg(const char* title, const char* prompt, OBaseTree* directory, Window* owner)
    : Dialog(treeSelResource(title), owner),
      promptText(this, PromptId, prompt ? prompt : "", unitsPlace(6, 4, 168, 10), SS_LEFT | SS_NOPREFIX),
      nameEdit(this, NameEditId, "", unitsPlace(6, 16, 168, 12), WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL),
      treeList(this, TreeListId, unitsPlace(6, 32, 168, 110),
               WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT),
      okButton(this, IDOK, "&OK", unitsPlace(6, 148, 50, 14), BS_DEFPUSHBUTTON | WS_TABSTOP),
      cancelButton(this, IDCANCEL, "&Cancel", unitsPlace(65, 148, 50, 14), BS_PUSHBUTTON | WS_TABSTOP),
      deleteButton(this, DeleteId, "&Delete", unitsPlace(124, 148, 50, 14), BS_PUSHBUTTON | WS_TABSTOP),
      directory(directory) {
    setDefaultId(IDOK);
    okButton.setDefault(true);
    fillList();
    setItemFocus(TreeListId);
    runModal();
}

// With directory and lines left null, linePicked and deletePicked return without doing anything.
TreeSelDlg::TreeSelDlg()
    : Dialog(std::string(), nullptr), promptText(nullptr, PromptId), nameEdit(nullptr, NameEditId),
      treeList(nullptr, TreeListId), okButton(nullptr, IDOK), cancelButton(nullptr, IDCANCEL),
      deleteButton(nullptr, DeleteId) {}

TreeSelDlg::~TreeSelDlg() = default;

std::optional<std::string> TreeSelDlg::run(const char* title, const char* prompt, OBaseTree* directory,
                                           Window* owner) {
    TreeSelDlg dialog(title, prompt, directory, owner);
    return std::exchange(dialog.chosen, std::nullopt);
}

void TreeSelDlg::fillList() {
    lines = directory ? directory->treeList() : std::make_unique<TxtLst>();
    treeList.setRedraw(false);
    treeList.clear();
    for (int i = 0; i < lines->count(); ++i) {
        const char* l = lines->at(i);
        // A null line is added as an empty one: leaving it out would shift the list positions
        // against lines.
        treeList.addString(l ? l : "");
    }
    treeList.setRedraw(true);
    picked_ = -1;
}

void TreeSelDlg::linePicked() {
    const int at = treeList.selected();
    if (at < 0 || !lines) return;
    picked_ = at;
    nameEdit.setText(OBaseTree::pathOfListLine(*lines, at));
    setItemFocus(NameEditId);
}

void TreeSelDlg::accept() {
    std::string name = trimmedText(nameEdit.text());
    // A name of 60 characters is handed back as its first 49.
    if (name.size() > static_cast<size_t>(kMaxName)) name.resize(kMaxName);
    if (name.empty()) chosen.reset();
    else chosen = name;
    end(IDOK);
}

void TreeSelDlg::deletePicked() {
    if (picked_ < 0 || !lines || !directory) return;
    // The path comes from the picked line, not from the name line, so text typed there does not
    // change what is deleted.
    const std::string path = OBaseTree::pathOfListLine(*lines, picked_);
    if (path.empty()) return;
    // The line may stand for a whole directory of forms: asked first.
    const std::string question = formatText("Do you want to delete '%s'", path.c_str());
    if (messageBox(question, "Delete", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
    directory->remove(path.c_str());
    // The list is made again: lines below a removed directory go with it,
    // and the indentation that the dotted names come from stays right.
    fillList();
    nameEdit.setText("");
}

int TreeSelDlg::command(int id, int notification) {
    if (id == TreeListId) {
        if (notification == NotifySelChange) {
            linePicked();
        } else if (notification == NotifyDoubleClick) {
            linePicked();
            if (picked_ >= 0) accept();
        }
        return 1;
    }
    if (notification != NotifyClicked) return Dialog::command(id, notification);
    switch (id) {
    case IDOK: accept(); return 1;
    case IDCANCEL:
        chosen.reset();
        end(IDCANCEL);
        return 1;
    case DeleteId: deletePicked(); return 1;
    default: return Dialog::command(id, notification);
    }
}
