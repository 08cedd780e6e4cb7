#include "dataprog/obaseefile.h"

#include "dataprog/editview.h"
#include "forms/datafield.h"
#include "forms/dazuruln.h"
#include "forms/field.h"
#include "forms/form.h"
#include "objbase/index.h"
#include "objbase/obdict.h"
#include "objbase/dbase.h"
#include "objbase/objmngr.h"
#include "objbase/perskind.h"
#include "objbase/textnum.h"
#include "objbase/ui/indexlistbox.h"
#include "platform/core/classregistry.h"
#include "platform/core/strformat.h"
#include "platform/core/userio.h"
#include "platform/views/stdboxes.h"

#include <cstring>
#include <vector>

VEK_REGISTER_CLASS(OBaseEFile, OBaseMFile);

namespace {

int checkField(void* file, DataField* field) { return static_cast<OBaseEFile*>(file)->onFieldCommit(field); }
void afterField(void* file, DataField* field) { static_cast<OBaseEFile*>(file)->refreshField(field); }
int navigateRecords(void* file, int action) { return static_cast<OBaseEFile*>(file)->navigate(action); }
void indexPicked(void* file, const char* text, int32_t) { static_cast<OBaseEFile*>(file)->onIndexPick(text); }

DataField* asDataField(Field* field) {
    return field && field->type() == FieldData ? dynamic_cast<DataField*>(field) : nullptr;
}

bool isBlankKey(const std::string& key) { return compareBlankPadded(key.c_str(), " ") == 0; }

} // namespace

OBaseEFile::OBaseEFile() = default;

OBaseEFile::OBaseEFile(int32_t file, const char* masterName, Window* owner)
    : OBaseMFile(file, masterName), owner_(owner) {
    const std::string title = trimmedText(keyField ? keyField->name() : "");
    showIndexList(title.c_str(), 0.0, 0.0, 0.2, 1.0, owner);
    if (index) index->setSelectionHandler(this, &indexPicked, nullptr);
    openEntryForm();
}

OBaseEFile::~OBaseEFile() {
    entryWindow_.reset();
    entryForm_ = nullptr;
    if (index) index->setSelectionHandler(nullptr, nullptr, nullptr);
}

int OBaseEFile::fieldText(const char*, char*) { return 0; }

int OBaseEFile::acceptFieldValue(const char*, const char*) { return 1; }

Format* OBaseEFile::findInvalidField() { return nullptr; }

void OBaseEFile::computeStoredValues() {}

void OBaseEFile::fillRecordForm(Form& form) {
    for (int n = 0; Format* f = fieldAt(n); ++n)
        form.setDataText(f->name(), f->text());
}

void OBaseEFile::fillTableForm(const std::vector<std::string>& keys, Form& form) {
    std::vector<std::pair<Format*, const char*>> fields;
    for (int n = 0; Format* f = fieldAt(n); ++n) fields.emplace_back(f, f->name());
    for (const std::string& key : keys) {
        if (!OBaseXFile::seek(key.c_str())) continue;
        loadRecord();
        for (const auto& [f, name] : fields) form.addColumnValue(name, f->text());
    }
}

// ------------------------------------------------------------ entry form

void OBaseEFile::openEntryForm() {
    const int32_t form = refAt(2);
    ObjMngr* objects = currentObjects();
    if (form <= 0 || !objects || objects->kindOf(form) != KindForm) {
        messageBox("entry form not defined");
        return;
    }
    entryWindow_.reset();
    entryForm_ = nullptr;
    shown_.clear();
    if (!owner_) return;
    entryWindow_ = std::make_unique<EditView>(form, owner_, WindowPlace::fractions(0.2, 0.0, 0.8, 1.0));
    entryForm_ = entryWindow_->form();
    entryWindow_->setCommitCheck(this, &checkField);
    entryWindow_->setAfterCommit(this, &afterField);
    entryWindow_->setNavigation(this, &navigateRecords);
    if (!entryForm_) return;
    // A field of neither record can only show what the file supplies.
    for (int i = 0; i < entryForm_->count(); ++i) {
        DataField* d = asDataField(entryForm_->fieldAt(i));
        if (d && (!d->name() || !field(d->name()))) d->setProtected(true);
    }
}

