#include "objbase/stdascii.h"

#include "objbase/fordate.h"
#include "objbase/format.h"
#include "objbase/obasemfile.h"
#include "objbase/statuslines.h"
#include "objbase/textnum.h"
#include "platform/core/fileopen.h"
#include "platform/core/strformat.h"
#include "platform/core/userio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr int kCtrlZ = 26;
constexpr size_t kChunk = 1 << 16;
constexpr size_t kMaxPutBack = 4096;

bool isSeparator(int c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A byte that is part of a token and needs no closer look: no blank, no
// control character, no Ctrl-Z.
bool isPlainTokenByte(unsigned char c) {
    return c > ' ' && c != 127;
}

bool isNumberType(int type) {
    return type == FieldTypeNumber || type == FieldTypeDimNumber || type == 9;
}

std::string trimmedName(const char* name) {
    std::string copy(name ? name : "");
    return std::string(trimBlanks(copy.data()));
}

// A file that cannot be made, opened, read or written; why, when known, on
// a line of its own.
void cannotOpen(const char* path, const std::string& reason = std::string()) {
    messageBox(formatText("Can't open file %s\nOperation terminated.", path) + (reason.empty() ? "" : "\n" + reason));
}

// The value of a number as the field shows it, and the factor that reading
// multiplies by (1 without a unit); false when it shows no value.
bool shownValue(ForNum* number, double& shown, double& factor) {
    factor = number->textFactor();
    if (factor == 0.0) return false;
    shown = number->value();
    if (factor != 1.0) shown /= factor;
    return true;
}

// What the field's style makes of a shown value in the given width.
const char* styleText(ForNum* number, double shown, int width) {
    switch (number->style()) {
    case NumberExponent:
        return formatExp(shown, width, number->decimals());
    case NumberFloating:
        return formatReal(shown, width, number->decimals());
    default:
        return formatFixed(shown, width, number->decimals());
    }
}

// What reading the text into the field stores.
double storedFrom(const char* text, double factor) {
    return textToReal(text) * factor;
}

const char* skipLeadingBlanks(const char* s) {
    while (*s == ' ')
        ++s;
    return s;
}

// A number written wider than its field: in the field's style when that
// reads back as the value it holds, else in the fewest digits that do. A
// value with a unit is written as the shown value, next to value / factor,
// that reading takes back to it.
std::string wideNumber(ForNum* number, const char* text) {
    double shown = 0, factor = 1;
    if (!shownValue(number, shown, factor)) return text;
    const double v = number->value();
    if (std::isinf(shown)) return shown > 0 ? "1E999" : "-1E999";
    if (std::isnan(shown)) return text;
    const char* s = styleText(number, shown, 45);
    if (!std::strchr(s, '*') && storedFrom(s, factor) == v) return skipLeadingBlanks(s);
    double exact = shown;
    if (factor != 1.0) {
        double down = shown, up = shown;
        for (int step = 0; step < 4 && exact * factor != v; ++step) {
            down = std::nextafter(down, -HUGE_VAL);
            up = std::nextafter(up, HUGE_VAL);
            if (down * factor == v)
                exact = down;
            else if (up * factor == v)
                exact = up;
        }
        if (exact * factor != v) exact = shown;
    }
    return exactRealText(exact);
}

// A column text with more digits than a double carries may read back as
// another value, which the column shows with other digits again; such a
// value is written as a wide one, so that it does not change from one
// exchange to the next.
bool keepsItsDigits(ForNum* number, const char* text) {
    int significant = 0;
    for (const char* c = text; *c && *c != 'E' && *c != 'e'; ++c)
        if ((*c >= '1' && *c <= '9') || (*c == '0' && significant > 0)) ++significant;
    if (significant <= 15) return true;
    double shown = 0, factor = 1;
    if (!shownValue(number, shown, factor)) return true;
    const double again = storedFrom(text, factor) / factor;
    return std::strcmp(skipLeadingBlanks(styleText(number, again, number->width())),
                       skipLeadingBlanks(text)) == 0;
}

// A date that its pattern cannot carry (too narrow, or a two-digit year
// that would read back in another century) in the separated form with four
// year digits, in the pattern's order. lastYear is the last year that a
// two-digit year reads as (lastWindowedYear), found once for a whole file.
void appendDate(ForDate* date, const char* text, int lastYear, std::string& out) {
    if (!date) {
        out += text;
        return;
    }
    int d = 0, m = 0, y = 0;
    date->getDate(d, m, y);
    const int p = date->pattern();
    const bool twoDigits = p == 1 || p == 2 || p == 5 || p == 6;
    if (!std::strchr(text, '*') && !(twoDigits && windowedYear(y % 100, lastYear) != y)) {
        out += text;
        return;
    }
    char t[32];
    if (p % 2)
        std::snprintf(t, sizeof t, "%02d/%02d/%04d", m, d, y);
    else
        std::snprintf(t, sizeof t, "%02d.%02d.%04d", d, m, y);
    out += t;
}

// A time field too narrow for any digits ("?") in full.
std::string fullTime(Format* f, const char* text) {
    auto* time = dynamic_cast<ForTime*>(f);
    if (!time || !std::strchr(text, '?')) return text;
    int h = 0, m = 0, s = 0;
    time->getTime(h, m, s);
    const char sep = time->style() == 2 ? '.' : ':';
    char t[32];
    std::snprintf(t, sizeof t, "%02d%c%02d%c%02d", h, sep, m, sep, s);
    return t;
}

} // namespace

