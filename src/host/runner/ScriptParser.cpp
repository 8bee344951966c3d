// Splitting script lines into words, and the number, clock-jump and pointer forms of the language.
#include "ScriptParser.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ringlet::script {

// Decodes one character at a time. On a fault it returns where that character starts, even when a
// later byte of it is the wrong one: for 41 C3 28 the answer is 1, not 2.
std::optional<size_t> FirstNonUtf8Byte(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b == 0) return i;
        if (b < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        unsigned min = 0, cp = 0;
        // The lead byte gives the length and the top bits of the code point, and min is the
        // smallest code point that needs that length. E2 82 AC starts with cp 2 and ends as
        // 0x20AC, above its min of 0x800.
        if ((b & 0xE0) == 0xC0) {
            length = 2, min = 0x80, cp = b & 0x1Fu;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3, min = 0x800, cp = b & 0x0Fu;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4, min = 0x10000, cp = b & 0x07u;
        } else {
            return i;
        }
        // Must come before the loop below, which would otherwise read past the end of a text cut
        // off inside a character.
        if (i + length > text.size()) return i;
        for (size_t k = 1; k < length; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) return i;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        // C0 80 decodes to 0, below its min of 0x80, so NUL cannot slip in as an overlong form. F4
        // 90 80 80 gives 0x110000, past the last code point.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
        i += length;
    }
    return std::nullopt;
}

std::string DumpJson(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Stops at the first error, so a result that is not ok() may still hold the lines split before it.
// Blank and comment-only lines add no ScriptLine but are counted, so numbers match the file.
SplitResult SplitScript(std::string_view text) {
    SplitResult result;
    int number = 0;
    size_t pos = 0;
    // A text that is empty or ends in a newline passes through once more with an empty line, which
    // has no words and adds nothing. The break at the bottom ends the loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        ++number;
        // With CRLF line ends the CR would otherwise become part of the last bare word, or count
        // as text stuck to a closing quote.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (auto bad = FirstNonUtf8Byte(line)) {
            char byte[8];
            std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(line[*bad]));
            result.errorLine = number;
            result.error = std::string("byte ") + byte + " at column " + std::to_string(*bad + 1) +
                           " is not UTF-8 text; a script is UTF-8 text";
            return result;
        }

        ScriptLine parsed;
        parsed.number = number;
        size_t i = 0;
        size_t lastEnd = 0;
        while (i < line.size()) {
            char c = line[i];
            if (c == ' ' || c == '\t') {
                ++i;
                continue;
            }
            // A # starts a comment only where a word could start; a#b is one bare word.
            if (c == '#') break;
            Word word;
            word.offset = i;
            if (c == '"') {
                word.quoted = true;
                ++i;
                bool closed = false;
                while (i < line.size()) {
                    char q = line[i++];
                    if (q == '"') {
                        closed = true;
                        break;
                    }
                    // A backslash that ends the line fails this test and is kept as text; the line
                    // is then refused as not closed.
                    if (q == '\\' && i < line.size()) {
                        char esc = line[i++];
                        switch (esc) {
                        case 'n':
                            word.text += '\n';
                            break;
                        case 't':
                            word.text += '\t';
                            break;
                        case '"':
                            word.text += '"';
                            break;
                        case '\\':
                            word.text += '\\';
                            break;
                        default:
                            result.errorLine = number;
                            result.error = std::string("unknown escape \\") + esc + " in a quoted text";
                            return result;
                        }
                        continue;
                    }
                    word.text += q;
                }
                if (!closed) {
                    result.errorLine = number;
                    result.error = "a quoted text is not closed";
                    return result;
                }
                // Without this test "a"b would quietly become two words. A comment may follow the
                // quote directly.
                if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '#') {
                    result.errorLine = number;
                    result.error = "a quoted text must be followed by a space";
                    return result;
                }
            } else {
                // A quote inside a bare word is an ordinary character, so JSON without spaces,
                // such as [1,"a"], stays one word for WordAsValue.
                while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                    word.text += line[i++];
            }
            lastEnd = i;
            parsed.words.push_back(std::move(word));
        }
        if (!parsed.words.empty()) {
            // Offsets are made relative to source, which starts at the first word. An indented
            // `tap 5 6 # x` gives the source "tap 5 6" and offsets 0, 4 and 6; CompileExpect cuts
            // JSON out of source with them.
            const size_t first = parsed.words[0].offset;
            parsed.source = std::string(line.substr(first, lastEnd - first));
            for (auto& w : parsed.words)
                w.offset -= first;
            result.lines.push_back(std::move(parsed));
        }
        if (end == text.size()) break;
        pos = end + 1;
    }
    return result;
}

