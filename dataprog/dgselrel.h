// DGSelRel: the condition dialog of the working-set and group selection.
// The user picks a field of the record (or of its master record) and up to
// two relations with values, joined by AND; OK keeps those candidates
// whose record satisfies both. A blank relation or a blank value switches
// its relation off; a record where the field holds no value never
// satisfies a condition.
//
// For playback scripts: "dialog D_G_SEL_REL" (or its caption, the title),
// the variable 100, relations 103 and 104, values 101 and 102, OK 105,
// Cancel 106:
//     dialog D_G_SEL_REL
//       select 100 "Total Depth"
//       set 103 ">="
//       set 101 "10"
//       press 105
//     end
#pragma once

#include "platform/views/controls.h"
#include "platform/views/dialog.h"

#include <string>
#include <vector>

class Format;
class OBaseMFile;

// Relation codes: 0 off, 1 "=", 2 "!=", 3 "<", 4 "<=", 5 ">", 6 ">=".
enum : int { RelationOff = 0, RelationEqual, RelationNotEqual, RelationLess, RelationLessEqual,
             RelationGreater, RelationGreaterEqual };

// The code of a relation text (blanks around it do not count); 0 for a
// blank text, -1 for a text that is no relation.
int relationCode(const char* text);
// Whether the comparison result c (the sign of value minus given value)
// satisfies the relation; an unused relation always holds.
bool relationHolds(int code, int c);

// A condition on one field: up to two relations joined by AND.
struct SelCondition {
    std::string variable; // the field's name
    int relation1 = RelationOff;
    std::string value1;
    int relation2 = RelationOff;
    std::string value2;

    // A blank value switches its relation off; true when a relation is left.
    bool normalize();
    // Cuts the candidates, in their order, to the identifiers whose record
    // satisfies the condition; records without a value in the field, and
    // identifiers the file lacks, are dropped. The file is left on the last
    // record looked at, loaded. A field the file does not know drops every
    // one. Nothing is stored on the way.
    void apply(OBaseMFile& file, std::vector<std::string>& candidates) const;
};

class DGSelRel : public Dialog {
public:
    enum : int {
        VariableId = 100,
        Value1Id = 101,
        Value2Id = 102,
        Relation1Id = 103,
        Relation2Id = 104,
        OkId = 105,
        CancelId = 106,
        VariableLabelId = 107,
        ConditionLabelId = 108,
        ValueLabelId = 109,
    };
    // The longest relation and value texts read.
    static constexpr int kMaxRelation = 9;
    static constexpr int kMaxValue = 49;

    // Runs modally; on OK the candidates are cut to those that satisfy the
    // condition.
    DGSelRel(const char* title, OBaseMFile* file, std::vector<std::string>* candidates, Window* owner);
    // The class registry's creator: no window.
    DGSelRel();
    ~DGSelRel() override;

    // 1 when OK was pressed (the candidates are then cut in place).
    static int run(const char* title, OBaseMFile* file, std::vector<std::string>& candidates, Window* owner);

    int command(int id, int notification) override;

    ComboBox variableBox;
    EditLine value1Edit;
    EditLine value2Edit;
    EditLine relation1Edit;
    EditLine relation2Edit;
    PushButton okButton;
    PushButton cancelButton;
    TextBox variableLabel;
    TextBox conditionLabel;
    TextBox valueLabel;
    OBaseMFile* file = nullptr;
    std::vector<std::string>* candidates = nullptr;
    int result = 0; // 1 after OK

private:
    void evaluate();
};
