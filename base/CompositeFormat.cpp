#include "base/CompositeFormat.h"

#include "base/Exceptions.h"
#include "base/NumberFormat.h"
#include "base/Utf8.h"

namespace base {

namespace {

[[noreturn]] void Malformed() { throw FormatException("Input string was not in a correct format."); }

void SkipBlanks(std::string_view s, size_t& i) {
    while (i < s.size() && s[i] == ' ') ++i;
}

}  // namespace

std::string FormatArg::ToString(std::string_view format) const {
    struct Visitor {
        std::string_view format;
        std::string operator()(int64_t v) const { return FormatInt(v, format); }
        std::string operator()(uint64_t v) const { return FormatUInt(v, format); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(double v) const { return FormatDouble(v, format); }
        std::string operator()(float v) const { return FormatFloat(v, format); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const DateTime& v) const { return FormatDateTime(v, format); }
    };
    return std::visit(Visitor{format}, value_);
}

std::string Format(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    size_t i = 0;
    const size_t n = format.size();
    while (i < n) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            Malformed();
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // An item: index, optional alignment, optional format text, closing brace.
        ++i;  // the index follows the brace directly; blanks may follow the index and the alignment
        if (i >= n || format[i] < '0' || format[i] > '9') Malformed();
        size_t index = 0;
        while (i < n && format[i] >= '0' && format[i] <= '9') {
            index = index * 10 + static_cast<size_t>(format[i] - '0');
            if (index > 1000000) Malformed();
            ++i;
        }
        SkipBlanks(format, i);
        int64_t width = 0;
        bool left = false;
        if (i < n && format[i] == ',') {
            ++i;
            SkipBlanks(format, i);
            if (i < n && format[i] == '-') {
                left = true;
                ++i;
            }
            if (i >= n || format[i] < '0' || format[i] > '9') Malformed();
            while (i < n && format[i] >= '0' && format[i] <= '9') {
                width = width * 10 + (format[i] - '0');
                if (width > 1000000) Malformed();
                ++i;
            }
            SkipBlanks(format, i);
        }
        std::string itemFormat;
        if (i < n && format[i] == ':') {
            ++i;
            while (i < n && format[i] != '}') {
                if (format[i] == '{') Malformed();
                itemFormat += format[i++];
            }
        }
        if (i >= n || format[i] != '}') Malformed();
        ++i;
        if (index >= args.size())
            throw FormatException(
                "Index (zero based) must be greater than or equal to zero and less than the size of the argument "
                "list.");
        std::string text = args[index].ToString(itemFormat);
        const size_t chars = Utf8CodePointCount(text);
        const size_t pad = static_cast<size_t>(width) > chars ? static_cast<size_t>(width) - chars : 0;
        if (!left) out.append(pad, ' ');
        out += text;
        if (left) out.append(pad, ' ');
    }
    return out;
}

}  // namespace base
