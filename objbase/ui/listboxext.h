// ListBoxExt: the list box with an exact, case-sensitive search by line
// text, for lists whose lines are names (the data selection dialog, the
// font selection, the key list of a data file's index).
#pragma once

#include "platform/views/controls.h"

#include <string>
#include <unordered_map>
#include <vector>

class ListBoxExt : public ListBox {
public:
    // The class registry's creator: no window.
    ListBoxExt() = default;
    // The list box control of that id of a dialog.
    ListBoxExt(Window* parent, int id) : ListBox(parent, id) {}
    // A list box made in code in the parent; a title with WS_CAPTION gives
    // it a caption bar.
    ListBoxExt(Window* parent, int id, const WindowPlace& place,
               unsigned style = WS_BORDER | WS_VSCROLL | LBS_NOTIFY, const std::string& title = "")
        : ListBox(parent, id, place, style, title) {}

    // The first line equal to the text, case counting; -1 when none (and
    // for an empty list).
    int findExact(const std::string& text) const;
    // Deletes the line equal to the text; its index, or -1 when none.
    int removeString(const std::string& text);
    // Makes the line equal to the text the selection (none clears the
    // selection); its index or -1. Hides ListBox's prefix selection.
    int selectString(const std::string& text);

    // ListBox's changes of the lines, keeping the search up to date.
    int addString(const std::string& text);
    void addStrings(const std::vector<std::string>& texts);
    int insertString(int index, const std::string& text);
    void clear();

private:
    bool linesKnown() const { return linesMadeAt_ == contentChanges(); }
    void inserted(int index, const std::string& text);

    // The first line of each text: a list of thousands of wells is searched
    // on every move. Made anew when the lines changed otherwise than through
    // this class.
    mutable std::unordered_map<std::string, int> lines_;
    mutable int linesMadeAt_ = -1;
};
