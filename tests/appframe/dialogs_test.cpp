#include "platform/views/port.h"

#include "appframe/dgabout.h"
#include "appframe/dgcustsel.h"
#include "appframe/dgfntcol.h"
#include "appframe/dgnotice.h"
#include "appframe/fontseldlg.h"
#include "appframe/sdialog.h"

#include "platform/core/profile.h"
#include "platform/views/keycodes.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

namespace {

// A user who acts on the open dialog from the test itself: `during` runs
// while the dialog is open and may end it.
class HookUser : public DecliningUser {
public:
    HookUser() : previous_(setUserInterface(this)) {}
    ~HookUser() override { setUserInterface(previous_); }

    int messageBox(const std::string& text, const std::string&, unsigned) override {
        messages.push_back(text);
        return IDOK;
    }
    int runDialog(DialogDriver& dialog) override {
        ++dialogs;
        // The driver shows the dialog as its first step does.
        dialog.setCheck(-12345, 0);
        if (during) during(dialog);
        return dialog.result();
    }

    std::function<void(DialogDriver&)> during;
    std::vector<std::string> messages;
    int dialogs = 0;

private:
    UserInterface* previous_;
};

// The open dialog of that class.
template <class T> T* openDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<T*>(Window::ofWidget(w)); d && d->isOpen()) return d;
    return nullptr;
}

// The first scalable face the display offers, by its name in the list.
std::string scalableFace() {
    for (const FontFaceInfo& f : enumerateFontFaces())
        if (f.scalable) return f.name;
    return {};
}

std::string expectStep(const std::string& text) { return "expect " + ScriptedUser::quote(text) + "\n"; }

std::string dialogSteps(const std::string& name, const std::string& steps) {
    return "dialog " + ScriptedUser::quote(name) + "\n" + steps + "end\n";
}

// --- selectItems --------------------------------------------------------

struct SelectCase {
    const char* what;
    std::string steps;
    int maxCount;
    std::vector<int> chosen;
};

TEST(SelectItems, ReturnsTheChosenIndexesInListOrder) {
    const char* const texts[] = {"A", "B", "C", nullptr};
    const std::vector<SelectCase> cases = {
        {"B and C", "select 100 1\nselect 100 2\npress 102\n", 5, {1, 2}},
        {"picked by text, in the other order", "select 100 \"C\"\nselect 100 \"B\"\npress 102\n", 5, {1, 2}},
        {"at most one", "select 100 1\nselect 100 2\npress 102\n", 1, {1}},
        {"nothing chosen", "press 102\n", 5, {}},
        {"Cancel", "select 100 1\npress 103\n", 5, {}},
    };
    for (const SelectCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSession session(dialogSteps("D_G_CUST_SEL", c.steps));
        int indexes[5] = {-1, -1, -1, -1, -1};
        int n = selectItems("Select Wells", texts, indexes, c.maxCount, nullptr);
        ASSERT_EQ(n, static_cast<int>(c.chosen.size()));
        for (int i = 0; i < n; ++i) EXPECT_EQ(indexes[i], c.chosen[static_cast<size_t>(i)]);
        EXPECT_EQ(indexes[n], -1) << "nothing written beyond the count";
        EXPECT_TRUE(session.finished());
    }
}

TEST(SelectItems, ShowsTheTitleAndTheTextsInTheirOrder) {
    const char* const texts[] = {"W-3", "W-12", "W-1", nullptr};
    HookUser user;
    user.during = [](DialogDriver&) {
        DGCustSel* d = openDialog<DGCustSel>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->title(), "Wells of the Section");
        EXPECT_EQ(d->itemText(DGCustSel::PromptId), "Select Item(s) ");
        ASSERT_EQ(d->list.count(), 3);
        EXPECT_EQ(d->list.text(0), "W-3") << "not sorted";
        EXPECT_EQ(d->list.text(2), "W-1");
        d->list.setSelected(-1, true);
        d->command(DGCustSel::OkId, NotifyClicked);
    };
    int indexes[3] = {};
    EXPECT_EQ(selectItems("Wells of the Section", texts, indexes, 3, nullptr), 3);
    EXPECT_EQ(indexes[2], 2);
    EXPECT_EQ(user.dialogs, 1);
}

