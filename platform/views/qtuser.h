// The user at the screen: the Qt implementation of the questions a program
// asks (message boxes, yes/no boxes, file selection, input boxes, list and
// multiple selection, colour, printer setup, the modal dialogs). Texts cross
// into Qt as Windows-1252.
#pragma once

#include "platform/core/userio.h"

#include <string>

class QtUser : public UserInterface {
public:
    int messageBox(const std::string& text, const std::string& caption, unsigned style) override;
    bool selectFile(const FileRequest& request, std::string& path) override;
    bool inputText(const std::string& caption, const std::string& prompt, std::string& text) override;
    int selectFromList(const std::string& caption, const std::vector<std::string>& items, int initial) override;
    bool selectSeveral(const std::string& caption, const std::vector<std::string>& items,
                       std::vector<int>& chosen) override;
    bool chooseColor(uint32_t& colour) override;
    bool printerSetup(std::string& device) override;
    int runDialog(DialogDriver& dialog) override;
    bool programStarting(const std::string& path, const std::vector<std::string>& args) override;
    void beep() override;
};

// A file mask as the file selection matches it: each letter in both cases,
// since the masks the programs give ("*.VEK") stand for names of any case.
// Several masks are separated by ';'; the result separates them by blanks.
std::string caseInsensitiveMask(const std::string& mask);
