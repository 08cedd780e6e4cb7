#include "chemistry/ionraconst.h"

#include "chemistry/conversiontable.h"
#include "objbase/dbase.h"
#include "objbase/format.h"
#include "objbase/index.h"
#include "objbase/namedobj.h"
#include "objbase/obasexfile.h"
#include "objbase/obdict.h"
#include "objbase/perskind.h"
#include "objbase/textnum.h"
#include "platform/core/classregistry.h"
#include "platform/core/strformat.h"
#include "platform/core/userio.h"

#include <cmath>
#include <string>

VEK_REGISTER_CLASS(IonraConst, ObSeqChar);

IonraConst::IonraConst() : ObSeqChar(NoObject{}) {}

IonraConst::~IonraConst() = default;

namespace {
int truncated(double x) {
    return static_cast<int>(std::trunc(x));
}
} // namespace

int IonraConst::epmDecimalsCreated(int p, double f) {
    if (!(f > 0.0) || !std::isfinite(f)) f = 1.0;
    const int d = p - truncated(std::log10(f) - 1.0);
    return d < 0 ? 0 : d;
}

int IonraConst::epmDecimalsLoaded(int p, double f) {
    if (f >= 0.9 && f <= 1.09) return p;
    return epmDecimalsCreated(p, f);
}

void IonraConst::create(const Format& field) {
    // A number with a unit is described by its plain number format: the
    // reader always takes a 30-byte descriptor.
    int style = NumberFixed, decimals = 0;
    if (const auto* n = dynamic_cast<const ForNum*>(&field)) {
        style = n->style();
        decimals = n->decimals();
    }
    format_ = std::make_unique<ForNum>(field.name(), field.width(), style, decimals);
    lineColor = 0;
    fillColor = 0x00FFFFFF;
    flags = 0;
    minimum = maximum = 0.0f;
    width = 10;
    static_cast<ObjRef&>(*this) = ObjRef(KindIonraConstituent, 0);
    position = 0;
    write();
    position = 0;
    read();
    ppmDecimals = static_cast<int16_t>(format_->decimals());
    epmDecimals = static_cast<int16_t>(epmDecimalsCreated(ppmDecimals, factor));
}

void IonraConst::load(int32_t r) {
    static_cast<ObjRef&>(*this) = r > 0 ? ObjRef(r) : ObjRef();
    position = 0;
    read();
    ppmDecimals = static_cast<int16_t>(format_->decimals());
    epmDecimals = static_cast<int16_t>(epmDecimalsLoaded(ppmDecimals, factor));
}

void IonraConst::write() {
    if (!format_) format_ = std::make_unique<ForNum>();
    format_->storeOn(*this);
    writeLong(static_cast<int32_t>(lineColor));
    writeLong(static_cast<int32_t>(fillColor));
    writeChar(static_cast<char>(flags));
    writeFloat(maximum);
    writeShort(width);
    writeFloat(minimum);
}

void IonraConst::read() {
    auto f = std::make_unique<ForNum>();
    f->readFrom(*this);
    // Whatever type code the descriptor carries, the copy is a plain number.
    format_ = std::make_unique<ForNum>(f->name(), f->width(), f->style(), f->decimals());
    int32_t colour = static_cast<int32_t>(lineColor);
    readLong(colour);
    lineColor = static_cast<uint32_t>(colour);
    colour = static_cast<int32_t>(fillColor);
    readLong(colour);
    fillColor = static_cast<uint32_t>(colour);
    char c = static_cast<char>(flags);
    readChar(c);
    flags = static_cast<uint8_t>(c);
    readFloat(maximum);
    readShort(width);
    readFloat(minimum);
    factor = conversionFactor(format_->name());
}

int checkColumnFields(OBaseXFile& definition, const char* definitionName, const char* firstField) {
    if (definition.fieldCount() < 2) {
        messageBox(formatText("You have no constituent defined yet.\nUse \"Tools - Data Structure Design\" "
                              "option \nin the main VEK application\nand select old file \"%s\"\nto define "
                              "constituents you need.\n\nPress \"OK\" to exit this application.",
                              definitionName));
        return 1;
    }
    if (compareBlankPadded(definition.fieldAtIndex(0)->name(), firstField) != 0) {
        messageBox(formatText("The first field in the file \"%s\"\nmust be \"%s\".\nUse \"Tools - Data "
                              "Structure Design\" option \nin the main VEK application to make "
                              "correction.\n\nPress \"OK\" to exit this application.",
                              definitionName, firstField));
        return 2;
    }
    return 0;
}

std::unique_ptr<Index> openDescriptions(const char* name) {
    if (const int32_t r = lookupObjectOfKind(name, KindIndex)) return std::make_unique<Index>(r);
    auto made = std::make_unique<Index>();
    saveObjectAs(name, *made);
    return made;
}

std::unique_ptr<IonraConst> describeField(Index& descriptions, const Format& field) {
    const std::string name = trimmedText(field.name());
    auto description = std::make_unique<IonraConst>();
    const int at = descriptions.find(name.c_str());
    const int32_t stored = at >= 0 ? descriptions.dictionary->refAt(at) : 0;
    if (stored > 0 && currentKindOf(stored) == KindIonraConstituent) {
        description->load(stored);
    } else {
        description->create(field);
        descriptions.insert(name.c_str(), description.get());
    }
    return description;
}
