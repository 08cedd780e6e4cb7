#include "objbase/index.h"

#include "objbase/dbase.h"
#include "objbase/perskind.h"
#include "objbase/textnum.h"
#include "objbase/txtlst.h"
#include "platform/core/classregistry.h"
#include "platform/core/strformat.h"
#include "platform/core/userio.h"

#include <algorithm>
#include <string>
#include <vector>

VEK_REGISTER_CLASS(Index, ObSeqObj);

namespace {

IndexListBoxMaker listBoxMaker = nullptr;

void fullMessage(const char* key) {
    std::string shown(key ? key : "");
    shown = trimBlanks(shown.data());
    messageBox(formatText("The key \"%.60s\" is not stored:\nan index holds at most %d keys.",
                          shown.c_str(), Index::kMaxKeys));
}

} // namespace

IndexListBoxMaker setIndexListBoxMaker(IndexListBoxMaker maker) {
    IndexListBoxMaker old = listBoxMaker;
    listBoxMaker = maker;
    return old;
}

Index::Index() : ObSeqObj(KindIndex, 8) {
    makeParts();
}

Index::Index(PersKind kind) : ObSeqObj(kind, 8) {
    makeParts();
}

Index::Index(int32_t r) : ObSeqObj(r) {
    dictionary = std::make_unique<ObDict>(ObSeqObj::refAt(0));
    marks = std::make_unique<ObSeqChar>(ObSeqObj::refAt(1));
}

void Index::makeParts() {
    dictionary = std::make_unique<ObDict>();
    marks = std::make_unique<ObSeqChar>();
    setAt(0, dictionary.get());
    setAt(1, marks.get());
}

Index::~Index() {
    if (ref > 0) {
        setAt(0, dictionary.get());
        setAt(1, marks.get());
    }
    listBox.reset();
    dictionary.reset();
    marks.reset();
}

// ------------------------------------------------------------------ keys

int Index::keyTotal() const {
    return dictionary ? dictionary->count() : 0;
}

