#include "objbase/ui/indexlistbox.h"

IndexListBoxExt::IndexListBoxExt(Index& client, const char* title, const WindowPlace& place, unsigned style,
                                 int id, Window* parent)
    : client_(client), list_(parent, id, place, style, title ? title : "") {
    list_.setHandler([this](Control&, int notification) { picked(notification); });
}

IndexListBoxExt::~IndexListBoxExt() {
    list_.setHandler(nullptr);
    list_.hide();
}

void IndexListBoxExt::picked(int notification) {
    if (notification != NotifySelChange && notification != NotifyDoubleClick) return;
    int at = list_.selected();
    if (at < 0) return;
    const std::string text = list_.text(at);
    if (notification == NotifySelChange) client_.listSelectionChanged(text.c_str());
    else client_.listLineActivated(text.c_str());
}

void IndexListBoxExt::resetContent() { list_.clear(); }

void IndexListBoxExt::addString(const char* text) { list_.addString(text ? text : ""); }

void IndexListBoxExt::addStrings(const std::vector<std::string>& texts) { list_.addStrings(texts); }

int IndexListBoxExt::removeString(const char* text) { return text ? list_.removeString(text) : -1; }

int IndexListBoxExt::selectString(const char* text) {
    if (!text) {
        list_.select(-1);
        return -1;
    }
    return list_.selectString(text);
}

void IndexListBoxExt::setRedraw(bool on) { list_.setRedraw(on); }

void IndexListBoxExt::setCaption(const char* text) {
    list_.setTitle(text ? text : "");
    list_.setCaptionBar(true);
}

int IndexListBoxExt::lineCount() const { return list_.count(); }

IndexListBox* makeIndexListBox(Index& client, const char* title, double x, double y, double width,
                               double height, long style, int id, void* parent) {
    if (!parent) return nullptr;
    return new IndexListBoxExt(client, title, WindowPlace::fractions(x, y, width, height),
                               static_cast<unsigned>(style), id, static_cast<Window*>(parent));
}

IndexListBoxMaker useIndexListBoxes() { return setIndexListBoxMaker(&makeIndexListBox); }
