#include "dataprog/dgselrel.h"
#include "dataprog/fieldloader.h"

#include "objbase/dbase.h"
#include "objbase/format.h"
#include "objbase/index.h"
#include "objbase/obasemfile.h"
#include "objbase/objmngr.h"
#include "objbase/textnum.h"
#include "objbase/txtlst.h"
#include "platform/core/classregistry.h"
#include "platform/core/userio.h"
#include "platform/views/cursor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

VEK_REGISTER_CLASS(DGSelRel, Dialog);

namespace {

const DialogItem selRelItems[] = {
    {CTL_COMBOBOX, DGSelRel::VariableId, "", 8, 14, 92, 88, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP},
    {CTL_EDIT, DGSelRel::Relation1Id, "", 20, 46, 20, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {CTL_EDIT, DGSelRel::Value1Id, "", 42, 46, 58, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {CTL_EDIT, DGSelRel::Relation2Id, "", 20, 60, 20, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {CTL_EDIT, DGSelRel::Value2Id, "", 42, 60, 58, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {CTL_BUTTON, DGSelRel::OkId, "OK", 18, 78, 34, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DGSelRel::CancelId, "Cancel", 56, 78, 34, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_STATIC, DGSelRel::VariableLabelId, "Variable", 8, 4, 40, 8, SS_LEFT},
    {CTL_STATIC, DGSelRel::ConditionLabelId, "Condition", 8, 36, 32, 8, SS_LEFT},
    {CTL_STATIC, DGSelRel::ValueLabelId, "Value", 42, 36, 58, 8, SS_LEFT},
};
const DialogResource D_G_SEL_REL = {"D_G_SEL_REL", "", 40, 30, 108, 98, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                    "MS Sans Serif", 10, selRelItems};
VEK_DIALOG_RESOURCE(D_G_SEL_REL);

const char* const kRelations[] = {"=", "!=", "<", "<=", ">", ">="};

std::string cut(std::string text, int longest) {
    if (text.size() > static_cast<size_t>(longest)) text.resize(static_cast<size_t>(longest));
    return text;
}

// While the condition walks the file, the index's list box is taken off:
// selecting each candidate's line would search the whole list every time.
class ListBoxAside {
public:
    explicit ListBoxAside(Index* index) : index_(index) {
        if (index_) kept_ = std::move(index_->listBox);
    }
    ~ListBoxAside() {
        if (index_) index_->listBox = std::move(kept_);
    }
    ListBoxAside(const ListBoxAside&) = delete;
    ListBoxAside& operator=(const ListBoxAside&) = delete;

private:
    Index* index_;
    std::unique_ptr<IndexListBox> kept_;
};

} // namespace

int relationCode(const char* text) {
    if (isBlank(text)) return RelationOff;
    const std::string t = trimmedText(text);
    for (int i = 0; i < 6; ++i)
        if (compareBlankPadded(t.c_str(), kRelations[i]) == 0) return i + 1;
    return -1;
}

bool relationHolds(int code, int c) {
    switch (code) {
    case RelationEqual: return c == 0;
    case RelationNotEqual: return c != 0;
    case RelationLess: return c < 0;
    case RelationLessEqual: return c <= 0;
    case RelationGreater: return c > 0;
    case RelationGreaterEqual: return c >= 0;
    default: return true;
    }
}

bool SelCondition::normalize() {
    if (isBlank(value1.c_str())) relation1 = RelationOff;
    if (isBlank(value2.c_str())) relation2 = RelationOff;
    return relation1 != RelationOff || relation2 != RelationOff;
}

namespace {

// The position of each candidate in an index. Candidates mostly come in key
// order, so the key after the one found last is tried before a search.
class KeyCursor {
public:
    explicit KeyCursor(Index* index) : index_(index) {}
    int locate(const char* key) {
        if (!index_ || !index_->dictionary || !index_->dictionary->names) return -1;
        const TxtLst& names = *index_->dictionary->names;
        const int next = last_ + 1;
        if (last_ >= 0 && next < names.count() && compareBlankPadded(names.at(next), key) == 0) return last_ = next;
        return last_ = index_->find(key);
    }

private:
    Index* index_;
    int last_ = -1;
};

// A relation's value as the field compares with it. A number field reads
// the value's number at every comparison; read once here, compared as the
// field compares it. Any other field compares with the text itself.
class Comparand {
public:
    Comparand(Format* field, int relation, const std::string& text)
        : relation_(relation), text_(text),
          number_(field && (typeid(*field) == typeid(ForNum) || typeid(*field) == typeid(ForDimNum))) {
        if (number_) value_ = textToReal(text_.c_str());
    }
    // Whether the field's value satisfies the relation; an unused relation
    // always holds.
    bool holds(Format* field) const {
        if (relation_ == RelationOff) return true;
        if (!number_) return relationHolds(relation_, field->compare(text_.c_str()));
        const double v = static_cast<ForNum*>(field)->value();
        return relationHolds(relation_, v > value_ ? 1 : v < value_ ? -1 : 0);
    }

private:
    int relation_;
    const std::string& text_;
    bool number_;
    double value_ = 0;
};

// Whether every byte of the key is a printable ASCII character (blank to
// tilde): such keys compare with a value text in the order of their bytes.
// A word at a time: a byte of 0x80 or more has its top bit, one below a
// blank borrows when blanks are taken from it, and a DEL is zero once XORed
// with DELs. The last word ends on the key's last byte (overlapping the one
// before it), so there is no tail of single bytes.
template <typename Word> bool plainWord(const unsigned char* at) {
    constexpr Word ones = static_cast<Word>(~Word(0)) / 0xFF, tops = ones * 0x80;
    Word w;
    std::memcpy(&w, at, sizeof w);
    const Word del = w ^ (ones * 0x7F);
    return ((w | ((w - ones * 0x20) & ~w) | ((del - ones) & ~del)) & tops) == 0;
}

bool plainKey(const unsigned char* key, size_t size) {
    if (size >= 8) {
        for (size_t i = 0; i + 8 < size; i += 8)
            if (!plainWord<uint64_t>(key + i)) return false;
        return plainWord<uint64_t>(key + size - 8);
    }
    if (size >= 4) return plainWord<uint32_t>(key) && plainWord<uint32_t>(key + size - 4);
    unsigned odd = 0;
    for (size_t i = 0; i < size; ++i) odd |= static_cast<unsigned char>(key[i] - 0x20) > 0x5E;
    return odd == 0;
}

bool plainKey(const std::string& key) {
    return plainKey(reinterpret_cast<const unsigned char*>(key.data()), key.size());
}

// Whether key comes after (or is) the one before, in the order of
// std::string: bytes as unsigned, then the shorter first. Keys are short
// and mostly share their start: a loop over the bytes beats a call.
bool inOrder(const std::string& before, const std::string& key) {
    const auto* b = reinterpret_cast<const unsigned char*>(before.data());
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const size_t common = std::min(before.size(), key.size());
    size_t i = 0;
    while (i < common && b[i] == k[i]) ++i;
    return i < common ? b[i] < k[i] : before.size() <= key.size();
}

// The candidates that can satisfy a condition on the key, found by search:
// on candidates in key order whose keys are plain, the comparison of the
// key with a value never falls as the key rises, so each relation but "!="
// holds on one stretch of them. The stretch of both relations (whose keys
// satisfy it), and every key that is not plain (which still has to be
// compared), in their order; false when the condition cannot be sought so
// ("!=", a "?" in a value, a key that is no text, candidates out of order).
bool seekKeyCandidates(const SelCondition& c, Format* field, const std::vector<std::string>& candidates,
                       std::vector<size_t>& found, bool& allPlain) {
    // Text keys only: a number or a date compares otherwise than its bytes.
    if (!dynamic_cast<ForStr*>(field)) return false;
    const std::pair<int, const std::string*> relations[2] = {{c.relation1, &c.value1}, {c.relation2, &c.value2}};
    for (const auto& [code, value] : relations)
        if (code == RelationNotEqual || (code != RelationOff && value->find('?') != std::string::npos)) return false;
    // One pass for the order and the keys that are not plain; the plain
    // ones are then all the others, and mostly all.
    std::vector<size_t> odd;
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (i > 0 && !inOrder(candidates[i - 1], candidates[i])) return false;
        if (!plainKey(candidates[i])) odd.push_back(i);
    }
    allPlain = odd.empty();
    std::vector<size_t> plain;
    if (!allPlain) {
        plain.reserve(candidates.size() - odd.size());
        for (size_t i = 0, o = 0; i < candidates.size(); ++i) {
            if (o < odd.size() && odd[o] == i) ++o;
            else plain.push_back(i);
        }
    }
    const size_t plainCount = allPlain ? candidates.size() : plain.size();
    auto candidate = [&](size_t k) { return allPlain ? k : plain[k]; };
    auto sign = [&](size_t k, const std::string& value) {
        field->setText(candidates[candidate(k)].c_str());
        return field->compare(value.c_str());
    };
    size_t from = 0, to = plainCount;
    for (const auto& relation : relations) {
        const auto code = relation.first;
        const auto& value = relation.second;
        if (code == RelationOff) continue;
        // The first of the plain keys whose sign holds; all after it hold.
        auto firstWhere = [&](auto&& holds) {
            size_t low = 0, high = plainCount;
            while (low < high) {
                const size_t mid = low + (high - low) / 2;
                if (holds(sign(mid, *value))) high = mid;
                else low = mid + 1;
            }
            return low;
        };
        const size_t notBelow = firstWhere([](int s) { return s >= 0; });
        const size_t above = firstWhere([](int s) { return s > 0; });
        size_t a = 0, b = plainCount;
        switch (code) {
        case RelationEqual: a = notBelow, b = above; break;
        case RelationLess: b = notBelow; break;
        case RelationLessEqual: b = above; break;
        case RelationGreater: a = above; break;
        case RelationGreaterEqual: a = notBelow; break;
        default: break;
        }
        from = std::max(from, a);
        to = std::min(to, b);
    }
    found.clear();
    if (from < to) {
        found.reserve(to - from + odd.size());
        for (size_t k = from; k < to; ++k) found.push_back(candidate(k));
    }
    if (!odd.empty()) {
        found.insert(found.end(), odd.begin(), odd.end());
        std::sort(found.begin(), found.end());
    }
    return true;
}

} // namespace

void SelCondition::apply(OBaseMFile& file, std::vector<std::string>& candidates) const {
    Format* field = file.field(variable.c_str());
    if (!field || !file.index) {
        candidates.clear();
        return;
    }
    // The file or its master, whichever holds the field.
    OBaseXFile& holder = file.fieldNamed(variable.c_str()) || !file.master ? static_cast<OBaseXFile&>(file)
                                                                          : *file.master;
    const bool isKey = field == file.keyField;
    KeyCursor inFile(file.index.get());
    KeyCursor inMaster(&holder != &file ? holder.index.get() : nullptr);
    FieldLoader loader(holder, field);
    const Comparand first(field, relation1, value1), second(field, relation2, value2);
    int lastPosition = -1;
    std::vector<size_t> sought;
    bool allPlain = false;
    if (isKey && seekKeyCandidates(*this, field, candidates, sought, allPlain)) {
        ListBoxAside aside(file.index.get());
        // The walk over all candidates ends on the last one the file has.
        for (size_t i = candidates.size(); i-- > 0 && lastPosition < 0;)
            lastPosition = file.index->find(candidates[i].c_str());
        std::vector<std::string> kept;
        kept.reserve(sought.size());
        for (size_t i : sought) {
            const char* key = candidates[i].c_str();
            const int position = inFile.locate(key);
            if (position < 0 || file.index->dictionary->refAt(position) <= 0) continue;
            // A plain key of the stretch satisfies both relations: the
            // search compared it in order; the others are compared here.
            if (!allPlain && !plainKey(candidates[i])) {
                field->setText(key);
                if (!field->isSet() || !first.holds(field) || !second.holds(field)) continue;
            }
            kept.push_back(std::move(candidates[i]));
        }
        candidates = std::move(kept);
    } else {
        ListBoxAside aside(file.index.get());
        size_t kept = 0;
        for (size_t i = 0; i < candidates.size(); ++i) {
            const char* key = candidates[i].c_str();
            const int position = inFile.locate(key);
            if (position < 0) continue;
            lastPosition = position;
            if (isKey) {
                // The identifier is the key itself: the record need not be
                // read, only be there.
                if (file.index->dictionary->refAt(position) <= 0) continue;
                field->setText(key);
            } else if (!loader.load(&holder == &file ? position : inMaster.locate(key))) {
                continue;
            }
            if (!field->isSet() || !first.holds(field) || !second.holds(field)) continue;
            if (kept != i) candidates[kept] = std::move(candidates[i]);
            ++kept;
        }
        candidates.resize(kept);
    }
    // Only one field of each record was read: the last record examined is
    // loaded whole, as a walk through the records leaves it.
    if (lastPosition >= 0 && file.index->gotoPosition(lastPosition)) file.loadRecord();
}

DGSelRel::DGSelRel(const char* title, OBaseMFile* file, std::vector<std::string>* candidates, Window* owner)
    : Dialog("D_G_SEL_REL", owner), variableBox(this, VariableId), value1Edit(this, Value1Id),
      value2Edit(this, Value2Id), relation1Edit(this, Relation1Id), relation2Edit(this, Relation2Id),
      okButton(this, OkId), cancelButton(this, CancelId), variableLabel(this, VariableLabelId),
      conditionLabel(this, ConditionLabelId), valueLabel(this, ValueLabelId), file(file), candidates(candidates) {
    setTitle(title ? title : "");
    if (file) {
        for (int i = 0, n = file->combinedCount(); i < n; ++i)
            if (Format* f = file->fieldAt(i)) variableBox.addString(trimmedText(f->name()));
    }
    variableBox.select(0);
    setItemFocus(Relation1Id);
    runModal();
}

DGSelRel::DGSelRel()
    : Dialog(std::string(), nullptr), variableBox(nullptr, VariableId), value1Edit(nullptr, Value1Id),
      value2Edit(nullptr, Value2Id), relation1Edit(nullptr, Relation1Id), relation2Edit(nullptr, Relation2Id),
      okButton(nullptr, OkId), cancelButton(nullptr, CancelId), variableLabel(nullptr, VariableLabelId),
      conditionLabel(nullptr, ConditionLabelId), valueLabel(nullptr, ValueLabelId) {}

DGSelRel::~DGSelRel() = default;

int DGSelRel::run(const char* title, OBaseMFile* file, std::vector<std::string>& candidates, Window* owner) {
    DGSelRel dialog(title, file, &candidates, owner);
    return dialog.result;
}

void DGSelRel::evaluate() {
    SelCondition condition;
    condition.relation1 = relationCode(cut(relation1Edit.text(), kMaxRelation).c_str());
    if (condition.relation1 < 0) {
        beep();
        setItemFocus(Relation1Id);
        return;
    }
    condition.relation2 = relationCode(cut(relation2Edit.text(), kMaxRelation).c_str());
    if (condition.relation2 < 0) {
        beep();
        setItemFocus(Relation2Id);
        return;
    }
    condition.variable = trimmedText(variableBox.editText());
    if (!file || !file->field(condition.variable.c_str())) {
        // A name typed into the box that names no field.
        beep();
        setItemFocus(VariableId);
        return;
    }
    condition.value1 = cut(value1Edit.text(), kMaxValue);
    condition.value2 = cut(value2Edit.text(), kMaxValue);
    if (!condition.normalize()) return;
    if (candidates) {
        WaitCursor wait;
        condition.apply(*file, *candidates);
    }
    result = 1;
    end(IDOK);
}

int DGSelRel::command(int id, int notification) {
    if (notification == NotifyClicked && (id == OkId || id == IDOK)) {
        evaluate();
        return 1;
    }
    if (notification == NotifyClicked && (id == CancelId || id == IDCANCEL)) {
        result = 0;
        end(IDCANCEL);
        return 1;
    }
    return Dialog::command(id, notification);
}
