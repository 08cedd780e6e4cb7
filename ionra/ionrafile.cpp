#include "ionra/ionrafile.h"

#include "chemistry/conversiontable.h"
#include "dataprog/editview.h"
#include "forms/datacolumn.h"
#include "forms/datafield.h"
#include "forms/field.h"
#include "forms/dazuruln.h"
#include "forms/form.h"
#include "ionra/forionra.h"
#include "objbase/index.h"
#include "objbase/obaserecord.h"
#include "objbase/textnum.h"
#include "platform/core/classregistry.h"
#include "platform/core/strformat.h"
#include "platform/core/userio.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>

VEK_REGISTER_CLASS(IonraFile, OBaseEFile);

const char* const IonraFile::kFieldNames[kFieldCount] = {
    "Ca", "Mg", "Na", "K", "Fe", "Mn", "HCO3", "CO3", "SO4", "Cl", "NO3", "PO4", "F", "B",
    "Cations", "Anions", "SAR", "BalErr", "WaterType", "EPM",
};

namespace {

// The entry form's fields of the unit and the derived values, in the order
// of formFields_.
const char* const kFormFieldNames[6] = {"EPM", "Cations", "Anions", "SAR", "BalErr", "WaterType"};
constexpr int kFirstCation = IonraFile::Ca, kEndCations = IonraFile::HCO3;
constexpr int kFirstAnion = IonraFile::HCO3, kEndAnions = IonraFile::kIonCount;

// number is the field as a number, null when it is none.
double numericValue(Format* f, ForNum* number) {
    if (!f->isSet()) return 0.0;
    if (number) return number->value();
    return textToReal(f->text());
}

const char* unitText(int unit) { return unit ? "EPM" : "PPM"; }

} // namespace

IonraFile::IonraFile() = default;

IonraFile::IonraFile(int32_t file, Window* owner) : OBaseEFile(file, "MasterData", owner) {
    unit_ = 0;
    waterType_ = " ";
    installUnitFormats();
    bindComputedFields();
    bindIonFields();
    balanceLimit_ = kDefaultBalanceLimit;
    // Every store, an import's too, keeps the derived values of the values
    // it stores, not those of the record as it was cleared.
    setCheckHook(this, [](void* file) {
        static_cast<IonraFile*>(file)->computeDerived();
        return 1;
    });
}

// ------------------------------------------------------------ the fields

void IonraFile::installUnitFormats() { installUnitFormats(ConversionTable::installedPath()); }

void IonraFile::installUnitFormats(const std::string& path) {
    // The program's conversion table has told of a missing file already.
    std::ifstream in(path, std::ios::binary);
    if (in) installUnitFormats(in);
}

void IonraFile::installUnitFormats(std::istream& table) {
    if (!record) return;
    std::string name;
    double factor = 0.0;
    // A later line of the same name leaves the field alone: the first line
    // counts, as in the program's conversion table.
    std::vector<bool> taken(static_cast<size_t>(record->fieldCount()), false);
    while (ConversionTable::readLine(table, name, factor)) {
        const int i = record->fieldIndex(name.c_str());
        Format* old = i >= 0 ? record->formatAt(i) : nullptr;
        if (!old || taken[static_cast<size_t>(i)]) continue;
        taken[static_cast<size_t>(i)] = true;
        if (auto* chemistry = dynamic_cast<ForIonra*>(old)) {
            // Built from it already: its PPM decimals stay as they are.
            chemistry->setFactor(factor);
            chemistry->setUnit(unit_);
            continue;
        }
        auto* number = dynamic_cast<ForNum*>(old);
        // A number with a unit converts through the units, not the table.
        if (!number || old->type() != FieldTypeNumber) continue;
        auto* replacement = new ForIonra(*number);
        replacement->setUnit(unit_);
        replacement->setFactor(factor);
        record->formats()[i] = replacement;
        delete old;
    }
    takeFields();
    bindIonFields();
}

void IonraFile::bindComputedFields() {
    for (int i = 0; i < 6; ++i) {
        formFields_[i] = dataField(kFormFieldNames[i]);
        protectField(kFormFieldNames[i]);
    }
}

void IonraFile::bindIonFields() {
    for (int i = 0; i < kFieldCount; ++i) {
        fields_[i] = field(kFieldNames[i]);
        numbers_[i] = dynamic_cast<ForNum*>(fields_[i]);
    }
}

