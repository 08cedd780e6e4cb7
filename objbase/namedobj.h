// Named-object operations: every stored thing a program refers to by name
// (a data file "MasterData", a form "EntryForm.MasterData", a drawing, a
// design, a model) is an entry of the root directory of the open data base,
// addressed by a dotted name whose inner components are directories. Kind
// lists are arrays of 16-bit kinds ended by 0; a null list takes every kind.
//
// Also the two text-line helpers of the word-by-word file readers.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>

class ObjRef;
class TxtLst;

// The reference stored under the dotted name; 0 when a component is missing
// or an inner one is not a directory.
int32_t lookupObject(const char* name);
// The same when the object is of the kind or one derived from it; else 0.
int32_t lookupObjectOfKind(const char* name, int kind);
// Stores the object under the dotted name, making missing directories.
// When an object of another kind holds the name, or an inner component
// names an object that is not a directory, the user is asked first ("Save",
// default No); only Yes replaces it. 1 when stored, 0 when not.
int saveObjectAs(const char* name, const ObjRef& object);
// Removes the entry; its object is deleted when nothing else refers to it.
// 1 when there was one.
int removeObject(const char* name);
// The whole directory tree, one line per entry, 3 blanks per level.
std::unique_ptr<TxtLst> rootTreeList();
// The dotted names of all objects of the kinds.
std::unique_ptr<TxtLst> rootPathsOfKinds(const int16_t* kinds);

// Reads one line (at most 500 characters a read) into a buffer of size
// bytes: blank-filled, tabs to the next multiple of 8, CR, LF and Ctrl-Z as
// blanks, cut at size - 1. Returns the characters placed (at most size - 1);
// 0 for a null stream, a size below 1, the end of the stream or a line that
// begins with Ctrl-Z.
int readTextLine(std::istream* stream, char* buffer, int size);
// Splits text in place into tokens separated by blanks and tabs (a token
// also ends at CR or LF), each ended by a zero byte. The first maximum
// token starts go to tokens; returns how many were stored.
int splitTokens(char* text, char** tokens, int maximum);
