#include "chemistry/welldesigncmds.h"

#include "objbase/namedobj.h"
#include "objbase/perskind.h"
#include "objbase/ui/datasel.h"
#include "platform/core/strformat.h"
#include "platform/core/userio.h"

#include <cstring>

namespace {

const int16_t kDesignKinds[] = {KindIonraLogDesign, 0};


} // namespace

WellDesignCommands::WellDesignCommands(std::vector<std::string> fields, Names where, Editor editor)
    : fieldNames(std::move(fields)), names(where), editor_(editor) {}

void WellDesignCommands::edit(IonraWellDesign& d, bool epm, Window* owner) const {
    if (editor_) editor_(d, epm, owner);
    else d.edit(owner, epm);
}

std::unique_ptr<IonraWellDesign> WellDesignCommands::loadCopy(int32_t ref) const {
    IonraWellDesign stored;
    if (!stored.load(ref)) return nullptr;
    auto copy = std::make_unique<IonraWellDesign>();
    copy->createCopy(stored);
    copy->matchTableDefinition(names.definition);
    copy->write();
    return copy;
}

void WellDesignCommands::loadLast() {
    const int32_t r = lookupObject(names.last);
    if (r <= 0) return;
    if (auto loaded = loadCopy(r)) design = std::move(loaded);
}

void WellDesignCommands::storeLast() {
    if (!design) return;
    design->write();
    saveObjectAs(names.last, *design);
}

IonraWellDesign& WellDesignCommands::ensureDesign() {
    if (!design) {
        design = std::make_unique<IonraWellDesign>();
        design->createFromTable(fieldNames);
    }
    return *design;
}

void WellDesignCommands::newDesign(bool epm, Window* owner) {
    design.reset();
    edit(ensureDesign(), epm, owner);
}

void WellDesignCommands::oldDesign(bool epm, Window* owner) {
    if (!lookupObjectOfKind(names.directory, KindBaseTree)) return;
    const std::string prefix = std::string(names.directory) + ".";
    // The dotted name comes back: the directory, a point and the name.
    std::string buffer = prefix + name;
    buffer.resize(prefix.size() + kMaxName + 1, '\0');
    const int32_t r = selectObject("Load an Existing Log Design", nullptr, kDesignKinds, names.directory, buffer.data(),
                                   static_cast<int>(buffer.size()), owner);
    if (r <= 0) return;
    const std::string chosen(buffer.c_str());
    const std::string bare = chosen.rfind(prefix, 0) == 0 ? chosen.substr(prefix.size()) : chosen;
    auto loaded = loadCopy(r);
    if (!loaded) {
        messageBox(formatText("The log design \"%s\" is damaged and was not loaded.", bare.c_str()));
        return;
    }
    design = std::move(loaded);
    name = bare;
    edit(*design, epm, owner);
}

void WellDesignCommands::editDesign(bool epm, Window* owner) {
    edit(ensureDesign(), epm, owner);
}

void WellDesignCommands::saveDesign() {
    if (!design || name.empty()) return;
    IonraWellDesign copy;
    copy.createCopy(*design);
    saveObjectAs((std::string(names.directory) + "." + name).c_str(), copy);
}

int WellDesignCommands::saveDesignAs(Window* owner) {
    if (!design) return 0;
    IonraWellDesign copy;
    copy.createCopy(*design);
    std::string buffer = name;
    buffer.resize(kMaxName + 1, '\0');
    if (saveObjectWithDialog("Save Log Design", nullptr, names.directory, buffer.data(),
                             static_cast<int>(buffer.size()), kDesignKinds, copy, owner) != 1)
        return 0;
    name = buffer.c_str();
    return 1;
}
