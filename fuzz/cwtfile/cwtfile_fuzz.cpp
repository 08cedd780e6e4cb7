// The text form of a well's chemistry table read from arbitrary bytes: the
// reader must not fault, and whatever it reads, written again through
// number formats of every kind of width (too narrow ones included), reads
// back whole, and a second writing gives the same bytes.
#include "chemistry/cwtfile.h"
#include "dataprog/floatlst.h"
#include "fuzz/common/fuzzsupport.h"
#include "objbase/format.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The table written with the depth column first: the text, and how many
// columns it has.
std::string rewrite(const CwtTable& t, std::vector<std::unique_ptr<ForNum>>& formats) {
    std::vector<std::string> names;
    std::vector<FloatLst> columns;
    auto column = [](const std::vector<double>& v) {
        FloatLst l;
        for (double x : v)
            l.append(static_cast<float>(x));
        return l;
    };
    columns.push_back(column(t.values[static_cast<size_t>(t.depthColumn)]));
    for (size_t i = 0; i < t.names.size(); ++i)
        if (static_cast<int>(i) != t.depthColumn) {
            names.push_back(t.names[i]);
            columns.push_back(column(t.values[i]));
        }
    static const int kWidths[] = {3, 8, 10, 1, 12};
    static const int kStyles[] = {NumberFixed, NumberFixed, NumberExponent, NumberFloating, NumberFixed};
    static const int kDecimals[] = {2, 2, 3, 4, 0};
    std::vector<const FloatLst*> lists;
    std::vector<ForNum*> used;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (formats.size() <= i)
            formats.push_back(std::make_unique<ForNum>("C", kWidths[i % 5], kStyles[i % 5], kDecimals[i % 5]));
        lists.push_back(&columns[i]);
        used.push_back(formats[i].get());
    }
    std::ostringstream out;
    writeCwt(out, t.depthMode, names, lists, used);
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzQuietUser();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    CwtTable first;
    if (readCwt(in, first) != CwtDone) return 0;
    if (first.depthColumn < 0 || first.values.size() != first.names.size()) std::abort();
    for (const std::vector<double>& v : first.values)
        if (v.size() != first.values[0].size()) std::abort();
    // Rows past what a list holds are not written.
    if (first.values[0].size() > static_cast<size_t>(FloatLst::kMaxCount)) return 0;

    std::vector<std::unique_ptr<ForNum>> formats;
    const std::string text = rewrite(first, formats);
    std::istringstream again(text);
    CwtTable second;
    if (readCwt(again, second) != CwtDone) {
        fprintf(stderr, "[%s]\n", text.c_str());
        std::abort();
    }
    if (second.depthColumn != 0 || second.names.size() != first.names.size() ||
        second.depthMode != first.depthMode)
        std::abort();
    for (const std::vector<double>& v : second.values)
        if (v.size() != first.values[0].size()) std::abort();
    if (rewrite(second, formats) != text) {
        fprintf(stderr, "[%s]\n[%s]\n", text.c_str(), rewrite(second, formats).c_str());
        std::abort();
    }
    return 0;
}
