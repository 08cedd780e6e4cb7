#include "objbase/ui/datasel.h"

#include "objbase/dbase.h"
#include "objbase/namedobj.h"
#include "objbase/obdict.h"
#include "objbase/objmngr.h"
#include "objbase/objref.h"
#include "objbase/perskind.h"
#include "objbase/textnum.h"
#include "objbase/txtlst.h"
#include "platform/core/classregistry.h"
#include "platform/core/userio.h"
#include "platform/views/cursor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

VEK_REGISTER_CLASS(DataSelDlg, Dialog);

namespace {

// The layout, in dialog units of the system font. The table is the
// dialog's own and is not registered: it gives the dialog a name that
// playback scripts can rely on whatever title the caller passes.
const DialogItem dataSelItems[] = {
    {CTL_STATIC, DataSelDlg::HeadingId, "", 6, 4, 138, 10, SS_LEFT},
    {CTL_EDIT, DataSelDlg::NameEditId, "", 6, 16, 138, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {CTL_LISTBOX, DataSelDlg::NameListId, "", 6, 32, 138, 116, WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY},
    {CTL_BUTTON, IDOK, "OK", 6, 154, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, IDCANCEL, "Cancel", 55, 154, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DataSelDlg::DeleteId, "Delete", 104, 154, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

DialogResource dataSelResource(const char* title) {
    return {"DataSelDlg", title ? title : "", 25, 25, 150, 175, WS_POPUP | WS_CAPTION | WS_SYSMENU, nullptr, 0,
            dataSelItems};
}

OBaseTree* rootDirectory() {
    ObjMngr* t = currentObjects();
    return t ? t->root.get() : nullptr;
}

// The reference of the directory of that dotted name, 0 when there is none.
int32_t directoryRef(const char* name) {
    if (!name || !*name) return 0;
    int32_t r = lookupObject(name);
    return r != 0 && currentKindOf(r) == KindBaseTree ? r : 0;
}

void copyCut(char* buffer, int size, const std::string& text) {
    if (!buffer || size < 1) return;
    size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
}

std::string trimmed(const std::string& text) {
    std::vector<char> b(text.begin(), text.end());
    b.push_back(0);
    return trimBlanks(b.data());
}

int32_t selectFrom(const char* title, const char* heading, const int16_t* kinds, const char* directoryName,
                   const char* initialName, char* name, int nameSize, Window* owner) {
    if (!name || nameSize < 1) return 0;
    OBaseTree* root = rootDirectory();
    if (!root) return 0;
    std::unique_ptr<OBaseTree> opened;
    size_t prefix = 0;
    if (directoryName) {
        int32_t r = directoryRef(directoryName);
        if (r == 0) {
            std::string text = "There is no data '" + std::string(directoryName) + "'";
            messageBox(text);
            return 0;
        }
        opened = std::make_unique<OBaseTree>(r);
        prefix = std::strlen(directoryName) + 1;
    }
    // Only a name whose dotted form fits the buffer can be accepted.
    int room = nameSize - 1 - static_cast<int>(prefix);
    int longest = std::clamp(room, 0, DataSelDlg::kMaxName);
    std::optional<std::string> chosen =
        runDataSelection(opened ? opened.get() : root, title, heading, initialName, kinds, owner, longest);
    // Released before the lookup, which opens the directory afresh.
    opened.reset();
    if (!chosen) return 0;
    std::string full = trimmed(*chosen);
    if (directoryName) full = std::string(directoryName) + "." + full;
    copyCut(name, nameSize, full);
    return lookupObject(full.c_str());
}

int saveIn(const char* title, const char* heading, const char* directoryName, const char* initialName,
           char* name, int length, const int16_t* kinds, const ObjRef& object, Window* owner) {
    OBaseTree* root = rootDirectory();
    if (!root) return 0;
    std::string dirName;
    for (const char* p = directoryName; p && *p; ++p)
        if (*p != ' ') dirName.push_back(*p);
    std::unique_ptr<OBaseTree> opened;
    if (!dirName.empty()) {
        int32_t r = directoryRef(dirName.c_str());
        if (r != 0) {
            opened = std::make_unique<OBaseTree>(r);
        } else {
            opened = std::make_unique<OBaseTree>();
            // Refused (another object keeps the name): nothing is saved.
            if (!saveObjectAs(dirName.c_str(), *opened)) return 0;
        }
    }
    std::string initial = initialName ? initialName : "";
    std::optional<std::string> chosen =
        runDataSelection(opened ? opened.get() : root, title, heading, initial.c_str(), kinds, owner);
    // The save below goes through a handle of its own; this one writes
    // the directory's names back first.
    opened.reset();
    copyCut(name, length, "");
    if (!chosen) return 0;
    std::string chosenName = trimmed(*chosen);
    std::string full = dirName.empty() ? chosenName : dirName + "." + chosenName;
    if (!saveObjectAs(full.c_str(), object)) return 0;
    copyCut(name, length, chosenName);
    return 1;
}

} // namespace

DataSelDlg::DataSelDlg(OBaseTree* directory, const char* title, const char* heading, const char* initialName,
                       const int16_t* kinds, Window* owner, int longest)
    : Dialog(dataSelResource(title), owner), headingText(this, HeadingId), nameEdit(this, NameEditId),
      nameList(this, NameListId), okButton(this, IDOK), cancelButton(this, IDCANCEL), deleteButton(this, DeleteId),
      directory(directory), kinds(kinds), longest_(std::clamp(longest, 0, kMaxName)) {
    if (heading) headingText.setText(heading);
    if (initialName) {
        nameEdit.setText(initialName);
        chosenName = initialName;
    }
    fillList();
    setItemFocus(NameEditId);
    runModal();
}

DataSelDlg::DataSelDlg()
    : Dialog(std::string(), nullptr), headingText(nullptr, HeadingId), nameEdit(nullptr, NameEditId),
      nameList(nullptr, NameListId), okButton(nullptr, IDOK), cancelButton(nullptr, IDCANCEL),
      deleteButton(nullptr, DeleteId) {}

DataSelDlg::~DataSelDlg() = default;

void DataSelDlg::fillList() {
    WaitCursor wait;
    names = directory ? directory->namesOfKinds(kinds) : std::make_unique<TxtLst>();
    nameList.setRedraw(false);
    for (int i = 0; i < names->count(); ++i) {
        const char* n = names->at(i);
        if (!n) continue;
        std::vector<char> line(n, n + std::strlen(n) + 1);
        if (isValidName(line.data())) nameList.addString(line.data());
    }
    nameList.setRedraw(true);
}

void DataSelDlg::lineSelected() {
    int at = nameList.selected();
    if (at < 0) return;
    chosenName = nameList.text(at);
    nameEdit.setText(*chosenName);
    setItemFocus(NameEditId);
}

void DataSelDlg::accept() {
    std::string text = nameEdit.text();
    if (text.size() > static_cast<size_t>(kMaxName)) text.resize(kMaxName);
    std::vector<char> b(text.begin(), text.end());
    b.push_back(0);
    if (isValidName(b.data()) && std::strlen(b.data()) <= static_cast<size_t>(longest_)) {
        chosenName = b.data();
        accepted = 1;
        end(IDOK);
        return;
    }
    beep();
}

void DataSelDlg::cancel() {
    accepted = 0;
    end(IDCANCEL);
}

void DataSelDlg::deleteChosen() {
    if (!chosenName) return;
    // Only a name the list shows: a name that came in with the caller's
    // text may belong to an object of another kind, or a whole directory.
    const std::string name = *chosenName;
    if (nameList.findExact(name) < 0) return;
    // A whole data file goes with one click: the user confirms first.
    const int32_t ref = directory ? directory->lookup(name.c_str()) : 0;
    const std::string question = std::string("Delete the ") + kindName(ref ? currentKindOf(ref) : 0) +
                                 " \"" + name + "\" ?";
    if (messageBox(question, title(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
    nameList.removeString(name);
    if (directory) directory->remove(name.c_str());
    if (names) names->remove(name.c_str());
    nameEdit.setText(" ");
    chosenName.reset();
}

int DataSelDlg::command(int id, int notification) {
    if (id == NameListId) {
        if (notification == NotifySelChange) {
            lineSelected();
        } else if (notification == NotifyDoubleClick) {
            lineSelected();
            accept();
        }
        return 1;
    }
    if (notification != NotifyClicked) return Dialog::command(id, notification);
    switch (id) {
    case IDOK: accept(); return 1;
    case IDCANCEL: cancel(); return 1;
    case DeleteId: deleteChosen(); return 1;
    default: return Dialog::command(id, notification);
    }
}

int DataSelDlg::defaultAction() {
    if (focusId() == IDCANCEL) cancel();
    else accept();
    return 1;
}

std::optional<std::string> runDataSelection(OBaseTree* directory, const char* title, const char* heading,
                                            const char* initialName, const int16_t* kinds, Window* owner,
                                            int longest) {
    DataSelDlg dialog(directory, title, heading, initialName, kinds, owner, longest);
    if (dialog.accepted != 1) return std::nullopt;
    return std::exchange(dialog.chosenName, std::nullopt);
}

int32_t selectObject(const char* title, const char* heading, const int16_t* kinds, const char* directoryName,
                     char* name, int nameSize, Window* owner) {
    return selectFrom(title, heading, kinds, directoryName, name, name, nameSize, owner);
}

int32_t selectObjectIn(const char* title, const char* heading, const int16_t* kinds, char* name, int nameSize,
                       Window* owner) {
    if (!name || nameSize < 1) return 0;
    if (directoryRef(name) != 0) {
        // The buffer is the directory's name until a name is accepted.
        const std::string directoryName = name;
        return selectFrom(title, heading, kinds, directoryName.c_str(), "", name, nameSize, owner);
    }
    return selectFrom(title, heading, kinds, nullptr, name, name, nameSize, owner);
}

int32_t selectObjectOfKind(const char* title, const char* heading, int kind, char* name, int nameSize,
                           Window* owner) {
    const int16_t kinds[] = {static_cast<int16_t>(kind), 0};
    return selectObjectIn(title, heading, kinds, name, nameSize, owner);
}

int saveObjectWithDialog(const char* title, const char* heading, const char* directoryName, char* name,
                         int length, const int16_t* kinds, const ObjRef& object, Window* owner) {
    const std::string initial = name ? name : "";
    return saveIn(title, heading, directoryName, initial.c_str(), name, length, kinds, object, owner);
}

int saveObjectIn(const char* title, const char* heading, char* name, int length, const int16_t* kinds,
                 const ObjRef& object, Window* owner) {
    if (name && directoryRef(name) != 0) {
        const std::string directoryName = name;
        return saveIn(title, heading, directoryName.c_str(), "", name, length, kinds, object, owner);
    }
    const std::string initial = name ? name : "";
    return saveIn(title, heading, nullptr, initial.c_str(), name, length, kinds, object, owner);
}

std::unique_ptr<FileSelect> selectStdAsciiOutput(Window* owner, const std::string& mask, const std::string& title,
                                                 const std::string& prompt, const std::string& initialName,
                                                 const std::string& directory) {
    auto selection = std::make_unique<FileSelect>(owner, mask, title, prompt, true, initialName, directory);
    if (!selection->ok()) return nullptr;
    std::error_code ec;
    const std::filesystem::path path(selection->path());
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return selection;
    if (messageBox("This file already exists. Overwrite ?", "Output Std ASCII File",
                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return nullptr;
    // The records are written afresh; a folder of that name is left alone.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, ec)))
        std::filesystem::remove(path, ec);
    return selection;
}
