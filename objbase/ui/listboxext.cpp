#include "objbase/ui/listboxext.h"

#include "platform/core/classregistry.h"

VEK_REGISTER_CLASS(ListBoxExt, ListBox);

int ListBoxExt::findExact(const std::string& text) const {
    if (count() == 0) return -1;
    // The list's own search finds the first line that begins with the text,
    // case ignored; the equal line, if any, lies at or after it.
    int first = findString(text);
    if (first < 0) return -1;
    for (int i = first, n = count(); i < n; ++i)
        if (this->text(i) == text) return i;
    return -1;
}

int ListBoxExt::removeString(const std::string& text) {
    int at = findExact(text);
    if (at >= 0) deleteString(at);
    return at;
}

int ListBoxExt::selectString(const std::string& text) {
    int at = findExact(text);
    select(at);
    return at;
}
