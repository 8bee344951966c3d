// Level files: reading the JSON text (its fields and their types; LevelCheck.cpp checks the rules),
// and writing it back in the committed layout.
#include "puzzle/LevelFile.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <filesystem>
#include <fstream>
#include <set>
#include <string_view>

using json = nlohmann::json;

namespace {

// Records where the text stops being JSON; the DOM parser without exceptions only says that it did.
struct SyntaxErrorFinder : nlohmann::json_sax<json> {
    // Stays empty unless the parser reports an error; Run then leaves the detail out of its
    // message.
    std::string what;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        // Copied as text, because the exception belongs to the parser and is gone after the call.
        // The false below ends the parse.
        what = ex.what();
        return false;
    }
};

// Declared ahead because Parser uses it before its definition further down.
std::string TooLarge(std::uintmax_t size);

// Finds the first key written twice in one object (the DOM parser keeps the last silently), and
// the field path it has, in the error's own form ("poles[2].capacity").
struct DuplicateKeyFinder : nlohmann::json_sax<json> {
    // One object or array that is open at this point of the text. The last entry of the stack is
    // the container being read, and the entries below it are its parents.
    struct Level {
        bool array = false;
        std::size_t index = 0; // arrays: the next item's index
        std::string path;
        std::set<std::string> keys;
        std::string key; // objects: the key of the next value
    };
    std::vector<Level> stack;
    std::string duplicate; // the field path, once found

    // The path of the value about to be read. Inside the list "blockers" at index 1 this is
    // "blockers[1]"; once that object is open and its key is "index", it is "blockers[1].index".
    // The outermost object has an empty path, so its keys get no leading dot.
    std::string NextPath() const {
        if (stack.empty()) return "";
        const Level& top = stack.back();
        if (top.array) return top.path + "[" + std::to_string(top.index) + "]";
        return top.path.empty() ? top.key : top.path + "." + top.key;
    }
    // Called after a value has ended, so that `index` points at the next item. Objects need no
    // step here, as the next key replaces the old one.
    bool Value() {
        if (!stack.empty() && stack.back().array) ++stack.back().index;
        return true;
    }
    bool Open(bool array) {
        Level level;
        level.array = array;
        // Must come before the push: NextPath reads the parent, which is still the last entry.
        level.path = NextPath();
        stack.push_back(std::move(level));
        return true;
    }
    // After the pop the parent is last again, and the closed container counts as one value in it.
    // Without that step the items of a list of objects would all have index 0.
    bool Close() {
        stack.pop_back();
        return Value();
    }
    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool key(string_t& k) override {
        Level& top = stack.back();
        // Set before the test so that NextPath already names this key when it turns out to be a
        // duplicate.
        top.key = k;
        // The set belongs to one object, so "capacity" may stand in each pole but not twice in the
        // same one.
        if (top.keys.insert(k).second) return true;
        duplicate = NextPath();
        return false; // the first is enough
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }
};

std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

// One parse: the first fault found stops it and names the field.
class Parser {
  public:
    explicit Parser(std::string_view fileName) { error_.file = std::string(fileName); }

    // Works from the cheapest refusal to the dearest: size, syntax, duplicate keys, fields, and
    // then the rules in CheckLevel. Faults found before CheckLevel are collected in error_ and
    // copied into the result at the end.
    LevelParseResult Run(std::string_view text) {
        LevelParseResult result;
        if (text.size() > kMaxLevelFileBytes) {
            Fail("", TooLarge(text.size()));
            result.error = error_;
            return result;
        }
        // The last argument turns exceptions off: bad text gives a discarded value, which is
        // tested below.
        json doc = json::parse(text.begin(), text.end(), nullptr, false);
        DuplicateKeyFinder duplicates;
        // A second pass over the same text, since the finished document no longer shows that a key
        // was repeated. It is skipped for broken text, which gets the syntax message instead.
        if (!doc.is_discarded()) json::sax_parse(text.begin(), text.end(), &duplicates);
        if (!duplicates.duplicate.empty()) {
            Fail(duplicates.duplicate, "written twice; a field may be given once");
        } else if (doc.is_discarded()) {
            SyntaxErrorFinder finder;
            // Reads the broken text once more, just to learn where and why it failed.
            json::sax_parse(text.begin(), text.end(), &finder);
            Fail("", "not valid JSON" + (finder.what.empty() ? std::string() : ": " + finder.what));
        } else if (!doc.is_object()) {
            Fail("", "the level must be a JSON object");
        } else {
            LevelDefinition level;
            // CheckLevel builds the whole result, error included, so it is returned directly.
            // solutionGiven_ has its value by now because ReadLevel has finished.
            if (ReadLevel(doc, level)) return CheckLevel(std::move(level), error_.file, solutionGiven_);
        }
        // Reached when one of the steps above has failed, so error_ is filled.
        if (!result.level) result.error = error_;
        return result;
    }

