/*
 * Turns a device text into a system printer or a PDF file and runs the documents printed on it.
 * The constructor resolves the text once; createContext then begins a painter on a PrintSink, or
 * takes up one the running job already holds, and destroyContext ends it or leaves it to the job.
 * Ending a page only marks it as ended, and a hook on the drawing context opens the next page when
 * something is drawn. Job depth, the job's open PDF files and the messages already shown are
 * file-wide state shared by every Printer. The setup functions at the end store page size and
 * orientation under the same names that the constructor reads them by.
 */
#include "platform/views/printer.h"

#include "platform/core/fileopen.h"
#include "platform/core/profile.h"
#include "platform/core/strformat.h"
#include "platform/core/userio.h"
#include "platform/views/qttext.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

// A document being printed: the paged device and the painter on it. Inside a
// print job a PDF sink outlives its document so that the next one continues it.
struct PrintSink {
    // One of pdf and printer is set, and device points at that one. Both are declared before
    // painter, so the painter is destroyed first, while its device still exists.
    std::unique_ptr<QPdfWriter> pdf;
    std::unique_ptr<QPrinter> printer;
    QPagedPaintDevice* device = nullptr;
    QPainter painter;
    std::string path;
    int pages = 0;
    bool pagePending = false; // the page has ended; the next drawing opens a new one

    // Starting the page this late keeps a final newFrame from adding an empty sheet: draw,
    // newFrame, draw, newFrame, end gives two pages, not three.
    void openPendingPage() {
        if (!pagePending) return;
        device->newPage();
        pagePending = false;
        ++pages;
    }
};