// --- DGFntCol -----------------------------------------------------------

TEST(DGFntCol, AnAbsentKeyWithoutDefaultIsWrittenAsTheBuiltInFont) {
    TempWindowsDir windows;
    ScriptedSession session(dialogSteps("D_G_FNT_COL", "press 102\n"));
    DGFntCol d("Label Font", "Piper", "LabelFont", "", nullptr);
    EXPECT_EQ(d.title(), "Label Font");
    EXPECT_STREQ(d.font.face, "Arial");
    EXPECT_EQ(d.font.size, 12);
    EXPECT_EQ(d.endCode(), IDOK);
    EXPECT_NE(readFile(windows.file("VEK.INI")).find("LabelFont='Arial' 12 0 0 0 0 0 0 "), std::string::npos)
        << readFile(windows.file("VEK.INI"));
}

TEST(DGFntCol, EditsFaceSizeStylesAndColourOfASetting) {
    TempWindowsDir windows;
    const std::string face = scalableFace();
    ASSERT_FALSE(face.empty());
    profileWriteString("Piper", "TitleFont", "'" + face + "' 10 0 0 255 0 1 1 ", "VEK.INI");
    ScriptedSession session(dialogSteps("D_G_FNT_COL",
                                        "press 100\n" + dialogSteps("Font Selection",
                                                                    "select 101 \"14\"\ncheck 102 1\npress 1\n") +
                                            "press 101\n" +
                                            dialogSteps("D_G_COL_SEL",
                                                        "select 103 255\nselect 104 0\nselect 105 0\npress 100\n") +
                                            "press 102\n"));
    DGFntCol d("Title Font", "Piper", "TitleFont", "'Arial' 20 0 0 0 0 0 0", nullptr);
    EXPECT_TRUE(session.finished());
    // Italic and underline pass through: the dialog has no underline box
    // and the italic box kept its state.
    EXPECT_EQ(profileReadString("Piper", "TitleFont", "", "VEK.INI"), "'" + face + "' 14 255 0 0 1 1 1");
}

TEST(DGFntCol, CancelWritesNothing) {
    TempWindowsDir windows;
    ScriptedSession session(dialogSteps(
        "D_G_FNT_COL", "press 101\n" + dialogSteps("D_G_COL_SEL", "select 105 255\npress 100\n") + "press 103\n"));
    DGFntCol d("Label Font", "Piper", "LabelFont", "'Arial' 8 0 0 0 0 0 0", nullptr);
    EXPECT_EQ(d.font.colour, RGB(0, 0, 255)) << "the colour was chosen";
    EXPECT_EQ(profileReadString("Piper", "LabelFont", "absent", "VEK.INI"), "absent");
}

// --- FontSelDlg ---------------------------------------------------------

TEST(FontSelDlg, SizesOfScalableAndRasterFaces) {
    FontFaceInfo scalable{"Arial", true, {}};
    EXPECT_EQ(FontSelDlg::faceSizes(scalable, 96),
              (std::vector<int>{4, 5, 6, 7, 8, 10, 12, 14, 16, 18, 20, 24, 28, 32, 36, 40}));

    FontFaceInfo raster{"Fixed", false, {10, 13, 13}};
    EXPECT_EQ(FontSelDlg::faceSizes(raster, 96), (std::vector<int>{8, 10}));

    // Only the first 50 fonts of a face count.
    FontFaceInfo many{"Many", false, {}};
    for (int h = 60; h >= 1; --h) many.charHeights.push_back(h);
    std::vector<int> sizes = FontSelDlg::faceSizes(many, 72);
    ASSERT_EQ(sizes.size(), 50u);
    EXPECT_EQ(sizes.front(), 11);
    EXPECT_EQ(sizes.back(), 60);
}