int OBaseEFile::setValueKeeping(const char* name, const char* text) {
    Format* f = field(name);
    if (!f) return 0;
    std::vector<uint8_t> kept(static_cast<size_t>(f->recordBytes()) + 16);
    f->pack(kept.data());
    if (setValue(name, text)) return 1;
    f->unpack(kept.data());
    return 0;
}

DataField* OBaseEFile::dataField(const char* name) const {
    return entryForm_ && name ? asDataField(entryForm_->findField(name)) : nullptr;
}

void OBaseEFile::protectField(const char* name) {
    if (DataField* d = dataField(name)) d->setProtected(true);
}

void OBaseEFile::hidePanes() {
    if (auto* box = index ? dynamic_cast<IndexListBoxExt*>(index->listBox.get()) : nullptr) box->list().hide();
    if (entryWindow_) entryWindow_->hide();
}

int OBaseEFile::activateEntryWindow() {
    if (entryWindow_ && entryWindow_->isVisible()) entryWindow_->setFocus();
    return 1;
}

void OBaseEFile::focusFirstField() {
    if (entryWindow_) entryWindow_->activateFirst(0);
}

// ---------------------------------------------------------- show, store

void OBaseEFile::showRecord() {
    if (!entryWindow_ || !entryForm_) return;
    DrawingOnWindow drawing(entryForm_, entryWindow_.get());
    char supplied[kFieldTextSize + 1];
    for (int i = 0; i < entryForm_->count(); ++i) {
        DataField* d = asDataField(entryForm_->fieldAt(i));
        if (!d) continue;
        std::string text;
        std::memset(supplied, 0, sizeof supplied);
        if (d->name() && fieldText(d->name(), supplied)) {
            supplied[kFieldTextSize] = 0;
            text = supplied;
        } else if (Format* f = d->name() ? field(d->name()) : nullptr) {
            const char* value = f->text();
            // A value too long for the entry window shows as none.
            if (std::strlen(value) < static_cast<size_t>(kFieldTextSize)) text = value;
        }
        // What the window shows already needs no drawing.
        const bool changed = text != d->value();
        d->setText(text.c_str());
        shown_[d] = text;
        if (changed) d->drawValue();
    }
    entryWindow_->refreshEditLine();
}

void OBaseEFile::refuseAt(DataField* field) {
    if (entryWindow_ && field) entryWindow_->activateField(field);
}

int OBaseEFile::storeEdited(const DataField* skip) {
    if (entryForm_) {
        for (int i = 0; i < entryForm_->count(); ++i) {
            DataField* d = asDataField(entryForm_->fieldAt(i));
            if (!d || d == skip || d->isProtected() || !d->name()) continue;
            Format* f = field(d->name());
            auto shown = shown_.find(d);
            // The identifier changes only through its commit, which moves.
            if (!f || f == keyField || shown == shown_.end()) continue;
            const std::string text = trimmedText(d->value());
            if (text == trimmedText(shown->second)) continue;
            if (!setValueKeeping(d->name(), text.c_str())) {
                refuseAt(d);
                return 1;
            }
            shown->second = text;
        }
    }
    const std::string key = keyText();
    // Nothing to store, and nothing to select.
    if (isBlankKey(key)) return -1;
    computeStoredValues();
    if (Format* invalid = findInvalidField()) {
        if (DataField* d = dataField(invalid->name())) {
            refuseAt(d);
        } else {
            messageBox(formatText("Field %s holds a value that cannot be stored.\nThe record is not stored.",
                                  trimmedText(invalid->name()).c_str()));
        }
        return 1;
    }
    OBaseMFile::storeRecord();
    // Refused by the record check (which tells why) or by a full index.
    if (!lastStored()) return 1;
    if (index && seek(key.c_str()) && !index->isSelected()) {
        // A new well joins the working set; selecting refills the list.
        index->setSelected(1);
        seek(key.c_str());
    }
    return -1;
}

int OBaseEFile::storeRecord() {
    if (entryWindow_ && !entryWindow_->commit()) return 1;
    const int result = storeEdited(nullptr);
    if (result == 1) beep();
    return result;
}

