/*
 * Puts each standard question to userInterface() inside a constructor and turns the reply into a
 * settled answer. The constructors return once the reply is there, so the accessors just read
 * stored members. Cancelled or unusable replies are brought to one form, such as an empty path or
 * index −1.
 */
#include "platform/views/stdboxes.h"

FileSelect::FileSelect(Window*, const std::string& mask, const std::string& title, const std::string& prompt,
                       bool save, const std::string& initialName, const std::string& directory) {
    FileRequest request;
    request.title = title;
    request.mask = mask;
    request.prompt = prompt;
    request.save = save;
    request.initialName = initialName;
    request.directory = directory;
    // An accepted box with an empty path counts as cancelled.
    ok_ = userInterface().selectFile(request, path_) && !path_.empty();
    if (!ok_) path_.clear();
}

YesNo::YesNo(Window*, const std::string& text, const std::string& title, unsigned style) {
    // The mask drops any button bits in style, so the box stays a yes/no box.
    answer_ = userInterface().messageBox(text, title, MB_YESNO | (style & (MB_ICONMASK | MB_DEFMASK)));
}

Input::Input(Window*, const std::string& title, const std::string& prompt, const std::string& initial,
             int maxLength) {
    text_ = initial;
    ok_ = userInterface().inputText(title, prompt, text_);
    // The interface works on text_ directly, so Cancel puts the initial text back.
    if (!ok_) text_ = initial;
    else if (maxLength > 0 && static_cast<int>(text_.size()) > maxLength) text_.resize(static_cast<size_t>(maxLength));
}

ListSelect::ListSelect(Window*, const std::string& title, const std::vector<std::string>& items, int initial)
    : items_(items) {
    index_ = userInterface().selectFromList(title, items, initial);
    if (index_ >= static_cast<int>(items.size())) index_ = -1;
    ok_ = index_ >= 0;
    if (ok_) chosen_.push_back(index_);
}

ListSelect::ListSelect(Window*, const std::string& title, const std::vector<std::string>& items,
                       const std::vector<int>& initial)
    : items_(items), chosen_(initial) {
    ok_ = userInterface().selectSeveral(title, items, chosen_);
    if (!ok_) chosen_.clear();
    // OK with nothing chosen leaves ok() true and index() at −1.
    index_ = chosen_.empty() ? -1 : chosen_.front();
}

std::string ListSelect::text() const {
    return index_ >= 0 && index_ < static_cast<int>(items_.size()) ? items_[static_cast<size_t>(index_)] : "";
}

Report::Report(Window*, const std::string& text, const std::string& title) {
    userInterface().messageBox(text, title, MB_OK | MB_ICONINFORMATION);
}
