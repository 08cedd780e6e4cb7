#include "objbase/obdict.h"

#include "objbase/dbase.h"
#include "objbase/obserial.h"
#include "objbase/perskind.h"
#include "objbase/txtlst.h"
#include "platform/core/classregistry.h"

VEK_REGISTER_CLASS(ObDict, ObSeqObj);
VEK_REGISTER_CLASS(OBaseTree, ObDict);

ObDict::ObDict(PersKind kind) : ObSeqObj(kind, 8) {
    names = std::make_unique<TxtLst>();
    bindings = std::make_unique<ObSeqObj>();
    std::unique_ptr<ObSerial> stream(names->toSerial());
    setAt(0, stream.get());
    stream.reset();
    setAt(1, bindings.get());
    current = -1;
    changed = true;
}

ObDict::ObDict(int32_t r) : ObSeqObj(r) {
    if (!isA(KindDictionary)) dataBaseErrorStop();
    int32_t namesRef = refAt(0);
    int32_t bindingsRef = refAt(1);
    names = std::make_unique<TxtLst>(namesRef);
    bindings = std::make_unique<ObSeqObj>(bindingsRef);
    current = -1;
    changed = false;
}

ObDict::~ObDict() {
    saveNames();
    names.reset();
    bindings.reset();
}

void ObDict::saveNames() {
    if (!names) return;
    std::unique_ptr<ObSerial> stream(names->toSerial());
    setAt(0, stream.get());
    stream.reset();
    setAt(1, bindings.get());
    changed = false;
}

int ObDict::count() const {
    return names ? names->count() : 0;
}

OBaseTree::OBaseTree() : ObDict(KindBaseTree) {}

OBaseTree::OBaseTree(int32_t r) : ObDict(r) {
    if (!isA(KindBaseTree)) dataBaseErrorStop();
}
