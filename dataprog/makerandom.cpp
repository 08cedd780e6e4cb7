// The Make Random command of the data programs: one numeric variable of
// the working set's records, with each well's X and Y, becomes a random
// scattered-point model stored under a name the user gives.
#include "dataprog/fileeditor.h"

#include "dataprog/fieldloader.h"
#include "dataprog/obaseefile.h"
#include "dataprog/obrdm.h"
#include "dataprog/rdm.h"
#include "objbase/format.h"
#include "objbase/index.h"
#include "objbase/obdict.h"
#include "objbase/perskind.h"
#include "objbase/statuslines.h"
#include "objbase/textnum.h"
#include "objbase/ui/datasel.h"
#include "platform/core/strformat.h"
#include "platform/core/userio.h"
#include "platform/views/stdboxes.h"

#include <chrono>
#include <memory>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kMaxVariables = 200;
constexpr int kModelNameLength = 99;
constexpr std::chrono::milliseconds kStatusInterval{40};
constexpr size_t kStatusStride = 16;

bool isNumeric(const Format* f) {
    return f->type() == FieldTypeNumber || f->type() == FieldTypeDimNumber || f->type() == FieldTypeIonra;
}

// The unit of a number with a unit; null for other fields.
const char* unitOf(const Format* f) {
    if (!f || f->type() != FieldTypeDimNumber) return nullptr;
    return static_cast<const ForDimNum*>(f)->unitName();
}

} // namespace

void FileEditor::makeRandomModel() {
    OBaseEFile* file = dataFile();
    // The walk through the working set loads every record over the one
    // shown, so what was typed into it is stored first.
    if (!file || !storeShownRecord()) return;
    std::vector<std::string> names;
    for (int n = 0; static_cast<int>(names.size()) < kMaxVariables; ++n) {
        Format* f = file->fieldAt(n);
        if (!f) break;
        if (!isNumeric(f)) continue;
        if (compareBlankPadded(f->name(), "X") == 0 || compareBlankPadded(f->name(), "Y") == 0) continue;
        names.push_back(trimmedText(f->name()));
    }
    ListSelect pick(this, "Random Mdl. Variable", names);
    if (pick.index() < 0 || pick.index() >= static_cast<int>(names.size())) return;
    buildRandomModel(names[static_cast<size_t>(pick.index())].c_str());
}

void FileEditor::buildRandomModel(const char* variable) {
    OBaseEFile* file = dataFile();
    if (!file || !variable) return;
    const std::string shown = file->keyText();
    Format* value = file->field(variable);
    Format* fx = file->field("X");
    Format* fy = file->field("Y");
    Format* fid = file->field("Well Ident");
    if (!value) {
        messageBox(formatText("Can't find variable '%s'", variable));
        return;
    }
    if (!fx) {
        messageBox("Can't find variable 'X'");
        return;
    }
    if (!fy) {
        messageBox("Can't find variable 'Y'");
        return;
    }
    if (!fid) {
        messageBox("Can't find 'Well Ident'");
        return;
    }
    Index* index = file->index.get();
    const int selected = index ? index->count() : 0;
    if (selected <= 0) return;

    std::vector<float> xs, ys, vs;
    std::vector<std::string> ids;
    xs.reserve(static_cast<size_t>(selected));
    ys.reserve(static_cast<size_t>(selected));
    vs.reserve(static_cast<size_t>(selected));
    ids.reserve(static_cast<size_t>(selected));
    index->updateList(0);
    showStatus(0, "Making Random Model");
    // The identifiers pass on the status line as fast as an eye follows
    // them; redrawing the box for every well would take longer than the walk.
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastShown;
    auto take = [&] {
        if (!fx->isSet() || !fy->isSet() || !value->isSet() || !fid->isSet()) return;
        const char* id = fid->text();
        // The clock is asked every few wells: a well takes far less than
        // the interval.
        if (xs.empty() || xs.size() % kStatusStride == 0) {
            const Clock::time_point now = Clock::now();
            if (xs.empty() || now - lastShown >= kStatusInterval) {
                showStatus(1, id);
                lastShown = now;
            }
        }
        const std::string shownId = trimmedText(id);
        xs.push_back(static_cast<float>(textToReal(fx->text())));
        ys.push_back(static_cast<float>(textToReal(fy->text())));
        vs.push_back(static_cast<float>(textToReal(value->text())));
        ids.push_back(shownId);
    };
    int more = file->first();
    // Whether the record in memory holds only some fields of the last well.
    bool partlyLoaded = false;
    if (file->newRecordHook) {
        // The hook may derive values from the whole record.
        for (; more && static_cast<int>(xs.size()) < RDM::kMaxPoints; more = file->next()) {
            file->loadRecord();
            take();
        }
    } else {
        // Only the four values of each record are read; a field of the
        // master from the master's record of the well.
        auto holds = [file](const Format* f) {
            for (int i = 0; i < file->fieldCount(); ++i)
                if (file->fieldAtIndex(i) == f) return true;
            return false;
        };
        std::vector<Format*> own, fromMaster;
        for (Format* f : {fid, fx, fy, value})
            (holds(f) ? own : fromMaster).push_back(f);
        OBaseXFile* master = fromMaster.empty() ? nullptr : file->master.get();
        FieldLoader ownLoader(*file, own);
        std::unique_ptr<FieldLoader> masterLoader;
        if (master) masterLoader = std::make_unique<FieldLoader>(*master, fromMaster);
        for (; more && static_cast<int>(xs.size()) < RDM::kMaxPoints; more = file->next()) {
            ownLoader.loadStored(index->dictionary->currentRef());
            if (masterLoader) {
                const char* key = index->dictionary->currentName();
                masterLoader->load(key && master->index ? master->index->find(key) : -1);
            }
            take();
        }
        // A walk stopped at the limit leaves its last well loaded whole.
        if (more) file->loadRecord();
        else partlyLoaded = true;
    }
    hideStatus();

    if (!xs.empty()) {
        std::vector<const char*> idp;
        idp.reserve(ids.size());
        for (const std::string& s : ids) idp.push_back(s.c_str());
        RDM model(xs.data(), ys.data(), vs.data(), idp.data(), static_cast<int>(xs.size()));
        model.setUnits(unitOf(fx), unitOf(fy), unitOf(value));
        OBRDM stored(model);
        char name[kModelNameLength + 1] = {};
        std::snprintf(name, sizeof name, "%s", variable);
        const int16_t kinds[] = {KindRandomModel, 0};
        if (saveObjectWithDialog("Save Random Model", "Random Model", "", name, kModelNameLength, kinds, stored, this))
            writeMainSetting("LastRDM", name);
    } else {
        messageBox("There is no point in this model !");
    }

    // Back on the well shown before, in memory as on the screen; only a
    // well the file holds, so that no record is started for it.
    if (!isBlank(shown.c_str()) && file->OBaseXFile::seek(shown.c_str())) file->loadRecord();
    // Otherwise the last well, whole, as a walk over whole records leaves
    // it: never a record mixed of two wells.
    else if (partlyLoaded && file->last()) file->loadRecord();
    index->updateList(1);
}