// ------------------------------------------------------------------ reader

StdAsciiReader::StdAsciiReader(std::FILE* file) : file_(file) {}

StdAsciiReader::StdAsciiReader(const char* bytes, size_t size) : bytes_(bytes), size_(size) {}

bool StdAsciiReader::fill() {
    if (!file_) return false;
    own_.resize(kChunk);
    const size_t n = std::fread(own_.data(), 1, kChunk, file_);
    if (n == 0) {
        if (std::ferror(file_)) failed_ = true;
        return false;
    }
    bytes_ = own_.data();
    size_ = n;
    pos_ = 0;
    return true;
}

int StdAsciiReader::getSlow() {
    if (!pending_.empty()) {
        last_ = static_cast<unsigned char>(pending_.back());
        pending_.pop_back();
    } else if (ended_ || (pos_ >= size_ && !fill())) {
        last_ = EOF;
        return EOF;
    } else {
        last_ = static_cast<unsigned char>(bytes_[pos_++]);
    }
    if (last_ < 32 || last_ == 127) noteSpecial(last_);
    return last_;
}

void StdAsciiReader::unget() {
    if (last_ == EOF) return;
    pending_ += static_cast<char>(last_);
    // Counted again when it is read again.
    if (last_ == '\n') --lineEnds_;
}

void StdAsciiReader::putBack(const std::string& bytes) {
    pending_.append(bytes.rbegin(), bytes.rend());
    lineEnds_ -= static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
}

bool StdAsciiReader::atEnd() {
    if (get() == EOF) return true;
    unget();
    return false;
}

int skipBlanks(StdAsciiReader& in) {
    for (;;) {
        const int c = in.get();
        if (c == EOF) return 0;
        if (c == kCtrlZ) {
            in.endData();
            return 0;
        }
        if (!isSeparator(c)) {
            in.unget();
            return 1;
        }
    }
}

int readHeaderToken(StdAsciiReader& in, std::string& name) {
    name.clear();
    if (!skipBlanks(in)) return 0;
    if (in.get() != '<') {
        in.unget();
        return 0;
    }
    std::string raw = "<";
    for (;;) {
        const int c = in.get();
        if (c == EOF) return 1;
        if (c == kCtrlZ) {
            in.endData();
            return 0;
        }
        // Kept to be put back; a token this long is taken as a name.
        if (raw.size() < kMaxPutBack) raw += static_cast<char>(c);
        if (c == '>') break;
        if ((c == '\r' || c == '\n') && raw.size() < kMaxPutBack) {
            // No name runs over a line end: this is the first value.
            in.putBack(raw);
            name.clear();
            return 0;
        }
        if (name.size() + 1 < static_cast<size_t>(kStdAsciiHeaderChars))
            name += static_cast<char>(c);
    }
    // A name ends its token; a token that goes on (a first value such as
    // "<W1>_") ends the header instead.
    const int after = in.get();
    if (after == EOF) return 1;
    in.unget();
    if (isSeparator(after) || after == kCtrlZ || after == '<' || raw.size() >= kMaxPutBack)
        return 1;
    in.putBack(raw);
    name.clear();
    return 0;
}

