// What a test needs to know of a PDF file Qt wrote: its pages and their
// sizes in points (the page objects stand uncompressed in the file), its
// text, and what its pages draw.
#pragma once

#include <QByteArray>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct PdfPage {
    double width = 0;
    double height = 0;
};

inline std::vector<PdfPage> pdfPages(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<PdfPage> pages;
    const std::string type = "/Type /Page";
    for (size_t at = bytes.find(type); at != std::string::npos; at = bytes.find(type, at + 1)) {
        size_t after = at + type.size();
        if (after < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[after]))) continue; // "/Pages"
        size_t end = bytes.find(">>", after);
        size_t box = bytes.find("/MediaBox", after);
        PdfPage page;
        if (box != std::string::npos && box < end) {
            const char* p = bytes.c_str() + bytes.find('[', box) + 1;
            char* next = nullptr;
            double v[4];
            for (double& d : v) {
                d = std::strtod(p, &next);
                p = next;
            }
            page.width = v[2] - v[0];
            page.height = v[3] - v[1];
        }
        pages.push_back(page);
    }
    return pages;
}

// What pdftotext (poppler-utils) reads of a PDF file, page breaks as form
// feeds; empty when it cannot be read.
inline std::string pdfText(const std::string& path) {
    FILE* p = popen(("pdftotext -layout '" + path + "' - 2>/dev/null").c_str(), "r");
    if (!p) return {};
    std::string text;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, p)) text.append(buffer, n);
    pclose(p);
    return text;
}

// The drawing operators of the pages, their content streams inflated one
// after the other (fonts and pictures left out).
inline std::string pdfContents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string contents;
    const std::string head = ">>\nstream\n";
    for (size_t at = bytes.find(head); at != std::string::npos; at = bytes.find(head, at + 1)) {
        const size_t open = bytes.rfind("<<", at);
        const std::string dictionary = bytes.substr(open, at - open);
        if (dictionary.find("/FlateDecode") == std::string::npos || dictionary.find("/Subtype") != std::string::npos ||
            dictionary.find("/Length1") != std::string::npos || dictionary.find("/Type") != std::string::npos)
            continue;
        const size_t start = at + head.size(), end = bytes.find("endstream", start);
        if (end == std::string::npos) break;
        // qUncompress takes the length first; it grows a guess too small.
        QByteArray packed(4, 0);
        packed[1] = 0x10;
        packed.append(bytes.data() + start, static_cast<qsizetype>(end - start));
        const QByteArray page = qUncompress(packed);
        contents.append(page.constData(), static_cast<size_t>(page.size()));
    }
    return contents;
}
