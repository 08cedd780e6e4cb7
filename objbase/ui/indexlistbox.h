// The list box of a record index (objbase/index.h) as a ListBoxExt window:
// a child window of the parent placed by fractions of its client area,
// whose picks go to the index (a single click or a key to
// Index::listSelectionChanged, a double-click to Index::listLineActivated).
//
// The index makes its list box through the maker installed with
// setIndexListBoxMaker; a program with windows installs this one once at
// start with useIndexListBoxes().
#pragma once

#include "objbase/index.h"
#include "objbase/ui/listboxext.h"

class IndexListBoxExt : public IndexListBox {
public:
    // parent: the Window the list lies in.
    IndexListBoxExt(Index& client, const char* title, const WindowPlace& place, unsigned style, int id,
                    Window* parent);
    ~IndexListBoxExt() override;

    void resetContent() override;
    void addString(const char* text) override;
    void addStrings(const std::vector<std::string>& texts) override;
    int removeString(const char* text) override;
    int selectString(const char* text) override;
    void setRedraw(bool on) override;
    void setCaption(const char* text) override;
    int lineCount() const override;

    ListBoxExt& list() { return list_; }

private:
    void picked(int notification);

    Index& client_;
    ListBoxExt list_;
};

// The maker for setIndexListBoxMaker; parent is a Window*. Without a parent
// there is no list box (null).
IndexListBox* makeIndexListBox(Index& client, const char* title, double x, double y, double width,
                               double height, long style, int id, void* parent);
// Installs makeIndexListBox; returns the maker installed before.
IndexListBoxMaker useIndexListBoxes();