struct SizeCase {
    int asked;
    const char* shown;
};

TEST(FontSelDlg, ASizeSelectsTheNearestEntryAtOrAboveAndOkReturnsTheSizeAsked) {
    const std::string face = scalableFace();
    ASSERT_FALSE(face.empty());
    for (const SizeCase& c : {SizeCase{11, "12"}, SizeCase{12, "12"}, SizeCase{3, "4"}, SizeCase{99, "40"}}) {
        ScriptedSession session(dialogSteps("Font Selection", "press 1\n"));
        FontSelDlg d(face.c_str(), c.asked, 1, 0, 0, nullptr);
        EXPECT_EQ(d.result, 1);
        EXPECT_EQ(d.selectedFace(), face);
        EXPECT_EQ(d.sizeList.text(d.sizeList.selected()), c.shown) << c.asked;
        EXPECT_EQ(d.currentSize, c.asked);
        EXPECT_EQ(d.isBold(), 1);
        EXPECT_EQ(d.isItalic(), 0);
    }
}

TEST(FontSelDlg, AFaceTheDisplayLacksShowsTheFirstFacePlainAt12) {
    ScriptedSession session(dialogSteps("Font Selection", "press 1\n"));
    FontSelDlg d("No Such Face", 20, 1, 1, 1, nullptr);
    ASSERT_GT(d.faceList.count(), 0);
    EXPECT_EQ(d.faceList.selected(), 0);
    EXPECT_EQ(d.isBold(), 0);
    EXPECT_EQ(d.isItalic(), 0);
    EXPECT_EQ(d.currentSize, 12);
}

TEST(FontSelDlg, TheUsersSizeAndFaceChoices) {
    const std::string face = scalableFace();
    ScriptedSession session(dialogSteps("Font Selection", "select 101 \"24\"\nselect 100 0\npress 1\n"));
    char buffer[34] = {};
    std::snprintf(buffer, sizeof buffer, "%s", face.c_str());
    int size = 10, bold = 0, italic = 1;
    chooseFont(buffer, sizeof buffer, size, bold, italic, 0, nullptr);
    EXPECT_TRUE(session.finished());
    EXPECT_EQ(size, 24) << "a size chosen in the list stays when another face is chosen";
    EXPECT_EQ(bold, 0);
    EXPECT_EQ(italic, 1);
    EXPECT_EQ(std::string(buffer), enumerateFontFaces().front().name.substr(0, 33));
}

TEST(FontSelDlg, CancelLeavesTheValues) {
    ScriptedSession session(dialogSteps("Font Selection", "check 102 1\nselect 101 0\npress 2\n"));
    char face[34] = "Arial";
    int size = 10, bold = 0, italic = 0;
    chooseFont(face, sizeof face, size, bold, italic, 1, nullptr);
    EXPECT_STREQ(face, "Arial");
    EXPECT_EQ(size, 10);
    EXPECT_EQ(bold, 0);
}

TEST(FontSelDlg, ChooseFontCutsTheFaceToTheBuffer) {
    const std::string face = scalableFace();
    ASSERT_GT(face.size(), 4u);
    ScriptedSession session(dialogSteps("Font Selection", "press 1\n"));
    char buffer[64] = {};
    std::snprintf(buffer, sizeof buffer, "%s", face.c_str());
    int size = 10, bold = 0, italic = 0;
    chooseFont(buffer, 5, size, bold, italic, 0, nullptr);
    EXPECT_EQ(std::string(buffer), face.substr(0, 4));
    EXPECT_EQ(buffer[5], face[5]) << "nothing written past the buffer";
}

