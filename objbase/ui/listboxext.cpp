#include "objbase/ui/listboxext.h"

#include "platform/core/classregistry.h"

VEK_REGISTER_CLASS(ListBoxExt, ListBox);

int ListBoxExt::findExact(const std::string& text) const {
    const int n = count();
    if (n == 0) return -1;
    if (!linesKnown()) {
        lines_.clear();
        lines_.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) lines_.emplace(this->text(i), i); // the first one stays
        linesMadeAt_ = contentChanges();
    }
    auto at = lines_.find(text);
    return at == lines_.end() ? -1 : at->second;
}

void ListBoxExt::inserted(int index, const std::string& text) {
    if (index < count() - 1)
        for (auto& line : lines_)
            if (line.second >= index) ++line.second;
    auto [at, made] = lines_.emplace(text, index);
    if (!made && at->second > index) at->second = index;
    linesMadeAt_ = contentChanges();
}

int ListBoxExt::addString(const std::string& text) {
    const bool known = linesKnown();
    const int at = ListBox::addString(text);
    if (known && at >= 0) inserted(at, text);
    return at;
}

void ListBoxExt::addStrings(const std::vector<std::string>& texts) {
    const bool known = linesKnown();
    const int first = count();
    if (!ListBox::addStrings(texts) || !known) return;
    // Appended in order: each text keeps the line it had, if any.
    for (size_t i = 0; i < texts.size(); ++i) lines_.emplace(texts[i], first + static_cast<int>(i));
    linesMadeAt_ = contentChanges();
}

int ListBoxExt::insertString(int index, const std::string& text) {
    const bool known = linesKnown();
    const int at = ListBox::insertString(index, text);
    if (known && at >= 0) inserted(at, text);
    return at;
}

void ListBoxExt::clear() {
    ListBox::clear();
    lines_.clear();
    linesMadeAt_ = contentChanges();
}

int ListBoxExt::removeString(const std::string& text) {
    int at = findExact(text);
    if (at >= 0) deleteString(at);
    return at;
}

int ListBoxExt::selectString(const std::string& text) {
    int at = findExact(text);
    // Selected already: the list need not move (every store seeks its key).
    if (at < 0 || selected() != at) select(at);
    return at;
}
