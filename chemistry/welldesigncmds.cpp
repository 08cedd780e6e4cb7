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

WellDesignCommands::WellDesignCommands(std::vector<std::string> names) : fieldNames(std::move(names)) {}

std::unique_ptr<IonraWellDesign> WellDesignCommands::loadCopy(int32_t ref) const {
    IonraWellDesign stored;
    if (!stored.load(ref)) return nullptr;
    auto copy = std::make_unique<IonraWellDesign>();
    copy->createCopy(stored);
    copy->matchTableDefinition(kDefinition);
    copy->write();
    return copy;
}

void WellDesignCommands::loadLast() {
    const int32_t r = lookupObject(kLast);
    if (r <= 0) return;
    if (auto loaded = loadCopy(r)) design = std::move(loaded);
}

void WellDesignCommands::storeLast() {
    if (!design) return;
    design->write();
    saveObjectAs(kLast, *design);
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
    ensureDesign().edit(owner, epm);
}

void WellDesignCommands::oldDesign(bool epm, Window* owner) {
    if (!lookupObjectOfKind(kDirectory, KindBaseTree)) return;
    const std::string prefix = std::string(kDirectory) + ".";
    // The dotted name comes back: the directory, a point and the name.
    std::string buffer = prefix + name;
    buffer.resize(prefix.size() + kMaxName + 1, '\0');
    const int32_t r = selectObject("Load an Existing Log Design", nullptr, kDesignKinds, kDirectory, buffer.data(),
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
    design->edit(owner, epm);
}

void WellDesignCommands::editDesign(bool epm, Window* owner) {
    ensureDesign().edit(owner, epm);
}

void WellDesignCommands::saveDesign() {
    if (!design || name.empty()) return;
    IonraWellDesign copy;
    copy.createCopy(*design);
    saveObjectAs((std::string(kDirectory) + "." + name).c_str(), copy);
}

void WellDesignCommands::saveDesignAs(Window* owner) {
    if (!design) return;
    IonraWellDesign copy;
    copy.createCopy(*design);
    std::string buffer = name;
    buffer.resize(kMaxName + 1, '\0');
    if (saveObjectWithDialog("Save Log Design", nullptr, kDirectory, buffer.data(), static_cast<int>(buffer.size()),
                             kDesignKinds, copy, owner) == 1)
        name = buffer.c_str();
}