  private:
    LevelError error_;
    bool solutionGiven_ = false; // a par may come alone

    // Returns false so that a reading method can record the fault and leave in one statement.
    bool Fail(std::string field, std::string reason) {
        error_.field = std::move(field);
        error_.reason = std::move(reason);
        return false;
    }

    static std::string Item(const std::string& path, size_t index) {
        return path + "[" + std::to_string(index) + "]";
    }
    // An empty path means the top level of the document, where the key alone is the field's name.
    static std::string Member(const std::string& path, std::string_view key) {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }

    // Without this a misspelt optional field would be passed over and its default used in silence.
    // The JSON object keeps its keys sorted, so of several unknown keys the first in that order is
    // named, not the first in the text.
    bool OnlyKnownKeys(const json& object, const std::string& path,
                       std::initializer_list<std::string_view> keys) {
        for (const auto& item : object.items()) {
            bool known = false;
            for (std::string_view key : keys)
                known = known || item.key() == key;
            if (!known) return Fail(Member(path, item.key()), "unknown field");
        }
        return true;
    }

    // An optional field that is absent leaves `out` as it was, so the default in the level
    // structure stands. Both limits are allowed values.
    bool Int(const json& object, const std::string& path, std::string_view key, int& out, bool required,
             int low, int high) {
        const std::string field = Member(path, key);
        if (!object.contains(key)) return required ? Fail(field, "missing") : true;
        // The look-up on a const object needs a key that exists, so the `contains` test above has
        // to come first.
        const json& value = object[std::string(key)];
        // A number written as 4.0 is a float to the parser and is refused, even though its value
        // is whole.
        if (!value.is_number_integer()) return Fail(field, "must be an integer");
        const auto number = value.get<int64_t>();
        // A number above the int64_t range turns negative when converted: 18446744073709551615
        // becomes -1. Comparing it as unsigned catches it by its real size; `high` must not be
        // negative for the cast to hold.
        if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(high))
            return Fail(field, "must be from " + std::to_string(low) + " to " + std::to_string(high));
        if (number < low || number > high)
            return Fail(field, "must be from " + std::to_string(low) + " to " + std::to_string(high));
        out = static_cast<int>(number);
        return true;
    }

    // For optional fields without limits of their own; just numbers that do not fit an int64_t are
    // refused. An absent field leaves `out` alone.
    bool Int64(const json& object, const std::string& path, std::string_view key, int64_t& out) {
        if (!object.contains(key)) return true;
        const json& value = object[std::string(key)];
        if (!value.is_number_integer() || (value.is_number_unsigned() && value.get<uint64_t>() > INT64_MAX))
            return Fail(Member(path, key), "must be an integer");
        out = value.get<int64_t>();
        return true;
    }

    // Has no path argument, so a fault is named by the key alone; that suits fields at the top
    // level of the document.
    bool Bool(const json& object, std::string_view key, bool& out) {
        if (!object.contains(key)) return true;
        const json& value = object[std::string(key)];
        if (!value.is_boolean()) return Fail(std::string(key), "must be true or false");
        out = value.get<bool>();
        return true;
    }

    // Takes the finished field path because a ring's colour can stand in the list itself or under
    // the key "colour".
    bool Colour(const json& value, const std::string& field, ColourEnum& out) {
        if (!value.is_string()) return Fail(field, "must be a colour name");
        const auto colour = ParseColour(value.get_ref<const std::string&>());
        if (!colour) return Fail(field, "unknown colour " + Quoted(value.get_ref<const std::string&>()));
        out = *colour;
        return true;
    }

    bool Move(const json& value, const std::string& field, LevelMove& out) {
        if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
            !value[1].is_number_integer())
            return Fail(field, "must be a pair of pole indices [from, to]");
        const auto from = value[0].get<int64_t>(), to = value[1].get<int64_t>();
        // Tested at full width before the cast to int. An unsigned number too large for int64_t
        // has become negative and fails here as well. Whether the level has that many poles is
        // left to CheckLevel.
        if (from < 0 || from >= kMaxPoles || to < 0 || to >= kMaxPoles)
            return Fail(field, "pole index out of range");
        out = {static_cast<int>(from), static_cast<int>(to)};
        return true;
    }

    // Reads in a fixed order, and the first fault ends it, so a text with several faults gives the
    // same error each time. On false, `level` may be partly filled and is not used further.
    bool ReadLevel(const json& doc, LevelDefinition& level) {
        if (!OnlyKnownKeys(doc, "",
                           {"name", "NumberOfColor", "NumberOfChildInPole", "hiidenRings", "Training",
                            "poles", "blockers", "extraPoleSlots", "tutorialGuide", "par", "solution",
                            "grade"}))
            return false;
        if (!doc.contains("name")) return Fail("name", "missing");
        if (!doc["name"].is_string()) return Fail("name", "must be a text");
        level.name = doc["name"].get<std::string>();
        if (!Int(doc, "", "NumberOfColor", level.NumberOfColor, true, 1, kMaxPoles)) return false;
        if (!Int(doc, "", "NumberOfChildInPole", level.NumberOfChildInPole, false, 1, kMaxCapacity))
            return false;
        if (!Bool(doc, "hiidenRings", level.hiidenRings) || !Bool(doc, "Training", level.Training))
            return false;
        if (!Int(doc, "", "extraPoleSlots", level.extraPoleSlots, false, 1, kMaxExtraPoleSlots)) return false;
        // The poles must come first: ReadBlockers compares its pole numbers with the poles already
        // in `level`.
        if (!ReadPoles(doc, level) || !ReadBlockers(doc, level)) return false;
        if (doc.contains("tutorialGuide")) {
            // Read into a local first, so the optional in the level is set just when the field is
            // present and valid.
            LevelMove guide;
            if (!Move(doc["tutorialGuide"], "tutorialGuide", guide)) return false;
            level.tutorialGuide = guide;
        }
        if (doc.contains("par")) {
            int par = 0;
            if (!Int(doc, "", "par", par, true, 0, 100000)) return false;
            level.par = par;
        }
        if (doc.contains("solution")) {
            // Set as soon as the field is there, even for an empty list, because CheckLevel
            // compares par with the solution's length just when one was given.
            solutionGiven_ = true;
            const json& moves = doc["solution"];
            if (!moves.is_array()) return Fail("solution", "must be a list of [from, to] pairs");
            for (size_t i = 0; i < moves.size(); ++i) {
                LevelMove move;
                if (!Move(moves[i], Item("solution", i), move)) return false;
                level.solution.push_back(move);
            }
        }
        if (doc.contains("grade")) {
            const json& grade = doc["grade"];
            if (!grade.is_object()) return Fail("grade", "must be an object");
            if (!OnlyKnownKeys(grade, "grade",
                               {"difficulty", "statesExplored", "trapMoves", "seed", "deviations",
                                "losingDeviations", "forcedMoves", "statesSearched"}))
                return false;
            LevelGrade out;
            if (grade.contains("difficulty")) {
                if (!grade["difficulty"].is_string()) return Fail("grade.difficulty", "must be a text");
                out.difficulty = grade["difficulty"].get<std::string>();
            }
            if (!Int64(grade, "grade", "statesExplored", out.statesExplored) ||
                !Int(grade, "grade", "trapMoves", out.trapMoves, false, 0, 1000) ||
                !Int64(grade, "grade", "seed", out.seed))
                return false;
            // The deviation grade comes whole or not at all.
            const bool graded = grade.contains("deviations");
            // Each of the three must be present exactly when "deviations" is. A grade with
            // "deviations" but no "forcedMoves" fails as "grade.forcedMoves", with "missing (given
            // with deviations)".
            for (const char* key : {"losingDeviations", "forcedMoves", "statesSearched"})
                if (grade.contains(key) != graded)
                    return Fail(std::string("grade.") + key,
                                graded ? "missing (given with deviations)" : "given without deviations");
            if (graded) {
                // Records that the four values were really given; WriteLevel reads this flag, as
                // zeros alone would not tell.
                out.deviationGraded = true;
                if (!Int(grade, "grade", "deviations", out.deviations, true, 0, 1000000) ||
                    !Int(grade, "grade", "losingDeviations", out.losingDeviations, true, 0, 1000000) ||
                    !Int(grade, "grade", "forcedMoves", out.forcedMoves, true, 0, 1000000) ||
                    !Int64(grade, "grade", "statesSearched", out.statesSearched))
                    return false;
                // The losing ones are part of the deviations: 5 of 5 passes, 6 of 5 is refused.
                if (out.losingDeviations > out.deviations)
                    return Fail("grade.losingDeviations",
                                "more than the deviations " + std::to_string(out.deviations));
            }
            level.grade = out;
        }
        return true;
    }

    bool ReadPoles(const json& doc, LevelDefinition& level) {
        if (!doc.contains("poles")) return Fail("poles", "missing");
        const json& poles = doc["poles"];
        if (!poles.is_array()) return Fail("poles", "must be a list of poles");
        // The number of poles is limited before any is read, so the loop below does bounded work.
        if (poles.empty() || poles.size() > kMaxPoles)
            return Fail("poles", "a level has from 1 to " + std::to_string(kMaxPoles) + " poles");
        for (size_t p = 0; p < poles.size(); ++p) {
            const std::string path = Item("poles", p);
            const json& pole = poles[p];
            if (!pole.is_object()) return Fail(path, "must be an object");
            if (!OnlyKnownKeys(pole, path, {"capacity", "rings"})) return false;
            LevelPole out;
            // The capacity has to be known before the rings, since each ring's index is held
            // against it. The order of the two keys in the text does not matter.
            if (!Int(pole, path, "capacity", out.capacity, true, 1, kMaxCapacity)) return false;
            const std::string ringsPath = Member(path, "rings");
            if (!pole.contains("rings")) return Fail(ringsPath, "missing");
            const json& rings = pole["rings"];
            if (!rings.is_array()) return Fail(ringsPath, "must be a list of rings, bottom first");
            for (size_t r = 0; r < rings.size(); ++r) {
                const std::string ringPath = Item(ringsPath, r);
                // Stops at the first ring that does not fit, so a very long list is not read to
                // its end.
                if (static_cast<int>(r) >= out.capacity)
                    return Fail(ringPath, "more rings than the capacity " + std::to_string(out.capacity));
                LevelRing ring;
                // A ring is either a plain colour name or an object with a colour and, if wanted,
                // a cover. The plain form leaves coverGiven false, and CheckLevel then picks the
                // cover.
                if (rings[r].is_object()) {
                    if (!OnlyKnownKeys(rings[r], ringPath, {"colour", "cover"})) return false;
                    if (!rings[r].contains("colour")) return Fail(Member(ringPath, "colour"), "missing");
                    if (!Colour(rings[r]["colour"], Member(ringPath, "colour"), ring.colour)) return false;
                    if (rings[r].contains("cover")) {
                        if (!Colour(rings[r]["cover"], Member(ringPath, "cover"), ring.cover)) return false;
                        // Keeps a cover from the text apart from one filled in later; CheckLevel
                        // tests the first kind and overwrites the rest.
                        ring.coverGiven = true;
                    }
                } else if (!Colour(rings[r], ringPath, ring.colour)) {
                    return false;
                }
                out.rings.push_back(ring);
            }
            level.poles.push_back(std::move(out));
        }
        return true;
    }

    // The field is optional, and without it the level has no blockers. Just what a blocker says by
    // itself is tested here; that a pole has one blocker at most, and that the line lies under
    // rings, is left to CheckLevel.
    bool ReadBlockers(const json& doc, LevelDefinition& level) {
        if (!doc.contains("blockers")) return true;
        const json& blockers = doc["blockers"];
        if (!blockers.is_array()) return Fail("blockers", "must be a list of blockers");
        const int poleCount = static_cast<int>(level.poles.size());
        for (size_t b = 0; b < blockers.size(); ++b) {
            const std::string path = Item("blockers", b);
            if (!blockers[b].is_object()) return Fail(path, "must be an object");
            if (!OnlyKnownKeys(blockers[b], path, {"FirstPole", "SecondPole", "index"})) return false;
            LevelBlocker out;
            if (!Int(blockers[b], path, "FirstPole", out.FirstPole, true, 0, kMaxPoles - 1) ||
                !Int(blockers[b], path, "SecondPole", out.SecondPole, true, 0, kMaxPoles - 1) ||
                !Int(blockers[b], path, "index", out.index, true, 0, kMaxCapacity - 1))
                return false;
            if (out.FirstPole >= poleCount) return Fail(Member(path, "FirstPole"), "no such pole");
            if (out.SecondPole >= poleCount) return Fail(Member(path, "SecondPole"), "no such pole");
            if (out.FirstPole == out.SecondPole)
                return Fail(Member(path, "SecondPole"), "a blocker joins two different poles");
            level.blockers.push_back(out);
        }
        return true;
    }
};

