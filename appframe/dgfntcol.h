// DGFntCol: edits one font setting of VEK.INI (face, size, styles with
// "Family and Size", the text colour with "Color") and writes it on OK;
// modal in its constructor.
#pragma once

#include "objbase/inifile.h"
#include "platform/views/controls.h"
#include "platform/views/dialog.h"

#include <string>

class DGFntCol : public Dialog {
public:
    enum : int { FamilyId = 100, ColorId = 101, OkId = 102, CancelId = 103 };

    // label: the caption; def: the font text used when the key is missing
    // ("'Arial' 12 0 0 0 0 0" when null or empty).
    DGFntCol(const char* label, const char* section, const char* key, const char* def, Window* parent);
    // The class registry's creator: no window.
    DGFntCol();

    int command(int id, int notification) override;

    PushButton familyButton;
    PushButton colorButton;
    PushButton okButton;
    PushButton cancelButton;
    FontSpec font{};
    std::string section;
    std::string key;
    std::string label;
};
