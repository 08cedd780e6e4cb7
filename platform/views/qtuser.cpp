/*
 * Puts the program's questions to the user as modal Qt dialogs, each call blocking until its
 * dialog is closed. Captions, prompts and list items are converted from Windows-1252 on the way
 * in, while file names and folders pass as UTF-8. Answers come back through the reference
 * parameters, which keep their old values when the user cancels. The helpers at the top supply the
 * parent window, the caption and the list dialog that both selection methods share.
 */
#include "platform/views/qtuser.h"

#include "platform/views/appview.h"
#include "platform/views/drawtypes.h"
#include "platform/views/printer.h"
#include "platform/views/window.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

namespace {

QWidget* dialogParent() {
    // The active window comes first, so a question raised from within another dialog appears above
    // that dialog. Without any window the null parent makes the box a top-level one.
    if (QWidget* w = QApplication::activeWindow()) return w;
    if (AppView* app = AppView::mainWindow()) return app->widget();
    return nullptr;
}

QString boxCaption(const std::string& caption) {
    if (!caption.empty()) return toQt(caption);
    if (AppView* app = AppView::mainWindow(); app && !app->title().empty()) return toQt(app->title());
    return QApplication::applicationName();
}

QMessageBox::StandardButton buttonOf(int id) {
    switch (id) {
    case IDOK: return QMessageBox::Ok;
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

// A list to pick from, with OK and Cancel; a double click picks at once.
bool runList(const std::string& caption, const std::vector<std::string>& items, bool several,
             std::vector<int>& chosen) {
    QDialog dialog(dialogParent());
    dialog.setWindowTitle(boxCaption(caption));
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    list->setSelectionMode(several ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    for (const auto& item : items) list->addItem(toQt(item));
    // Indices outside the list are skipped, so a stale preselection does no harm. In a single list
    // the current row is set too, and the arrow keys start from it.
    for (int i : chosen)
        if (i >= 0 && i < list->count()) {
            list->item(i)->setSelected(true);
            if (!several) list->setCurrentRow(i);
        }
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Left out for multiple selection, where each click toggles an item and a double click should
    // not close the list.
    if (!several) QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted) return false;
    chosen.clear();
    // Collected by row, so the indices come back ascending whatever order the items were clicked
    // in.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected()) chosen.push_back(i);
    // Picking nothing is a valid answer when several may be chosen; in a single list OK without a
    // selection counts as no answer.
    return !chosen.empty() || several;
}

} // namespace

// Rewrites a semicolon-separated mask as space-separated patterns that match either case: "*.txt;
// *.C1" becomes "*.[tT][xX][tT] *.[cC]1". Empty parts are dropped, so an empty mask gives an empty
// result.
std::string caseInsensitiveMask(const std::string& mask) {
    std::string out;
    bool first = true;
    size_t start = 0;
    // The last part has no semicolon after it: end becomes mask.size(), start moves one past that,
    // and the loop stops.
    while (start <= mask.size()) {
        size_t end = mask.find(';', start);
        if (end == std::string::npos) end = mask.size();
        std::string one = mask.substr(start, end - start);
        while (!one.empty() && one.front() == ' ') one.erase(0, 1);
        while (!one.empty() && one.back() == ' ') one.pop_back();
        if (!one.empty()) {
            if (!first) out += ' ';
            first = false;
            for (char c : one) {
                char lo = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
                char up = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
                // Only ASCII letters differ between lo and up; digits, wildcards and bytes above
                // 127 are copied unchanged.
                if (lo != up) out += std::string("[") + lo + up + "]";
                else out += c;
            }
        }
        start = end + 1;
    }
    return out;
}

int QtUser::messageBox(const std::string& text, const std::string& caption, unsigned style) {
    QMessageBox box(dialogParent());
    box.setWindowTitle(boxCaption(caption));
    box.setText(toQt(text));
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    std::vector<int> ids = messageBoxButtons(style);
    for (int id : ids) box.addButton(buttonOf(id));
    box.setDefaultButton(buttonOf(messageBoxDefault(style)));
    // Escape and the window's close button answer Cancel where the box has one, or else press a
    // sole button. For other sets, such as Yes and No, Qt's own rule stays in force.
    bool cancel = false;
    for (int id : ids) cancel = cancel || id == IDCANCEL;
    if (cancel) box.setEscapeButton(QMessageBox::Cancel);
    else if (ids.size() == 1) box.setEscapeButton(buttonOf(ids[0]));
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // Maps the pressed button back to its id by comparing pointers. If no button was recorded, the
    // default button's id is returned.
    for (int id : ids)
        if (clicked && box.button(buttonOf(id)) == clicked) return id;
    return messageBoxDefault(style);
}

bool QtUser::selectFile(const FileRequest& request, std::string& path) {
    QFileDialog dialog(dialogParent(), toQt(request.title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // An existing file is accepted for saving without a question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QStringList filters;
    std::string mask = request.mask.empty() ? "*.*" : request.mask;
    // To Qt "*.*" demands a dot in the name, so it becomes "*", which also shows files without an
    // extension.
    std::string patterns = mask == "*.*" ? "*" : caseInsensitiveMask(mask);
    // The mask as given is the visible label and the brackets hold what Qt matches, as in "*.txt
    // (*.[tT][xX][tT])". A narrower mask also gets an all-files entry below.
    filters << toQt(mask) + " (" + QString::fromStdString(patterns) + ")";
    if (mask != "*.*") filters << "*.* (*)";
    dialog.setNameFilters(filters);
    if (!request.directory.empty()) dialog.setDirectory(QString::fromStdString(request.directory));
    if (!request.initialName.empty()) dialog.selectFile(QString::fromStdString(request.initialName));
    if (!request.prompt.empty()) dialog.setLabelText(QFileDialog::FileName, toQt(request.prompt));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = dialog.selectedFiles().first().toStdString();
    return true;
}

bool QtUser::inputText(const std::string& caption, const std::string& prompt, std::string& text) {
    bool ok = false;
    QString answer = QInputDialog::getText(dialogParent(), boxCaption(caption), toQt(prompt), QLineEdit::Normal,
                                           toQt(text), &ok);
    // ok tells a cancelled box from an empty answer, which is accepted and clears text.
    if (!ok) return false;
    text = fromQt(answer);
    return true;
}

int QtUser::selectFromList(const std::string& caption, const std::vector<std::string>& items, int initial) {
    std::vector<int> chosen;
    // A negative initial preselects nothing. The result is -1 both when the user cancels and when
    // OK is pressed with no row selected.
    if (initial >= 0) chosen.push_back(initial);
    if (!runList(caption, items, false, chosen) || chosen.empty()) return -1;
    return chosen.front();
}

bool QtUser::selectSeveral(const std::string& caption, const std::vector<std::string>& items,
                           std::vector<int>& chosen) {
    // chosen serves both ways: the rows to preselect go in, and the accepted selection, possibly
    // empty, replaces them.
    return runList(caption, items, true, chosen);
}

bool QtUser::chooseColor(uint32_t& colour) {
    QColor initial(redOf(colour), greenOf(colour), blueOf(colour));
    QColor c = QColorDialog::getColor(initial, dialogParent());
    // Qt reports a cancelled colour dialog as an invalid colour.
    if (!c.isValid()) return false;
    colour = rgb(c.red(), c.green(), c.blue());
    return true;
}

bool QtUser::printerSetup(std::string& device) {
    // The drawing layer's dialog also keeps paper size and orientation for the printer.
    return runPrinterDialog(device, dialogParent());
}

// The driver runs its own dialog, and its result is passed on unchanged.
int QtUser::runDialog(DialogDriver& dialog) { return dialog.execInteractive(); }

bool QtUser::programStarting(const std::string&, const std::vector<std::string>&) { return true; }

void QtUser::beep() { QApplication::beep(); }