TEST(FontSelDlg, ChooseFontSpecKeepsUnderlineAndColour) {
    const std::string face = scalableFace();
    FontSpec font{};
    std::snprintf(font.face, sizeof font.face, "%s", face.c_str());
    font.size = 10;
    font.underline = 1;
    font.colour = RGB(1, 2, 3);
    ScriptedSession session(dialogSteps("Font Selection", "select 101 \"16\"\ncheck 102 1\ncheck 103 1\npress 1\n"));
    chooseFontSpec(font, nullptr);
    EXPECT_STREQ(font.face, face.c_str());
    EXPECT_EQ(font.size, 16);
    EXPECT_EQ(font.bold, 1);
    EXPECT_EQ(font.italic, 1);
    EXPECT_EQ(font.underline, 1);
    EXPECT_EQ(font.colour, RGB(1, 2, 3));
}

TEST(FontSelDlg, MnemonicKeysToggleTheStylesAndEndTheDialog) {
    const std::string face = scalableFace();
    struct KeyCase {
        const char* what;
        std::vector<int> keys;
        int result, bold, italic;
    };
    const std::vector<KeyCase> cases = {
        {"u does nothing, o is OK", {'U', 'O'}, 1, 0, 0},
        {"b and i toggle", {'B', 'I', 'B', 'B', KEY_SHIFT | 'I', 'O'}, 1, 1, 0},
        {"c is Cancel", {'B', 'C'}, 0, 1, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        HookUser user;
        int bold = -1, italic = -1, handledU = -1;
        user.during = [&](DialogDriver&) {
            FontSelDlg* d = openDialog<FontSelDlg>();
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->boldKey, 'b');
            EXPECT_EQ(d->italicKey, 'i');
            EXPECT_EQ(d->underlineKey, 'u');
            EXPECT_EQ(d->okKey, 'o');
            EXPECT_EQ(d->cancelKey, 'c');
            EXPECT_EQ(d->keyDown(KEY_CTRL | 'B'), 0) << "Ctrl keys are passed on";
            for (int k : c.keys) {
                if (!d->isOpen()) break;
                int handled = d->keyDown(k);
                if (k == 'U') handledU = handled;
                if (d->isOpen()) {
                    bold = d->isBold();
                    italic = d->isItalic();
                }
            }
        };
        FontSelDlg d(face.c_str(), 10, 0, 0, 0, nullptr);
        EXPECT_FALSE(d.isOpen());
        EXPECT_EQ(d.result, c.result);
        EXPECT_EQ(bold, c.bold);
        EXPECT_EQ(italic, c.italic);
        if (c.keys.front() == 'U') {
            EXPECT_EQ(handledU, 0);
        }
    }
}

TEST(FontSelDlg, KeysTypedInTheListsReachTheDialog) {
    HookUser user;
    user.during = [](DialogDriver&) {
        FontSelDlg* d = openDialog<FontSelDlg>();
        ASSERT_NE(d, nullptr);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
        QApplication::sendEvent(d->faceList.widget(), &press);
        EXPECT_EQ(d->isBold(), 1);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(d->faceList.widget(), &enter);
    };
    FontSelDlg d(scalableFace().c_str(), 10, 0, 0, 0, nullptr);
    EXPECT_EQ(d.result, 1) << "Enter in the face list is OK";
    EXPECT_EQ(d.isBold(), 1);
}

TEST(FontSelDlg, EnterIsCancelOnlyWhenTheCancelButtonHasTheFocus) {
    for (int focus : {static_cast<int>(IDCANCEL), static_cast<int>(FontSelDlg::BoldId), static_cast<int>(IDOK)}) {
        HookUser user;
        user.during = [focus](DialogDriver&) {
            FontSelDlg* d = openDialog<FontSelDlg>();
            ASSERT_NE(d, nullptr);
            d->setItemFocus(focus);
            EXPECT_EQ(d->defaultAction(), 1);
        };
        FontSelDlg d(scalableFace().c_str(), 10, 0, 0, 0, nullptr);
        EXPECT_EQ(d.result, focus == IDCANCEL ? 0 : 1) << focus;
    }
}

// --- SDialog, DGAbout, DgNotice -------------------------------------------