// ---------------------------------------------------------------- commit

int OBaseEFile::onFieldCommit(DataField* field) {
    if (!field || !field->name()) return 1;
    const std::string text = trimmedText(field->value());
    auto shown = shown_.find(field);
    // Nothing typed: the stored value stays exactly as it is.
    if (shown != shown_.end() && text == trimmedText(shown->second)) return 1;
    if (keyField && compareBlankPadded(field->name(), keyField->name()) == 0) return commitKey(field, text);
    if (!acceptFieldValue(field->name(), text.c_str())) return 0;
    return setValueKeeping(field->name(), text.c_str());
}

int OBaseEFile::commitKey(DataField* field, const std::string& typed) {
    // A blank identifier changes nothing.
    if (typed.empty()) return 1;
    const std::string old = trimmedText(keyText());
    if (!old.empty()) {
        // The edits of the record being left are stored under its own
        // identifier first.
        const std::string wanted = field->value();
        field->setText(shown_[field].c_str());
        if (storeEdited(field) == 1) {
            DrawingOnWindow here(entryForm_, entryWindow_.get());
            field->drawValue();
            return 0;
        }
        field->setText(wanted.c_str());
    }
    std::string key = typed;
    if (key.size() > static_cast<size_t>(keyField->width())) key.resize(static_cast<size_t>(keyField->width()));
    if (seek(key.c_str())) {
        loadRecord();
        if (index && !index->isSelected()) {
            index->setSelected(1);
            seek(key.c_str());
        }
    } else {
        // A new well: no key of the index is current until it is stored.
        if (index) index->gotoPosition(-1);
        // What was typed into an empty form stays with the new well.
        if (!old.empty()) clearRecord();
        else initRecord();
        keyField->setText(key.c_str());
        if (master && master->keyField) master->keyField->setText(key.c_str());
    }
    showRecord();
    return 1;
}

void OBaseEFile::refreshField(DataField* field) {
    if (!field || !field->name()) return;
    char supplied[kFieldTextSize + 1] = {};
    if (fieldText(field->name(), supplied)) return;
    Format* f = this->field(field->name());
    if (!f) return;
    const char* value = f->text();
    const std::string text = std::strlen(value) < static_cast<size_t>(kFieldTextSize) ? value : "";
    const bool changed = text != field->value();
    field->setText(text.c_str());
    shown_[field] = text;
    if (!entryWindow_) return;
    if (field == entryWindow_->currentField() && entryWindow_->isEditing()) {
        entryWindow_->refreshEditLine();
    } else if (changed) {
        DrawingOnWindow here(entryForm_, entryWindow_.get());
        field->drawValue();
    }
}

// ------------------------------------------------------------- moving

int OBaseEFile::navigate(int action) {
    if (storeRecord() == 1) return 0;
    switch (action) {
    case 1: first(); break;
    case 2:
    case 3:
        // Past the last record there is no current one: back is the last.
        if (index && index->dictionary && index->dictionary->current < 0) last();
        else prev();
        break;
    case 4:
    case 5: next(); break;
    case 6: last(); break;
    default: break;
    }
    loadRecord();
    showRecord();
    return 1;
}

void OBaseEFile::reselectCurrent() {
    if (!index) return;
    const std::string key = keyText();
    if (!isBlankKey(key) && index->find(key.c_str()) >= 0) index->gotoKey(key.c_str());
    else if (index->listBox) index->listBox->selectString(nullptr);
}

void OBaseEFile::onIndexPick(const char* identifier) {
    if (!checkRecord()) {
        YesNo ask(owner_, formatText("%s\n%s", "There is an error in this record.", "Return back to make correction?"),
                  trimmedText(keyText()), MB_ICONEXCLAMATION);
        if (ask.yes()) {
            reselectCurrent();
            return;
        }
        // No: the record is left as it is, unsaved.
    } else if (storeRecord() == 1) {
        reselectCurrent();
        return;
    }
    const std::string key = identifier ? identifier : "";
    seek(key.c_str());
    loadRecord();
    showRecord();
}
