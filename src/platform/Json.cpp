// The JSON writer.
#include "platform/Json.h"

#include <charconv>
#include <cmath>

#include "platform/NumberText.h"

namespace eng {
namespace {

// How many bytes of the UTF-8 sequence at the start of s fit one; `whole` tells whether they
// make a whole character. Overlong forms, surrogates and code points past U+10FFFF do not fit:
// the byte that breaks a sequence is not counted, and starts afresh.
std::size_t Utf8Run(std::string_view s, bool& whole) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(0);
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF; // the range of the second byte
    whole = lead < 0x80;
    // whole is already true for ASCII. The other bytes taken alone cannot lead a sequence: 0x80 to
    // 0xBF only continue one, 0xC0 and 0xC1 would begin overlong forms, and those above 0xF4 lie
    // past U+10FFFF.
    if (lead < 0x80 || lead < 0xC2 || lead > 0xF4) return 1;
    if (lead < 0xE0) {
        n = 2;
    } else if (lead < 0xF0) {
        n = 3;
        // After 0xE0 a second byte under 0xA0 would spell a code point below U+0800, which two
        // bytes can hold; after 0xED one above 0x9F would spell a surrogate.
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else {
        n = 4;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    }
    std::size_t i = 1;
    for (; i < n && i < s.size(); ++i)
        if (b(i) < (i == 1 ? lo : 0x80) || b(i) > (i == 1 ? hi : 0xBF)) break;
    // A sequence cut off by the end of s also leaves i short of n: E2 82 alone gives 2 of 3, so
    // whole is false and both bytes count as one broken run.
    whole = i == n;
    return i;
}

} // namespace

void AppendJsonString(std::string& out, std::string_view v) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (std::size_t i = 0; i < v.size();) {
        const unsigned char c = static_cast<unsigned char>(v[i]);
        if (c >= 0x80) {
            bool whole = false;
            const std::size_t n = Utf8Run(v.substr(i), whole);
            if (whole)
                out.append(v.substr(i, n));
            else
                out.append("\xEF\xBF\xBD");
            // n is at least 1, so the loop moves on whatever the bytes are. E2 82 41 gives one
            // U+FFFD for the first two bytes, then a plain A.
            i += n;
            continue;
        }
        ++i;
        switch (c) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\b':
            out.append("\\b");
            break;
        case '\f':
            out.append("\\f");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        default:
            if (c < 0x20) {
                out.append("\\u00");
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 15]);
            } else {
                out.push_back(static_cast<char>(c));
            }
        }
    }
    out.push_back('"');
}

// Writes the comma owed to the value before, then notes that the next one will owe one. The Begin
// calls and Key clear the flag again, so [1,2] gets its single comma from the second Value.
void JsonWriter::Separate() {
    if (comma_) out_.push_back(',');
    comma_ = true;
}

JsonWriter& JsonWriter::BeginObject() {
    Separate();
    out_.push_back('{');
    comma_ = false;
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    // The closed object is itself a value of whatever holds it, so a sibling after it needs a
    // comma. Nesting is not tracked: the caller must pair each Begin with its End.
    out_.push_back('}');
    comma_ = true;
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Separate();
    out_.push_back('[');
    comma_ = false;
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    out_.push_back(']');
    comma_ = true;
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    Separate();
    AppendJsonString(out_, key);
    out_.push_back(':');
    comma_ = false;
    return *this;
}

JsonWriter& JsonWriter::Null() {
    Separate();
    out_.append("null");
    return *this;
}

JsonWriter& JsonWriter::Value(bool v) {
    Separate();
    out_.append(v ? "true" : "false");
    return *this;
}

JsonWriter& JsonWriter::Value(std::string_view v) {
    Separate();
    AppendJsonString(out_, v);
    return *this;
}

JsonWriter& JsonWriter::Signed(long long v) {
    Separate();
    char buf[24];
    out_.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    return *this;
}

JsonWriter& JsonWriter::Unsigned(unsigned long long v) {
    Separate();
    char buf[24];
    out_.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    return *this;
}

JsonWriter& JsonWriter::Value(float v) {
    if (!std::isfinite(v)) return Null();
    return Number(v, ShortestFloatDigits(v));
}

JsonWriter& JsonWriter::Value(double v) {
    if (!std::isfinite(v)) return Null();
    return Number(v, 15);
}

JsonWriter& JsonWriter::Number(double v, int digits) {
    Separate();
    // Only the text added from here on is searched, or a point in an earlier number would pass for
    // this one's. 3 becomes 3.0, while 1e+20 has its e and stays.
    const std::size_t start = out_.size();
    AppendGeneral(out_, v, digits);
    // A whole number keeps its point, so that it reads back as a number with a fraction.
    if (out_.find_first_of(".e", start) == std::string::npos) out_.append(".0");
    return *this;
}

// Appended unchecked; it must be exactly one complete value, since one comma decision covers all
// of it.
JsonWriter& JsonWriter::Raw(std::string_view json) {
    Separate();
    out_.append(json);
    return *this;
}

} // namespace eng
