// OBaseMFile: a data file whose records belong to the wells of a master
// file and are keyed by the same well identifier. The record of the file and
// the master's record of the same key are treated as one: one combined
// field list, moved, loaded and stored together, and kept in step, so that
// every well with a record in the file has one in the master, and every
// well of the master visited through the file gets one in the file.
//
// Combined field list: 0 the file's key field, then the file's other fields
// in structure order, then the master's fields from its second on.
//
// Nothing of the link is stored: the file is an ordinary data file, linked
// anew each time it is opened with its master's name. The owner (a data
// program) sets the hooks; a hook runs only when target and function are
// both set.
#pragma once

#include "objbase/obasexfile.h"

#include <memory>

class Window;

// Called whenever the record in memory was loaded, cleared for a new well or
// moved to another well.
using NewRecordHook = void (*)(void* target);
// Nonzero when the record in memory may be stored.
using CheckHook = int (*)(void* target);

class OBaseMFile : public OBaseXFile {
public:
    OBaseMFile();
    explicit OBaseMFile(Format** formats);
    explicit OBaseMFile(int32_t r);
    // Opens the file, then its master: the data file stored under masterName
    // when that names an object of kind 12 other than the file itself; in
    // every other case the file stays without master.
    OBaseMFile(int32_t r, const char* masterName);
    ~OBaseMFile() override;

    void setNewRecordHook(void* target, NewRecordHook hook) {
        newRecordTarget = target;
        newRecordHook = hook;
    }
    void setCheckHook(void* target, CheckHook hook) {
        checkTarget = target;
        checkHook = hook;
    }

    // Unsets every field of both records, then initRecord.
    void clearRecord();
    // The field at position n of the combined list; null outside it.
    Format* fieldAt(int n) const;
    // The number of fields of the combined list.
    int combinedCount() const;
    // The file's field of that name, else the master's (blank-padded).
    Format* field(const char* name) const;
    // The value of that field as a number, when it is there and holds one:
    // a number as stored (a number with a unit in its base unit), another
    // field as its text reads.
    bool fieldNumber(const char* name, double& value) const;
    // A field other than the key: the format's setText result, or with a
    // null text the field becomes unset (result 0). The key field moves to
    // that well: loaded when the file has it, else a cleared record with
    // the key set in both files; result 1.
    int setFieldText(Format* f, const char* text);
    int checkRecord();
    void initRecord();

    // Makes the key current in the file and in the master, creating the
    // record that either side lacks; 1 when the key now exists.
    int seek(const char* key) override;
    // Loads the file's current record and the master's of the same key.
    OBaseRecord* loadRecord() override;
    // Checks, then stores the file's record and the master's; the file's
    // storeRecord result (0 also when the check refused).
    int storeRecord() override;
    // A key equal to the key field's name stands for the record in memory.
    // 1 when the value was taken and stored; 0 for an unknown field, a
    // refused value, a refused check, a missing key without create, or
    // nothing stored.
    int putValue(const char* key, const char* name, const char* text, int create) override;
    int getValue(const char* key, const char* name, char* buffer, int size) override;

    // field (name), then setFieldText; 0 for an unknown name. Nothing stored.
    virtual int setValue(const char* name, const char* text);
    // Standard ASCII record files (stdascii.cpp): the number of records.
    virtual int importStdAscii(const char* path);
    virtual int exportStdAscii(const char* path);

    // The working-set and group selection dialogs over the file's index
    // (dataprog/dgindexsel2.cpp, with the dialog: link vek_dataprog). The
    // working set empties the index's list box for the run and refills it
    // afterwards, which makes its first key current; the group leaves the
    // list box alone.
    void selectWorkingSet(Window* owner);
    void selectGroup(Window* owner);

    std::unique_ptr<OBaseXFile> master;
    void* newRecordTarget = nullptr;
    void* checkTarget = nullptr;
    NewRecordHook newRecordHook = nullptr;
    CheckHook checkHook = nullptr;

    // Set while seek creates a missing record in the file itself: every
    // seek of every master-linked file then reports "not found".
    static int creatingRecord;

private:
    void openMaster(const char* masterName);
    bool isKeyName(const char* key) const;
    // Set while storeRecord runs, so that a record seek makes on the way
    // keeps the values about to be stored.
    bool storing_ = false;
};
