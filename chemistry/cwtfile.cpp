#include "chemistry/cwtfile.h"

#include "chemistry/numbertext.h"
#include "dataprog/floatlst.h"
#include "objbase/format.h"
#include "objbase/textnum.h"
#include "platform/core/strformat.h"
#include "platform/core/text1252.h"
#include "platform/core/userio.h"

#include <cmath>
#include <cstring>
#include <strings.h>

namespace {

bool separator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The items of a line into items[0 .. count - 1], the strings kept from
// line to line. A header item that opens with "<" runs to the ">" that
// ends a word, blanks inside included.
size_t splitItems(const std::string& line, bool header, std::vector<std::string>& items) {
    size_t count = 0;
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        while (i < n && separator(line[i]))
            ++i;
        if (i >= n) break;
        size_t end = i;
        while (end < n && !separator(line[end]))
            ++end;
        if (header && line[i] == '<' && line[end - 1] != '>') {
            for (size_t j = end; j < n; ++j)
                if (line[j] == '>' && (j + 1 == n || separator(line[j + 1]))) {
                    end = j + 1;
                    break;
                }
        }
        if (count == items.size()) items.emplace_back();
        items[count++].assign(line, i, end - i);
        i = end;
    }
    return count;
}

std::string unbracketed(std::string item) {
    if (!item.empty() && item.front() == '<') item.erase(0, 1);
    if (!item.empty() && item.back() == '>') item.pop_back();
    return item;
}

// ended: the line had its line end (a line without one was cut off where
// the file ends).
bool readLine(std::istream& in, std::string& line, bool& ended) {
    if (!std::getline(in, line)) return false;
    ended = !in.eof();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// A line that cannot be read as it stands: said, true.
bool refusedLine(const std::string& line, bool ended, int number) {
    if (holdsControlByte(line)) {
        messageBox(
            formatText("Input line # %d holds a control character.\nInput canceled !", number));
        return true;
    }
    if (!ended) {
        messageBox(formatText(
            "Input line # %d is cut off: the file ends inside it.\nInput canceled !", number));
        return true;
    }
    return false;
}

} // namespace

int readCwt(std::istream& in, CwtTable& table) {
    table = CwtTable();
    std::string line;
    bool ended = true;
    if (!readLine(in, line, ended)) {
        messageBox("Input file is empty.\nInput canceled !");
        return CwtNoInput;
    }
    if (refusedLine(line, ended, 1)) return CwtCanceled;
    std::vector<std::string> items;
    const size_t names = splitItems(line, true, items);
    for (size_t i = 0; i < names; ++i)
        table.names.push_back(unbracketed(items[i]));
    for (size_t i = 0; i < table.names.size(); ++i) {
        const char* name = table.names[i].c_str();
        if (strcasecmp(name, "Depth") == 0 || strcasecmp(name, "Level") == 0) {
            table.depthColumn = static_cast<int>(i);
            table.depthMode = strcasecmp(name, "Depth") == 0;
            break;
        }
    }
    if (table.depthColumn < 0) {
        messageBox("Input file does not contain \"Depth\" nor \"Level\" column.\nInput canceled !");
        return CwtNoDepth;
    }
    const size_t expected = table.names.size();
    table.values.assign(expected, {});
    for (int number = 2; readLine(in, line, ended); ++number) {
        if (refusedLine(line, ended, number)) return CwtCanceled;
        if (isBlank(line.c_str())) continue;
        const size_t count = splitItems(line, false, items);
        if (count != expected) {
            messageBox(formatText("Input line # %d contains %d items.\nNumber of items should be %d "
                                  ".\nInput canceled !",
                                  number, static_cast<int>(count), static_cast<int>(expected)));
            return CwtCanceled;
        }
        for (size_t i = 0; i < expected; ++i) {
            const double v = textToReal(items[i].c_str());
            // The table keeps single reals: one they cannot hold is no value.
            if (textToRealFailed() || !std::isfinite(toFloat(v))) {
                messageBox(formatText("Input line # %d item \"%s\" invalid.\nInput canceled", number,
                                      items[i].c_str()));
                return CwtCanceled;
            }
            table.values[i].push_back(v);
        }
    }
    return CwtDone;
}

namespace {

// cwtValueText appended to out.
void appendCwtValueText(ForNum& format, double value, std::string& out) {
    const size_t start = out.size();
    format.setValue(value);
    const char* shown = format.text();
    const size_t length = std::strlen(shown);
    // The field's own text when it shows the value in its width with a
    // blank before it, else the full text after a blank.
    if (format.width() > 0 && !std::memchr(shown, '*', length) && length > 0 && shown[0] == ' ' &&
        static_cast<int>(length) <= format.width()) {
        out.append(shown, length);
        // A fixed-point text has no exponent.
        if (format.style() == NumberFixed) return;
    } else {
        std::string t = numberText(format, value);
        if (fillsWidth(t) || static_cast<int>(t.size()) > format.width()) t = " " + fullNumberText(format, value);
        out += t;
    }
    // The exponent form writes a blank for the plus sign ("1.2E 03"), which
    // would split the value in two when read.
    if (const size_t e = out.find("E ", start); e != std::string::npos) out[e + 1] = '+';
}

constexpr size_t kOutChunk = 1 << 16;

} // namespace

std::string cwtValueText(ForNum& format, double value) {
    std::string t;
    appendCwtValueText(format, value, t);
    return t;
}

void writeCwt(std::ostream& out, bool depthMode, const std::vector<std::string>& names,
              const std::vector<const FloatLst*>& columns, const std::vector<ForNum*>& formats) {
    std::string text = depthMode ? "<Depth>" : "<Level>";
    for (const std::string& name : names)
        text += " <" + name + ">";
    text += "\r\n";
    const int rows = columns.empty() || !columns[0] ? 0 : columns[0]->count();
    for (int r = 0; r < rows; ++r) {
        for (size_t c = 0; c < columns.size(); ++c) {
            const double v = columns[c] ? columns[c]->at(r) : 0.0;
            if (c < formats.size() && formats[c]) {
                appendCwtValueText(*formats[c], v, text);
            } else {
                text += ' ';
                text += formatRealTrim(v, 16, 7);
            }
        }
        text += "\r\n";
        // Lines go out a buffer's worth at a time.
        if (text.size() >= kOutChunk) {
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            text.clear();
        }
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
