// Index: the stored, sorted directory of the records of a data file. It maps
// each key text (the well identifier) to its stored record and carries one
// selection mark per key:
//     0  not selected (outside the working set)
//     1  selected: in the working set
//     2  selected and marked: in the working set and in the group
// Stored object (kind 11 or derived), a sequence of two references:
//     element 0  the key dictionary (ObDict): the keys in blank-padded order,
//                each bound to its record object
//     element 1  the marks (ObSeqChar): one byte per key, in key order
// Positions are 0-based dictionary positions; every walk goes in key order.
//
// The index can show its selected keys in a list box. The list box belongs
// to the window layer: it implements IndexListBox and is made through the
// maker installed with setIndexListBoxMaker; it tells the index about picks
// through listSelectionChanged and listLineActivated.
#pragma once

#include "objbase/obdict.h"
#include "objbase/objmngr.h"
#include "objbase/obseq.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Index;

// The list box of an index, as the index drives it.
class IndexListBox {
public:
    // Hides the list box and takes it off its parent window.
    virtual ~IndexListBox() = default;
    virtual void resetContent() = 0;
    virtual void addString(const char* text) = 0;
    // The lines at the end in one go (the whole working set).
    virtual void addStrings(const std::vector<std::string>& texts) {
        for (const std::string& t : texts) addString(t.c_str());
    }
    // The line equal to the text (exact comparison) is deleted; its line
    // number or -1.
    virtual int removeString(const char* text) = 0;
    // Makes the line equal to the text the selection; null or no such line
    // clears the selection. The line number or -1.
    virtual int selectString(const char* text) = 0;
    virtual void setRedraw(bool on) = 0;
    // Sets the window caption (and gives the window a caption bar).
    virtual void setCaption(const char* text) = 0;
    virtual int lineCount() const = 0;
};

// Makes the list box of an index: a child window of parent with the title
// as caption; position and size are fractions of the parent.
using IndexListBoxMaker = IndexListBox* (*)(Index& client, const char* title, double x, double y,
                                            double width, double height, long style, int id,
                                            void* parent);
// Installs the maker (null: showList makes no list box). Returns the old one.
IndexListBoxMaker setIndexListBoxMaker(IndexListBoxMaker maker);

// Called with the owner, the text of the line now selected and the position
// that was current before.
using IndexSelectionHandler = void (*)(void* owner, const char* text, int32_t before);
// Called with the owner, the position now current and the one before.
using IndexActivateHandler = void (*)(void* owner, int32_t now, int32_t before);

class Index : public ObSeqObj {
public:
    // The sequence of references that holds the keys: at most this many.
    static constexpr int kMaxKeys = ObjMngr::kMaxElements;

    // A new stored index (kind 11) with an empty dictionary and no marks.
    Index();
    // The same of a kind derived from 11.
    explicit Index(PersKind kind);
    // Opens a stored index.
    explicit Index(int32_t r);
    // Writes the two references back, deletes the list box, releases the
    // dictionary, the marks and the index itself.
    ~Index() override;

    // Keys. addKey: a new key is inserted at its sorted place with no
    // record and mark 0; then a mark 0 becomes 1. The key becomes current.
    // 1 when it existed, 0 when it is new, -1 when the index is full (a
    // message says so and nothing changes). A null key gives 0.
    int addKey(const char* key);
    // addKey, then binds the record object to the key (the one bound before
    // is released). Result that of addKey; 0 for a null key.
    int insert(const char* key, const ObjRef* record);
    int insertRef(const char* key, int32_t record);
    // Removes the key, its mark and its record (released, so deleted when
    // nothing else holds it). 0 when the key is absent, else 1.
    int removeKey(const char* key);
    // The position of the key, -1 when absent; nothing moves.
    int find(const char* key) const;
    // 1 when the key is present or the index can take one more; otherwise
    // the full message, and 0.
    int hasRoomFor(const char* key);
    // The number of keys, selected or not.
    int keyTotal() const;

    // Counting and moving.
    int count();       // keys with mark > 0 (the working set)
    int markedCount(); // keys with mark > 1 (the group)
    int gotoKey(const char* key);
    int gotoPosition(int position);
    int gotoNth(int n);
    int gotoNthMarked(int n);
    int prev();
    int next();
    int isSelected();
    int isMarked();
    // The mark at a position; 0 outside the index.
    int markAt(int position) const;
    // Every key's mark in key order, read in one piece.
    std::string markBytes() const { return allMarks(); }
    // Writes the marks of the first keys in one write (at most one byte per
    // key; a shorter text leaves the later marks), then counts again.
    void writeMarks(const std::string& bytes);

    // Marks of the current key (nothing without one).
    void setSelected(int flag);
    void setMarked(int flag);
    void selectAll();

    // The list box.
    void showList(const char* title, double x, double y, double width, double height, long style,
                  int id, void* parent);
    void showList(const char* title, double x, double y, double width, double height,
                  void* parent) {
        showList(title, x, y, width, height, 0, 0, parent);
    }
    void refillList();
    void updateList(int flag);
    void refresh() { refillList(); }
    void recount();
    void adjustCounts(int selectedChange, int keyChange);
    void updateCaption();
    void setSelectionHandler(void* owner, IndexSelectionHandler selection,
                             IndexActivateHandler activate);
    // Called by the list box: a single click or a key changed its selection;
    // a line was double-clicked. text is the line's text.
    void listSelectionChanged(const char* text);
    void listLineActivated(const char* text);

    std::unique_ptr<IndexListBox> listBox;
    std::unique_ptr<ObDict> dictionary;
    std::unique_ptr<ObSeqChar> marks;
    void* handlerOwner = nullptr;
    IndexSelectionHandler selectionHandler = nullptr;
    IndexActivateHandler activateHandler = nullptr;
    int32_t currentPosition = -1;
    int32_t keyCount = 0;
    int32_t selectedCount = 0;

private:
    void makeParts();
    // The position where the key is or would be inserted; found tells which.
    int lowerBound(const char* key, bool& found) const;
    void setMarkAt(int position, int mark);
    int currentIndex() const;
    void fillList();
    // The marks, read in one piece.
    std::string allMarks() const;
    int walkTo(int n, int minimum);
    int walkFrom(int start, int step);
};