int readValueToken(StdAsciiReader& in, std::string& value, int fieldType, size_t limit,
                   bool* lone) {
    value.clear();
    if (lone) *lone = false;
    if (!skipBlanks(in)) return 0;
    size_t read = 0;
    int lastChar = 0;
    bool bySeparator = false;
    bool lineEnded = false;
    auto takeByte = [&](int c) {
        ++read;
        lastChar = c;
        if (value.size() < limit) value += c == '_' ? ' ' : static_cast<char>(c);
    };
    for (bool done = false; !done;) {
        const char* bytes = nullptr;
        const size_t n = in.available(bytes);
        if (n == 0) {
            // A byte put back, or the buffer to be filled again.
            const int c = in.get();
            if (c == EOF) break;
            if (c == kCtrlZ) {
                in.unget();
                break;
            }
            if (isSeparator(c)) {
                bySeparator = true;
                lineEnded = c == '\n';
                break;
            }
            takeByte(c);
            continue;
        }
        // The run of plain token bytes in the buffer, taken at once.
        size_t i = 0;
        while (i < n && isPlainTokenByte(static_cast<unsigned char>(bytes[i])))
            ++i;
        const size_t start = value.size();
        if (start < limit) {
            value.append(bytes, std::min(i, limit - start));
            std::replace(value.begin() + static_cast<std::ptrdiff_t>(start), value.end(), '_', ' ');
        }
        if (i > 0) lastChar = static_cast<unsigned char>(bytes[i - 1]);
        read += i;
        in.takePlain(i);
        if (i == n) continue;
        const int c = static_cast<unsigned char>(bytes[i]);
        if (c == kCtrlZ) break;
        if (isSeparator(c)) {
            in.take(1);
            bySeparator = true;
            lineEnded = c == '\n';
            break;
        }
        // A control character: read on its own, so that the reader notes
        // it; it stays in the token.
        takeByte(in.get());
    }
    if (lone) *lone = read == 1 && lastChar == '_';
    if (bySeparator && !lineEnded && isNumberType(fieldType) &&
        (lastChar == 'E' || lastChar == 'e')) {
        // "1.5E 03": the exponent after the one separator belongs to it.
        for (;;) {
            const int c = in.get();
            if (c == EOF || isSeparator(c)) break;
            if (c == kCtrlZ) {
                in.unget();
                break;
            }
            if (value.size() < limit) value += static_cast<char>(c);
        }
    }
    return 1;
}

// ------------------------------------------------------------------ values

namespace {

// Bytes that a text value cannot hold as they are: separators, Ctrl-Z and
// control characters become "_".
struct TokenBytes {
    bool replaced[256] = {};
    TokenBytes() {
        for (int c = 0; c < 256; ++c)
            replaced[c] = isSeparator(c) || c == kCtrlZ || isControlByte(static_cast<unsigned char>(c));
    }
};
const TokenBytes kTokenBytes;

// How a field's values are written, found once for a whole file.
struct ValueWriter {
    explicit ValueWriter(Format* f, int lastYear)
        : field(f), type(f->type()), bytes(static_cast<size_t>(std::max(1, f->recordBytes()))),
          number(dynamic_cast<ForNum*>(f)), date(type == FieldTypeDate ? dynamic_cast<ForDate*>(f) : nullptr),
          lastYear(lastYear) {}

    void append(std::string& out) const;

