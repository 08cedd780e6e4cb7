// Field classes by field type and persistent kind: how a form makes a new
// field for a form-file block and opens a stored field by the kind of its
// object. Text fields, data fields and data columns are built in; the
// drawing field of the graphics library (DrawField) takes type 3: every
// program linking that library registers it before main. A program without
// it keeps drawing fields as StoredDrawField, so that forms holding them
// load, store and write them unchanged.
#pragma once

#include "forms/textfield.h"

#include <cstdint>

struct FieldClass {
    int type = 0;                              // Field::type
    int kind = 0;                              // persistent kind of its objects
    Field* (*create)() = nullptr;              // a new field with its class defaults
    Field* (*open)(int32_t ref) = nullptr;     // a handle on a stored field
    // Binds a stored drawing (kind 18) to a field of the class; null for
    // classes that show no drawing.
    void (*bindDrawing)(Field* field, int32_t drawing) = nullptr;
};

// Registers a class for its type; it replaces the built-in one and one
// registered before.
void registerFieldClass(const FieldClass& fieldClass);
// The class of a type or of a kind; null when there is none.
const FieldClass* fieldClassOfType(int type);
const FieldClass* fieldClassOfKind(int kind);

// A new field of the type, or a handle on a stored field by its kind; null
// for types and kinds that are no field class.
Field* createField(int type);
Field* openField(int32_t ref);

// A drawing field as stored (kind 16: the text field's record followed by
// the rotation, element 1 the bound drawing), shown as a text field.
class StoredDrawField : public TextField {
public:
    StoredDrawField();
    explicit StoredDrawField(int32_t ref);
    ~StoredDrawField() override;

    int type() const override;
    Field* clone() const override;
    void store() override;
    void load() override;

    int rotation() const { return rotation_; }
    // The drawing's reference becomes element 1 (0 clears it).
    void setDrawingRef(int32_t drawing);
    int32_t drawingRef() const;

private:
    int16_t rotation_ = 0;
};
