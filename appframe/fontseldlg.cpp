#include "platform/views/port.h"

#include "appframe/fontseldlg.h"

#include "platform/core/classregistry.h"
#include "platform/views/keycodes.h"

#include <algorithm>
#include <cctype>
#include <cstring>

VEK_REGISTER_CLASS(FontSelDlg, Dialog);

namespace {

constexpr const char* kBoldText = "&Bold";
constexpr const char* kItalicText = "&Italic";
constexpr const char* kUnderlineText = "&UnderLined";
constexpr const char* kOkText = "&OK";
constexpr const char* kCancelText = "&Cancel";

char mnemonic(const char* text) {
    const char* amp = std::strchr(text, '&');
    if (!amp || !amp[1]) return 0;
    return static_cast<char>(std::tolower(static_cast<unsigned char>(amp[1])));
}

} // namespace

const std::vector<int>& FontSelDlg::defaultSizes() {
    static const std::vector<int> sizes = {4, 5, 6, 7, 8, 10, 12, 14, 16, 18, 20, 24, 28, 32, 36, 40};
    return sizes;
}

FontSelDlg::FontSelDlg(const char* face, int size, int bold, int italic, int underline, Window* owner,
                       const char* title)
    : Dialog(owner, 45, 38, 176, 138, title ? title : "Font Selection"),
      faceList(this, FaceListId, unitsPlace(6, 14, 96, 96), WS_BORDER | WS_VSCROLL | LBS_NOTIFY),
      sizeList(this, SizeListId, unitsPlace(108, 14, 30, 96), WS_BORDER | WS_VSCROLL | LBS_NOTIFY),
      okButton(this, IDOK, kOkText, unitsPlace(40, 116, 40, 14), BS_DEFPUSHBUTTON),
      cancelButton(this, IDCANCEL, kCancelText, unitsPlace(96, 116, 40, 14)),
      boldBox(this, BoldId, kBoldText, unitsPlace(144, 16, 30, 10)),
      italicBox(this, ItalicId, kItalicText, unitsPlace(144, 30, 30, 10)),
      faceLabel(this, -1, "Font Face", unitsPlace(6, 4, 96, 8)),
      sizeLabel(this, -1, "Size", unitsPlace(108, 4, 30, 8)),
      styleLabel(this, -1, "Style", unitsPlace(144, 4, 28, 8)) {
    (void)underline;
    setDefaultId(IDOK);
    boldKey = mnemonic(kBoldText);
    italicKey = mnemonic(kItalicText);
    underlineKey = mnemonic(kUnderlineText);
    okKey = mnemonic(kOkText);
    cancelKey = mnemonic(kCancelText);

    faces_ = enumerateFontFaces(dpiY());
    for (const FontFaceInfo& f : faces_) faceList.addString(f.name);

    // A face the display lacks: the first face, plain, at 12 points.
    const int at = face ? faceList.findStringExact(face) : -1;
    const bool found = at >= 0;
    faceList.select(found ? at : 0);
    boldBox.check(found && bold ? 1 : 0);
    italicBox.check(found && italic ? 1 : 0);
    currentSize = static_cast<int16_t>(found ? size : 12);
    // Offers the face's sizes and selects currentSize among them.
    fillSizes();
    setItemFocus(FaceListId);
    runModal();
}

FontSelDlg::FontSelDlg()
    : Dialog(std::string(), nullptr), faceList(nullptr, FaceListId), sizeList(nullptr, SizeListId),
      okButton(nullptr, IDOK), cancelButton(nullptr, IDCANCEL), boldBox(nullptr, BoldId),
      italicBox(nullptr, ItalicId), faceLabel(nullptr, -1), sizeLabel(nullptr, -1), styleLabel(nullptr, -1) {}

int FontSelDlg::dpiY() const {
    int dpi = displayPort.deviceCaps(LOGPIXELSY);
    return dpi > 0 ? dpi : 96;
}