    Format* field;
    int type;
    size_t bytes;
    ForNum* number;
    ForDate* date;
    int lastYear;
};

// A column text with at most 15 characters holds at most 15 significant
// digits, which a double carries.
bool keepsItsDigitsIn(ForNum* number, const char* text, size_t length) {
    return length <= 15 || keepsItsDigits(number, text);
}

void ValueWriter::append(std::string& out) const {
    Format* f = field;
    const size_t start = out.size();
    if (!f->isSet()) {
        out.append(bytes, ' ');
    } else {
        const char* text = f->text();
        switch (type) {
        case FieldTypeIdent:
        case FieldTypeChar:
        case FieldTypeComment:
            // One token whatever the text holds (a control character, which
            // the import refuses, as "_" too); a lone "_" would read as
            // unset, so a blank of width 1 is written as two.
            out += text;
            for (size_t i = start; i < out.size(); ++i)
                if (kTokenBytes.replaced[static_cast<unsigned char>(out[i])]) out[i] = '_';
            if (out.size() == start + 1 && out[start] == '_') out += '_';
            break;
        case FieldTypeNumber:
        case FieldTypeDimNumber:
        case FieldTypeIonra: {
            const size_t length = std::strlen(text);
            if (!number)
                out.append(text, length);
            else if (std::memchr(text, '*', length))
                out += wideNumber(number, text);
            else if (!keepsItsDigitsIn(number, text, length)) {
                const std::string wide = wideNumber(number, text);
                // Still right-aligned in the column.
                const auto width = static_cast<size_t>(number->width());
                if (wide.size() < width) out.append(width - wide.size(), ' ');
                out += wide;
            } else
                out.append(text, length);
            break;
        }
        case FieldTypeDate:
            appendDate(date, text, lastYear, out);
            break;
        case FieldTypeTime:
            out += fullTime(f, text);
            break;
        default:
            out += text;
            break;
        }
    }
    // A value that is all blanks is one token by its "_" in the middle.
    if (out.find_first_not_of(' ', start) == std::string::npos) {
        const size_t middle = start + bytes / 2;
        if (out.size() <= middle) out.resize(middle + 1, ' ');
        out[middle] = '_';
    }
}

} // namespace

void appendStdAsciiValue(Format* f, std::string& out) {
    ValueWriter(f, lastWindowedYear()).append(out);
}

std::string stdAsciiValue(Format* f) {
    std::string t;
    appendStdAsciiValue(f, t);
    return t;
}

// ------------------------------------------------------------------ export

int OBaseMFile::exportStdAscii(const char* path) {
    if (!path) return 0;
    std::string reason;
    std::FILE* out = openRegularStream(path, FileAccess::Write, &reason);
    if (!out) {
        cannotOpen(path, reason);
        return 0;
    }
    std::setvbuf(out, nullptr, _IOFBF, kChunk);
    if (index) index->updateList(0);

    std::vector<ValueWriter> columns;
    const int lastYear = lastWindowedYear();
    for (int i = 0; i < combinedCount(); ++i)
        if (Format* f = fieldAt(i)) columns.emplace_back(f, lastYear);
    std::string line;
    for (const ValueWriter& c : columns) {
        line += '<';
        line += trimmedName(c.field->name());
        line += "> ";
    }
    line += "\r\n";
    std::fwrite(line.data(), 1, line.size(), out);
    line.clear();
    showStatus(0, path);

    int count = 0;
    if (first()) {
        count = 1;
        for (;;) {
            loadRecord();
            const std::string status = "Record # " + std::to_string(count);
            showStatus(1, status.c_str());
            for (const ValueWriter& c : columns) {
                c.append(line);
                line += ' ';
            }
            line += "\r\n";
            // Lines go out a buffer's worth at a time.
            if (line.size() >= kChunk) {
                std::fwrite(line.data(), 1, line.size(), out);
                line.clear();
            }
            if (!next()) break;
            ++count;
        }
        line += static_cast<char>(kCtrlZ);
        std::fwrite(line.data(), 1, line.size(), out);
    }
    bool written = !std::ferror(out);
    written = std::fclose(out) == 0 && written;
    if (index) index->updateList(1);
    hideStatus();
    if (!written) {
        // A file cut short is not reported as written.
        cannotOpen(path);
        return 0;
    }
    return count;
}

// ------------------------------------------------------------------ import

