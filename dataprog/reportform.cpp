#include "dataprog/reportform.h"

#include "dataprog/fileeditor.h"
#include "dataprog/obaseefile.h"
#include "dataprog/treeseldlg.h"
#include "forms/datacolumn.h"
#include "forms/field.h"
#include "forms/form.h"
#include "graphics/drawfield.h"
#include "objbase/dbase.h"
#include "objbase/index.h"
#include "objbase/namedobj.h"
#include "objbase/obdict.h"
#include "objbase/objcopy.h"
#include "objbase/objmngr.h"
#include "objbase/perskind.h"
#include "objbase/textnum.h"
#include "objbase/txtlst.h"
#include "platform/core/userio.h"
#include "platform/views/printer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The report slot of the application base holding the working copy.
class ReportFormSlot : public ApplReport {
public:
    explicit ReportFormSlot(int32_t copy) : form(copy) {}
    Form form;
};

int kindOf(int32_t ref) {
    ObjMngr* objects = currentObjects();
    return ref > 0 && objects ? objects->kindOf(ref) : -1;
}

} // namespace

// ------------------------------------------------------------ application

Form* OBApplView::reportForm() const {
    auto* slot = dynamic_cast<ReportFormSlot*>(report.get());
    return slot ? &slot->form : nullptr;
}

std::unique_ptr<ObjRef> OBApplView::findReportForm(const char* name, std::string& resolved, Window* parent) {
    std::string path = name ? name : "";
    for (;;) {
        const int32_t ref = lookupObject(path.c_str());
        const int kind = kindOf(ref);
        if (kind == KindForm) {
            resolved = path;
            return std::make_unique<ObjRef>(ref);
        }
        if (kind != KindBaseTree) return nullptr;
        std::optional<std::string> picked;
        {
            OBaseTree directory(ref);
            picked = TreeSelDlg::run("Select Form", "", &directory, parent);
        }
        if (!picked || picked->empty()) return nullptr;
        // A directory picked opens the dialog again, on it.
        path += "." + *picked;
    }
}

Form* OBApplView::setReportForm(const char* name) {
    report.reset();
    reportFormName_.clear();
    std::string resolved;
    std::unique_ptr<ObjRef> stored = findReportForm(name, resolved, this);
    if (!stored) return nullptr;
    // Never cut: a shorter name may be another form's.
    if (resolved.size() > static_cast<size_t>(kReportFormNameLength)) {
        messageBox("Can't use the form \"" + resolved + "\"\nThe name is longer than " +
                   std::to_string(kReportFormNameLength) + " characters.");
        return nullptr;
    }
    ObjRef copy = copyObject(*stored);
    stored.reset();
    if (copy.isNull()) return nullptr;
    auto slot = std::make_unique<ReportFormSlot>(copy.ref);
    // The form holds the copy now; this handle goes.
    copy = ObjRef();
    Form* form = &slot->form;
    report = std::move(slot);
    reportFormName_ = resolved;
    return form;
}

int OBApplView::printReportForm() {
    if (Form* form = reportForm()) {
        form->bindDrawings();
        form->print();
    }
    return 0;
}

void OBApplView::printerSetup() {
    // The next print opens its printer anew with what is chosen here.
    if (Form* form = reportForm()) form->closePort();
    ::printerSetup();
}

DrawField* findFormFieldRect(const char* name, int& start, int& width, int& height, OBApplView* application) {
    width = 0;
    height = 0;
    Form* form = application ? application->reportForm() : nullptr;
    if (!form || !name) return nullptr;
    for (int i = std::max(start, 0); i < form->count(); ++i) {
        Field* f = form->fieldAt(i);
        if (f->type() != FieldDraw || !f->name() || compareBlankPadded(f->name(), name) != 0) continue;
        width = f->width();
        height = f->height();
        start = i + 1;
        return static_cast<DrawField*>(f);
    }
    return nullptr;
}

// ------------------------------------------------------------------ fills

namespace {

// The keys of the index whose mark is at least level, in key order.
std::vector<std::string> keysMarked(Index& index, int level) {
    std::vector<std::string> keys;
    if (!index.dictionary || !index.dictionary->names) return keys;
    const std::string marks = index.markBytes();
    const int total = std::min(index.keyTotal(), static_cast<int>(marks.size()));
    for (int i = 0; i < total; ++i)
        if (static_cast<uint8_t>(marks[static_cast<size_t>(i)]) >= level)
            if (const char* key = index.dictionary->names->at(i)) keys.emplace_back(key);
    return keys;
}

} // namespace

int FileEditor::printReport() { return printReportForm(); }

int FileEditor::fillReportFromRecord() {
    Form* form = reportForm();
    if (!form || !dataFile_) return 0;
    // The report shows what the entry window shows.
    if (!storeShownRecord()) return 0;
    dataFile_->fillRecordForm(*form);
    return 1;
}

void FileEditor::setReportField(const char* name, const char* text) {
    if (Form* form = reportForm()) form->setDataText(name, text);
}

int FileEditor::fillReportRows(const char* const* identifiers) {
    if (!reportForm() || !identifiers || !dataFile_ || !storeShownRecord()) return 0;
    std::vector<std::string> keys;
    for (const char* const* id = identifiers; *id; ++id) keys.emplace_back(*id);
    fillRows(keys, dataFile_->keyText());
    return 1;
}

int FileEditor::fillReportFromWorkingSet() { return fillReportFromMarks(1); }

int FileEditor::fillReportFromGroup() { return fillReportFromMarks(2); }

int FileEditor::fillReportFromMarks(int level) {
    if (!reportForm() || !dataFile_ || !dataFile_->index || !storeShownRecord()) return 0;
    return fillReportRowsOfMarks(level);
}

int FileEditor::fillReportRowsOfMarks(int level) {
    if (!reportForm() || !dataFile_ || !dataFile_->index) return 0;
    // Remembered before the selection may run and move the file.
    const std::string shown = dataFile_->keyText();
    Index& index = *dataFile_->index;
    auto selected = [&] { return level > 1 ? index.markedCount() : index.count(); };
    if (selected() == 0) {
        if (level > 1) dataFile_->selectGroup(this);
        else dataFile_->selectWorkingSet(this);
        if (selected() == 0) {
            showAgain(shown);
            return 0;
        }
    }
    fillRows(keysMarked(index, level), shown);
    return 1;
}

void FileEditor::fillRows(const std::vector<std::string>& keys, const std::string& shown) {
    Form* form = reportForm();
    // A second print of the same form shows each well once.
    for (int i = 0; i < form->count(); ++i)
        if (form->fieldAt(i)->type() == FieldColumn) static_cast<DataColumn*>(form->fieldAt(i))->setValues(nullptr);
    // The list box is left alone while the file walks the wells: it shows
    // the well shown again at the end.
    Index* index = dataFile_->index.get();
    std::unique_ptr<IndexListBox> list = index ? std::move(index->listBox) : nullptr;
    dataFile_->fillTableForm(keys, *form);
    if (index) index->listBox = std::move(list);
    showAgain(shown);
}

void FileEditor::showAgain(const std::string& key) {
    if (!isBlank(key.c_str()) && dataFile_->OBaseXFile::seek(key.c_str())) dataFile_->loadRecord();
    else dataFile_->clearRecord();
    dataFile_->showRecord();
}
