#include "platform/core/profile.h"

#include "platform/core/paths.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace {

// A settings file held as its lines; parsed again only when the file changed.
struct ProfileFile {
    std::vector<std::string> lines;
    bool crlf = false;
    bool endsWithNewline = true;
    // Identity of the file on disk when it was read.
    bool exists = false;
    long long mtimeNs = 0;
    long long size = 0;
    unsigned long long inode = 0;
};

std::map<std::string, ProfileFile>& cache() {
    static std::map<std::string, ProfileFile> files;
    return files;
}

bool sameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// "[name]" on a line of its own (blanks around allowed): the name, trimmed.
std::optional<std::string> sectionOf(const std::string& line) {
    std::string t = trim(line);
    if (t.size() < 2 || t.front() != '[') return std::nullopt;
    size_t close = t.find(']');
    if (close == std::string::npos) return std::nullopt;
    return trim(t.substr(1, close - 1));
}

bool isComment(const std::string& line) {
    std::string t = trim(line);
    return t.empty() || t[0] == ';' || t[0] == '#';
}

// Splits "key = value" into the trimmed key and the value as Windows returns
// it: trimmed, one pair of matching enclosing quotes removed.
bool splitEntry(const std::string& line, std::string& key, std::string& value) {
    size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    key = trim(line.substr(0, eq));
    value = trim(line.substr(eq + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return true;
}

bool statFile(const std::string& path, ProfileFile& f) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        f.exists = false;
        f.mtimeNs = f.size = 0;
        f.inode = 0;
        return false;
    }
    f.exists = true;
    f.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    f.size = static_cast<long long>(st.st_size);
    f.inode = static_cast<unsigned long long>(st.st_ino);
    return true;
}

ProfileFile& load(const std::string& path) {
    ProfileFile now;
    statFile(path, now);
    auto it = cache().find(path);
    if (it != cache().end() && it->second.exists == now.exists && it->second.mtimeNs == now.mtimeNs &&
        it->second.size == now.size && it->second.inode == now.inode)
        return it->second;

    ProfileFile& f = cache()[path];
    f = now;
    f.lines.clear();
    f.crlf = false;
    f.endsWithNewline = true;
    if (!now.exists) return f;
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t start = 0;
    bool sawLineEnd = false;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (nl != std::string::npos && !line.empty() && line.back() == '\r') {
            line.pop_back();
            if (!sawLineEnd) f.crlf = true;
        }
        if (nl != std::string::npos) sawLineEnd = true;
        f.lines.push_back(line);
        if (nl == std::string::npos) {
            f.endsWithNewline = false;
            break;
        }
        start = nl + 1;
    }
    return f;
}

// Writes the lines to a temporary file beside the target and renames it over
// the target, so readers see either the old or the new file, never a part.
bool store(const std::string& path, ProfileFile& f) {
    size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) makeDirectories(path.substr(0, slash));
    std::string tmp = path + ".tmp~";
    {
        std::FILE* out = std::fopen(tmp.c_str(), "wb");
        if (!out) return false;
        const char* eol = f.crlf ? "\r\n" : "\n";
        bool ok = true;
        for (size_t i = 0; i < f.lines.size() && ok; ++i) {
            const std::string& l = f.lines[i];
            ok = std::fwrite(l.data(), 1, l.size(), out) == l.size();
            if (ok && (i + 1 < f.lines.size() || f.endsWithNewline)) ok = std::fputs(eol, out) >= 0;
        }
        if (std::fclose(out) != 0) ok = false;
        if (!ok) {
            std::remove(tmp.c_str());
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    statFile(path, f);
    return true;
}

// Line range of a section: [header, end) where end is the next header or the
// end of the file. npos when the section is missing.
struct Range {
    size_t header = std::string::npos;
    size_t end = 0;
};

Range findSection(const ProfileFile& f, const std::string& section) {
    Range r;
    for (size_t i = 0; i < f.lines.size(); ++i) {
        auto name = sectionOf(f.lines[i]);
        if (!name) continue;
        if (r.header != std::string::npos) {
            r.end = i;
            return r;
        }
        if (sameText(*name, section)) r.header = i;
    }
    if (r.header != std::string::npos) r.end = f.lines.size();
    return r;
}

size_t findKey(const ProfileFile& f, const Range& r, const std::string& key) {
    if (r.header == std::string::npos) return std::string::npos;
    for (size_t i = r.header + 1; i < r.end; ++i) {
        if (isComment(f.lines[i])) continue;
        std::string k, v;
        if (splitEntry(f.lines[i], k, v) && sameText(k, key)) return i;
    }
    return std::string::npos;
}

// Where a new line of the section goes: after its last line that is not blank.
size_t insertPoint(const ProfileFile& f, const Range& r) {
    size_t at = r.end;
    while (at > r.header + 1 && trim(f.lines[at - 1]).empty()) --at;
    return at;
}

} // namespace

std::string profilePath(const std::string& file) {
    if (file.find('/') != std::string::npos) return file;
    return joinPath(windowsDirectory(), file);
}

