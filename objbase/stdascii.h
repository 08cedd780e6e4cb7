// Standard ASCII record files, the exchange format of every data file:
// 8-bit text, lines ended by CR LF.
//   Header: per field of the combined field list "<", the name without
//   surrounding blanks, "> ".
//   Records: one line each, every value followed by one blank. Blanks (and
//   any other separator or control character) inside identifier, character
//   and comment values are written as "_"; an unset value is as many blanks as the field's
//   record bytes with "_" in the middle, so every value is one token.
//   End: one Ctrl-Z (26) after the last record line; a file of an empty
//   working set is the header line alone.
// Reading: tokens are separated by runs of blank, tab, CR and LF; a record
// is counted in values, one per header column. "_" reads as a blank, and a
// token of "_" alone as an unset value. A Ctrl-Z ends the data.
// A record begins at the start of a line and ends at the end of one; it may
// run over several lines (as converted old sample files do), and then every
// record of the file spreads its values over its lines as the first one
// does. A line that holds more or fewer values than that, a control
// character (any byte below 32 but tab, CR, LF and Ctrl-Z, and 127), a
// number longer than its column takes, or a last line that the file ends
// inside (no line end and no Ctrl-Z after it) stops the import with one
// message naming the record and the line; the records before it stay.
//
// OBaseMFile::importStdAscii and exportStdAscii (declared with the class)
// are defined in stdascii.cpp; these are their reading and writing parts.
#pragma once

#include "platform/core/text1252.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class Format;

// A byte stream read from a file or from memory, with one byte of put-back.
// After a Ctrl-Z consumed by skipBlanks the stream reads as ended. It counts
// the lines it has read past and notes the line of the first control
// character it reads.
class StdAsciiReader {
public:
    // Reads the open file (not closed here).
    explicit StdAsciiReader(std::FILE* file);
    // Reads the bytes (kept by the caller while the reader is used).
    StdAsciiReader(const char* bytes, size_t size);

    // The next byte (0 to 255), or EOF at the end.
    int get() {
        if (pending_.empty() && pos_ < size_) {
            last_ = static_cast<unsigned char>(bytes_[pos_++]);
            if (last_ < 32 || last_ == 127) noteSpecial(last_);
            return last_;
        }
        return getSlow();
    }
    // Puts the byte last read back.
    void unget();
    // Puts bytes back, to be read again in their order.
    void putBack(const std::string& bytes);
    bool atEnd();
    // The bytes that can be taken at once (none while bytes are put back);
    // take moves past n of them.
    size_t available(const char*& bytes) const {
        bytes = bytes_ + pos_;
        return pending_.empty() ? size_ - pos_ : 0;
    }
    void take(size_t n) {
        for (size_t i = pos_; i < pos_ + n; ++i)
            if (bytes_[i] == '\n') ++lineEnds_;
        takePlain(n);
    }
    // take for bytes known to hold no line end.
    void takePlain(size_t n) {
        if (n == 0) return;
        pos_ += n;
        last_ = static_cast<unsigned char>(bytes_[pos_ - 1]);
    }
    // A read error of the file.
    bool failed() const { return failed_; }
    void endData() {
        ended_ = true;
        pending_.clear();
        pos_ = size_;
    }
    // The data ended at a Ctrl-Z.
    bool endedByCtrlZ() const { return ended_; }
    // The line (from 1) of the next byte.
    int line() const { return lineEnds_ + 1; }
    // The line of the first control character read; 0 while none was.
    int controlLine() const { return controlLine_; }

private:
    int getSlow();
    bool fill();
    void noteSpecial(int c) {
        if (c == '\n')
            ++lineEnds_;
        else if (controlLine_ == 0 && isControlByte(static_cast<unsigned char>(c)))
            controlLine_ = lineEnds_ + 1;
    }

    std::FILE* file_ = nullptr;
    std::vector<char> own_;
    const char* bytes_ = nullptr;
    size_t size_ = 0;
    size_t pos_ = 0;
    int last_ = EOF;
    std::string pending_; // put back, the next byte last
    bool ended_ = false;
    bool failed_ = false;
    int lineEnds_ = 0;
    int controlLine_ = 0;
};

constexpr int kStdAsciiMaxColumns = 100;
constexpr int kStdAsciiHeaderChars = 21;
constexpr int kStdAsciiValueChars = 80;

// Skips separators: 0 at the end or at a Ctrl-Z (consumed; the data end
// there), else 1 with the next byte left unread.
int skipBlanks(StdAsciiReader& in);
// One header token: name receives what stands between "<" and ">" within
// the token's first 21 characters; blanks may stand inside. 0 when no token
// is left, when the next token does not begin with "<", runs over a line
// end or goes on after its ">" (put back whole: it is the first value), or
// at a Ctrl-Z inside it.
int readHeaderToken(StdAsciiReader& in, std::string& name);
// One value token of a column of the field type: at most limit characters
// count, "_" read as a blank; for number types (3, 4, 9) a token ending in
// "E" or "e" before a separator goes on after that one separator, unless it
// ends the line. lone is set when the token was a "_" alone. 0 when no
// token is left.
int readValueToken(StdAsciiReader& in, std::string& value, int fieldType,
                   size_t limit = kStdAsciiValueChars, bool* lone = nullptr);

// The token the export writes for the field's value (without the blank
// that follows it), returned or appended to out.
std::string stdAsciiValue(Format* field);
void appendStdAsciiValue(Format* field, std::string& out);
