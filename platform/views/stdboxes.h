// The standard boxes of the class library. Each runs in its constructor,
// through the program's user interface (so the playback answers them), and
// the caller reads the answer from the object.
#pragma once

#include "platform/core/userio.h"

#include <string>
#include <vector>

class Window;

class FileSelect {
public:
    // mask "*.VEK" (several separated by ';'), matched without regard to case.
    FileSelect(Window* owner, const std::string& mask, const std::string& title, const std::string& prompt = "",
               bool save = false, const std::string& initialName = "", const std::string& directory = "");
    bool ok() const { return ok_; }
    const std::string& path() const { return path_; }

private:
    bool ok_ = false;
    std::string path_;
};

class YesNo {
public:
    // style: the icon (MB_ICON...) and MB_DEFBUTTON2 for No as the default.
    YesNo(Window* owner, const std::string& text, const std::string& title = "", unsigned style = MB_ICONQUESTION);
    bool yes() const { return answer_ == IDYES; }
    int answer() const { return answer_; }

private:
    int answer_ = IDNO;
};

class Input {
public:
    // maxLength 0: no limit; a longer answer is cut to it.
    Input(Window* owner, const std::string& title, const std::string& prompt, const std::string& initial = "",
          int maxLength = 0);
    bool ok() const { return ok_; }
    const std::string& text() const { return text_; }

private:
    bool ok_ = false;
    std::string text_;
};

class ListSelect {
public:
    // One entry; index() is −1 after Cancel.
    ListSelect(Window* owner, const std::string& title, const std::vector<std::string>& items, int initial = 0);
    // Several entries; chosen() holds their indexes in ascending order.
    ListSelect(Window* owner, const std::string& title, const std::vector<std::string>& items,
               const std::vector<int>& initial);
    bool ok() const { return ok_; }
    int index() const { return index_; }
    std::string text() const;
    const std::vector<int>& chosen() const { return chosen_; }

private:
    std::vector<std::string> items_;
    std::vector<int> chosen_;
    int index_ = -1;
    bool ok_ = false;
};

// A report for the user to read, with OK.
class Report {
public:
    Report(Window* owner, const std::string& text, const std::string& title = "");
};