// Begins with a verb because the error message puts the file's name in front of it.
std::string TooLarge(std::uintmax_t size) {
    return "is " + std::to_string(size) + " bytes; a level file may have at most " +
           std::to_string(kMaxLevelFileBytes);
}

// The writer appends to a string: a string stream would bring the whole of the locale library
// into every build that can deal a level (the browser's daily puzzle among them).
struct TextOut {
    std::string text;
    TextOut& operator<<(std::string_view part) {
        text += part;
        return *this;
    }
    // Takes bool and char too and would write them as numbers, so WriteLevel passes "true" and
    // "false" as text.
    template <std::integral T> TextOut& operator<<(T number) {
        text += std::to_string(number);
        return *this;
    }
};

// Writes the pair in the form that Parser's Move reads back.
void WriteMove(TextOut& out, const LevelMove& move) {
    out << "[" << move.from << ", " << move.to << "]";
}

} // namespace

// A fresh Parser for each text, as its error and solution flag are not reset between runs.
// `fileName` is used in error messages and opens nothing.
LevelParseResult ParseLevel(std::string_view text, std::string_view fileName) {
    return Parser(fileName).Run(text);
}

// `textRead` may be null. Otherwise it gets the text as read, also when the level in it is
// refused; it stays untouched when the file itself is refused here.
LevelParseResult LoadLevelFile(const std::string& path, std::string* textRead) {
    LevelParseResult result;
    auto refuse = [&](std::string reason) {
        result.error = {path, "", std::move(reason)};
        return result;
    };
    // Only a plain file, and only as much of it as a level may have: a folder, a device such
    // as /dev/zero or a huge file is refused before anything is read.
    std::error_code ec;
    // Follows symbolic links, so a link to a plain file is accepted. The error code form reports a
    // failure without throwing.
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return refuse("cannot be read");
    if (std::filesystem::is_directory(status)) return refuse("is a folder, not a level file");
    if (!std::filesystem::is_regular_file(status)) return refuse("is not a plain file");
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return refuse("cannot be read");
    if (size > kMaxLevelFileBytes) return refuse(TooLarge(size));
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse("cannot be read");
    // One byte more than the size just measured. If the file stood at the limit and has grown
    // since, the extra byte is read too, and ParseLevel sees a text over the limit.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // An unchanged file of 100 bytes is asked for 101, so the read ends at the end of the file and
    // marks the stream as failed. That is expected: gcount gives the real 100, and just `bad`
    // counts as an error below.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return refuse("cannot be read");
    LevelParseResult parsed =
        ParseLevel(text, path); // a file that grew meanwhile is refused by its size there
    // Moved after the parse, which reads `text` through a view; the parsed level holds copies of
    // its own.
    if (textRead) *textRead = std::move(text);
    return parsed;
}