void IonraFile::setUnit(int flag) {
    // What is being typed is read in the unit it was typed in.
    if (EditView* view = entryWindow(); view && view->isEditing()) view->commit();
    unit_ = flag ? 1 : 0;
    for (int n = 0; Format* f = fieldAt(n); ++n)
        if (auto* chemistry = dynamic_cast<ForIonra*>(f)) chemistry->setUnit(unit_);
    showRecord();
}

// ------------------------------------------------------- derived values

void IonraFile::setNumber(int which, double value, bool hasValue) {
    Format* f = fields_[which];
    if (!f) return;
    // A sum no double holds is no value (stored, it would export as a
    // figure no import takes).
    if (!hasValue || !std::isfinite(value)) {
        f->setValueSet(false);
    } else if (ForNum* n = numbers_[which]) {
        n->setValue(value);
    } else {
        f->setText(exactRealText(value).c_str());
    }
}

void IonraFile::collectValues() {
    for (int i = 0; i < kValueCount; ++i)
        if (fields_[i]) values_[i] = numericValue(fields_[i], numbers_[i]);
}

double IonraFile::sumInto(int first, int end, int sum) {
    double total = 0.0;
    for (int i = first; i < end; ++i)
        if (fields_[i] && fields_[i]->isSet()) total += values_[i];
    values_[sum] = total;
    setNumber(sum, total, total > 0);
    return total;
}

double IonraFile::cationSum() { return sumInto(kFirstCation, kEndCations, Cations); }

double IonraFile::anionSum() { return sumInto(kFirstAnion, kEndAnions, Anions); }

double IonraFile::sodiumAdsorptionRatio() {
    Format* na = fields_[Na];
    Format* ca = fields_[Ca];
    Format* mg = fields_[Mg];
    if (!na || !ca || !mg) return 0.0;
    if (!na->isSet() || !ca->isSet() || !mg->isSet()) {
        setNumber(SAR, 0.0, false);
        values_[SAR] = 0.0;
        return 0.0;
    }
    const double s = values_[Ca] + values_[Mg];
    const double sar = s > 0 ? values_[Na] / std::sqrt(0.5 * s) : 0.0;
    values_[SAR] = sar;
    setNumber(SAR, sar, true);
    return sar;
}

double IonraFile::balanceError() {
    const double c = cationSum();
    const double a = anionSum();
    if (c + a == 0) {
        values_[BalErr] = 0.0;
        setNumber(BalErr, 0.0, false);
        return 0.0;
    }
    const double error = 100.0 * std::fabs(c - a) / (c + a);
    values_[BalErr] = error;
    setNumber(BalErr, error, true);
    return error;
}

const char* IonraFile::waterType() {
    static std::string text;
    text = " ";
    const bool complete = fields_[Ca] && fields_[Mg] && (fields_[Na] || fields_[K]) && fields_[Fe] &&
                          (fields_[HCO3] || fields_[CO3]) && fields_[SO4] && fields_[Cl] && fields_[NO3];
    if (!complete) return text.c_str();
    // Only a strictly greater value takes over: ties go to the one before.
    double cation = values_[Ca];
    const char* cationName = "Calcium";
    if (values_[Na] + values_[K] > cation) {
        cation = values_[Na] + values_[K];
        cationName = "Sodium";
    }
    if (values_[Mg] > cation) {
        cation = values_[Mg];
        cationName = "Magnesium";
    }
    double anion = values_[HCO3] + values_[CO3];
    const char* anionName = "Bicarbonate";
    const struct {
        int ion;
        const char* name;
    } others[] = {{SO4, "Sulfate"}, {Cl, "Chloride"}, {NO3, "Nitrate"}};
    for (const auto& other : others)
        if (values_[other.ion] > anion) {
            anion = values_[other.ion];
            anionName = other.name;
        }
    text.assign(cationName).append(" ").append(anionName);
    if (fields_[WaterType]) fields_[WaterType]->setText(text.c_str());
    return text.c_str();
}

void IonraFile::computeDerived() {
    collectValues();
    sodiumAdsorptionRatio();
    balanceError();
    waterType_ = waterType();
}