// The base is 10 unless the word has an 0x prefix, so 010 is ten and not octal eight.
std::optional<long long> ParseInteger(std::string_view word) {
    std::string s(word);
    if (s.empty()) return std::nullopt;
    size_t digits = (s[0] == '+' || s[0] == '-') ? 1 : 0;
    int base = 10;
    if (s.size() > digits + 2 && s[digits] == '0' && (s[digits + 1] == 'x' || s[digits + 1] == 'X'))
        base = 16;
    // strtoll skips a space in front of a number, so a quoted " 5" would pass without this test. A
    // lone sign is refused here too.
    if (digits >= s.size() || s[digits] == ' ' || s[digits] == '+' || s[digits] == '-') return std::nullopt;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, base);
    // Overflow shows only in errno, hence the reset before the call. An end short of the last
    // character means something was left over, as in 12abc.
    if (errno == ERANGE || end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

std::optional<double> ParseNumber(std::string_view word) {
    std::string s(word);
    // The f of 1.5f is dropped before strtod, which would stop at it. A lone f is left alone, and
    // so is hexadecimal text, where f is a digit.
    if (s.size() > 1 && (s.back() == 'f' || s.back() == 'F') && s.find_first_of("xX") == std::string::npos)
        s.pop_back();
    if (s.empty() || s[0] == ' ') return std::nullopt;
    // strtod also reads "inf", "nan" and hexadecimal floats, which scripts have no use for.
    if (std::any_of(s.begin(), s.end(), [](char c) {
            return std::isalpha(static_cast<unsigned char>(c)) && c != 'e' && c != 'E';
        }))
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (errno == ERANGE || end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<ClockJump> ParseClockJump(std::string_view word) {
    struct UnitName {
        std::string_view suffix;
        ClockJump::Unit unit;
    };
    // "ms" before "s" and "m", so the longest suffix wins.
    static constexpr UnitName kUnits[] = {
        {"ms", ClockJump::Unit::Milliseconds}, {"s", ClockJump::Unit::Seconds},
        {"m", ClockJump::Unit::Minutes},       {"h", ClockJump::Unit::Hours},
        {"d", ClockJump::Unit::Days},          {"y", ClockJump::Unit::Years}};
    for (const auto& u : kUnits) {
        // The <= also skips a word that is nothing but the unit, so "h" is no jump.
        if (word.size() <= u.suffix.size() || word.substr(word.size() - u.suffix.size()) != u.suffix)
            continue;
        auto amount = ParseNumber(word.substr(0, word.size() - u.suffix.size()));
        if (!amount) return std::nullopt;
        // ApplyClockJump moves only the calendar year, so 1.5y has no meaning there, while 1.5h is
        // fine.
        if (u.unit == ClockJump::Unit::Years && *amount != std::floor(*amount)) return std::nullopt;
        return ClockJump{*amount, u.unit};
    }
    return std::nullopt;
}

eng::DateTime ApplyClockJump(const eng::DateTime& from, const ClockJump& jump) {
    switch (jump.unit) {
    case ClockJump::Unit::Milliseconds:
        return from.AddSeconds(jump.amount / 1000.0);
    case ClockJump::Unit::Seconds:
        return from.AddSeconds(jump.amount);
    case ClockJump::Unit::Minutes:
        return from.AddSeconds(jump.amount * 60.0);
    case ClockJump::Unit::Hours:
        return from.AddHours(jump.amount);
    case ClockJump::Unit::Days:
        return from.AddDays(jump.amount);
    case ClockJump::Unit::Years:
        break;
    }
    eng::DateTime to = from;
    const double year = double(from.year) + jump.amount;
    // The range is tested on the double, because converting something like 1e300 to int is
    // undefined.
    if (year < 1) return eng::DateTime::FromTicks(eng::DateTime::MinTicks);
    if (year > 9999) return eng::DateTime::FromTicks(eng::DateTime::MaxTicks);
    to.year = int(year);
    // The year must be set first: 29 February 2024 plus 1y asks for the days of February 2025, 28,
    // and lands on the 28th.
    to.day = std::min(to.day, eng::DaysInMonth(to.year, to.month));
    return to;
}

// The result points into doc, so it is good only while doc lives unchanged. Callers keep the
// State() object in a local while they use it.
const nlohmann::json* ResolvePointer(const nlohmann::json& doc, std::string_view pointer,
                                     std::string& error) {
    if (pointer.empty()) return &doc;
    if (pointer[0] != '/') {
        error = "a state path starts with /";
        return nullptr;
    }
    const nlohmann::json* at = &doc;
    std::string walked;
    size_t pos = 1;
    while (true) {
        size_t end = pointer.find('/', pos);
        if (end == std::string_view::npos) end = pointer.size();
        std::string token;
        for (size_t i = pos; i < end; ++i) {
            if (pointer[i] != '~') {
                token += pointer[i];
                continue;
            }
            // Each pair is decoded once and not looked at again, so ~01 gives the key ~1 and not a
            // slash.
            if (i + 1 < end && pointer[i + 1] == '0') {
                token += '~';
            } else if (i + 1 < end && pointer[i + 1] == '1') {
                token += '/';
            } else {
                error = "~ in a state path must be ~0 or ~1";
                return nullptr;
            }
            ++i;
        }
        if (at->is_object()) {
            auto it = at->find(token);
            if (it == at->end()) {
                error = "no \"" + token + "\" in " + (walked.empty() ? "the state" : walked);
                return nullptr;
            }
            at = &*it;
        } else if (at->is_array()) {
            bool digits = !token.empty() && std::all_of(token.begin(), token.end(),
                                                        [](char c) { return c >= '0' && c <= '9'; });
            // Signs, a lone - and leading zeros are no index, and the limit of nine digits keeps
            // stoul from overflowing.
            if (!digits || (token.size() > 1 && token[0] == '0') || token.size() > 9) {
                error = "\"" + token + "\" is not an index of the array " +
                        (walked.empty() ? "at the top" : walked);
                return nullptr;
            }
            size_t index = std::stoul(token);
            if (index >= at->size()) {
                error = "index " + token + " is past the end of " + (walked.empty() ? "the array" : walked) +
                        " (size " + std::to_string(at->size()) + ")";
                return nullptr;
            }
            at = &(*at)[index];
        } else {
            error = (walked.empty() ? std::string("the state") : walked) + " is " + DumpJson(*at) +
                    ", not an object or array";
            return nullptr;
        }
        walked.append("/").append(pointer.substr(pos, end - pos));
        // A trailing slash is not the end: /a/ has a second, empty token, which is looked up as
        // the key "".
        if (end == pointer.size()) return at;
        pos = end + 1;
    }
}

bool JsonMatches(const nlohmann::json& actual, const nlohmann::json& expected) {
    if (actual.is_number() && expected.is_number()) {
        const double a = actual.get<double>(), e = expected.get<double>();
        // The tolerance grows with the expected value but does not fall below 1e-6: it is 0.002
        // for 2000 and 0.000001 for 0.5.
        return std::fabs(a - e) <= 1e-6 * std::max(1.0, std::fabs(e));
    }
    if (actual.is_array() && expected.is_array()) {
        if (actual.size() != expected.size()) return false;
        for (size_t i = 0; i < actual.size(); ++i)
            if (!JsonMatches(actual[i], expected[i])) return false;
        return true;
    }
    if (actual.is_object() && expected.is_object()) {
        // With equal sizes, finding each expected key also proves that actual has no extra ones.
        if (actual.size() != expected.size()) return false;
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            auto found = actual.find(it.key());
            if (found == actual.end() || !JsonMatches(*found, it.value())) return false;
        }
        return true;
    }
    return actual == expected;
}

nlohmann::json WordAsValue(const Word& word) {
    if (word.quoted) return word.text;
    if (auto i = ParseInteger(word.text)) return *i;
    if (auto d = ParseNumber(word.text)) return *d;
    // The false turns exceptions off, so a bare word such as MainMenu comes back discarded and is
    // taken as text.
    auto value = nlohmann::json::parse(word.text, nullptr, false);
    if (value.is_discarded()) return word.text;
    return value;
}

} // namespace ringlet::script