// Writes the fields in a fixed order and layout, so equal levels give equal text and a changed
// level shows just its changed parts.
std::string WriteLevel(const LevelDefinition& level) {
    const std::optional<ColourEnum> defaultCover = DefaultCoverColour(level);
    TextOut out;
    out << "{\n";
    // The name is free text, so the JSON library quotes and escapes it; it must be valid UTF-8, or
    // `dump` throws. Colour names and numbers are written as they are.
    out << "  \"name\": " << json(level.name).dump() << ",\n";
    out << "  \"NumberOfColor\": " << level.NumberOfColor << ",\n";
    out << "  \"NumberOfChildInPole\": " << level.NumberOfChildInPole << ",\n";
    out << "  \"hiidenRings\": " << (level.hiidenRings ? "true" : "false") << ",\n";
    out << "  \"Training\": " << (level.Training ? "true" : "false") << ",\n";
    out << "  \"extraPoleSlots\": " << level.extraPoleSlots << ",\n";
    out << "  \"poles\": [\n";
    for (size_t p = 0; p < level.poles.size(); ++p) {
        out << "    {\"capacity\": " << level.poles[p].capacity << ", \"rings\": [";
        for (size_t r = 0; r < level.poles[p].rings.size(); ++r) {
            const LevelRing& ring = level.poles[p].rings[r];
            out << (r ? ", " : "");
            // A cover equal to the default is left out, because reading the file works out the
            // same one from the same ring colours. When no colour is free, defaultCover is empty
            // and differs from any cover, so a given cover is written.
            if (ring.coverGiven && ring.cover != defaultCover)
                out << "{\"colour\": \"" << ColourName(ring.colour) << "\", \"cover\": \""
                    << ColourName(ring.cover) << "\"}";
            else
                out << "\"" << ColourName(ring.colour) << "\"";
        }
        // JSON allows no comma after the last item, so the last pole goes without.
        out << "]}" << (p + 1 < level.poles.size() ? "," : "") << "\n";
    }
    // Ends without a comma or line break: each optional part below starts with its own ",\n", so
    // whichever of them are present, the text stays valid.
    out << "  ]";
    if (!level.blockers.empty()) {
        out << ",\n  \"blockers\": [";
        for (size_t b = 0; b < level.blockers.size(); ++b) {
            const LevelBlocker& blocker = level.blockers[b];
            out << (b ? ", " : "") << "{\"FirstPole\": " << blocker.FirstPole
                << ", \"SecondPole\": " << blocker.SecondPole << ", \"index\": " << blocker.index << "}";
        }
        out << "]";
    }
    if (level.tutorialGuide) {
        out << ",\n  \"tutorialGuide\": ";
        WriteMove(out, *level.tutorialGuide);
    }
    if (level.par) {
        out << ",\n  \"par\": " << *level.par << ",\n  \"solution\": [";
        for (size_t i = 0; i < level.solution.size(); ++i) {
            out << (i ? ", " : "");
            WriteMove(out, level.solution[i]);
        }
        out << "]";
    }
    if (level.grade) {
        out << ",\n  \"grade\": {\"difficulty\": " << json(level.grade->difficulty).dump()
            << ", \"statesExplored\": " << level.grade->statesExplored
            << ", \"trapMoves\": " << level.grade->trapMoves << ", \"seed\": " << level.grade->seed;
        // The four values go out together or not at all, as ReadLevel refuses a grade with just
        // some of them.
        if (level.grade->deviationGraded)
            out << ",\n            \"deviations\": " << level.grade->deviations
                << ", \"losingDeviations\": " << level.grade->losingDeviations
                << ", \"forcedMoves\": " << level.grade->forcedMoves
                << ", \"statesSearched\": " << level.grade->statesSearched;
        out << "}";
    }
    out << "\n}\n";
    // A member of a local is not moved by itself on return; without the explicit move the whole
    // text would be copied.
    return std::move(out.text);
}
