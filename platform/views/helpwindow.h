// The help window: help pages are HTML files in the installation directory,
// named after the program's help name ("vek" shows vek.html). One window
// serves the program; showing another page replaces the one shown.
#pragma once

#include <string>

class QTextBrowser;

class HelpWindow {
public:
    // Shows the page of the help name: a bare name, or a help path whose
    // folder and extension are dropped ("C:\VEK\vek.hlp" is vek.html). A
    // page that is not there is reported in a message box; false then.
    static bool show(const std::string& helpName);
    // The page file of a help name, found without regard to case; empty
    // when there is none.
    static std::string pageFile(const std::string& helpName);
    // The window, while one is open (for tests and pictures).
    static QTextBrowser* window();
    static void close();
};
