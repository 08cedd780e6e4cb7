// ObDict: a stored dictionary of names, each bound to a stored object. The
// dictionary object (kind 8 or derived) holds two references: a serial
// stream with the names as a text list, and the bindings sequence (element
// i the object bound to name i). The names live in memory while a handle is
// open and are written back as a fresh stream when it is released.
// OBaseTree (kind 10) is the dictionary of the named-object directory.
#pragma once

#include "objbase/obseq.h"

#include <memory>

class TxtLst;

class ObDict : public ObSeqObj {
public:
    // A new empty dictionary of the kind (8 or derived).
    explicit ObDict(PersKind kind = KindDictionary);
    // Opens a stored dictionary.
    explicit ObDict(int32_t r);
    ~ObDict() override;

    // Writes the names into a new stream in element 0 (the old stream dies)
    // and stores the bindings again in element 1.
    void saveNames();
    int count() const;

    std::unique_ptr<ObSeqObj> bindings;
    std::unique_ptr<TxtLst> names;
    int16_t current = -1;
    bool changed = false;
};

class OBaseTree : public ObDict {
public:
    OBaseTree();
    explicit OBaseTree(int32_t r);
};
