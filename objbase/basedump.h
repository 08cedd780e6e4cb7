// Object-tree dump and load: a binary dump that writes the tree below a
// stored object into a flat file and loads it back into a data base, and a
// text dump that lists the tree with references, kinds and lengths.
//
// Binary record (16-bit values little-endian): kind, length L, then for an
// elementary kind the L bytes; for any other kind one presence byte per
// 4-byte element (1 when it holds a reference) followed by the complete
// record of each referred object in element order. References are not
// written: loading makes every object anew.
//
// Text dump: every line is preceded by CR LF; an object line is the depth
// ("%2d"), 3 blanks per level, the reference right-aligned in 6, a blank,
// the kind name in angle brackets and " L=" with the length; an empty
// element is a line with only its depth.
//
// The shell dumps the tree below object 1 into "Base.bdm" and "Base.dmp" in
// the current directory and loads "Base.bdm" into a new data base.
#pragma once

#include <cstdio>
#include <string>

class ObjRef;

constexpr const char* kBinaryDumpFile = "Base.bdm";
constexpr const char* kTextDumpFile = "Base.dmp";

// Trees deeper than this are neither dumped nor loaded (only a damaged data
// base or dump file comes near it).
constexpr int kMaxDumpDepth = 1000;

// Of a data base opened for reading after it failed its examination (see
// DBase::openForReading), the dumps write what can be read: an element that
// refers to an object that cannot be read whole, or to an object on its own
// path up to the root, is written as an empty element. skipped, when given,
// gets the number of such elements.

// Writes the records of the handle's object and everything below it to an
// open file descriptor. 1 when all of it was written; after the first short
// write "Disk file full !!!" is shown and the rest is skipped.
int dumpTree(int file, ObjRef& handle, int* skipped = nullptr);
// Creates (or replaces) the file and dumps the tree into it; the root
// directory's names are written back first, so that the dump holds them.
// 1 when the whole tree reached the file; 0 after "Can't open file
// %s\nOperation terminated." (with the reason on a line of its own) or
// "Disk file full !!!".
int dumpToFile(const std::string& path, ObjRef& handle, int* skipped = nullptr);

// Reads a record header; 1 when one was read whose kind is 1 to 36 and
// whose length fits an object.
int readRecordHeader(int file, int& kind, int& length);
// Reads, from a file positioned behind a record's header, that record's
// payload and children into the handle's object, which must have the
// record's kind and length and only empty elements. 1 when the whole record
// loaded; 0 when the file ended early or held an invalid record header,
// here or anywhere below (what was loaded so far is kept).
int loadTree(int file, ObjRef& handle);

// One object line of the text dump.
void printHandle(int depth, std::FILE* stream, ObjRef& handle);
// The text dump of the handle's object and everything below it.
void printTree(int depth, std::FILE* stream, ObjRef& handle, int* skipped = nullptr);
// Creates (or replaces) the file with the text dump of the tree; 1 when it
// was written whole.
int printTreeToFile(const std::string& path, ObjRef& handle, int* skipped = nullptr);

// The tree below object 1 of the open data base into "Base.bdm" or
// "Base.dmp" of the current directory; "root obj = NIL" without object 1.
int dumpBaseBinary(int* skipped = nullptr);
int dumpBaseText(int* skipped = nullptr);

// A binary dump opened for loading into object 1 of a new data base. The
// file is opened and its first record header checked before the data base
// is made, so that a missing or foreign file leaves the data base alone.
class BaseDumpReader {
public:
    // Shows "Can't open file %s\nOperation terminated." (and the reason)
    // when the file cannot be opened, and a message when it does not begin
    // with the record of an object 1 (kind 6, 320 bytes); isOpen() is false
    // then.
    explicit BaseDumpReader(const std::string& path = kBinaryDumpFile);
    ~BaseDumpReader();
    BaseDumpReader(const BaseDumpReader&) = delete;
    BaseDumpReader& operator=(const BaseDumpReader&) = delete;

    bool isOpen() const { return file_ >= 0; }
    // Loads the dump into object 1 of the open data base. The objects that
    // object 1 held (the new data base's empty root directory) are released
    // first, and the object table's root directory is opened on what the
    // dump brought. 1 when the whole dump loaded; 0 when it stopped at
    // damage (the data base keeps what was loaded before it; the caller
    // tells the user).
    int loadIntoAnchor();
    // After a load: what a dump of a damaged data base brings beside the
    // named objects (the objects that no name reached any more, a root
    // directory or units table that are not whole) is given names in the
    // directory (a new root directory when there is none that is whole):
    // "Salvaged.Object1", "Salvaged.Object2" and on. The number named.
    int nameUnnamedObjects();

private:
    std::string path_;
    int file_ = -1;
    int kind_ = 0;
    int length_ = 0;
};
