#include "objbase/namedobj.h"

#include "objbase/dbase.h"
#include "objbase/obdict.h"
#include "objbase/objmngr.h"
#include "objbase/objref.h"
#include "objbase/perskind.h"
#include "objbase/txtlst.h"
#include "platform/core/strformat.h"
#include "platform/core/userio.h"

#include <cstring>
#include <string>

namespace {

OBaseTree* rootDirectory() {
    ObjMngr* t = currentObjects();
    return t ? t->root.get() : nullptr;
}

// The question before an object of another kind loses its name.
bool mayOverwrite(const std::string& name, int kind) {
    std::string text = formatText("The name \"%s\" is already taken\nby an object of type "
                                  "\"%s\".\n\nDo yo want to overwrite it?",
                                  name.c_str(), kindName(kind));
    return messageBox(text, "Save", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

int levelsOf(const char* name) {
    int n = 1;
    for (const char* p = name; *p; ++p)
        if (*p == '.') ++n;
    return n;
}

} // namespace

int32_t lookupObject(const char* name) {
    OBaseTree* root = rootDirectory();
    return root && name ? root->lookup(name) : 0;
}

int32_t lookupObjectOfKind(const char* name, int kind) {
    const int32_t r = lookupObject(name);
    return r > 0 && isKindOf(currentKindOf(r), kind) ? r : 0;
}

int saveObjectAs(const char* name, const ObjRef& object) {
    OBaseTree* root = rootDirectory();
    if (!root || !name) return 0;
    // A name the directory cannot take is refused with its message.
    if (std::strlen(name) > static_cast<size_t>(OBaseTree::kMaxPath) ||
        levelsOf(name) > OBaseTree::kMaxLevels)
        return root->store(name, &object);
    int32_t existing = root->lookup(name);
    if (existing != 0) {
        int kind = currentKindOf(existing);
        if (kind != object.kind() && !mayOverwrite(name, kind)) return 0;
        return root->store(name, &object);
    }
    // An inner component that names another object (not a directory) is
    // replaced by a new directory only when the user agrees.
    std::string path(name);
    for (size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', dot + 1)) {
        std::string prefix = path.substr(0, dot);
        int32_t r = root->lookup(prefix.c_str());
        if (r == 0) break;
        int kind = currentKindOf(r);
        if (kind == KindBaseTree || kind < 0) continue;
        if (!mayOverwrite(prefix, kind)) return 0;
        // The new directory's handle is released before the path is stored
        // through it, or its empty names would be written back last.
        {
            OBaseTree directory;
            if (!root->store(prefix.c_str(), &directory)) return 0;
        }
        break;
    }
    return root->store(name, &object);
}

int removeObject(const char* name) {
    OBaseTree* root = rootDirectory();
    return root && name ? root->remove(name) : 0;
}

std::unique_ptr<TxtLst> rootTreeList() {
    OBaseTree* root = rootDirectory();
    return root ? root->treeList() : std::make_unique<TxtLst>();
}

std::unique_ptr<TxtLst> rootPathsOfKinds(const int16_t* kinds) {
    OBaseTree* root = rootDirectory();
    return root ? root->pathsOfKinds(kinds) : std::make_unique<TxtLst>();
}

int readTextLine(std::istream* stream, char* buffer, int size) {
    constexpr int kMaxRead = 500;
    constexpr char kCtrlZ = 26;
    if (!stream || !buffer || size < 1) return 0;
    // One read: up to and including the LF, at most 500 characters.
    std::string line;
    int c = 0;
    while (static_cast<int>(line.size()) < kMaxRead &&
           (c = stream->get()) != std::char_traits<char>::eof()) {
        line.push_back(static_cast<char>(c));
        if (c == '\n') break;
    }
    if (line.empty()) return 0;
    const int places = size - 1;
    std::memset(buffer, ' ', static_cast<size_t>(places));
    buffer[places] = 0;
    if (line[0] == kCtrlZ) return 0;
    int pos = 0;
    for (size_t i = 0; i < line.size() && pos < places; ++i) {
        char ch = line[i];
        if (ch == '\t') {
            pos = (pos / 8 + 1) * 8;
            continue;
        }
        if (ch == '\r' || ch == '\n' || ch == kCtrlZ) ch = ' ';
        buffer[pos++] = ch;
    }
    // A tab may have passed the end: the count never exceeds the buffer.
    if (pos > places) pos = places;
    buffer[pos] = 0;
    return pos;
}

int splitTokens(char* text, char** tokens, int maximum) {
    if (!text) return 0;
    auto separator = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    int stored = 0;
    char* p = text;
    for (;;) {
        // CR and LF between tokens are passed over like blanks: they start
        // no empty token.
        while (separator(*p))
            ++p;
        if (*p == 0) break;
        if (stored < maximum && tokens) tokens[stored++] = p;
        while (*p && !separator(*p))
            ++p;
        if (*p == 0) break;
        *p++ = 0;
    }
    return stored;
}