std::string profileReadString(const std::string& section, const std::string& key,
                              const std::string& def, const std::string& file) {
    const ProfileFile& f = load(profilePath(file));
    Range r = findSection(f, section);
    size_t at = findKey(f, r, key);
    if (at == std::string::npos) return def;
    std::string k, v;
    splitEntry(f.lines[at], k, v);
    return v;
}

int profileReadInt(const std::string& section, const std::string& key, int def,
                   const std::string& file) {
    const ProfileFile& f = load(profilePath(file));
    size_t at = findKey(f, findSection(f, section), key);
    if (at == std::string::npos) return def;
    std::string k, v;
    splitEntry(f.lines[at], k, v);
    size_t i = 0;
    bool neg = false;
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) neg = v[i++] == '-';
    long long n = 0;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) {
        n = n * 10 + (v[i] - '0');
        if (n > 0x7fffffffLL) n = 0x80000000LL; // saturate rather than wrap
    }
    if (neg) n = -n;
    if (n > 0x7fffffff) n = 0x7fffffff;
    return static_cast<int>(n);
}

bool profileWriteString(const std::string& section, const std::string& key,
                        const std::string& value, const std::string& file) {
    std::string path = profilePath(file);
    ProfileFile& f = load(path);
    Range r = findSection(f, section);
    if (r.header == std::string::npos) {
        if (!f.lines.empty() && !trim(f.lines.back()).empty()) f.lines.push_back("");
        f.lines.push_back("[" + section + "]");
        f.lines.push_back(key + "=" + value);
        f.endsWithNewline = true;
        return store(path, f);
    }
    size_t at = findKey(f, r, key);
    if (at != std::string::npos) {
        std::string k, v;
        splitEntry(f.lines[at], k, v);
        f.lines[at] = k + "=" + value;
    } else {
        f.lines.insert(f.lines.begin() + static_cast<long>(insertPoint(f, r)), key + "=" + value);
    }
    return store(path, f);
}

bool profileDeleteKey(const std::string& section, const std::string& key, const std::string& file) {
    std::string path = profilePath(file);
    ProfileFile& f = load(path);
    size_t at = findKey(f, findSection(f, section), key);
    if (at == std::string::npos) return true;
    f.lines.erase(f.lines.begin() + static_cast<long>(at));
    return store(path, f);
}

bool profileDeleteSection(const std::string& section, const std::string& file) {
    std::string path = profilePath(file);
    ProfileFile& f = load(path);
    Range r = findSection(f, section);
    if (r.header == std::string::npos) return true;
    f.lines.erase(f.lines.begin() + static_cast<long>(r.header), f.lines.begin() + static_cast<long>(r.end));
    return store(path, f);
}

std::vector<std::string> profileReadSection(const std::string& section, const std::string& file) {
    const ProfileFile& f = load(profilePath(file));
    Range r = findSection(f, section);
    std::vector<std::string> out;
    if (r.header == std::string::npos) return out;
    for (size_t i = r.header + 1; i < r.end; ++i)
        if (!isComment(f.lines[i])) out.push_back(trim(f.lines[i]));
    return out;
}

bool profileWriteSection(const std::string& section, const std::vector<std::string>& lines,
                         const std::string& file) {
    std::string path = profilePath(file);
    ProfileFile& f = load(path);
    Range r = findSection(f, section);
    if (r.header == std::string::npos) {
        if (!f.lines.empty() && !trim(f.lines.back()).empty()) f.lines.push_back("");
        f.lines.push_back("[" + section + "]");
        f.lines.insert(f.lines.end(), lines.begin(), lines.end());
        f.endsWithNewline = true;
        return store(path, f);
    }
    // Keep the blank lines that separate this section from the next one.
    size_t keepFrom = insertPoint(f, r);
    std::vector<std::string> tail(f.lines.begin() + static_cast<long>(keepFrom),
                                  f.lines.begin() + static_cast<long>(r.end));
    f.lines.erase(f.lines.begin() + static_cast<long>(r.header) + 1, f.lines.begin() + static_cast<long>(r.end));
    std::vector<std::string> body(lines);
    body.insert(body.end(), tail.begin(), tail.end());
    f.lines.insert(f.lines.begin() + static_cast<long>(r.header) + 1, body.begin(), body.end());
    return store(path, f);
}

std::vector<std::string> profileSectionNames(const std::string& file) {
    const ProfileFile& f = load(profilePath(file));
    std::vector<std::string> out;
    for (const auto& l : f.lines)
        if (auto name = sectionOf(l)) out.push_back(*name);
    return out;
}

std::vector<std::string> profileKeyNames(const std::string& section, const std::string& file) {
    const ProfileFile& f = load(profilePath(file));
    Range r = findSection(f, section);
    std::vector<std::string> out;
    if (r.header == std::string::npos) return out;
    for (size_t i = r.header + 1; i < r.end; ++i) {
        if (isComment(f.lines[i])) continue;
        std::string k, v;
        if (splitEntry(f.lines[i], k, v)) out.push_back(k);
    }
    return out;
}
