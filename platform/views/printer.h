// The printer: a port on printed pages. Which printer is meant comes from
// the "Device" entry of section [windows] of WIN.INI: "PDF,<path>" prints
// into that PDF file, any other value names a system printer (its name, or
// the part before the first comma); without an entry the system's default
// printer, and without any printer a PDF file in the current folder, named
// in a message when printing begins.
//
// Opening the port (startDoc, or opening a port made on the printer) starts
// a document; newFrame ends a page, the next drawing begins the next one;
// closing (endDoc) ends the document. Page sizes are the printable area of
// the printer in its own pixels; a PDF file has pages of the size chosen in
// the printer setup (A4 portrait until then) at 300 dots per inch.
#pragma once

#include "platform/views/port.h"

#include <QPageLayout>

#include <memory>
#include <string>

class QPrinter;
class QWidget;
struct PrintSink;

class Printer : public Port {
public:
    Printer();
    explicit Printer(const std::string& device);
    ~Printer() override;

    const std::string& device() const { return device_; }
    // The PDF file printed into; empty for a system printer.
    const std::string& pdfPath() const { return pdfPath_; }
    // False when the device names a printer that is not installed.
    bool isValid() const { return valid_; }

    bool startDoc(const std::string& title = "VEK");
    bool endDoc();
    // Ends the document and throws away what it printed.
    bool abortDoc();
    // Ends the page; the next drawing begins a new one.
    bool newFrame();
    // The printer escapes NEWFRAME, ABORTDOC, STARTDOC and ENDDOC: > 0 done,
    // < 0 failed, 0 for an escape the printer does not know.
    int escape(int code);
    bool inDocument() const { return isOpen(); }
    // Pages begun in the file or job so far (of the last document once ended).
    int pageCount() const;

protected:
    DeviceInfo describe() const override;
    std::shared_ptr<DeviceContext> createContext() override;
    void destroyContext() override;

private:
    std::string device_;
    std::string pdfPath_;
    std::string printerName_; // system printer, or "PDF"
    bool valid_ = true;
    bool fallback_ = false;   // no printer at all: a PDF file instead
    std::string title_ = "VEK";
    std::unique_ptr<QPrinter> info_; // the system printer's figures
    QPageLayout pdfLayout_;
    std::shared_ptr<PrintSink> sink_;
    int lastPages_ = 0;
    bool aborting_ = false;
};

// While a print job lasts, the documents printed into one PDF file continue
// that file page after page instead of replacing it (a form prints every
// page as a document of its own). Jobs nest; the outermost one closes the files.
class PrintJob {
public:
    PrintJob();
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;
};

// Printer setup: asks the user (Qt's printer dialog, or the playback
// script's "printer" step) starting from WIN.INI's device, and writes the
// chosen device back. False when cancelled.
bool printerSetup();
// Qt's printer dialog on the device text; on OK the device becomes the
// chosen printer ("PDF,<path>" for printing into a file), and the page size
// and orientation chosen are kept in WIN.INI for it. For the Qt user interface.
bool runPrinterDialog(std::string& device, QWidget* parent = nullptr);