int Index::lowerBound(const char* key, bool& found) const {
    // The dictionary keeps its names sorted, so a binary search finds what
    // the dictionary's own scan would. Keys added in order go to the end.
    const int total = keyTotal();
    if (total > 0 && compareBlankPadded(dictionary->names->at(total - 1), key) < 0) {
        found = false;
        return total;
    }
    int lo = 0, hi = total;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (compareBlankPadded(dictionary->names->at(mid), key) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    found = lo < keyTotal() && compareBlankPadded(dictionary->names->at(lo), key) == 0;
    return lo;
}

int Index::find(const char* key) const {
    if (!key || !dictionary) return -1;
    bool found = false;
    const int at = lowerBound(key, found);
    return found ? at : -1;
}

int Index::hasRoomFor(const char* key) {
    if (keyTotal() < kMaxKeys || find(key) >= 0) return 1;
    fullMessage(key);
    return 0;
}

int Index::addKey(const char* key) {
    if (!key || !dictionary || !dictionary->bindings || !dictionary->names) return 0;
    bool found = false;
    const int at = lowerBound(key, found);
    if (!found) {
        // Refused before anything changes, so keys, records and marks stay
        // in step.
        if (keyTotal() >= kMaxKeys) {
            fullMessage(key);
            return -1;
        }
        ObSeqObj& bindings = *dictionary->bindings;
        const int before = bindings.count();
        bindings.insertAt(at, nullptr);
        if (bindings.count() <= before) return -1; // the engine has said why
        dictionary->names->insertAt(key, at);
        dictionary->changed = true;
        const char zero = 0;
        if (ObjMngr* t = currentObjects()) t->insertAt(marks->ref, &zero, at, 1);
        adjustCounts(0, 1);
    }
    dictionary->current = static_cast<int16_t>(at);
    const char* name = dictionary->names->at(at);
    if (markAt(at) == 0) {
        setMarkAt(at, 1);
        adjustCounts(1, 0);
        if (listBox) listBox->addString(name);
    }
    if (listBox) listBox->selectString(name);
    return found ? 1 : 0;
}

int Index::insert(const char* key, const ObjRef* record) {
    return insertRef(key, record ? record->ref : 0);
}

int Index::insertRef(const char* key, int32_t record) {
    if (!key) return 0;
    const int existed = addKey(key);
    if (existed < 0) return existed;
    dictionary->setCurrentRef(record);
    return existed;
}

int Index::removeKey(const char* key) {
    const int at = find(key);
    if (at < 0) return 0;
    currentPosition = at;
    const std::string name = dictionary->names->at(at) ? dictionary->names->at(at) : "";
    const int mark = markAt(at);
    dictionary->names->removeAt(at);
    dictionary->bindings->removeAt(at); // releases the record
    dictionary->changed = true;
    if (ObjMngr* t = currentObjects()) t->deleteAt(marks->ref, at, 1);
    const int total = keyTotal();
    dictionary->current = static_cast<int16_t>(total == 0 ? -1 : (at < total ? at : total - 1));
    adjustCounts(mark != 0 ? -1 : 0, -1);
    if (listBox && listBox->removeString(name.c_str()) >= 0 && listBox->lineCount() > 0) {
        // The nearest selected key after the removed one, else before it.
        int near = -1;
        for (int i = at; i < total && near < 0; ++i)
            if (markAt(i) > 0) near = i;
        for (int i = at - 1; i >= 0 && near < 0; --i)
            if (markAt(i) > 0) near = i;
        if (near >= 0) listBox->selectString(dictionary->names->at(near));
    }
    return 1;
}

// ----------------------------------------------------------------- marks

int Index::markAt(int position) const {
    if (position < 0 || !marks) return 0;
    char c = 0;
    if (ObjMngr* t = currentObjects()) t->readAt(marks->ref, &c, position, 1);
    return static_cast<uint8_t>(c);
}

void Index::setMarkAt(int position, int mark) {
    const char c = static_cast<char>(mark);
    if (ObjMngr* t = currentObjects()) t->writeAt(marks->ref, &c, position, 1);
}

std::string Index::allMarks() const {
    std::string bytes;
    ObjMngr* t = currentObjects();
    if (!t || !marks || marks->ref <= 0) return bytes;
    bytes.resize(static_cast<size_t>(t->length(marks->ref)));
    if (!bytes.empty()) t->readAt(marks->ref, bytes.data(), 0, static_cast<int>(bytes.size()));
    return bytes;
}

void Index::writeMarks(const std::string& bytes) {
    ObjMngr* t = currentObjects();
    const int n = std::min(static_cast<int>(bytes.size()), keyTotal());
    if (!t || !marks || n <= 0) return;
    t->writeAt(marks->ref, bytes.data(), 0, n);
    recount();
}

int Index::currentIndex() const {
    return dictionary ? dictionary->current : -1;
}

int Index::count() {
    int n = 0;
    for (char c : allMarks())
        if (static_cast<uint8_t>(c) > 0) ++n;
    return n;
}

int Index::markedCount() {
    int n = 0;
    for (char c : allMarks())
        if (static_cast<uint8_t>(c) > 1) ++n;
    return n;
}

int Index::isSelected() {
    const int at = currentIndex();
    return at >= 0 && markAt(at) > 0 ? 1 : 0;
}

int Index::isMarked() {
    const int at = currentIndex();
    return at >= 0 && markAt(at) == 2 ? 1 : 0;
}

void Index::setSelected(int flag) {
    const int at = currentIndex();
    if (at < 0) return;
    currentPosition = at;
    if (!flag)
        setMarkAt(at, 0);
    else if (markAt(at) == 0)
        setMarkAt(at, 1);
    refillList();
}

void Index::setMarked(int flag) {
    const int at = currentIndex();
    if (at < 0) return;
    currentPosition = at;
    if (flag)
        setMarkAt(at, 2);
    else if (markAt(at) == 2)
        setMarkAt(at, 1);
}

void Index::selectAll() {
    ObjMngr* t = currentObjects();
    const int n = t && marks ? t->length(marks->ref) : 0;
    if (n > 0) {
        const std::string ones(static_cast<size_t>(n), '\1');
        t->writeAt(marks->ref, ones.data(), 0, n);
    }
    refillList();
}

// ---------------------------------------------------------------- moving

int Index::gotoKey(const char* key) {
    if (!key) {
        if (listBox) {
            listBox->selectString(nullptr);
            return 1;
        }
        if (dictionary) dictionary->current = -1;
        return 0;
    }
    const int at = find(key);
    if (!dictionary) return 0;
    if (at < 0) {
        dictionary->current = -1;
        return 0;
    }
    dictionary->current = static_cast<int16_t>(at);
    if (listBox) listBox->selectString(dictionary->names->at(at));
    return 1;
}

int Index::gotoPosition(int position) {
    if (!dictionary) return 0;
    if (position < 0 || position >= keyTotal()) {
        if (listBox) listBox->selectString(nullptr);
        dictionary->current = -1;
        return 0;
    }
    currentPosition = position;
    dictionary->current = static_cast<int16_t>(position);
    if (listBox) listBox->selectString(dictionary->names->at(position));
    return 1;
}

int Index::walkTo(int n, int minimum) {
    if (n < 0) return 0;
    const std::string all = allMarks();
    const int total = std::min(keyTotal(), static_cast<int>(all.size()));
    int k = 0;
    for (int i = 0; i < total; ++i) {
        if (static_cast<uint8_t>(all[static_cast<size_t>(i)]) < minimum) continue;
        if (k == n) return gotoPosition(i);
        ++k;
    }
    return 0;
}

int Index::gotoNth(int n) {
    return walkTo(n, 1);
}

int Index::gotoNthMarked(int n) {
    return walkTo(n, 2);
}

int Index::walkFrom(int start, int step) {
    const int total = keyTotal();
    for (int i = start; i >= 0 && i < total; i += step)
        if (markAt(i) > 0) return gotoPosition(i);
    gotoPosition(-1);
    return 0;
}

int Index::prev() {
    const int at = currentIndex();
    return at < 0 ? walkFrom(-1, -1) : walkFrom(at - 1, -1);
}

int Index::next() {
    return walkFrom(currentIndex() + 1, 1);
}

// ------------------------------------------------------------------ list

void Index::fillList() {
    listBox->setRedraw(false);
    listBox->resetContent();
    const std::string all = allMarks();
    const int total = std::min(keyTotal(), static_cast<int>(all.size()));
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(total));
    for (int i = 0; i < total; ++i)
        if (static_cast<uint8_t>(all[static_cast<size_t>(i)]) > 0) lines.emplace_back(dictionary->names->at(i));
    listBox->addStrings(lines);
    listBox->setRedraw(true);
}

