// The corpus of damaged data bases, run through the real shell:
//
//   vek_e2e_corpus VEK WORK UNITS DBTOOL TEMPLATE
//
// The sources are the template data base TEMPLATE (vek.000 as the build
// makes it) and a data base with user files, texts and tables that DBTOOL
// makes. From each source it makes files cut at every boundary of the
// file's structures (header fields, page directory, pages, spilled
// identifiers, the root objects and a sample of other objects) and at a
// spread of other lengths, and files with wrong offsets and bytes in the
// header, in descriptors and in object data. The shell opens each one and
// runs Ctrl+D, Ctrl+B, Ctrl+R and Ctrl+L on it under playback, in batches
// that run side by side. For every file: the shell ends normally (no crash,
// no hang), each of the five steps shows exactly one message, which names
// the file, the file is byte for byte as it was, and the data base that
// Ctrl+R rebuilt beside it is sound and holds every object that the damaged
// file could still read (found here by a reader of the file format of its
// own, not by the shell's examination).
#include "objbase/dbase.h"
#include "objbase/perskind.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ------------------------------------------------------------------ bytes

int32_t le32(const std::string& b, int64_t at) {
    if (at < 0 || at + 4 > static_cast<int64_t>(b.size())) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24));
}
int32_t le16(const std::string& b, int64_t at) {
    if (at < 0 || at + 2 > static_cast<int64_t>(b.size())) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return static_cast<int16_t>(p[0] | (p[1] << 8));
}
void put32(std::string& b, int64_t at, int64_t v) {
    for (int i = 0; i < 4; ++i) b[static_cast<size_t>(at + i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put16(std::string& b, int64_t at, int v) {
    for (int i = 0; i < 2; ++i) b[static_cast<size_t>(at + i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// ------------------------------------------------------- the file format
// A reader of its own: what a data base file holds as the format lays it
// out (header, page directory, pages of 1024 descriptors of 20 bytes, data
// blocks with back reference and back length).

struct Object {
    int32_t ref = 0;
    int kind = 0;
    int32_t block = 0;
    int length = 0;
    int64_t descriptor = 0; // where its 20 bytes lie
    std::string bytes;
};

struct Layout {
    int32_t directory = 0;
    std::vector<int32_t> pages;
    std::vector<std::pair<int32_t, int32_t>> spilled; // block, payload length
    std::map<int32_t, Object> objects;                // every object that can be read whole
    int64_t needed = 0;                               // the end of the last byte anything needs
};

Layout readLayout(const std::string& f) {
    Layout l;
    const int64_t size = static_cast<int64_t>(f.size());
    if (size < 1264) return l;
    auto need = [&](int64_t end) { l.needed = std::max(l.needed, end); };
    need(1264);
    l.directory = le32(f, 1000);
    if (l.directory < 1264 || l.directory + 2 + 4096 > size || le16(f, l.directory) != 4096) return l;
    need(l.directory + 2 + 4096);
    for (int p = 0; p < 1024; ++p) {
        const int32_t page = le32(f, l.directory + 2 + 4 * p);
        if (page == 0) continue;
        if (page < 1264 || page + 2 + 20480 > size || le16(f, page) != 20480) continue;
        l.pages.push_back(page);
        need(page + 2 + 20480);
        for (int e = 0; e < 1024; ++e) {
            const int32_t ref = p * 1024 + e;
            const int64_t d = page + 2 + 20 * e;
            if (ref == 0 || le32(f, d) != ref) continue;
            Object o;
            o.ref = ref;
            o.descriptor = d;
            o.kind = (le16(f, d + 4) & 0xFFFF) >> 2;
            o.length = le16(f, d + 6);
            o.block = le32(f, d + 8);
            if (o.kind >= kKindCount || o.length < 0) continue;
            if (o.block < 1264 || o.block + 8 + o.length > size) continue;
            if (le16(f, o.block) != o.length + 6 || le32(f, o.block + 2) != ref || le16(f, o.block + 6) != o.length)
                continue;
            o.bytes = f.substr(static_cast<size_t>(o.block) + 8, static_cast<size_t>(o.length));
            need(o.block + 8 + o.length);
            l.objects[ref] = o;
        }
    }
    for (int32_t at = le32(f, 1092), n = 0; at >= 1264 && n < 300; at = le32(f, at + 2), ++n) {
        if (at + 2 + 16390 > size) break;
        l.spilled.emplace_back(at, 16390);
        need(at + 2 + 16390);
    }
    return l;
}

// What an object is, whatever its reference: an elementary object by its
// kind and bytes, any other by its kind and length (its references are new
// in a rebuilt data base, and those to damaged objects are empty there).
std::string signature(const Object& o) {
    if (isElementary(o.kind)) return "E" + std::to_string(o.kind) + ":" + o.bytes;
    return "S" + std::to_string(o.kind) + ":" + std::to_string(o.length);
}

// The names of each directory that can be read whole, and the objects that
// hold them (its stream with its chunks, and its bindings). A rebuilt data
// base may add a name to a directory, which writes them anew: they are
// compared as names.
struct Directories {
    std::vector<std::multiset<std::string>> names;
    std::set<int32_t> parts;
};

Directories directoriesOf(const Layout& l) {
    Directories d;
    for (const auto& [ref, o] : l.objects) {
        if (o.kind != KindBaseTree || o.bytes.size() < 8) continue;
        auto stream = l.objects.find(le32(o.bytes, 0));
        if (stream == l.objects.end()) continue;
        std::string text;
        std::vector<int32_t> parts = {stream->first, le32(o.bytes, 4)};
        bool whole = true;
        for (size_t i = 0; i + 4 <= stream->second.bytes.size(); i += 4) {
            auto chunk = l.objects.find(le32(stream->second.bytes, static_cast<int64_t>(i)));
            if (chunk == l.objects.end()) {
                whole = false;
                break;
            }
            parts.push_back(chunk->first);
            text += chunk->second.bytes;
        }
        if (!whole || text.size() < 3 || text[0] != KindText) continue;
        std::multiset<std::string> names;
        size_t at = 3;
        for (int n = le16(text, 1) & 0xFFFF; n > 0 && at + 2 <= text.size(); --n) {
            const size_t length = static_cast<size_t>(le16(text, static_cast<int64_t>(at)) & 0xFFFF);
            names.insert(text.substr(at + 2, length));
            at += 2 + length;
        }
        d.names.push_back(names);
        d.parts.insert(parts.begin(), parts.end());
    }
    return d;
}

// ---------------------------------------------------------------- corpus

struct Variant {
    std::string name;  // file name in its batch
    std::string what;  // for failures
    std::string bytes;
    // Its first 15 bytes are not the header text: Open says so twice, as
    // the shell always does, and the name is dropped.
    bool notABase() const { return bytes.size() < 15 || bytes.compare(0, 15, "Object Base V.2") != 0; }
};

void addCuts(std::vector<Variant>& out, const std::string& tag, const std::string& f) {
    const Layout l = readLayout(f);
    const int64_t size = static_cast<int64_t>(f.size());
    std::set<int64_t> cuts = {0, 14, 15, 50, 54, 1000, 1004, 1092, 1096, 1100, 1104, 1263, 1264, size - 1, size - 906};
    auto around = [&](int64_t start, int64_t end) {
        for (int64_t c : {start, start + 2, start + 6, start + 8, end - 1, end}) cuts.insert(c);
    };
    around(l.directory, l.directory + 2 + 4096);
    for (int32_t p : l.pages) around(p, p + 2 + 20480);
    for (auto [b, n] : l.spilled) around(b, b + 2 + n);
    // The root objects: object 1, the root directory, its names with their
    // chunks and its bindings, the units table.
    std::vector<int32_t> roots;
    if (auto a = l.objects.find(1); a != l.objects.end()) {
        roots = {1, le32(a->second.bytes, 0), le32(a->second.bytes, 4)};
        if (auto d = l.objects.find(roots[1]); d != l.objects.end()) {
            const int32_t names = le32(d->second.bytes, 0), bindings = le32(d->second.bytes, 4);
            roots.push_back(names);
            roots.push_back(bindings);
            if (auto s = l.objects.find(names); s != l.objects.end())
                for (size_t i = 0; i + 4 <= s->second.bytes.size(); i += 4) roots.push_back(le32(s->second.bytes, i));
        }
    }
    for (int32_t r : roots)
        if (auto o = l.objects.find(r); o != l.objects.end())
            around(o->second.block, o->second.block + 8 + o->second.length);
    // A sample of the other objects, and a spread of lengths.
    size_t k = 0, step = std::max<size_t>(1, l.objects.size() / 12);
    for (const auto& [ref, o] : l.objects)
        if (k++ % step == 0) around(o.block, o.block + 8 + o.length);
    for (int i = 1; i < 24; ++i) cuts.insert(1264 + (size - 1264) * i / 24);
    for (int64_t c : cuts) {
        // Only a cut that loses something the file needs damages it.
        if (c < 0 || c >= size || c >= l.needed) continue;
        out.push_back({tag + "-cut" + std::to_string(c) + ".VEK", tag + " cut at " + std::to_string(c), f.substr(0, static_cast<size_t>(c))});
    }
}

void addChanges(std::vector<Variant>& out, const std::string& tag, const std::string& f) {
    const Layout l = readLayout(f);
    const int64_t size = static_cast<int64_t>(f.size());
    auto add = [&](const std::string& what, auto&& change) {
        std::string b = f;
        change(b);
        out.push_back({tag + "-" + std::to_string(out.size()) + ".VEK", tag + ": " + what, b});
    };
    add("header text", [](std::string& b) { b[3] ^= 0x20; });
    for (int64_t v : {int64_t(0), int64_t(7), int64_t(l.directory) + 2, size + 4096})
        add("page directory at " + std::to_string(v), [v](std::string& b) { put32(b, 1000, v); });
    for (int64_t v : {int64_t(1266), int64_t(-8)})
        add("free identifiers at " + std::to_string(v), [v](std::string& b) { put32(b, 1092, v); });
    const int32_t next = le32(f, 1096);
    for (int64_t v : {int64_t(5), int64_t(next) + 1})
        add("next identifier " + std::to_string(v), [v](std::string& b) { put32(b, 1096, v); });
    for (int64_t v : {int64_t(1300), int64_t(0x7FFF0000)})
        add("allocation end " + std::to_string(v), [v](std::string& b) { put32(b, 1100, v); });
    add("a free list head", [](std::string& b) { put32(b, 1104 + 4 * 5, 1300); });
    if (!l.pages.empty())
        add("a page inside its block", [&](std::string& b) { put32(b, l.directory + 2, l.pages[0] + 2); });
    // Descriptors and data of object 1, the root directory, an object in
    // the middle and the last one.
    std::vector<int32_t> refs;
    if (auto a = l.objects.find(1); a != l.objects.end()) refs = {1, le32(a->second.bytes, 0)};
    if (!l.objects.empty()) {
        auto mid = l.objects.begin();
        std::advance(mid, static_cast<long>(l.objects.size() / 2));
        refs.push_back(mid->first);
        refs.push_back(l.objects.rbegin()->first);
    }
    for (int32_t r : refs) {
        auto it = l.objects.find(r);
        if (it == l.objects.end()) continue;
        const Object o = it->second;
        const std::string of = " of object " + std::to_string(r);
        add("descriptor naming another" + of, [&](std::string& b) { put32(b, o.descriptor, r + 1); });
        add("unknown kind" + of, [&](std::string& b) { put16(b, o.descriptor + 4, 40 << 2); });
        add("length" + of, [&](std::string& b) { put16(b, o.descriptor + 6, o.length + 1); });
        add("data block" + of, [&](std::string& b) { put32(b, o.descriptor + 8, o.block + 2); });
        add("count" + of, [&](std::string& b) { put16(b, o.descriptor + 16, 0); });
        add("back reference" + of, [&](std::string& b) { put32(b, o.block + 2, r + 1); });
        add("block length" + of, [&](std::string& b) { put16(b, o.block, o.length + 7); });
    }
    // A reference in object data that leads nowhere.
    for (const auto& entry : l.objects) {
        const int32_t ref = entry.first;
        const Object& o = entry.second;
        if (isElementary(o.kind)) continue;
        size_t at = 0;
        while (at + 4 <= o.bytes.size() && le32(o.bytes, static_cast<int64_t>(at)) == 0) at += 4;
        if (at + 4 > o.bytes.size()) continue;
        add("a reference to nothing in object " + std::to_string(ref),
            [&](std::string& b) { put32(b, o.block + 8 + static_cast<int64_t>(at), 0x000FFFFF); });
        break;
    }
}

// ----------------------------------------------------------------- runs

struct Batch {
    std::string folder;
    std::vector<Variant> files;
    int status = -1;
    std::string error;
};


// Runs the shell on the batch's script; the exit status, or -1 after a kill.
int runShell(const std::string& vek, const std::string& install, Batch& b) {
    std::string script;
    for (const Variant& v : b.files) {
        script += "menu 101\nfile " + b.folder + "/" + v.name + (v.notABase() ? "\nok\nok\n" : "\nok\n");
        for (const char* key : {"Ctrl+D", "Ctrl+B", "Ctrl+R", "Ctrl+L"}) script += std::string("key ") + key + "\nok\n";
    }
    writeAll(b.folder + "/script", script);
    fs::create_directories(b.folder + "/windir");
    pid_t child = fork();
    if (child == 0) {
        if (chdir(b.folder.c_str()) != 0) _exit(126);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("VEK_PLAYBACK", (b.folder + "/script").c_str(), 1);
        setenv("VEK_TRANSCRIPT", (b.folder + "/transcript").c_str(), 1);
        setenv("VEK_WINDIR", (b.folder + "/windir").c_str(), 1);
        setenv("VEK", install.c_str(), 1);
        setenv("VEK_PLAYBACK_TIMEOUT", "60", 1);
        unsetenv("VEK_PLAYBACK_FOLLOW");
        int log = open((b.folder + "/log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0) {
            dup2(log, 1);
            dup2(log, 2);
        }
        execl(vek.c_str(), vek.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    for (;;) {
        pid_t r = waitpid(child, &status, WNOHANG);
        if (r == child) break;
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(600)) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// The checks of one file after its batch ran; empty when it passed.
std::string checkFile(const Batch& b, const Variant& v, const std::vector<std::string>& transcript, size_t& at) {
    const std::string path = b.folder + "/" + v.name;
    // file, title, then a message for each of the five steps.
    while (at < transcript.size() && transcript[at].rfind("file \"Open", 0) != 0) ++at;
    const bool notABase = v.notABase();
    std::vector<std::string> messages;
    for (size_t i = at + 1; i < transcript.size(); ++i) {
        if (transcript[i].rfind("file \"Open", 0) == 0) break;
        if (transcript[i].rfind("message ", 0) == 0) messages.push_back(transcript[i]);
        if (transcript[i].rfind("question ", 0) == 0) return "a question: " + transcript[i];
    }
    ++at;
    if (notABase && messages.size() == 6 && messages[0] == messages[1]) messages.erase(messages.begin());
    if (messages.size() != 5) return std::to_string(messages.size()) + " messages";
    if (notABase && messages[0].find("is not a VEK data base") == std::string::npos)
        return "the first message does not say it is no data base: " + messages[0];
    for (size_t i = 0; i < messages.size(); ++i) {
        const std::string& m = messages[i];
        const bool names = m.find(path) != std::string::npos;
        const bool allowed = (notABase && i > 0 && m.find("VEK data base is not opened") != std::string::npos) ||
                             (i == 4 && m.find("Can't open file Base.bdm") != std::string::npos);
        if (!names && !allowed) return "message " + std::to_string(i + 1) + " does not name the file: " + m;
    }
    if (!notABase && messages[0].find(" is damaged: ") == std::string::npos)
        return "the first message does not say it is damaged: " + messages[0];
    if (readAll(path) != v.bytes) return "the file changed";
    // Ctrl+R rebuilt what could be read beside it.
    const std::string stem = path.substr(0, path.size() - 4);
    const std::string rebuilt = stem + "-rebuilt.VEK";
    const Layout damaged = readLayout(v.bytes);
    const Directories damagedDirectories = directoriesOf(damaged);
    std::multiset<std::string> want;
    for (const auto& [ref, o] : damaged.objects)
        if (!damagedDirectories.parts.count(ref)) want.insert(signature(o));
    if (!fs::exists(rebuilt)) {
        if (!want.empty() && messages[3].find("Nothing of it can be read") == std::string::npos && !notABase)
            return "no data base was rebuilt: " + messages[3];
        return std::string();
    }
    std::string why;
    if (DBase::examine(rebuilt, why) != 0) return "the rebuilt data base is not sound: " + why;
    const Layout after = readLayout(readAll(rebuilt));
    std::multiset<std::string> have;
    for (const auto& [ref, o] : after.objects) have.insert(signature(o));
    // Each directory's names are among those of a directory there.
    const Directories afterDirectories = directoriesOf(after);
    for (const std::multiset<std::string>& names : damagedDirectories.names) {
        bool found = false;
        for (const std::multiset<std::string>& there : afterDirectories.names)
            if (std::includes(there.begin(), there.end(), names.begin(), names.end())) found = true;
        if (!found) return "the rebuilt data base lacks the names of a directory";
    }
    for (const std::string& s : std::set<std::string>(want.begin(), want.end()))
        if (have.count(s) < want.count(s))
            return "the rebuilt data base lacks an object that could be read (" + std::to_string(want.count(s)) + " times " +
                   std::to_string(s.size()) + " bytes of signature, " + std::to_string(have.count(s)) + " there)";
    return std::string();
}

// Runs a tool to its end; its exit status.
int runTool(const std::vector<std::string>& args) {
    pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: vek_e2e_corpus VEK WORK UNITS DBTOOL TEMPLATE\n");
        return 2;
    }
    const std::string vek = argv[1], work = argv[2], units = argv[3], dbtool = argv[4];
    fs::remove_all(work);
    fs::create_directories(work + "/install");
    fs::copy_file(units, work + "/install/VEK.UNT");
    const std::string userFiles = work + "/userfiles.VEK";
    if (runTool({dbtool, "make", userFiles, "content", "userfiles"}) != 0) {
        std::fprintf(stderr, "vek_e2e_corpus: %s did not make %s\n", dbtool.c_str(), userFiles.c_str());
        return 2;
    }
    std::vector<Variant> all;
    int n = 0;
    for (const std::string& path : {std::string(argv[5]), userFiles}) {
        const std::string source = readAll(path);
        if (source.size() < 1264) {
            std::fprintf(stderr, "vek_e2e_corpus: %s is no data base\n", path.c_str());
            return 2;
        }
        const std::string tag = "s" + std::to_string(++n);
        addCuts(all, tag, source);
        addChanges(all, tag, source);
    }
    // Batches of files, a few of them at a time.
    const size_t perBatch = 12;
    std::vector<Batch> batches;
    for (size_t i = 0; i < all.size(); i += perBatch) {
        Batch b;
        b.folder = work + "/b" + std::to_string(batches.size());
        fs::create_directories(b.folder);
        for (size_t k = i; k < std::min(all.size(), i + perBatch); ++k) {
            writeAll(b.folder + "/" + all[k].name, all[k].bytes);
            b.files.push_back(all[k]);
        }
        batches.push_back(std::move(b));
    }
    const auto start = std::chrono::steady_clock::now();
    const size_t together = 3;
    std::vector<std::thread> running;
    size_t next = 0;
    std::mutex lock;
    for (size_t t = 0; t < together; ++t)
        running.emplace_back([&] {
            for (;;) {
                size_t mine;
                {
                    std::lock_guard<std::mutex> g(lock);
                    if (next >= batches.size()) return;
                    mine = next++;
                }
                batches[mine].status = runShell(vek, work + "/install", batches[mine]);
            }
        });
    for (std::thread& t : running) t.join();
    int failures = 0;
    for (const Batch& b : batches) {
        const std::vector<std::string> transcript = lines(readAll(b.folder + "/transcript"));
        if (b.status != 0) {
            ++failures;
            std::fprintf(stderr, "%s: the shell ended with status %d; the transcript ends with:\n", b.folder.c_str(), b.status);
            for (size_t i = transcript.size() > 8 ? transcript.size() - 8 : 0; i < transcript.size(); ++i)
                std::fprintf(stderr, "  %s\n", transcript[i].substr(0, 300).c_str());
            std::fprintf(stderr, "and its output:\n%s\n", readAll(b.folder + "/log").substr(0, 3000).c_str());
            continue;
        }
        size_t at = 0;
        for (const Variant& v : b.files) {
            const std::string problem = checkFile(b, v, transcript, at);
            if (problem.empty()) continue;
            ++failures;
            std::fprintf(stderr, "%s (%s): %s\n", v.name.c_str(), v.what.c_str(), problem.substr(0, 400).c_str());
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%zu damaged files in %zu runs of the shell, %.1f s: %d failed\n", all.size(), batches.size(), seconds,
                failures);
    return failures == 0 ? 0 : 1;
}