void IonraFile::refreshDerivedFields() {
    DrawingOnWindow drawing(entryForm(), entryWindow());
    if (DataField* d = formFields_[0]) {
        d->setText(unitText(unit_));
        d->drawValue();
    }
    computeDerived();
    // Each derived field shows its value, a cleared one as empty.
    for (int i = 1; i < 6; ++i) {
        DataField* d = formFields_[i];
        Format* f = fields_[Cations + i - 1];
        if (!d || !f) continue;
        const std::string text = trimmedText(f->text());
        if (text == d->value()) continue;
        d->setText(text.c_str());
        d->drawValue();
    }
}

// -------------------------------------------------------------- the hooks

int IonraFile::fieldText(const char* name, char* text) {
    if (name && compareBlankPadded(name, "EPM") == 0) {
        std::strcpy(text, unitText(unit_));
        return 1;
    }
    computeDerived();
    return 0;
}

int IonraFile::acceptFieldValue(const char* name, const char* text) {
    const int accepted = setValueKeeping(name, text);
    refreshDerivedFields();
    return accepted;
}

Format* IonraFile::findInvalidField() {
    if (balanceError() > balanceLimit_)
        messageBox(formatText("%s\nSee balance error !!!", trimmedText(keyText()).c_str()));
    return nullptr;
}

void IonraFile::computeStoredValues() { computeDerived(); }

// ---------------------------------------------------------------- reports

void IonraFile::putChemistry(Format* f, Form& form) {
    auto* chemistry = static_cast<ForIonra*>(f);
    const int shown = chemistry->unit();
    chemistry->setUnit(ForIonra::UnitEPM);
    form.setDataText(f->name(), f->text());
    chemistry->setUnit(ForIonra::UnitPPM);
    form.setDataText((trimmedText(f->name()) + "ppm").c_str(), f->text());
    chemistry->setUnit(shown);
}

void IonraFile::fillRecordForm(Form& form) {
    computeDerived();
    for (int n = 0; Format* f = fieldAt(n); ++n) {
        if (dynamic_cast<ForIonra*>(f)) putChemistry(f, form);
        else form.setDataText(f->name(), f->text());
    }
    form.setDataText("WaterType", waterType_.c_str());
}

void IonraFile::fillTableForm(const std::vector<std::string>& identifiers, Form& form) {
    const std::string current = keyText();
    // The columns of each field, found once: a field the form has no
    // column for is not even formatted.
    struct Target {
        Format* field;
        ForIonra* chemistry;
        DataColumn* epm;
        DataColumn* ppm;
    };
    auto columnOf = [&form](const char* name) {
        Field* f = form.findField(name);
        return f && f->type() == FieldColumn ? static_cast<DataColumn*>(f) : nullptr;
    };
    std::vector<Target> targets;
    for (int n = 0; Format* f = fieldAt(n); ++n) {
        auto* chemistry = dynamic_cast<ForIonra*>(f);
        DataColumn* ppm = chemistry ? columnOf((trimmedText(f->name()) + "ppm").c_str()) : nullptr;
        DataColumn* epm = columnOf(f->name());
        if (epm || ppm) targets.push_back({f, chemistry, epm, ppm});
    }
    // The master's record is read only when a column or a computation
    // takes a field of it.
    auto own = [this](const Format* f) {
        for (int i = 0; i < fieldCount(); ++i)
            if (record->formatAt(i) == f) return true;
        return false;
    };
    bool needsMaster = false;
    for (const Target& t : targets)
        needsMaster = needsMaster || !own(t.field);
    for (Format* f : fields_)
        needsMaster = needsMaster || (f && !own(f));
    const int rows = static_cast<int>(identifiers.size());
    for (const Target& t : targets) {
        if (t.epm) t.epm->reserveValues(rows);
        if (t.ppm) t.ppm->reserveValues(rows);
    }
    for (const std::string& identifier : identifiers) {
        // A well without a sample adds no row and gets none.
        if (!OBaseXFile::seek(identifier.c_str())) continue;
        if (needsMaster) loadRecord();
        else OBaseXFile::loadRecord();
        computeDerived();
        for (const Target& t : targets) {
            if (!t.chemistry) {
                t.epm->addValue(t.field->text());
                continue;
            }
            const int shown = t.chemistry->unit();
            t.chemistry->setUnit(ForIonra::UnitEPM);
            if (t.epm) t.epm->addValue(t.field->text());
            t.chemistry->setUnit(ForIonra::UnitPPM);
            if (t.ppm) t.ppm->addValue(t.field->text());
            t.chemistry->setUnit(shown);
        }
    }
    if (!isBlank(current.c_str())) OBaseXFile::seek(current.c_str());
}