void Index::showList(const char* title, double x, double y, double width, double height, long style,
                     int id, void* parent) {
    if (!listBox && listBoxMaker)
        listBox.reset(listBoxMaker(*this, title, x, y, width, height, style, id, parent));
    if (listBox) {
        fillList();
        if (listBox->lineCount() > 0) {
            currentPosition = 0;
            // Line 0 is the first selected key.
            const std::string all = allMarks();
            for (size_t i = 0; i < all.size() && static_cast<int>(i) < keyTotal(); ++i) {
                if (static_cast<uint8_t>(all[i]) > 0) {
                    listBox->selectString(dictionary->names->at(static_cast<int>(i)));
                    break;
                }
            }
        }
    }
    recount();
}

void Index::refillList() {
    if (!listBox) return;
    fillList();
    gotoNth(0);
    recount();
}

void Index::updateList(int flag) {
    if (!listBox) return;
    if (flag)
        refillList();
    else
        listBox->setRedraw(false);
}

void Index::recount() {
    ObjMngr* t = currentObjects();
    keyCount = t && marks ? t->length(marks->ref) : 0;
    selectedCount = count();
    updateCaption();
}

void Index::adjustCounts(int selectedChange, int keyChange) {
    selectedCount += selectedChange;
    keyCount += keyChange;
    updateCaption();
}

void Index::updateCaption() {
    if (!listBox) return;
    const std::string caption = std::to_string(selectedCount) + "/" + std::to_string(keyCount);
    listBox->setCaption(caption.c_str());
}

void Index::setSelectionHandler(void* owner, IndexSelectionHandler selection,
                                IndexActivateHandler activate) {
    handlerOwner = owner;
    selectionHandler = selection;
    activateHandler = activate;
}

void Index::listSelectionChanged(const char* text) {
    currentPosition = currentIndex();
    if (handlerOwner && selectionHandler) selectionHandler(handlerOwner, text, currentPosition);
}

void Index::listLineActivated(const char* text) {
    currentPosition = currentIndex();
    const int32_t before = currentPosition;
    gotoKey(text ? text : "");
    currentPosition = currentIndex();
    if (handlerOwner && activateHandler) activateHandler(handlerOwner, currentPosition, before);
}
