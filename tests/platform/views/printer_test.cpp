#include "platform/views/printer.h"

#include "platform/core/profile.h"
#include "platform/views/pdfpages.h"
#include "support/testsupport.h"

#include <QPrinterInfo>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr double kA4Width = 595, kA4Height = 842; // points

void drawPage(Port& port, const std::string& label) {
    port.setFont(Font("Arial", 24));
    port.textOut(300, 300, label);
    port.setPen(Pen(10, PS_SOLID, rgb(0, 0, 255)));
    port.moveTo(300, 600);
    port.lineTo(2000, 600);
}

// Runs a test in a folder of its own, so that files printed into the
// current folder land there.
class InFolder {
public:
    InFolder() : old_(std::filesystem::current_path()) { std::filesystem::current_path(dir_.path()); }
    ~InFolder() { std::filesystem::current_path(old_); }
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
    std::filesystem::path old_;
};

} // namespace

TEST(Printer, TwoPageDocumentInAPdfFile) {
    TempWindowsDir windows;
    TempDir dir;
    Printer printer("PDF," + dir.file("two.pdf"));
    ASSERT_TRUE(printer.isValid());
    EXPECT_EQ(printer.pdfPath(), dir.file("two.pdf"));
    // The page is known before printing begins: A4 at 300 dots per inch.
    EXPECT_EQ(printer.kind(), PortKind::Printer);
    EXPECT_EQ(printer.deviceCaps(LOGPIXELSX), 300);
    EXPECT_EQ(printer.deviceCaps(LOGPIXELSY), 300);
    EXPECT_NEAR(printer.deviceCaps(HORZRES), 2480, 1);
    EXPECT_NEAR(printer.deviceCaps(VERTRES), 3508, 1);
    EXPECT_EQ(printer.deviceCaps(TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(printer.deviceCaps(PHYSICALWIDTH), printer.deviceCaps(HORZRES));

    ASSERT_TRUE(printer.startDoc("Two pages"));
    EXPECT_FALSE(printer.startDoc()); // one document at a time
    drawPage(printer, "Page 1");
    EXPECT_EQ(printer.escape(NEWFRAME), 1);
    drawPage(printer, "Page 2");
    EXPECT_TRUE(printer.newFrame()); // a page ended last adds none
    EXPECT_TRUE(printer.endDoc());
    EXPECT_EQ(printer.pageCount(), 2);
    std::vector<PdfPage> pages = pdfPages(dir.file("two.pdf"));
    ASSERT_EQ(pages.size(), 2u);
    for (const PdfPage& p : pages) {
        EXPECT_NEAR(p.width, kA4Width, 1);
        EXPECT_NEAR(p.height, kA4Height, 1);
    }

    // A page ended twice stays as a blank page between the others.
    ASSERT_TRUE(printer.startDoc());
    drawPage(printer, "First");
    printer.newFrame();
    printer.newFrame();
    drawPage(printer, "Third");
    printer.endDoc();
    EXPECT_EQ(pdfPages(dir.file("two.pdf")).size(), 3u);
    EXPECT_EQ(printer.escape(12345), 0);
}

TEST(Printer, AJobContinuesOneFileOverSeveralDocuments) {
    TempWindowsDir windows;
    TempDir dir;
    const std::string device = "PDF," + dir.file("job.pdf");
    auto printPageDocument = [&](const std::string& label) {
        // As a form prints: every page a document of its own, on a printer
        // made for it, drawn through a port opened on the printer.
        Printer printer(device);
        Port page(&printer);
        ASSERT_TRUE(page.open()); // starts the document
        EXPECT_TRUE(printer.inDocument());
        drawPage(page, label);
        printer.escape(NEWFRAME);
        page.close(); // ends it
        EXPECT_FALSE(printer.inDocument());
    };
    {
        PrintJob job;
        printPageDocument("one");
        printPageDocument("two");
        {
            PrintJob inner;
            printPageDocument("three");
        }
    }
    EXPECT_EQ(pdfPages(dir.file("job.pdf")).size(), 3u);
    // Without a job every document writes the file anew.
    printPageDocument("alone");
    printPageDocument("again");
    EXPECT_EQ(pdfPages(dir.file("job.pdf")).size(), 1u);
}

TEST(Printer, TheDeviceComesFromWinIni) {
    TempWindowsDir windows;
    TempDir dir;
    ASSERT_TRUE(profileWriteString("windows", "Device", "PDF, " + dir.file("ini.pdf"), "WIN.INI"));
    Printer printer;
    EXPECT_EQ(printer.pdfPath(), dir.file("ini.pdf"));

    // The page size chosen in the printer setup is kept for the printer.
    ASSERT_TRUE(profileWriteString("PDF", "PaperSize", "Letter", "WIN.INI"));
    ASSERT_TRUE(profileWriteString("PDF", "Orientation", "Landscape", "WIN.INI"));
    Printer letter;
    EXPECT_NEAR(letter.deviceCaps(HORZRES), 3300, 1);
    EXPECT_NEAR(letter.deviceCaps(VERTRES), 2550, 1);
    ASSERT_TRUE(letter.startDoc());
    drawPage(letter, "Letter");
    letter.endDoc();
    std::vector<PdfPage> pages = pdfPages(dir.file("ini.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, 792, 1);
    EXPECT_NEAR(pages[0].height, 612, 1);

    // Aborting throws the document away.
    ASSERT_TRUE(letter.startDoc());
    EXPECT_TRUE(letter.abortDoc());
    EXPECT_FALSE(std::filesystem::exists(dir.file("ini.pdf")));
}

TEST(Printer, AMissingPrinterPrintsNothingAndSaysSo) {
    TempWindowsDir windows;
    ASSERT_TRUE(profileWriteString("windows", "Device", "No Such Printer,HPPCL,LPT1:", "WIN.INI"));
    ScriptedSession session("expect \"Cannot print: the printer \\\"No Such Printer,HPPCL,LPT1:\\\" is not installed.\"\n");
    {
        PrintJob job; // said once, however many pages try
        for (int page = 0; page < 3; ++page) {
            Printer printer;
            EXPECT_FALSE(printer.isValid());
            EXPECT_EQ(printer.deviceCaps(LOGPIXELSX), 0);
            Port port(&printer);
            EXPECT_FALSE(port.open());
            EXPECT_FALSE(port.lineTo(10, 10));
        }
    }
    EXPECT_TRUE(session.finished());
}

TEST(Printer, WithoutAnyPrinterAPdfFileInTheCurrentFolder) {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a system printer is installed";
    TempWindowsDir windows;
    InFolder folder;
    const std::string file = std::filesystem::current_path().append("print.pdf").string();
    ScriptedSession session("expect \"No printer is installed. The print goes to the file\\n" + file +
                            "\"\nexpect \"No printer is installed. The print goes to the file\\n" + file + "\"\n");
    {
        PrintJob job; // named once per job
        for (int i = 0; i < 2; ++i) {
            Printer printer;
            ASSERT_TRUE(printer.startDoc());
            drawPage(printer, "fallback");
            printer.endDoc();
        }
    }
    EXPECT_EQ(pdfPages(file).size(), 2u);
    Printer alone;
    alone.startDoc();
    alone.endDoc();
    EXPECT_TRUE(session.finished());
}

TEST(Printer, SetupAsksTheUserAndKeepsTheChoiceInWinIni) {
    TempWindowsDir windows;
    ASSERT_TRUE(profileWriteString("windows", "Device", "PDF,/tmp/old.pdf", "WIN.INI"));
    {
        ScriptedSession session("printer \"PDF,/tmp/chosen.pdf\"\n");
        EXPECT_TRUE(printerSetup());
        EXPECT_EQ(session.transcript().at(0), "printer \"PDF,/tmp/old.pdf\"");
    }
    EXPECT_EQ(profileReadString("windows", "Device", "", "WIN.INI"), "PDF,/tmp/chosen.pdf");
    {
        ScriptedSession session("printer -\n");
        EXPECT_FALSE(printerSetup());
    }
    EXPECT_EQ(profileReadString("windows", "Device", "", "WIN.INI"), "PDF,/tmp/chosen.pdf");
}
