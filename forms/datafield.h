// DataField: a text field that also shows a value text in a font of its
// own; entry forms bind it to a field of a record, report forms fill it,
// the entry window edits it. Entry hooks let a program refuse a typed value
// and learn of an accepted one.
//
// Record (after the text field's record, TextField):
//   short value count (1 empty, else length + 1), then when the count
//         exceeds 1 the characters and a zero byte
//   the 46-byte value font block (FieldFont)
//   shorts value box x, y, w, h; value offset dx, dy
#pragma once

#include "forms/textfield.h"

class DataField;

// Entry hooks: called with the hook target first, only when both are set.
// A validate hook's non-zero result accepts the value.
using DataFieldValidate = int (*)(void* target, DataField* field);
using DataFieldChanged = void (*)(void* target, DataField* field);

class DataField : public TextField {
public:
    // A new data field (kind 15): label Arial 10 left and top at 10, 0;
    // value Courier 10 centred and bottom at 10, -10; not protected.
    DataField();
    explicit DataField(PersKind kind);
    explicit DataField(int32_t ref);
    ~DataField() override;

    int type() const override;
    Field* clone() const override;
    void setRect(int x, int y, int w, int h) override;
    void attachEditWin(EditWin* window) override;
    void layout(FormPort* port) override;
    void writeText(std::ostream& out) const override;
    void readText(FormFileStream& in) override;
    int isEditable() const override;
    void draw() override;
    void store() override;
    void load() override;

    // The value (a copy; empty for null). Does not mark the field changed.
    void setText(const char* text);
    const char* value() const { return value_.c_str(); }
    void setDataFont(const char* face, int size, int bold, int italic, int underline, int parameter);
    void setValueColor(ColorRef colour);
    void setValueAlign(int flags);
    void setValueOffset(int dx, int dy);
    const FieldFont& valueFont() const { return valueFont_; }
    int valueDx() const { return valueDx_; }
    int valueDy() const { return valueDy_; }
    // The font object of the value, kept between drawings; null when none.
    const Font* valueFontObject() const { return valueFontObject_.get(); }

    void setCallbacks(void* target, DataFieldChanged changed, DataFieldValidate validate);
    void* hookTarget() const { return hookTarget_; }
    DataFieldChanged changedHook() const { return changedHook_; }
    DataFieldValidate validateHook() const { return validateHook_; }

    // Where the value was laid out, relative to the field's top left.
    void valueBox(int& x, int& y, int& w, int& h) const;
    bool isValueLaidOut() const { return valueLaidOut_; }
    // The value box on the device; false without a form.
    bool valueRect(int& x, int& y, int& w, int& h) const;
    // Draws the value alone (after an edit).
    void drawValue();

    // The text-field copy, then the value, its font, box and offsets; the
    // copy has no font object, is not laid out and has no hooks.
    void copyFrom(const DataField& source);

protected:
    DataField(int32_t ref, DeferLoad);

    void writeRecord(ObjRef& record) const;
    void readRecord(ObjRef& record);
    // Lines 4 and 5 of a form-file block.
    void writeValueLines(std::ostream& out) const;
    void readValueLines(FormFileStream& in);
    void layoutValue(FormPort& port);

    std::string value_;
    FieldFont valueFont_;
    std::unique_ptr<Font> valueFontObject_;
    int16_t valueX_ = 0;
    int16_t valueY_ = 0;
    int16_t valueW_ = 0;
    int16_t valueH_ = 0;
    int16_t valueDx_ = 10;
    int16_t valueDy_ = -10;
    void* hookTarget_ = nullptr;
    DataFieldChanged changedHook_ = nullptr;
    DataFieldValidate validateHook_ = nullptr;
    bool valueLaidOut_ = false;
};