namespace {

// What stopped an import, told once the file is closed.
struct ImportFault {
    enum Kind { None, Value, Count, Control, Cut } kind = None;
    int record = 0; // 0: before the first record
    int line = 0;
    int column = -1; // of a refused value
    int held = 0;    // values of the line, and what it should hold
    int wanted = 0;
};

void tellFault(const ImportFault& f, const char* field) {
    switch (f.kind) {
    case ImportFault::Value:
        messageBox(formatText("Error in input data.\nRecord # %d\nField '%s'", f.record, field));
        break;
    case ImportFault::Count:
        messageBox(formatText(
            "Error in input data.\nRecord # %d\nLine %d holds %d value(s) instead of %d.",
            f.record, f.line, f.held, f.wanted));
        break;
    case ImportFault::Control:
        if (f.record > 0)
            messageBox(
                formatText("Error in input data.\nRecord # %d\nLine %d holds a control character.",
                           f.record, f.line));
        else
            messageBox(
                formatText("Error in input data.\nLine %d holds a control character.", f.line));
        break;
    case ImportFault::Cut:
        messageBox(formatText("Error in input data.\nRecord # %d\nThe file ends inside line %d.",
                              f.record, f.line));
        break;
    case ImportFault::None:
        break;
    }
}

// The values a record holds on each of its lines, against what it should
// hold there: the first line that differs, as a count fault.
bool layoutDiffers(const std::vector<int>& held, const std::vector<int>& lines,
                   const std::vector<int>& wanted, ImportFault& fault) {
    const size_t n = std::max(held.size(), wanted.size());
    for (size_t k = 0; k < n; ++k) {
        const int h = k < held.size() ? held[k] : 0;
        const int w = k < wanted.size() ? wanted[k] : 0;
        if (h == w) continue;
        fault.kind = ImportFault::Count;
        fault.line = k < lines.size() ? lines[k] : lines.back();
        fault.held = h;
        fault.wanted = w;
        return true;
    }
    return false;
}

} // namespace

