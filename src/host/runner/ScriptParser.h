// The script language's words: lines split into words (double quotes keep spaces, # starts a
// comment), numbers as C writes them, clock jumps such as +2h or -1y, and JSON pointers into
// the state dump.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/WallClock.h"

namespace ringlet::script {

struct Word {
    std::string text;
    bool quoted = false; // written in double quotes: always a text, never a number
    size_t offset = 0;   // where it starts in its line's source
};

struct ScriptLine {
    int number = 0;     // from 1
    std::string source; // the line as written, without its comment
    std::vector<Word> words;
};

struct SplitResult {
    std::vector<ScriptLine> lines; // lines with at least one word
    int errorLine = 0;
    std::string error;
    bool ok() const { return error.empty(); }
};

// Inside quotes, \" \\ \n \t are escapes; an unterminated quote is an error, and so is a
// line that is not UTF-8 text (a stray byte, a binary file), with the column of its first bad byte.
SplitResult SplitScript(std::string_view text);

// The byte offset of the first byte of text that is not part of well-formed UTF-8 (overlong
// forms, surrogates and NUL included), or nothing when all of it is.
std::optional<size_t> FirstNonUtf8Byte(std::string_view text);

// JSON text of a value, with any byte that is not UTF-8 shown as U+FFFD instead of throwing:
// a stored preference or a log line may hold anything.
std::string DumpJson(const nlohmann::json& value, int indent = -1);

// Decimal or 0x hexadecimal, with an optional sign; the whole word must be the number.
std::optional<long long> ParseInteger(std::string_view word);
// A finite C floating literal (1, -0.5, 2e3, .25, 1.5f); the whole word must be the number.
std::optional<double> ParseNumber(std::string_view word);

// A jump of the wall clock: a signed number and a unit, ms s m h d or y ("+2h", "-3d", "+1y",
// "90s"). Years are whole calendar years (29 February goes to the 28th in a common year).
struct ClockJump {
    double amount = 0;
    enum class Unit { Milliseconds, Seconds, Minutes, Hours, Days, Years } unit = Unit::Seconds;
};
std::optional<ClockJump> ParseClockJump(std::string_view word);
// The moment after the jump, clamped to the years 1 to 9999.
eng::DateTime ApplyClockJump(const eng::DateTime& from, const ClockJump& jump);

// RFC 6901 pointer ("" is the whole document, "/board/poles/0/Rings", ~0 is ~ and ~1 is /).
// nullptr with the reason in error when the pointer is malformed or leads nowhere.
const nlohmann::json* ResolvePointer(const nlohmann::json& doc, std::string_view pointer, std::string& error);

// Equality with numbers compared to a relative 1e-6 (floats of the game against the script's
// decimals), integers and floats alike; arrays and objects element by element.
bool JsonMatches(const nlohmann::json& actual, const nlohmann::json& expected);

// A word as an expected value: a quoted word is a text; otherwise a C number, or JSON (true,
// null, [1,2]); a bare word that is neither is a text too.
nlohmann::json WordAsValue(const Word& word);

} // namespace ringlet::script
