// The data selection dialog and the functions that run it: the user picks a
// stored object of given kinds from a directory of the named-object
// directory (objbase/namedobj.h), or names the place where an object is to
// be saved; and the picker of an output file for standard ASCII records.
//
// Kind lists are arrays of 16-bit kinds ended by 0 (objbase/perskind.h);
// a null list takes every kind. Titles and headings may be null. A data
// base must be open.
//
// The dialog, for playback scripts: "dialog DataSelDlg" (or its title), the
// heading 100, the name line 101, the list of names 102, the buttons "OK"
// (1), "Cancel" (2) and "Delete" (103), whose question takes "yes" or "no"
// among the dialog's steps:
//     dialog DataSelDlg
//       select 102 "Wells"     pick a line (or: set 101 "Wells")
//       press 1
//     end
//
// Picking a user data file, as the shell does:
//     static const int16_t userFiles[] = {KindIndexFile, 0};
//     char name[50] = "";
//     int32_t ref = selectObject(title, "Enter user file name", userFiles, "UserFiles",
//                                name, sizeof name, owner);
//     // ref != 0: name holds "UserFiles.<the name>"; 0 and name unchanged
//     // after Cancel, or with the dotted name in name when the user typed
//     // a name that has no object yet
#pragma once

#include "objbase/ui/listboxext.h"
#include "platform/views/controls.h"
#include "platform/views/dialog.h"
#include "platform/views/stdboxes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class OBaseTree;
class ObjRef;
class TxtLst;

class DataSelDlg : public Dialog {
public:
    // Control ids; "OK" and "Cancel" are IDOK and IDCANCEL.
    enum : int { HeadingId = 100, NameEditId = 101, NameListId = 102, DeleteId = 103 };
    // The longest name the dialog reads from its name line.
    static constexpr int kMaxName = 49;

    // Lists the names of the directory's entries of the kinds that are
    // valid names and runs modally. The directory and the kinds stay the
    // caller's. longest (at most kMaxName): a longer name is refused like
    // an invalid one, for callers whose buffer holds no more.
    DataSelDlg(OBaseTree* directory, const char* title, const char* heading, const char* initialName,
               const int16_t* kinds, Window* owner, int longest = kMaxName);
    // The class registry's creator: no window.
    DataSelDlg();
    ~DataSelDlg() override;

    // OK accepts, Cancel cancels, Delete removes the chosen name once the
    // user says yes to "Delete the <kind> "<name>" ?" (default No); a line
    // picked in the list becomes the chosen name, a double-click accepts it.
    int command(int id, int notification) override;
    // Enter: cancels when "Cancel" has the focus, otherwise accepts.
    int defaultAction() override;

    TextBox headingText;
    EditLine nameEdit;
    ListBoxExt nameList;
    PushButton okButton;
    PushButton cancelButton;
    PushButton deleteButton;
    OBaseTree* directory = nullptr;
    // The name picked so far; after an accepted run, the caller takes it.
    std::optional<std::string> chosenName;
    int32_t accepted = 0;
    std::unique_ptr<TxtLst> names;
    const int16_t* kinds = nullptr;

private:
    void fillList();
    void lineSelected();
    void accept();
    void cancel();
    void deleteChosen();

    int longest_ = kMaxName;
};

// Runs DataSelDlg over the directory; the accepted name (valid, blanks
// removed), or nullopt after Cancel. longest as for DataSelDlg.
std::optional<std::string> runDataSelection(OBaseTree* directory, const char* title, const char* heading,
                                            const char* initialName, const int16_t* kinds, Window* owner,
                                            int longest = DataSelDlg::kMaxName);

// Lets the user pick an object of the kinds in the named directory (the
// root when directoryName is null), starting from the name in the buffer.
// Writes the dotted name ("<directory>.<name>", or the name alone in the
// root) into the buffer of nameSize bytes and returns its object's
// reference: 0 when the user typed a name that has no object yet. 0 and
// the buffer unchanged after Cancel, for a null buffer, and with the
// message "There is no data '%s'" when directoryName names no directory.
// The dialog accepts only names whose dotted name fits the buffer.
int32_t selectObject(const char* title, const char* heading, const int16_t* kinds, const char* directoryName,
                     char* name, int nameSize, Window* owner);
// selectObject started from the buffer: when it names an existing
// directory, that directory is listed with an empty name line; otherwise
// the root, with the buffer's text as the first name.
int32_t selectObjectIn(const char* title, const char* heading, const int16_t* kinds, char* name, int nameSize,
                       Window* owner);
// selectObjectIn over the one kind.
int32_t selectObjectOfKind(const char* title, const char* heading, int kind, char* name, int nameSize,
                           Window* owner);

// Lets the user pick or type a name in the directory (blanks removed from
// its name; null or empty: the root; a missing directory is made and
// stored first), starting from the name in the buffer, and saves the object
// under "<directory>.<name>" with saveObjectAs. 1 when saved, with the name
// (without the directory) in the buffer, cut to length - 1 characters.
// 0 when the user cancels or refuses to replace an object of another kind;
// the buffer is then empty (unchanged when the directory could not be made).
int saveObjectWithDialog(const char* title, const char* heading, const char* directoryName, char* name,
                         int length, const int16_t* kinds, const ObjRef& object, Window* owner);
// saveObjectWithDialog started from the buffer: when it names an existing
// directory, the object is saved in that directory (empty name line);
// otherwise in the root, with the buffer's text as the first name.
int saveObjectIn(const char* title, const char* heading, char* name, int length, const int16_t* kinds,
                 const ObjRef& object, Window* owner);

// Asks for an output file for standard ASCII records (the file selection
// box in its save form). For a file that exists: "This file already
// exists. Overwrite ?" (default No); No gives null, Yes deletes the file.
// The selection, which holds the path, or null after Cancel.
std::unique_ptr<FileSelect> selectStdAsciiOutput(Window* owner, const std::string& mask, const std::string& title,
                                                 const std::string& prompt = "",
                                                 const std::string& initialName = "",
                                                 const std::string& directory = "");
