#include "platform/views/helpwindow.h"

#include "platform/core/paths.h"
#include "platform/core/userio.h"
#include "platform/views/window.h"

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace {
QPointer<QTextBrowser> help;
}

std::string HelpWindow::pageFile(const std::string& helpName) {
    std::string name = helpName;
    size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name = name.substr(0, dot);
    if (name.empty()) return {};
    return installFile(name + ".html");
}

bool HelpWindow::show(const std::string& helpName) {
    std::string file = pageFile(helpName);
    if (file.empty()) {
        messageBox("The help page for \"" + helpName + "\" is not installed.", "Help", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    userInterface().note("help " + file);
    if (!help) {
        help = new QTextBrowser();
        help->setAttribute(Qt::WA_DeleteOnClose);
        help->setOpenExternalLinks(false);
        help->resize(600, 500);
    }
    help->setSource(QUrl::fromLocalFile(QString::fromStdString(file)));
    help->setWindowTitle(help->documentTitle().isEmpty() ? QString::fromStdString(baseName(file))
                                                         : help->documentTitle());
    help->show();
    help->raise();
    return true;
}

QTextBrowser* HelpWindow::window() { return help; }

void HelpWindow::close() {
    if (help) delete help.data();
}