int OBaseMFile::importStdAscii(const char* path) {
    if (!path) return 0;
    struct stat st {};
    if (::stat(path, &st) != 0) {
        messageBox(formatText("Unable to read. File\n%s\ndoes not exist", path));
        return 0;
    }
    std::string reason;
    std::FILE* file = openRegularStream(path, FileAccess::Read, &reason);
    if (!file) {
        cannotOpen(path, reason);
        return 0;
    }
    StdAsciiReader in(file);

    struct Column {
        Format* field;
        size_t limit;
    };
    std::vector<Column> columns;
    int keyColumn = -1;
    std::string name;
    while (columns.size() < static_cast<size_t>(kStdAsciiMaxColumns) && readHeaderToken(in, name)) {
        Format* f = field(name.c_str());
        const size_t limit = std::max(static_cast<size_t>(kStdAsciiValueChars),
                                      f ? static_cast<size_t>(f->width()) : 0);
        columns.push_back({f, limit});
        if (keyField && index && compareBlankPadded(name.c_str(), keyField->name()) == 0)
            keyColumn = static_cast<int>(columns.size()) - 1;
    }
    ImportFault fault;
    // The header has ended where the first value begins.
    const bool headerControl = in.controlLine() > 0 && in.controlLine() < in.line();
    if (keyColumn < 0 || headerControl) {
        const bool readFailed = in.failed();
        std::fclose(file);
        if (index) index->updateList(1);
        hideStatus();
        if (readFailed) {
            cannotOpen(path);
            return 0;
        }
        if (headerControl) {
            // A name with a control character in it is no name.
            fault.kind = ImportFault::Control;
            fault.line = in.controlLine();
            tellFault(fault, "");
            return 0;
        }
        const std::string key = trimmedName(keyField ? keyField->name() : "");
        messageBox(
            formatText("%s <%s>", "There is no well ident field in input file.", key.c_str()));
        return 0;
    }

    if (index) index->updateList(0);
    showStatus(0, path);
    std::vector<std::string> values(columns.size());
    std::vector<char> unset(columns.size(), 0);
    // The values on each line of the first record, which every record
    // repeats; those of the record at hand and the numbers of its lines.
    std::vector<int> layout, held, lines;
    const std::vector<int> oneLine{static_cast<int>(columns.size())};
    int count = 0;
    for (;;) {
        clearValues();
        // Nothing but separators left: the data have ended.
        if (!skipBlanks(in)) break;
        fault.record = count + 1;
        const std::string status = "Record # " + std::to_string(count + 1);
        showStatus(1, status.c_str());

        held.clear();
        lines.clear();
        int last = 0;     // the line of the last value read
        int missing = -1; // a column with field left without value
        int tooLong = -1; // a number with more characters than count
        for (size_t c = 0; c < columns.size(); ++c) {
            Format* f = columns[c].field;
            values[c].clear();
            unset[c] = 0;
            if (!skipBlanks(in)) {
                if (f) {
                    missing = static_cast<int>(c);
                    break;
                }
                continue;
            }
            if (in.line() != last) {
                last = in.line();
                lines.push_back(last);
                held.push_back(0);
            }
            ++held.back();
            const int type = f ? f->type() : FieldTypeChar;
            // One character more than counts shows a number that would lose
            // digits.
            const bool number = f && isNumberType(type);
            bool lone = false;
            readValueToken(in, values[c], type, columns[c].limit + (number ? 1 : 0), &lone);
            if (number && values[c].size() > columns[c].limit && tooLong < 0)
                tooLong = static_cast<int>(c);
            unset[c] = lone ? 1 : 0;
        }
        // Where the data go on: the record must end with its line.
        const bool more = missing < 0 && skipBlanks(in);
        const bool endsInLine = more && in.line() == last;
        if (endsInLine) {
            // The rest of the line, counted for the message.
            std::string rest;
            while (skipBlanks(in) && in.line() == last) {
                readValueToken(in, rest, FieldTypeChar, 0);
                ++held.back();
            }
        }
        const bool endsWithoutLineEnd = !more && !in.endedByCtrlZ() && in.line() == last;
        if (in.controlLine() > 0 && in.controlLine() <= last) {
            fault.kind = ImportFault::Control;
            fault.line = in.controlLine();
            break;
        }
        const std::vector<int>& wanted = layout.empty() ? oneLine : layout;
        if (missing >= 0) {
            // The data end inside the record.
            if (endsWithoutLineEnd) {
                fault.kind = ImportFault::Cut;
                fault.line = last;
            } else if (!layoutDiffers(held, lines, wanted, fault)) {
                fault.kind = ImportFault::Count;
                fault.line = last;
                fault.held = held.back();
                fault.wanted = held.back() + 1;
            }
            break;
        }
        if ((endsInLine || !layout.empty()) && layoutDiffers(held, lines, wanted, fault)) break;
        if (tooLong >= 0) {
            fault.kind = ImportFault::Value;
            fault.column = tooLong;
            break;
        }
        if (layout.empty()) layout = held;

        // The key column first: moving to the well loads its stored record,
        // which must not replace values of columns read before the key.
        std::string key = unset[static_cast<size_t>(keyColumn)]
                              ? std::string(1, ' ')
                              : values[static_cast<size_t>(keyColumn)];
        if (key.size() > static_cast<size_t>(keyField->width())) key.resize(keyField->width());
        const bool blankKey = compareBlankPadded(key.c_str(), " ") == 0;
        if (!blankKey && (!index->hasRoomFor(key.c_str()) ||
                          (master && master->index && !master->index->hasRoomFor(key.c_str()))))
            break; // full: the message is shown, the rest is not read
        const bool fileHad = index->find(key.c_str()) >= 0;
        const bool masterHad = !master || !master->index || master->index->find(key.c_str()) >= 0;
        setFieldText(keyField, key.c_str());
        for (size_t c = 0; c < columns.size(); ++c) {
            Format* f = columns[c].field;
            if (static_cast<int>(c) == keyColumn || !f || f == keyField) continue;
            if (unset[c]) {
                f->setValueSet(false);
                continue;
            }
            if (!setFieldText(f, values[c].c_str())) {
                fault.kind = ImportFault::Value;
                fault.column = static_cast<int>(c);
                break;
            }
        }
        if (fault.kind != ImportFault::None) {
            // No empty record is left behind for the line refused.
            if (!fileHad) index->removeKey(key.c_str());
            if (!masterHad) master->index->removeKey(key.c_str());
            break;
        }
        // The file's own store of the line just read (a subclass's store
        // may take values from a window instead).
        OBaseMFile::storeRecord();
        ++count;
        if (!more) break;
    }

    const bool readFailed = in.failed();
    std::fclose(file);
    if (index) index->updateList(1);
    hideStatus();
    if (readFailed) {
        cannotOpen(path);
    } else if (fault.kind != ImportFault::None) {
        const std::string field =
            fault.column >= 0
                ? trimmedName(columns[static_cast<size_t>(fault.column)].field->name())
                : "";
        tellFault(fault, field.c_str());
    }
    return count;
}
