// OBaseEFile: the data file of a data program as the user edits it: a
// master-linked data file (OBaseMFile) with its two panes in the owner
// window, the index list box of the working set (fractions 0, 0, 0.2, 1)
// titled with the key field's name, and the entry window (EditView, 0.2,
// 0, 0.8, 1) over the entry form stored with the file (element 2). It moves
// values between the record and the form, checks and stores the record, and
// turns the entry window's record keys and the list's picks into moves.
//
// Showing a record never changes it: a store writes back only the fields
// whose text the user changed since the record was shown (or since their
// last commit) and what computeStoredValues sets; every other field keeps
// its stored value exactly, whatever unit or rounding it is shown in.
// Every move stores the record shown first; a store that is refused moves
// nothing and leaves the cursor on the field to mend.
#pragma once

#include "objbase/obasemfile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class DataField;
class EditView;
class Form;
class Window;

class OBaseEFile : public OBaseMFile {
public:
    // The text buffer of fieldText: at most this many characters and a zero.
    static constexpr int kFieldTextSize = 200;

    // For the class registry.
    OBaseEFile();
    // Opens the stored data file linked to the named master, shows the index
    // list in the owner window and opens the entry form. The file is left on
    // no particular record: the caller moves to the first one.
    OBaseEFile(int32_t file, const char* masterName, Window* owner);
    // The entry window (with its form) goes first, then the file.
    ~OBaseEFile() override;

    // Hooks of the programs' files. fieldText: nonzero when the file supplies
    // the text the field shows (into text, kFieldTextSize + 1 bytes, zeroed);
    // a field so supplied keeps what was typed after a commit.
    virtual int fieldText(const char* name, char* text);
    // 0 refuses an entry as the user leaves the field.
    virtual int acceptFieldValue(const char* name, const char* text);
    // The field of a value that may not be stored, or null.
    virtual Format* findInvalidField();
    // Sets the values the program derives from the stored ones (sums,
    // ratios) into the record just before it is stored; nothing here.
    virtual void computeStoredValues();
    // The report fills. fillRecordForm: the record in memory into the
    // form's data fields of the fields' names. fillTableForm: one row of
    // the form's data columns of the fields' names per key the file holds,
    // in the order given, each record loaded (a key the file lacks adds no
    // row).
    virtual void fillRecordForm(Form& form);
    virtual void fillTableForm(const std::vector<std::string>& keys, Form& form);

    // Rebuilds the entry window over element 2: "entry form not defined"
    // (and the old window stays) when there is none. Form fields that name
    // no field of the file or the master are protected.
    void openEntryForm();
    // The current record's values into the form's data fields, redrawn.
    void showRecord();
    // Commits the field being edited and stores the record shown: -1 stored
    // (or nothing to store, for a blank key), 1 refused with the cursor on
    // the field to mend (a value the format or findInvalidField refuses, a
    // record the check refuses). A new key joins the working set.
    int storeRecord() override;
    // The field's setValue, except that a text its format refuses leaves
    // the value as it was (a format may unset a field over a text it cannot
    // read); the format's answer.
    int setValueKeeping(const char* name, const char* text);
    // The form's data field of that name; null when there is none.
    DataField* dataField(const char* name) const;
    void protectField(const char* name);
    // Gives the entry window the focus when it is shown; 1.
    int activateEntryWindow();
    // Hides the index list and the entry window, for a program that works
    // on the records without showing them.
    void hidePanes();
    void focusFirstField();

    // The entry window's callbacks and the index list's pick.
    int onFieldCommit(DataField* field);
    void refreshField(DataField* field);
    // Stores first, then 1 first, 2 and 3 previous, 4 and 5 next, 6 last
    // selected record (other actions stay), loaded and shown; 0 when the
    // store was refused and nothing moved.
    int navigate(int action);
    void onIndexPick(const char* identifier);

    EditView* entryWindow() const { return entryWindow_.get(); }
    Form* entryForm() const { return entryForm_; }
    Window* ownerWindow() const { return owner_; }

private:
    // The edited fields into the record, computeStoredValues, the checks and
    // the file's store; skip is left as it is. -1 stored, 1 refused.
    int storeEdited(const DataField* skip);
    // Moves to the typed identifier (the commit of the key field).
    int commitKey(DataField* field, const std::string& typed);
    void refuseAt(DataField* field);
    // The list box shows the record in memory (nothing when it is new).
    void reselectCurrent();
    std::string& shownText(const DataField* field) { return shown_[field]; }

    Window* owner_ = nullptr;
    std::unique_ptr<EditView> entryWindow_;
    Form* entryForm_ = nullptr;
    // What each data field showed of the record, to tell the user's edits.
    std::unordered_map<const DataField*, std::string> shown_;
};