const DialogItem toolItems[] = {
    {CTL_BUTTON, 100, "Close", 4, 4, 40, 14, BS_PUSHBUTTON},
};
const DialogResource D_TOOL = {"D_TOOL", "Tool", 10, 10, 48, 22, WS_POPUP | WS_CAPTION, "MS Sans Serif", 8, toolItems};
const DialogResource D_TOOL_SHOWN = {"D_TOOL_SHOWN", "Tool", 10, 10, 48, 22, WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                     "MS Sans Serif", 8, toolItems};
VEK_DIALOG_RESOURCE(D_TOOL);
VEK_DIALOG_RESOURCE(D_TOOL_SHOWN);

TEST(SDialog, IsModelessFromAResourceAndReportsAMissingOne) {
    {
        ScriptedSession session("");
        SDialog hidden("D_TOOL", nullptr);
        EXPECT_TRUE(hidden.isValid());
        EXPECT_FALSE(hidden.isVisible()) << "shown by its owner";
        EXPECT_EQ(hidden.flag, 0);
        SDialog shown("D_TOOL_SHOWN", nullptr);
        EXPECT_TRUE(shown.isVisible());
        EXPECT_TRUE(shown.isOpen());
        EXPECT_TRUE(session.transcript().empty()) << "no modal dialog was run";
    }
    {
        ScriptedSession session(expectStep("Dialog resource D_NOWHERE not found\n"));
        SDialog missing("D_NOWHERE", nullptr);
        EXPECT_FALSE(missing.isValid());
        EXPECT_TRUE(session.finished());
    }
}

TEST(SDialog, OfASizeIsAnEmptyWindowInDialogUnits) {
    ScriptedSession session("");
    SDialog d(10, 20, 100, 40, nullptr);
    ASSERT_TRUE(d.isValid());
    EXPECT_FALSE(d.isVisible());
    WindowRect expected = dialogUnitsToPixels(systemBaseUnits(), 10, 20, 100, 40);
    EXPECT_EQ(d.clientWidth(), expected.width);
    EXPECT_EQ(d.clientHeight(), expected.height);
    EXPECT_EQ(d.createParams(), WS_POPUP | WS_BORDER | WS_SYSMENU);
}

TEST(DGAbout, NamesTheProductAndClosesWithOkOrEnter) {
    {
        ScriptedSession session(dialogSteps("D_G_ABOUT", "press 107\n"));
        DGAbout about(nullptr);
        EXPECT_EQ(about.endCode(), IDOK);
        EXPECT_EQ(about.title(), "About VEK");
        EXPECT_EQ(about.itemText(101).rfind("VEK", 0), 0u) << about.itemText(101);
        EXPECT_TRUE(session.finished());
    }
    HookUser user;
    user.during = [](DialogDriver&) {
        DGAbout* d = openDialog<DGAbout>();
        ASSERT_NE(d, nullptr);
        d->defaultAction();
    };
    DGAbout about(nullptr);
    EXPECT_FALSE(about.isOpen());
    EXPECT_EQ(about.endCode(), IDOK);
}

TEST(DgNotice, PaintsItsTextInTheHiddenTextBoxsPlace) {
    HookUser user;
    int inked = 0, outside = 0;
    user.during = [&](DialogDriver&) {
        DgNotice* d = openDialog<DgNotice>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->title(), "VEK Notice");
        EXPECT_FALSE(d->textBox.isVisible());
        QImage picture = d->clientWidget()->grab().toImage();
        WindowRect box = d->textBox.rect();
        QRgb background = picture.pixel(1, 1);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                if (qGray(picture.pixel(x, y)) >= qGray(background) - 60) continue;
                if (box.contains(x, y)) ++inked;
                else if (y < box.bottom()) ++outside;
            }
        d->defaultAction();
    };
    DgNotice notice(nullptr);
    EXPECT_GT(inked, 200) << "the notice text is drawn";
    EXPECT_EQ(outside, 0) << "only inside the text box";
    EXPECT_EQ(notice.endCode(), IDOK);
    EXPECT_NE(std::string(DgNotice::noticeText).find("VEK"), std::string::npos);
}

} // namespace
