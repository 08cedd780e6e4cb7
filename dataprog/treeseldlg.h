// TreeSelDlg: picks one entry of a directory of the named-object directory
// from a list of the whole tree below it (one name per line, indented by
// three blanks a level). Picking a line puts its dotted name within the
// directory into the name line; OK, Enter or a double click takes the name
// line's text. Delete removes the picked entry, after asking, and the
// dialog stays open. Laid out in code; the buttons' "&" letters are Alt
// hot keys.
//
// For playback scripts: "dialog TreeSelDlg", the prompt 100, the name line
// 101, the tree list 102, "&OK" 1, "&Cancel" 2 and "&Delete" 103:
//     dialog TreeSelDlg
//       select 102 "      Chemistry"
//       press 1
//     end
// Delete asks "Do you want to delete '<dotted name>'" (yes/no, default No).
#pragma once

#include "objbase/ui/listboxext.h"
#include "platform/views/controls.h"
#include "platform/views/dialog.h"

#include <memory>
#include <optional>
#include <string>

class OBaseTree;
class TxtLst;

class TreeSelDlg : public Dialog {
public:
    enum : int { PromptId = 100, NameEditId = 101, TreeListId = 102, DeleteId = 103 };
    // The longest name handed back.
    static constexpr int kMaxName = 49;

    // Runs modally over the directory (the caller's; entries may be removed
    // from it).
    TreeSelDlg(const char* title, const char* prompt, OBaseTree* directory, Window* owner);
    // The class registry's creator: no window.
    TreeSelDlg();
    ~TreeSelDlg() override;

    // The chosen dotted name within the directory (at most 49 characters),
    // or nullopt after Cancel or with an empty name line.
    static std::optional<std::string> run(const char* title, const char* prompt, OBaseTree* directory,
                                          Window* owner);

    int command(int id, int notification) override;

    TextBox promptText;
    EditLine nameEdit;
    ListBoxExt treeList;
    PushButton okButton;
    PushButton cancelButton;
    PushButton deleteButton;
    OBaseTree* directory = nullptr;
    std::unique_ptr<TxtLst> lines;
    std::optional<std::string> chosen;

private:
    void fillList();
    void linePicked();
    void accept();
    void deletePicked();

    int picked_ = -1;
};
