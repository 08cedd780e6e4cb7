// ObDict: a stored dictionary of names, each bound to a stored object. The
// dictionary object (kind 8 or derived) holds two references: a serial
// stream with the names as a text list, and the bindings sequence (element
// i the object bound to name i). Names are kept in ascending blank-padded
// order (case-sensitive; trailing blanks do not count). They live in memory
// while a handle is open and, when they changed, are written back as a
// fresh stream when it is released and into their stream at every commit
// point; the bindings are written through at once.
//
// OBaseTree (kind 10) is a dictionary whose entries of kind 10 are
// sub-directories: the named-object directory, addressed by dotted paths
// ("TableForm.MasterData.Coordinates"). A path that can be stored has at
// most 99 characters and 20 components; every listing goes at most 20
// levels deep.
#pragma once

#include "objbase/obseq.h"

#include <memory>
#include <string>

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
    // A commit point's part, when the names changed: they go into the stream
    // element 0 holds, whose chunks (up to 4096 bytes each) change only
    // where their bytes differ, so that one name more rewrites a chunk or
    // two rather than the whole list; a new stream only when there is none.
    void commitNames();

    // Makes the name current: 1 when it was present, 0 when it was inserted
    // (with an empty binding), -1 when the dictionary is full.
    int insertName(const char* name);
    // insertName, then binds the object (the one bound before loses that
    // reference). 1 when the name was present, else 0.
    int insert(const char* name, const ObjRef* object);
    int insertRef(const char* name, int32_t object);
    // Removes the name and releases its object; 0 when absent.
    int remove(const char* name);
    // Makes the name current; 0 (and no current entry) when absent.
    int seek(const char* name);
    int setCurrentIndex(int index);
    // The reference bound to the current entry, 0 when none.
    int32_t currentRef() const;
    // The current entry's name (owned by the list), null when none.
    const char* currentName() const;
    int32_t refOf(const char* name);
    // The reference bound to entry index (this hides ObSeqObj::refAt: the
    // dictionary's own two elements are read through ObSeqObj::refAt).
    int32_t refAt(int index);
    // Binds the object to the current entry; 0 when there is none.
    int setCurrent(const ObjRef* object);
    int setCurrentRef(int32_t object);
    // The number of entries.
    int count() const;

    std::unique_ptr<ObSeqObj> bindings;
    std::unique_ptr<TxtLst> names;
    int16_t current = -1;
    bool changed = false;

private:
    // The position of the first name not below the name, count() when none.
    int lowerBound(const char* name) const;
    // The names were in order when read, and are kept so (an Index inserts
    // its keys in order too).
    bool sorted_ = true;
};

// The names of every dictionary open in the program whose names changed are
// written back (commitNames): a commit point puts what the handles hold in
// memory into the file.
void saveChangedNames();

class OBaseTree : public ObDict {
public:
    static constexpr int kMaxPath = 99;
    static constexpr int kMaxLevels = 20;

    // A new empty directory.
    OBaseTree();
    // Opens a stored directory.
    explicit OBaseTree(int32_t r);

    // The reference stored under a dotted path; 0 when a component is
    // missing or an inner one is not a sub-directory.
    int32_t lookup(const char* path);
    // Binds the object to a dotted path, making the missing sub-directories.
    // Refused with a message (0, nothing changed) when an inner component
    // names an object that is not a directory, or the path is too long.
    int store(const char* path, const ObjRef* object);
    int storeRef(const char* path, int32_t object);
    // Removes the entry of a dotted path; 0 when there is none.
    int remove(const char* path);

    // The whole tree, one line per bound entry in name order, indented 3
    // blanks per level, each sub-directory's entries right below its line.
    std::unique_ptr<TxtLst> treeList();
    // The names of this level whose object's kind is in kinds (an array
    // ended by a value of 0 or below; null accepts every kind).
    std::unique_ptr<TxtLst> namesOfKinds(const int16_t* kinds);
    // The dotted paths, relative to this directory, of every object of the
    // tree below it whose kind is in kinds; sub-directories are walked, not
    // listed.
    std::unique_ptr<TxtLst> pathsOfKinds(const int16_t* kinds);
    // The dotted path of line index of a list made by treeList; empty when
    // there is no such line or it lies deeper than 20 levels.
    static std::string pathOfListLine(const TxtLst& list, int index);

private:
    void listLevel(TxtLst& list, int depth, bool& tooDeep);
    void pathsLevel(TxtLst& list, const std::string& prefix, const int16_t* kinds, int depth,
                    bool& tooDeep);
};

// 1 when kind is in the list (an array ended by a value of 0 or below); a
// null list accepts every kind.
int kindInList(int kind, const int16_t* kinds);
