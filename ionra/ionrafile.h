// IonraFile: the water-sample file of the chemistry samples program, one
// sample per well, linked to "MasterData". On the entry-form data file it
// adds:
// - every field the conversion table file names gets the PPM/EPM format
//   (ForIonra): stored in EPM, shown and entered in the unit chosen;
// - five derived values in fields of their own (Cations, Anions, SAR,
//   BalErr, WaterType), computed whenever a record is shown, a field is
//   entered, the record changes or is stored (an import's records too);
// - a warning when a record with a balance error above the limit is stored
//   (it is stored all the same);
// - the derived fields and a form field "EPM" naming the unit shown are
//   protected in the entry window;
// - report forms get every field, each constituent in EPM under its name
//   and in PPM under its name followed by "ppm".
//
// The ions and their roles: Ca, Mg, Na, K, Fe, Mn make the cation sum,
// HCO3, CO3, SO4, Cl, NO3, PO4, F, B the anion sum; SAR is
// Na / sqrt((Ca + Mg) / 2); the balance error 100 |C - A| / (C + A); the
// water type names the dominant cation and anion by equivalents. A field
// the structure lacks takes no part.
#pragma once

#include "dataprog/obaseefile.h"

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

class DataField;
class Form;
class ForNum;

class IonraFile : public OBaseEFile {
public:
    enum Ion : int { Ca, Mg, Na, K, Fe, Mn, HCO3, CO3, SO4, Cl, NO3, PO4, F, B, kIonCount };
    // Positions after the ions among the collected values and the fields.
    enum Derived : int {
        Cations = kIonCount,
        Anions,
        SAR,
        BalErr,
        kValueCount,
        WaterType = kValueCount,
        EPMField,
        kFieldCount,
    };
    static constexpr float kDefaultBalanceLimit = 10.0f;

    // For the class registry.
    IonraFile();
    // The data file of the reference, linked to "MasterData", its panes in
    // the owner window; PPM shown.
    IonraFile(int32_t file, Window* owner);

    // Each field of the file's own structure that the conversion table file
    // of the installation names (its first field of that name) gets the
    // PPM/EPM format with the table's factor; a field holding one already
    // keeps it with its decimals. Nothing happens without the file.
    void installUnitFormats();
    void installUnitFormats(const std::string& path);
    void installUnitFormats(std::istream& table);
    // The entry form's data fields "EPM", "Cations", "Anions", "SAR",
    // "BalErr" and "WaterType", protected.
    void bindComputedFields();
    // The fields of the ions and derived values, by name, in the file or
    // its master.
    void bindIonFields();

    // 0 PPM, 1 EPM shown: every chemistry value of the file and its master
    // is set to it and the record shown again. What is being typed is
    // taken first, in the unit it was typed in.
    void setUnit(int flag);
    int unit() const { return unit_; }

    // The values, sums, SAR, balance and water type, each into its field.
    void computeDerived();
    void collectValues();
    double cationSum();
    double anionSum();
    double sodiumAdsorptionRatio();
    double balanceError();
    const char* waterType();
    // "EPM" or "PPM" into the form's "EPM" field, computeDerived, and the
    // derived values into their form fields, redrawn.
    void refreshDerivedFields();

    int fieldText(const char* name, char* text) override;
    // The text through the field's format (a chemistry value from the unit
    // shown); a text the format refuses is refused, the value kept.
    int acceptFieldValue(const char* name, const char* text) override;
    // Warns of a balance error above the limit; never refuses the record.
    Format* findInvalidField() override;
    // The derived values are stored as computed from the record stored.
    void computeStoredValues() override;

    // The record in memory into the form's data fields: every field of the
    // file and its master by name, chemistry values also in PPM under the
    // name followed by "ppm", and the water type.
    void fillRecordForm(Form& form) override;
    // One row of the form's data columns per identifier the file holds, in
    // the order given, derived values computed per row, chemistry values
    // twice as above. The record that was current before is current again
    // afterwards (not loaded).
    void fillTableForm(const std::vector<std::string>& identifiers, Form& form) override;

    float balanceLimit() const { return balanceLimit_; }
    void setBalanceLimit(float limit) { balanceLimit_ = limit; }
    // The value collected last (ions, then Cations, Anions, SAR, BalErr).
    double value(int which) const { return which >= 0 && which < kValueCount ? values_[which] : 0.0; }
    // The field bound for an ion or derived value; null when absent.
    Format* boundField(int which) const { return which >= 0 && which < kFieldCount ? fields_[which] : nullptr; }
    const std::string& waterTypeText() const { return waterType_; }

    // The names of the ions and derived values, in the order of the enums.
    static const char* const kFieldNames[kFieldCount];

private:
    // The chemistry value's texts into the form's data fields, EPM then
    // PPM.
    void putChemistry(Format* f, Form& form);
    // The sum of the values of the ions first to end (exclusive) that have
    // one, into the derived value sum: its field cleared when not above 0.
    double sumInto(int first, int end, int sum);
    // Sets a derived number: the value, or no value.
    void setNumber(int which, double value, bool hasValue);

    uint8_t unit_ = 0;
    std::string waterType_ = " ";
    float balanceLimit_ = kDefaultBalanceLimit;
    Format* fields_[kFieldCount] = {};
    // The bound fields that are numbers (null for the others), found with
    // the fields: the derived values of every record read them.
    ForNum* numbers_[kFieldCount] = {};
    double values_[kValueCount] = {};
    // The entry form's data fields of EPM and the derived values.
    DataField* formFields_[6] = {};
};
