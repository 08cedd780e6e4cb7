// What a test needs to know of a PDF file Qt wrote: its pages and their
// sizes in points (the page objects stand uncompressed in the file), and
// its text.
#pragma once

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
