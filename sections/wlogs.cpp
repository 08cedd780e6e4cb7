#include "sections/wlogs.h"

#include "objbase/dbase.h"
#include "objbase/namedobj.h"
#include "objbase/obasemfile.h"
#include "objbase/perskind.h"
#include "objbase/textnum.h"
#include "platform/core/classregistry.h"
#include "platform/core/fileopen.h"
#include "platform/core/paths.h"
#include "sections/obwelllog.h"

#include <cstring>
#include <sstream>
#include <string>

VEK_REGISTER_CLASS(WLogs, Index);

WLogs::WLogs() : Index(KindWellLogs) {
    loadUnits();
}

WLogs::WLogs(int32_t r) : Index(r) {
    loadUnits();
}

WLogs::~WLogs() {
    // A well that had no log gets none merely for having been looked at.
    if (current_ && (currentStored_ || !current_->isEmpty())) storeCurrent();
    current_.reset();
    const std::pair<const char*, std::unique_ptr<StratoUnitIndex>*> indexes[] = {
        {"StratoUnits", &lithologyUnits}, {"Annulus", &annulusUnits}, {"Screen", &screenUnits}};
    for (const auto& [name, index] : indexes) {
        if (*index) saveObjectAs(name, **index);
        index->reset();
    }
}

void WLogs::loadUnits() {
    lithologyUnits = openUnitIndex("StratoUnits");
    annulusUnits = openUnitIndex("Annulus");
    screenUnits = std::make_unique<StratoUnitIndex>();
    const std::string path = installFile("screen.dlt");
    std::string text;
    if (!path.empty() && readRegularFile(path, text)) {
        std::istringstream in(text);
        readUnitFile(in, *screenUnits);
    }
    saveObjectAs("Screen", *screenUnits);
}

int WLogs::select(const char* ident) {
    if (!ident || std::strlen(ident) > kMaxIdent) return 0;
    std::string copy(ident);
    const std::string key = trimBlanks(copy.data());
    if (key.empty()) return 0;

    current_.reset();
    currentStored_ = false;
    int found = 0;
    if (gotoKey(key.c_str()) && dictionary->currentRef() > 0 &&
        currentKindOf(dictionary->currentRef()) == KindWellLog) {
        OBWellLog stored(dictionary->currentRef());
        current_ = stored.makeWellLog();
        found = 1;
    } else {
        current_ = std::make_unique<WellLog>();
    }
    // The log keeps the ident it was asked for, whatever its record holds.
    current_->setIdent(key.c_str());
    currentStored_ = found == 1;
    current_->lithologyUnits = lithologyUnits.get();
    current_->annulusUnits = annulusUnits.get();
    current_->screenUnits = screenUnits.get();

    // Only the well's own record: a seek that fails leaves the file on
    // another well, whose values must not become this log's header.
    if (OBaseMFile* source = wellLogRecordSource(); source && source->OBaseXFile::seek(key.c_str())) {
        source->loadRecord();
        current_->setFromRecord(*source);
    }
    return found;
}

void WLogs::add(const WellLog* log) {
    if (!log) return;
    std::string copy(log->ident, strnlen(log->ident, WellLog::kIdentSize));
    const std::string key = trimBlanks(copy.data());
    // No well has a blank ident: such a log would be reached by none.
    if (key.empty()) return;
    OBWellLog stored(*log);
    if (!stored.isNull()) insert(key.c_str(), &stored);
}

void WLogs::storeCurrent() {
    if (current_ && compareBlankPadded(current_->ident, " ") != 0) add(current_.get());
}