namespace {

constexpr int kPdfResolution = 300;

int jobDepth = 0;
// Keyed by PDF path. The shared pointer held here keeps a file open after the Printer that began
// it has let go of its own.
std::map<std::string, std::shared_ptr<PrintSink>>& jobSinks() {
    static std::map<std::string, std::shared_ptr<PrintSink>> sinks;
    return sinks;
}
// Messages already shown during the present print job: a form prints every
// page as a document of its own, and says a thing once per print.
std::set<std::string>& notedInJob() {
    static std::set<std::string> noted;
    return noted;
}

// Outside a job every call shows its box. Inside one, insert reports false for a text already in
// the set, and the repeat is dropped.
void note(const std::string& text) {
    if (jobDepth > 0 && !notedInJob().insert(text).second) return;
    messageBox(text);
}

std::string trim(const std::string& s) {
    // Only b needs the npos test: a text of nothing but blanks and tabs has neither a first nor a
    // last other character.
    size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

bool startsWithPdf(const std::string& d) {
    // The comma is part of the test: "pdf,out.pdf" matches, while a bare "PDF" is looked up as a
    // printer name. The casts matter because toupper is undefined for negative char values.
    return d.size() >= 4 && std::toupper(static_cast<unsigned char>(d[0])) == 'P' &&
           std::toupper(static_cast<unsigned char>(d[1])) == 'D' &&
           std::toupper(static_cast<unsigned char>(d[2])) == 'F' && d[3] == ',';
}

std::string fallbackPdf() {
    std::error_code ec;
    // The error_code form does not throw; if the current folder can't be read, the result is a
    // path relative to ".".
    std::filesystem::path dir = std::filesystem::current_path(ec);
    return (ec ? std::filesystem::path(".") : dir).append("print.pdf").string();
}

// The page size and orientation the printer setup chose for a printer.
QPageLayout savedLayout(const std::string& printer) {
    QPageSize size(QPageSize::A4);
    // The section is named after the printer, so each printer keeps its own paper. All PDF files
    // share the section "PDF", whatever their path.
    std::string key = profileReadString(printer, "PaperSize", "", "WIN.INI");
    // The profile holds Qt's key text for the size, not its number, hence the search. An empty or
    // unknown key leaves A4 in place.
    for (int id = 0; id <= QPageSize::LastPageSize && !key.empty(); ++id) {
        auto pid = static_cast<QPageSize::PageSizeId>(id);
        if (QPageSize::key(pid).toStdString() == key) {
            size = QPageSize(pid);
            break;
        }
    }
    std::string orientation = profileReadString(printer, "Orientation", "Portrait", "WIN.INI");
    return QPageLayout(size, orientation == "Landscape" ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void saveLayout(const std::string& printer, const QPageLayout& layout) {
    profileWriteString(printer, "PaperSize", layout.pageSize().key().toStdString(), "WIN.INI");
    profileWriteString(printer, "Orientation",
                       layout.orientation() == QPageLayout::Landscape ? "Landscape" : "Portrait", "WIN.INI");
}

// Which printer a device text names.
struct Target {
    bool pdf = false;
    std::string path;
    std::string name;
    bool fallback = false;
    // Turns false only for a named printer that isn't installed; PDF targets and the default
    // printer leave it true.
    bool found = true;
};

Target resolve(const std::string& deviceText) {
    Target t;
    std::string d = trim(deviceText);
    if (startsWithPdf(d)) {
        t.pdf = true;
        t.path = trim(d.substr(4));
        // "PDF," without a path uses the same file as a machine without printers, but fallback
        // stays false, so no message announces it.
        if (t.path.empty()) t.path = fallbackPdf();
        t.name = "PDF";
        return t;
    }
    if (d.empty()) {
        QPrinterInfo def = QPrinterInfo::defaultPrinter();
        if (def.isNull()) {
            t.pdf = true;
            t.fallback = true;
            t.path = fallbackPdf();
            t.name = "PDF";
        } else {
            t.name = fromQt(def.printerName());
        }
        return t;
    }
    t.name = d;
    // The whole text is tried first, so a printer with a comma in its own name is found. Otherwise
    // "Office,driver,LPT1:" is cut at the first comma and looked up as "Office".
    if (QPrinterInfo::printerInfo(toQt(d)).isNull()) {
        size_t comma = d.find(',');
        std::string first = trim(d.substr(0, comma));
        if (comma != std::string::npos && !QPrinterInfo::printerInfo(toQt(first)).isNull())
            t.name = first;
        else
            t.found = false;
    }
    return t;
}

} // namespace

Printer::Printer() : Printer(profileReadString("windows", "Device", "", "WIN.INI")) {}

Printer::Printer(const std::string& device) : device_(device) {
    Target t = resolve(device);
    valid_ = t.found;
    fallback_ = t.fallback;
    printerName_ = t.name;
    // A valid Printer has either pdfPath_ or info_ set, never both; describe and createContext
    // choose their branch by that. An invalid one has neither and prints nothing.
    if (t.pdf) {
        pdfPath_ = t.path;
        pdfLayout_ = savedLayout(printerName_);
    } else if (valid_) {
        info_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        info_->setPrinterName(toQt(printerName_));
        info_->setPageLayout(savedLayout(printerName_));
    }
}

// Closing has to happen here: once the base destructor runs, virtual calls no longer reach this
// class's destroyContext.
Printer::~Printer() { close(); }

DeviceInfo Printer::describe() const {
    DeviceInfo info;
    info.kind = PortKind::Printer;
    info.valid = valid_;
    if (!valid_) return info;
    QPageLayout layout;
    int dpi;
    if (info_) {
        layout = info_->pageLayout();
        dpi = info_->resolution();
    } else {
        layout = pdfLayout_;
        dpi = kPdfResolution;
    }
    // With the zero margins of pdfLayout_ the paint area is the full page, so the offset is (0, 0)
    // and both sizes agree.
    QRect paint = layout.paintRectPixels(dpi);
    info.dpiX = info.dpiY = dpi;
    info.size = paint.size();
    info.physicalSize = layout.fullRectPixels(dpi).size();
    info.physicalOffset = paint.topLeft();
    return info;
}

std::shared_ptr<DeviceContext> Printer::createContext() {
    if (!valid_) {
        note(formatText("Cannot print: the printer \"%s\" is not installed.", printerName_.c_str()));
        return nullptr;
    }
    std::shared_ptr<PrintSink> sink;
    // Outside a job no sink is looked up, so printing to the same path again starts the file anew.
    if (!pdfPath_.empty() && jobDepth > 0) {
        auto it = jobSinks().find(pdfPath_);
        if (it != jobSinks().end()) sink = it->second;
    }
    // A continued file keeps the resolution, layout and title of the document that began it. If
    // its last page had already ended, setting the flag again still yields one new page.
    if (sink) {
        // A further document of the job: it begins on a page of its own.
        sink->pagePending = true;
    } else {
        if (fallback_)
            note(formatText("No printer is installed. The print goes to the file\n%s", pdfPath_.c_str()));
        sink = std::make_shared<PrintSink>();
        sink->path = pdfPath_;
        if (!pdfPath_.empty()) {
            // Checked before the writer and painter exist, so a refused path is never opened for
            // writing.
            if (const std::string problem = notRegularProblem(pdfPath_); !problem.empty()) {
                note(formatText("Cannot print on \"%s\".", pdfPath_.c_str()) + "\n" + problem);
                return nullptr;
            }
            sink->pdf = std::make_unique<QPdfWriter>(QFile::decodeName(pdfPath_.c_str()));
            sink->pdf->setResolution(kPdfResolution);
            sink->pdf->setPageLayout(pdfLayout_);
            sink->pdf->setTitle(toQt(title_));
            sink->pdf->setCreator(QStringLiteral("VEK"));
            sink->device = sink->pdf.get();
        } else {
            sink->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            sink->printer->setPrinterName(toQt(printerName_));
            // Uses the layout that describe reports from, so the figures given to the drawing code
            // match the printed page.
            sink->printer->setPageLayout(info_->pageLayout());
            sink->printer->setDocName(toQt(title_));
            sink->device = sink->printer.get();
        }
        // Beginning the painter also begins the first page, so pages starts at 1. A failed sink is
        // dropped before it reaches sink_ or the job, and a later attempt starts afresh.
        if (!sink->painter.begin(sink->device)) {
            const std::string& target = pdfPath_.empty() ? printerName_ : pdfPath_;
            note(formatText("Cannot print on \"%s\".", target.c_str()));
            return nullptr;
        }
        sink->pages = 1;
        if (!pdfPath_.empty() && jobDepth > 0) jobSinks()[pdfPath_] = sink;
    }
    sink_ = sink;
    auto dc = std::make_shared<DeviceContext>(&sink->painter, describe());
    DeviceContext* raw = dc.get();
    PrintSink* s = sink.get();
    // The hook holds plain pointers: a shared pointer to dc stored inside dc would keep it alive
    // forever. It must therefore not run after the sink is gone.
    dc->setBeforeDrawing([s, raw] {
        if (s->pagePending) {
            s->openPendingPage();
            raw->stateOwner = nullptr; // a new page starts with a fresh painter state
        }
    });
    return dc;
}

void Printer::destroyContext() {
    if (!sink_) return;
    // Copied before the sink is released, so pageCount can still answer after the document has
    // ended.
    lastPages_ = sink_->pages;
    // Only a PDF that closes normally within its job stays open. Aborting ends it at once and
    // discards the pages of earlier documents in that file too.
    bool kept = !aborting_ && !sink_->path.empty() && jobDepth > 0 && jobSinks().count(sink_->path);
    if (!kept) {
        if (aborting_ && sink_->printer) sink_->printer->abort();
        sink_->painter.end();
        if (!sink_->path.empty()) {
            // Taking the file out of the job makes the next document on this path begin a new one.
            // Removal comes after painter.end(), which finishes writing the file.
            jobSinks().erase(sink_->path);
            if (aborting_) std::remove(sink_->path.c_str());
        }
    }
    sink_.reset();
}

bool Printer::startDoc(const std::string& title) {
    if (isOpen()) return false;
    // Set before open, because the title is handed to the device while the context is created.
    title_ = title;
    return open();
}

bool Printer::endDoc() { return close(); }

bool Printer::abortDoc() {
    if (!isOpen()) return false;
    // destroyContext takes no arguments, so this flag tells it to discard the output; it is
    // cleared again for the next document.
    aborting_ = true;
    close();
    aborting_ = false;
    return true;
}

bool Printer::newFrame() {
    if (!isOpen() || !sink_) return false;
    // A page ended twice stays in the document as a blank page.
    sink_->openPendingPage();
    // Must follow openPendingPage, which clears the flag. Two calls without drawing in between
    // take the count from 1 to 2, and the second page stays blank.
    sink_->pagePending = true;
    return true;
}

int Printer::escape(int code) {
    switch (code) {
    case NEWFRAME: return newFrame() ? 1 : -1;
    case ABORTDOC: return abortDoc() ? 1 : -1;
    case STARTDOC: return startDoc() ? 1 : -1;
    case ENDDOC: return endDoc() ? 1 : -1;
    default: return 0;
    }
}

int Printer::pageCount() const { return sink_ ? sink_->pages : lastPages_; }

PrintJob::PrintJob() { ++jobDepth; }

PrintJob::~PrintJob() {
    // Inner jobs only lower the count. The outermost one ends each painter before dropping its
    // sink, and forgets the messages so that the next print can show them again.
    if (--jobDepth > 0) return;
    for (auto& [path, sink] : jobSinks()) sink->painter.end();
    jobSinks().clear();
    notedInJob().clear();
}

bool printerSetup() {
    std::string device = profileReadString("windows", "Device", "", "WIN.INI");
    std::string chosen = device;
    if (!userInterface().printerSetup(chosen)) return false;
    // An unchanged choice writes nothing and counts as success; a changed one succeeds only if the
    // profile could be written.
    if (chosen != device) return profileWriteString("windows", "Device", chosen, "WIN.INI");
    return true;
}

bool runPrinterDialog(std::string& device, QWidget* parent) {
    Target t = resolve(device);
    QPrinter printer(QPrinter::HighResolution);
    if (t.pdf) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QFile::decodeName(t.path.c_str()));
    } else if (t.found) {
        printer.setPrinterName(toQt(t.name));
    }
    // Applied after the printer name or file format, since choosing those can alter the layout.
    printer.setPageLayout(savedLayout(t.name));
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted) return false;
    std::string chosenName;
    // The dialog also offers printing to a file, so the outcome is read from the printer object
    // and may differ in kind from the device passed in.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        device = "PDF," + std::string(QFile::encodeName(printer.outputFileName()).constData());
        chosenName = "PDF";
    } else {
        device = fromQt(printer.printerName());
        chosenName = device;
    }
    // Saved under the name that resolve gives for the new device text, so the next Printer on it
    // finds this layout.
    saveLayout(chosenName, printer.pageLayout());
    return true;
}
