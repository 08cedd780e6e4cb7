// FontSelDlg: the font selection dialog (face, size in points, bold and
// italic), laid out in code and modal in its constructor; chooseFont and
// chooseFontSpec run it over a face buffer or a FontSpec. Keys: the
// mnemonic letters b and i toggle the boxes, o and c act as OK and Cancel.
#pragma once

#include "objbase/inifile.h"
#include "platform/views/controls.h"
#include "platform/views/dialog.h"
#include "platform/views/font.h"
#include "platform/views/port.h"

#include <cstdint>
#include <string>
#include <vector>

class FontSelDlg : public Dialog {
public:
    // Control ids, for the playback: the two lists and the two boxes; OK and
    // Cancel are IDOK and IDCANCEL.
    enum : int { FaceListId = 100, SizeListId = 101, BoldId = 102, ItalicId = 103 };
    static constexpr int kMaxSizes = 50;
    // The sizes offered for a scalable face.
    static const std::vector<int>& defaultSizes();

    // A face the display does not have shows the first face, no styles and
    // size 12. The underline flag is not used. title null: "Font Selection".
    FontSelDlg(const char* face, int size, int bold, int italic, int underline, Window* owner,
               const char* title = nullptr);
    // The class registry's creator: no window.
    FontSelDlg();

    int keyDown(int keyCode) override;
    // Cancel when the Cancel button has the focus, else OK.
    int defaultAction() override;
    int command(int id, int notification) override;

    // The sizes in points of a face: the default sizes when it is scalable;
    // else its first 50 character heights in points at dpiY, sorted, each once.
    static std::vector<int> faceSizes(const FontFaceInfo& face, int dpiY);

    // The face selected in the list; empty when none is.
    std::string selectedFace() const;
    int isBold() const { return boldBox.isChecked(); }
    int isItalic() const { return italicBox.isChecked(); }
    const std::vector<int>& sizes() const { return sizes_; }

    ListBox faceList;
    ListBox sizeList;
    PushButton okButton;
    PushButton cancelButton;
    CheckBox boldBox;
    CheckBox italicBox;
    TextBox faceLabel;
    TextBox sizeLabel;
    TextBox styleLabel;
    Display displayPort;
    int result = 0; // 1 after OK, 0 after Cancel
    char boldKey = 0, italicKey = 0, underlineKey = 0, okKey = 0, cancelKey = 0;
    int16_t currentSize = 0; // what OK returns

private:
    void fillSizes();
    void selectSize(int size);
    void finish(int ok);
    int dpiY() const;

    std::vector<FontFaceInfo> faces_;
    std::vector<int> sizes_;
};

// Runs FontSelDlg; on OK copies back the face (cut to faceSize - 1
// characters), the size and the bold and italic flags and returns 1; 0 when
// nothing was chosen. title as for FontSelDlg.
int chooseFont(char* face, int faceSize, int& size, int& bold, int& italic, int underline, Window* owner,
               const char* title = nullptr);
// The same over a FontSpec: face, size, bold and italic change on OK;
// underline and colour stay.
void chooseFontSpec(FontSpec& font, Window* owner, const char* title = nullptr);