std::vector<int> FontSelDlg::faceSizes(const FontFaceInfo& face, int dpiY) {
    if (face.scalable) return defaultSizes();
    if (dpiY <= 0) dpiY = 96;
    std::vector<int> sizes;
    for (int h : face.charHeights) {
        if (static_cast<int>(sizes.size()) >= kMaxSizes) break;
        sizes.push_back((h * 72 + dpiY / 2) / dpiY);
    }
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

std::string FontSelDlg::selectedFace() const {
    int at = faceList.selected();
    return at < 0 ? std::string() : faceList.text(at);
}

void FontSelDlg::fillSizes() {
    int at = faceList.selected();
    if (at < 0 || at >= static_cast<int>(faces_.size())) return;
    sizes_ = faceSizes(faces_[static_cast<size_t>(at)], dpiY());
    sizeList.clear();
    for (int s : sizes_) sizeList.addString(std::to_string(s));
    selectSize(currentSize);
}

void FontSelDlg::selectSize(int size) {
    // The list shows the nearest size at or above; OK returns the size asked.
    int count = static_cast<int>(sizes_.size());
    int at = count - 1;
    for (int i = 0; i < count; ++i)
        if (sizes_[static_cast<size_t>(i)] >= size) {
            at = i;
            break;
        }
    if (at >= 0) sizeList.select(at);
    currentSize = static_cast<int16_t>(size);
}

void FontSelDlg::finish(int ok) {
    result = ok;
    end(ok ? IDOK : IDCANCEL);
}

int FontSelDlg::command(int id, int notification) {
    if (id == FaceListId && notification == NotifySelChange) {
        fillSizes();
        return 1;
    }
    if (id == SizeListId && notification == NotifySelChange) {
        int at = sizeList.selected();
        if (at >= 0 && at < static_cast<int>(sizes_.size()))
            currentSize = static_cast<int16_t>(sizes_[static_cast<size_t>(at)]);
        return 1;
    }
    if ((id == IDOK || id == IDCANCEL) && notification == NotifyClicked) {
        finish(id == IDOK);
        return 1;
    }
    return Dialog::command(id, notification);
}

int FontSelDlg::keyDown(int keyCode) {
    if (keyCode & (KEY_CTRL | KEY_ALT)) return 0;
    int vk = keyCode & KEY_VIRTUAL;
    if (vk < 'A' || vk > 'Z') return 0;
    char ch = static_cast<char>(vk - 'A' + 'a');
    if (ch == boldKey) {
        boldBox.check(boldBox.isChecked() ? 0 : 1);
    } else if (ch == italicKey) {
        italicBox.check(italicBox.isChecked() ? 0 : 1);
    } else if (ch == okKey) {
        finish(1);
    } else if (ch == cancelKey) {
        finish(0);
    } else {
        return 0;
    }
    return 1;
}

int FontSelDlg::defaultAction() {
    finish(focusId() == IDCANCEL ? 0 : 1);
    return 1;
}

int chooseFont(char* face, int faceSize, int& size, int& bold, int& italic, int underline, Window* owner,
               const char* title) {
    FontSelDlg dialog(face, size, bold, italic, underline, owner, title);
    if (dialog.result != 1) return 0;
    std::string chosen = dialog.selectedFace();
    if (chosen.empty()) return 0;
    if (face && faceSize > 0) {
        size_t n = std::min(chosen.size(), static_cast<size_t>(faceSize - 1));
        std::memcpy(face, chosen.data(), n);
        face[n] = 0;
    }
    size = dialog.currentSize;
    bold = dialog.isBold();
    italic = dialog.isItalic();
    return 1;
}

void chooseFontSpec(FontSpec& font, Window* owner, const char* title) {
    font.face[sizeof font.face - 1] = 0;
    int size = font.size;
    int bold = font.bold;
    int italic = font.italic;
    chooseFont(font.face, static_cast<int>(sizeof font.face), size, bold, italic, font.underline, owner, title);
    font.size = static_cast<int16_t>(size);
    font.bold = bold;
    font.italic = italic;
}
