// Preference store: typed reads, case-sensitive keys, restarts, damaged savings, crashes mid-save.
#include "platform/Prefs.h"
#include "platform/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include <unistd.h>

#include "platform/Log.h"
#include "platform/WallClock.h"

#ifndef __EMSCRIPTEN__
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "PrefsCrashValues.h"
#else
#include <emscripten.h>
#endif

namespace fs = std::filesystem;
using eng::PreferenceMap;
using eng::PreferenceStore;

namespace {

// A fresh folder per test, removed afterwards.
class TempFolder {
  public:
    // mkdtemp creates the folder and writes its unique name over the X's inside pattern, so path_
    // may only be taken from pattern after the call.
    TempFolder() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "ringlet-prefs-XXXXXX").string();
        // With no usable temporary folder reported by the system, the fixed /tmp pattern is used
        // instead.
        if (ec) pattern = "/tmp/ringlet-prefs-XXXXXX";
        char* made = ::mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        path_ = pattern;
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor. Stores
    // opened in the folder must be gone by then, so each test declares its TempFolder before its
    // stores.
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// A file that can't be opened gives an empty string, just like an empty file, so tests that must
// tell the two apart call Exists as well. Binary mode keeps every byte as stored.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// This replaces the whole content but does not create missing folders. The stream closes on
// return, so a store opened next sees all the bytes.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// An error while looking counts as absent. Links are followed, so a link whose target is missing
// is absent too.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// The store loads while it is being constructed, so opening the same path again plays the part of
// a restart. Damage is likewise logged during this call, which means a LogRecorder has to exist
// before it.
std::unique_ptr<PreferenceStore> OpenFile(const std::string& path) {
    return std::make_unique<PreferenceStore>(std::make_unique<eng::PreferenceFileBackend>(path));
}

// Counts over the recorder's whole life, so later checks in a test see the earlier errors as well.
int ErrorLines(const eng::LogRecorder& rec) {
    int n = 0;
    for (const auto& line : rec.lines())
        if (line.level == eng::LogLevel::Error) ++n;
    return n;
}

// Plain bitwise CRC-32 (IEEE), written apart from the store's table version, to seal crafted
// savings whose only fault is elsewhere.
std::uint32_t Crc32(const std::string& bytes) {
    // The register starts as all ones and is inverted at the end, as this CRC requires.
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        // Subtracting the low bit from zero gives all ones or all zeros, so the polynomial is
        // applied only when the bit shifted out was 1. A register of 2 becomes 1, while a register
        // of 1 becomes 0xEDB88320.
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// The checksum covers the body, header line included, but not the end line itself. The count is a
// separate argument so that a test can state a wrong one under a correct checksum. Eight hex
// digits and the terminator fill the nine-byte buffer.
std::string Sealed(const std::string& body, std::size_t count) {
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08X", Crc32(body));
    return body + "end " + std::to_string(count) + " " + crc + "\n";
}

// Values that stress the escaping and the exact float round trip.
PreferenceMap AwkwardValues() {
    // The set covers keys that differ only in case, both integer limits, the smallest subnormal,
    // negative zero and infinity. Keys and texts also hold every byte value, NUL and newline
    // included, and one pair imitates an end line, so a format that failed to escape them would
    // break its own line structure.
    PreferenceMap v;
    v["Level"] = 7;
    v["level"] = 3;
    v["min"] = std::numeric_limits<std::int32_t>::min();
    v["max"] = std::numeric_limits<std::int32_t>::max();
    v["mapY"] = -1234.5678f;
    v["tiny"] = std::numeric_limits<float>::denorm_min();
    v["minus zero"] = -0.0f;
    v["inf"] = std::numeric_limits<float>::infinity();
    v[""] = std::string("empty key");
    v["empty text"] = std::string();
    v["LastClaimTime"] = std::string("02/29/2024 23:59:59");
    v["spaces and % and\nnewline\r\t"] = std::string(" lead and trail ");
    std::string allBytes;
    for (int b = 0; b < 256; ++b)
        allBytes.push_back(static_cast<char>(b));
    v[allBytes] = allBytes;
    v["utf8 \xC3\xA9\xE2\x82\xAC"] = std::string("\xF0\x9F\x92\x8E gems");
    v["end 3 00000000"] = std::string("end 0 FFFFFFFF\n");
    return v;
}

// The values go in through the typed setters, so the store notes them as unsaved changes. Keys
// already in the store but not in the map are left alone. A type other than int, float or string
// would make the final std::get throw.
void Apply(PreferenceStore& store, const PreferenceMap& values) {
    for (const auto& [key, value] : values) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            store.SetInt(key, *i);
        else if (const auto* f = std::get_if<float>(&value))
            store.SetFloat(key, *f);
        else
            store.SetString(key, std::get<std::string>(value));
    }
}

// Floats compared by bits, so -0.0 and NaN payloads count too.
void ExpectSameValues(const PreferenceMap& actual, const PreferenceMap& expected) {
    // Equal sizes plus every expected key being found proves that there are no extra keys. ASSERT
    // leaves only this helper, not the calling test, so a caller that must stop has to check for
    // failures itself.
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto& [key, value] : expected) {
        auto it = actual.find(key);
        ASSERT_NE(it, actual.end()) << "missing key of " << key.size() << " bytes";
        // The held types must agree before std::get<float> is used below, since it throws on a
        // different type.
        ASSERT_EQ(it->second.index(), value.index());
        if (const auto* f = std::get_if<float>(&value)) {
            EXPECT_EQ(std::memcmp(f, &std::get<float>(it->second), sizeof(float)), 0);
        } else {
            EXPECT_TRUE(it->second == value);
        }
    }
}

} // namespace

TEST(PreferenceStore, ReadsOfMissingOrOtherTypedKeysGiveTheDefault) {
    PreferenceStore store(std::make_unique<eng::MemoryPreferenceBackend>());
    EXPECT_EQ(store.GetInt("iADWatched"), 0); // the one read without a default
    EXPECT_EQ(store.GetInt("Level", 1), 1);
    EXPECT_EQ(store.GetFloat("mapY", 12.5f), 12.5f);
    EXPECT_EQ(store.GetString("LastClaimTime"), "");
    EXPECT_FALSE(store.HasKey("Level"));

    store.SetInt("i", 5);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "text");
    // Each key is read as all three types, and only the stored type gives the value. There is no
    // conversion: the int 5 read as a float gives the default -1, not 5.0.
    struct Case {
        const char* key;
        std::int32_t asInt;
        float asFloat;
        const char* asText;
    } cases[] = {
        {"i", 5, -1.0f, "dflt"},
        {"f", -1, 2.5f, "dflt"},
        {"s", -1, -1.0f, "text"},
        {"none", -1, -1.0f, "dflt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store.GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(store.GetString(c.key, "dflt"), c.asText);
    }

    // A write of another type replaces the value; its old type reads as the default now.
    store.SetFloat("i", 0.25f);
    EXPECT_EQ(store.GetInt("i", 9), 9);
    EXPECT_EQ(store.GetFloat("i"), 0.25f);

    store.DeleteKey("i");
    EXPECT_FALSE(store.HasKey("i"));
    EXPECT_EQ(store.GetFloat("i", 3.0f), 3.0f);
    store.DeleteAll();
    EXPECT_TRUE(store.values().empty());
}

TEST(PreferenceStore, KeysDifferingInCaseAreDistinctAcrossARestart) {
    TempFolder dir;
    const std::string file = dir.File("prefs.txt");
    {
        // The first store goes away at the end of this block, so the one opened afterwards can get
        // its values only from the file.
        auto store = OpenFile(file);
        store->SetInt("level", 4);
        store->SetInt("isSoundOn", 0);
        EXPECT_FALSE(store->HasKey("Level"));
        EXPECT_EQ(store->GetInt("Level", 1), 1);
        store->Save();
    }
    auto store = OpenFile(file);
    EXPECT_EQ(store->GetInt("Level", 1), 1);
    EXPECT_EQ(store->GetInt("level", 1), 4);
    EXPECT_EQ(store->GetInt("IsSoundOn", 1), 1);
    EXPECT_EQ(store->GetInt("isSoundOn", 1), 0);
    // Writing the capitalised key must not touch the lower-case one, even after both have been
    // through the loading code.
    store->SetInt("Level", 2);
    EXPECT_EQ(store->GetInt("level"), 4);
}

TEST(PreferenceStore, SavedValuesSurviveARestartExactly) {
    TempFolder dir;
    const std::string file = dir.File("nested/folders/prefs.txt"); // folders made on the first save
    const PreferenceMap values = AwkwardValues();
    // Made before the first store opens, so errors from loading, saving and reloading would all be
    // counted.
    eng::LogRecorder rec;
    {
        auto store = OpenFile(file);
        EXPECT_TRUE(store->values().empty());
        Apply(*store, values);
        EXPECT_TRUE(store->HasUnsavedChanges());
        ASSERT_TRUE(store->Save());
        EXPECT_FALSE(store->HasUnsavedChanges());
    }
    auto again = OpenFile(file);
    ExpectSameValues(again->values(), values);
    EXPECT_TRUE(std::isinf(again->GetFloat("inf")));
    EXPECT_EQ(ErrorLines(rec), 0);
    EXPECT_FALSE(Exists(file + ".tmp"));
    EXPECT_FALSE(Exists(file + ".bad"));

    // A delete and a second save replace the whole file, not just add to it.
    again->DeleteKey("Level");
    again->SetString("LastClaimTime", "");
    ASSERT_TRUE(again->Save());
    auto third = OpenFile(file);
    EXPECT_FALSE(third->HasKey("Level"));
    EXPECT_TRUE(third->HasKey("LastClaimTime"));
    EXPECT_EQ(third->GetString("LastClaimTime", "x"), "");
    EXPECT_EQ(third->values().size(), values.size() - 1);
}

TEST(PreferenceStore, UnsavedValuesAreWrittenByFlushOrWhenTheStoreGoesAway) {
    // The storage is shared with the test and outlives each store, so it serves as the disk across
    // restarts, and its writes counter shows when a store really wrote.
    auto storage = std::make_shared<eng::MemoryPreferenceBackend::Storage>();
    {
        PreferenceStore store(std::make_unique<eng::MemoryPreferenceBackend>(storage));
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(storage->writes, 0); // nothing changed, nothing written
        store.SetInt("Lives", 4);
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(storage->writes, 1);
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(storage->writes, 1);
        store.SetString("NextLifeTime", "638000000000000000"); // left for the destructor
    }
    // One write came from the flush after Lives was set and one from the destructor, which saved
    // the text set after that flush.
    EXPECT_EQ(storage->writes, 2);
    PreferenceStore reloaded(std::make_unique<eng::MemoryPreferenceBackend>(storage));
    EXPECT_EQ(reloaded.GetInt("Lives"), 4);
    EXPECT_EQ(reloaded.GetString("NextLifeTime"), "638000000000000000");

    // Save always writes, changed or not: the game's "then save" steps expect durability.
    EXPECT_TRUE(reloaded.Save());
    EXPECT_EQ(storage->writes, 3);
}

TEST(PreferenceStore, AFailedSaveIsReportedAndTriedAgainByFlush) {
    TempFolder dir;
    // A regular file stands where the save needs a folder, so creating the folder fails whatever
    // the user's permissions are.
    WriteFile(dir.File("blocker"), "a file where a folder should be");
    eng::LogRecorder rec;
    auto store = OpenFile(dir.File("blocker/prefs.txt"));
    store->SetInt("Currency", 10);
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(ErrorLines(rec), 1);
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_TRUE(store->LastSaveFailed());
    // The changes are still unsaved, so Flush tries the write again instead of returning early,
    // and fails for the same reason.
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(ErrorLines(rec), 1); // one line for failures in a row, not one per retry
    std::error_code ec;
    fs::remove(dir.File("blocker"), ec);
    // With the blocker gone the same pending value can be written, and the folder is created on
    // the way. The recovery gets a log line of its own.
    EXPECT_TRUE(store->Flush());
    EXPECT_FALSE(store->LastSaveFailed());
    EXPECT_TRUE(rec.Contains("Preferences saved again to " + dir.File("blocker/prefs.txt")));
    EXPECT_EQ(OpenFile(dir.File("blocker/prefs.txt"))->GetInt("Currency"), 10);
}

// Every cut and every changed byte of a sound saving must be caught, not half-read.
TEST(PreferenceFormat, EveryTruncationAndEverySingleByteChangeIsRejected) {
    PreferenceMap values;
    values["Level"] = 12;
    values["mapY"] = 3.75f;
    values["LastClaimTime"] = std::string("12/31/2025 23:00:00");
    const std::string good = eng::EncodePreferences(values);
    ASSERT_TRUE(eng::DecodePreferences(good).ok());
    ExpectSameValues(eng::DecodePreferences(good).values, values);

    // The cuts run from nothing at all to everything but the last newline, so even a missing final
    // newline has to be noticed. A rejected text must give no values, not the ones read before the
    // fault.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        auto d = eng::DecodePreferences(good.substr(0, cut));
        EXPECT_FALSE(d.ok()) << "cut at " << cut;
        EXPECT_TRUE(d.values.empty());
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        // The three masks flip the lowest bit, the bit that separates upper from lower case, and
        // the top bit, which leaves ASCII. The case bit turns a checksum digit A into a, so
        // lower-case hex must be refused as well.
        for (unsigned char change : {0x01, 0x20, 0x80}) {
            std::string bad = good;
            bad[at] = static_cast<char>(static_cast<unsigned char>(bad[at]) ^ change);
            EXPECT_FALSE(eng::DecodePreferences(bad).ok()) << "byte " << at << " ^ " << int(change);
        }
    }
    // Nothing may follow the end line, neither a second whole saving nor a single further entry. A
    // saving with no entries is still valid.
    EXPECT_FALSE(eng::DecodePreferences(good + good).ok());
    EXPECT_FALSE(eng::DecodePreferences(good + "i x 1\n").ok());
    EXPECT_TRUE(eng::DecodePreferences(eng::EncodePreferences({})).ok());
}

// A damaged file with no last good save beside it: kept aside under a name of its own, one error
// line with the reason, and every whole line that still parses kept (never a value it did not hold).
TEST(PreferenceStore, ADamagedFileIsKeptAsideAndItsSoundLinesKept) {
    PreferenceMap values;
    values["Level"] = 5;
    values["Currency"] = 250;
    values["LastClaimTime"] = std::string("01/02/2026 03:04:05");
    const std::string good = eng::EncodePreferences(values);
    // Three offsets cut the sound text apart: firstEntry is just past the header line, endLine is
    // where the closing line starts, and body is everything before it with its last newline. None
    // of the values contains "end ", so searching from the back finds the real end line.
    const std::size_t firstEntry = good.find('\n') + 1;
    const std::size_t endLine = good.rfind("end ");
    const std::string body = good.substr(0, endLine);

    std::string flipped = good;
    // An entry starts with its type letter and a space, so offset 2 is the first letter of the
    // key. Flipping its lowest bit gives another letter, the line still parses, and only the
    // checksum can reveal the change.
    flipped[firstEntry + 2] ^= 0x01;
    std::string garbage;
    // The fixed seed gives the same 300 bytes each time, so the expected reason and count stay
    // valid.
    std::mt19937 rng(7);
    for (int i = 0; i < 300; ++i)
        garbage.push_back(static_cast<char>(rng()));

    // Most rows have a single fault. The sealed ones carry a right checksum, so that the decoder
    // reaches the later check named in reason. The kept column counts whole, parsable lines:
    // cutting inside the checksum loses no entry and keeps 3, and 2147483648 is one past the
    // largest int, so only that added line is lost.
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason; // part of the error line
        std::size_t kept;   // entries that still read
    } cases[] = {
        {"empty", "", "empty", 0},
        {"cut inside the header", good.substr(0, 5), "not a preference file", 0},
        {"cut after the header", good.substr(0, firstEntry), "truncated", 0},
        {"cut inside an entry", good.substr(0, firstEntry + 7), "truncated", 0},
        {"cut before the end line", good.substr(0, endLine), "truncated", 3},
        {"cut inside the checksum", good.substr(0, good.size() - 4), "truncated", 3},
        {"checksum shortened", good.substr(0, good.size() - 4) + "\n", "bad end line", 3},
        {"last newline lost", good.substr(0, good.size() - 1), "truncated", 3},
        {"garbage", garbage, "not a preference file", 0},
        {"zeros", std::string(4096, '\0'), "not a preference file", 0},
        {"changed byte", flipped, "bad checksum", 3},
        {"wrong version", Sealed("RINGLET-PREFS 2" + body.substr(body.find('\n')), values.size()),
         "unsupported version 2", 0}, // a later build's lines may mean something else
        {"count differs", Sealed(body, values.size() + 1), "entry count", 3},
        {"duplicate key", Sealed(body + "i Level 6\n", values.size() + 1), "duplicate key", 3},
        {"unknown type", Sealed(body + "x Level 6\n", values.size() + 1), "bad line", 3},
        {"int out of range", Sealed(body + "i big 2147483648\n", values.size() + 1), "bad line", 3},
        {"raw control byte", Sealed(body + "s k a\tb\n", values.size() + 1), "bad line", 3},
        {"a NUL in a line",
         body.substr(0, firstEntry + 3) + std::string(1, '\0') + body.substr(firstEntry + 4), "truncated", 2},
    };
    // The stopped clock makes the copy's name predictable: 4 March 2026, 05:06:07 becomes the
    // suffix 20260304-050607.
    const eng::ManualWallClock clock(eng::DateTime{2026, 3, 4, 5, 6, 7});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string file = dir.File("prefs.txt");
        const std::string bad = file + ".bad-20260304-050607";
        WriteFile(file, c.bytes);
        eng::LogRecorder rec;
        auto store =
            std::make_unique<PreferenceStore>(std::make_unique<eng::PreferenceFileBackend>(file, &clock));
        EXPECT_EQ(store->values().size(), c.kept);
        // The changed-byte row is left out because its altered key isn't in values, where at()
        // would throw. For the duplicate row this check also shows that the first Level, 5, wins
        // over the later 6.
        for (const auto& [key, value] : store->values())
            if (std::string_view(c.name) != "changed byte") EXPECT_TRUE(values.at(key) == value) << key;
        // Must stop the test on a mismatch, because the next line indexes the first log line.
        ASSERT_EQ(ErrorLines(rec), 1);
        const std::string& line = rec.lines()[0].text;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_NE(line.find("kept as " + bad), std::string::npos) << line;
        EXPECT_NE(line.find("last good save in " + file + ".last is missing"), std::string::npos) << line;
        EXPECT_NE(line.find("kept " + std::to_string(c.kept) + " entries that still read"), std::string::npos)
            << line;
        // The copy must match byte for byte, NULs and missing newlines included.
        EXPECT_EQ(ReadFile(bad), c.bytes);
        EXPECT_TRUE(store->CanSave());

        // The next save starts a sound file and leaves the damaged copy alone.
        store->SetInt("Level", 2);
        ASSERT_TRUE(store->Save());
        // Closing the store before the reload means the new one can learn the value only from the
        // file. A sound file adds no error line, so the count stays at 1.
        store.reset();
        auto reloaded = OpenFile(file);
        EXPECT_EQ(reloaded->GetInt("Level"), 2);
        EXPECT_EQ(ErrorLines(rec), 1);
        EXPECT_EQ(ReadFile(bad), c.bytes);
    }
}

// The unlucky player's cases, one small fixture each: what is loaded, what is said, what is left on disk.
TEST(PreferenceStore, ProgressSurvivesDamageOfTheCurrentSave) {
    // The two savings differ in Level and Currency but share Session, so a loaded value tells
    // which saving it came from: Level 6 with Currency 40 is the older, 7 with 90 the newer.
    PreferenceMap older, newer;
    older["Level"] = 6;
    older["Currency"] = 40;
    older["Session"] = 3;
    newer = older;
    newer["Level"] = 7;
    newer["Currency"] = 90;
    const std::string olderText = eng::EncodePreferences(older), newerText = eng::EncodePreferences(newer);
    const eng::ManualWallClock clock(eng::DateTime{2026, 3, 4, 5, 6, 7});
    // The backend is given the clock's address, so the clock is declared outside and outlives
    // every store opened here.
    auto open = [&](const std::string& file) {
        return std::make_unique<PreferenceStore>(std::make_unique<eng::PreferenceFileBackend>(file, &clock));
    };

    {
        SCOPED_TRACE("every save keeps the one before it as the last good save");
        TempFolder dir;
        const std::string file = dir.File("prefs.txt");
        auto store = open(file);
        Apply(*store, older);
        ASSERT_TRUE(store->Save());
        // The first save has no predecessor, so there is nothing to keep yet.
        EXPECT_FALSE(Exists(file + ".last"));
        Apply(*store, newer);
        ASSERT_TRUE(store->Save());
        EXPECT_EQ(ReadFile(file), newerText);
        EXPECT_EQ(ReadFile(file + ".last"), olderText);
        ASSERT_TRUE(store->Save()); // the same values again: the last good save stays the older one
        EXPECT_EQ(ReadFile(file + ".last"), olderText);
    }
    {
        SCOPED_TRACE("one damaged line: the last good save is used");
        TempFolder dir;
        const std::string file = dir.File("prefs.txt");
        std::string damaged = newerText;
        // The key has eight letters and a space follows, so offset 9 is the first digit of 90, and
        // a control byte takes its place.
        damaged[damaged.find("Currency") + 9] = '\x01';
        WriteFile(file, damaged);
        WriteFile(file + ".last", olderText);
        eng::LogRecorder rec;
        auto store = open(file);
        // The whole older saving is taken, not the newer one's readable lines: Level is 6 although
        // the line with 7 is intact. Values from two saves are not mixed while a complete saving
        // exists.
        ExpectSameValues(store->values(), older);
        ASSERT_EQ(ErrorLines(rec), 1);
        EXPECT_TRUE(rec.Contains("Preferences in " + file + " are damaged (bad checksum), kept as " + file +
                                 ".bad-20260304-050607; the last good save in " + file + ".last is used"));
        EXPECT_TRUE(store->HasUnsavedChanges()); // written back as a sound file at the next flush
        // Closing the store flushes the pending values, so the current file becomes a sound copy
        // of the older saving, while the damaged bytes stay in the copy set aside.
        store.reset();
        EXPECT_EQ(ReadFile(file), olderText);
        EXPECT_EQ(ReadFile(file + ".bad-20260304-050607"), damaged);
    }
    {
        SCOPED_TRACE("both damaged: every line that parses, the current one first");
        TempFolder dir;
        const std::string file = dir.File("prefs.txt");
        // The current one lost its last lines; the last good one has a stray byte in its level.
        WriteFile(file, newerText.substr(0, newerText.find("Session") + 3));
        std::string last = olderText;
        // Offset 2 is the v of the key, so the Level line no longer parses and the checksum fails,
        // while the lines around it stay readable.
        last[last.find("Level") + 2] = '\x7F';
        WriteFile(file + ".last", last);
        eng::LogRecorder rec;
        auto store = open(file);
        EXPECT_EQ(store->GetInt("Currency"), 90);
        EXPECT_EQ(store->GetInt("Level"), 7);
        EXPECT_EQ(store->GetInt("Session"), 3); // cut off in the current one, whole in the last
        ASSERT_EQ(ErrorLines(rec), 1);
        EXPECT_TRUE(
            rec.Contains("Preferences in " + file + " are damaged (truncated), kept as " + file +
                         ".bad-20260304-050607; the last good save in " + file +
                         ".last is damaged too (bad checksum); kept 2 entries that still read and 1 more "
                         "from the last good save, dropped line 4"))
            << rec.lines()[0].text;
    }
    {
        SCOPED_TRACE("a second and later damage keep their copies, the newest few");
        TempFolder dir;
        const std::string file = dir.File("prefs.txt");
        eng::ManualWallClock ticking(eng::DateTime{2026, 3, 4, 5, 6, 7});
        // Two damages more than the limit are made, so the oldest copies have to go. The clock
        // moves before each store opens: damages 0 and 1 are both stamped 05:07:07, damage 2 is
        // 05:08:07, and damage 6 is the last.
        for (int damage = 0; damage < eng::PreferenceFileBackend::kKeptDamaged + 2; ++damage) {
            WriteFile(file, "damage " + std::to_string(damage) + "\n");
            if (damage != 1) ticking.Advance(60); // two in one minute share a stamp
            eng::LogRecorder rec;
            PreferenceStore store(std::make_unique<eng::PreferenceFileBackend>(file, &ticking));
            EXPECT_EQ(ErrorLines(rec), 1);
        }
        // Directory order is unspecified, so the names are sorted. The stamps have a fixed width
        // with the largest unit first, which makes name order the same as time order.
        std::vector<std::string> copies;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (entry.path().filename().string().rfind("prefs.txt.bad-", 0) == 0)
                copies.push_back(entry.path().filename().string());
        std::sort(copies.begin(), copies.end());
        // Stops the test on a wrong count, because front and back need at least one element.
        ASSERT_EQ(copies.size(), std::size_t(eng::PreferenceFileBackend::kKeptDamaged));
        EXPECT_EQ(copies.front(), "prefs.txt.bad-20260304-050807"); // damages 0 and 1 were the oldest
        EXPECT_EQ(ReadFile(dir.File(copies.back())), "damage 6\n");
    }
    {
        SCOPED_TRACE("a folder in the way is reported, not moved, not written into");
        TempFolder dir;
        const std::string file = dir.File("prefs.txt");
        // Reading and renaming over the path must both be ruled out, so a folder with a file
        // inside stands at the preference path.
        fs::create_directory(file);
        WriteFile(file + "/keep.txt", "player's file");
        WriteFile(file + ".last", olderText);
        eng::LogRecorder rec;
        auto store = open(file);
        ExpectSameValues(store->values(), older);
        ASSERT_EQ(ErrorLines(rec), 1);
        EXPECT_TRUE(rec.Contains("Preferences in " + file + " cannot be read (" + file +
                                 " is a folder); the last good save in " + file +
                                 ".last is used; playing on with preferences kept in memory only, nothing is "
                                 "written over it"));
        // A path that can't be read is handled differently from a damaged file: the values are
        // usable, but saving stays off for the life of this store.
        EXPECT_FALSE(store->CanSave());
        store->SetInt("Level", 8);
        // Neither the refused save nor closing the store with a pending change may add a log line
        // or touch the disk, which the checks after the reset confirm.
        EXPECT_FALSE(store->Save());
        store.reset();
        EXPECT_EQ(ErrorLines(rec), 1);
        EXPECT_TRUE(fs::is_directory(file));
        EXPECT_EQ(ReadFile(file + "/keep.txt"), "player's file");
        EXPECT_EQ(ReadFile(file + ".last"), olderText);
    }
    {
        SCOPED_TRACE("an unreadable store is played on in memory and never written over");
        auto storage = std::make_shared<eng::MemoryPreferenceBackend::Storage>();
        // Real content is put behind the failing read, so any write, even an empty one, would show
        // up as a change to it.
        storage->text = newerText;
        storage->unreadable = true;
        eng::LogRecorder rec;
        PreferenceStore store(std::make_unique<eng::MemoryPreferenceBackend>(storage));
        EXPECT_TRUE(store.values().empty());
        EXPECT_TRUE(
            rec.Contains("Preferences in memory cannot be read (the memory store is set to fail reads); "
                         "playing on with preferences kept in memory only, nothing is written over it"));
        store.SetInt("Level", 2);
        // Writes still take effect in memory, so the session sees its own values although no save
        // succeeds.
        EXPECT_EQ(store.GetInt("Level"), 2);
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(ErrorLines(rec), 1);
        EXPECT_EQ(storage->writes, 0);
        EXPECT_EQ(*storage->text, newerText);
        // Unreadable is not the same as damaged, so nothing is moved aside.
        EXPECT_TRUE(storage->setAside.empty());
    }
    {
        SCOPED_TRACE("the current one missing: the last good save is used");
        TempFolder dir;
        const std::string file = dir.File("prefs.txt");
        // Only the last good save exists. It has to be loaded and reported, unlike the case where
        // both files are absent, which counts as a fresh start.
        WriteFile(file + ".last", olderText);
        eng::LogRecorder rec;
        auto store = open(file);
        ExpectSameValues(store->values(), older);
        EXPECT_TRUE(rec.Contains("Preferences in " + file + " are missing; the last good save in " + file +
                                 ".last is used"));
    }
}

TEST(PreferenceStore, AMissingFileIsAFreshStoreWithoutError) {
    TempFolder dir;
    eng::LogRecorder rec;
    auto store = OpenFile(dir.File("never/saved/prefs.txt"));
    EXPECT_TRUE(store->values().empty());
    EXPECT_FALSE(store->HasUnsavedChanges());
    // Not even an information line is expected, since a first start is a normal event.
    EXPECT_TRUE(rec.lines().empty());
}

TEST(PreferenceStore, TheFileLivesInTheUsersDataFolder) {
    // The environment belongs to the whole test process, so the three variables are copied before
    // they change and put back at the end. An unset variable is remembered by a marker text,
    // because an empty value is a different state.
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : {"RINGLET_PREFS_FILE", "XDG_DATA_HOME", "HOME"}) {
        const char* v = std::getenv(name);
        saved.emplace_back(name, v ? v : std::string("\x01unset"));
    }
    // A null value means unset, which the table needs as a case separate from an empty string.
    auto set = [](const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    };
    // The rows fix the order of choice: RINGLET_PREFS_FILE as it is, then XDG_DATA_HOME if it is
    // an absolute path, then .local/share under HOME. An empty variable counts as unset, and a
    // relative XDG_DATA_HOME is passed over.
    struct Case {
        const char* prefsFile;
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data/p.txt", "/xdg", "/home/u", "/data/p.txt"},
        {nullptr, "/xdg", "/home/u", "/xdg/ringlet/prefs.txt"},
        {"", "/xdg", "/home/u", "/xdg/ringlet/prefs.txt"},
        {nullptr, nullptr, "/home/u", "/home/u/.local/share/ringlet/prefs.txt"},
        {nullptr, "relative/xdg", "/home/u", "/home/u/.local/share/ringlet/prefs.txt"},
        {nullptr, "", "/home/u", "/home/u/.local/share/ringlet/prefs.txt"},
    };
    for (const auto& c : cases) {
        set("RINGLET_PREFS_FILE", c.prefsFile);
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        // EXPECT rather than ASSERT, so that a failing row still lets the loop below restore the
        // environment.
        EXPECT_EQ(eng::DefaultPreferenceFilePath(), c.expected);
    }
    for (const auto& [name, value] : saved)
        set(name.c_str(), value == "\x01unset" ? nullptr : value.c_str());
}

TEST(PlayerPrefs, ForwardsToTheStoreInUseAndRefusesWritesWithoutOne) {
    // The store in use is global state, so it is cleared first in case an earlier test left one in
    // place.
    eng::PlayerPrefs::Use(nullptr);
    {
        eng::LogRecorder rec;
        EXPECT_EQ(eng::PlayerPrefs::GetInt("Level", 1), 1);
        EXPECT_EQ(eng::PlayerPrefs::GetFloat("mapY", 4.0f), 4.0f);
        EXPECT_EQ(eng::PlayerPrefs::GetString("LastClaimTime", "x"), "x");
        EXPECT_FALSE(eng::PlayerPrefs::HasKey("Level"));
        EXPECT_EQ(ErrorLines(rec), 0); // reads are quiet
        eng::PlayerPrefs::SetInt("Level", 2);
        eng::PlayerPrefs::SetFloat("mapY", 1.0f);
        eng::PlayerPrefs::SetString("LastClaimTime", "");
        eng::PlayerPrefs::DeleteKey("Level");
        eng::PlayerPrefs::DeleteAll();
        eng::PlayerPrefs::Save();
        // One error for each refused call: three setters, two deletes and the save.
        EXPECT_EQ(ErrorLines(rec), 6);
        EXPECT_TRUE(rec.Contains("PlayerPrefs.SetInt(\"Level\") ignored: no preference store in use"));
    }

    auto storage = std::make_shared<eng::MemoryPreferenceBackend::Storage>();
    PreferenceStore store(std::make_unique<eng::MemoryPreferenceBackend>(storage));
    // Only a pointer to the local store is handed over, so the store must outlive its use. The
    // test detaches it at the end, before the store is destroyed.
    eng::PlayerPrefs::Use(&store);
    eng::PlayerPrefs::SetInt("Level", 3);
    eng::PlayerPrefs::SetFloat("mapY", -2.5f);
    eng::PlayerPrefs::SetString("NextLifeTime", "42");
    EXPECT_EQ(store.GetInt("Level"), 3);
    EXPECT_EQ(eng::PlayerPrefs::GetFloat("mapY"), -2.5f);
    EXPECT_EQ(eng::PlayerPrefs::GetString("NextLifeTime"), "42");
    // The type rule holds through the forwarding layer too: mapY is a float, so reading it as an
    // int gives the default.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("mapY", 7), 7);
    EXPECT_TRUE(eng::PlayerPrefs::HasKey("Level"));
    eng::PlayerPrefs::Save();
    // The setters only changed memory; the single write is the one from Save.
    EXPECT_EQ(storage->writes, 1);
    eng::PlayerPrefs::DeleteKey("Level");
    EXPECT_FALSE(store.HasKey("Level"));
    eng::PlayerPrefs::DeleteAll();
    EXPECT_TRUE(store.values().empty());
    eng::PlayerPrefs::Use(nullptr);
    EXPECT_EQ(eng::PlayerPrefs::Current(), nullptr);
}

#ifdef __EMSCRIPTEN__
// Node has no localStorage: a stand-in with the same three calls lets the real JS glue run.
// The bodies are JavaScript, which clang-format would mangle.
// clang-format off
EM_JS(void, install_storage_stand_in, (), {
    var items = {};
    globalThis.localStorage = {
        getItem : function(k) { return Object.prototype.hasOwnProperty.call(items, k) ? items[k] : null; },
        setItem : function(k, v) { items[k] = String(v); },
        removeItem : function(k) { delete items[k]; },
        key : function(i) { var keys = Object.keys(items); return i < keys.length ? keys[i] : null; },
        get length() { return Object.keys(items).length; }
    };
});
// C strings reach JavaScript as addresses in the module's memory, so UTF8ToString has to turn each
// into a JavaScript string, reading up to its NUL.
EM_JS(void, stand_in_set, (const char* key, const char* value),
      { localStorage.setItem(UTF8ToString(key), UTF8ToString(value)); });
// 1 when the key holds exactly value, 0 when it holds something else, -1 when it is absent.
EM_JS(int, stand_in_holds, (const char* key, const char* value), {
    var v = localStorage.getItem(UTF8ToString(key));
    return v === null ? -1 : (v === UTF8ToString(value) ? 1 : 0);
});
// clang-format on

TEST(BrowserPreferenceBackend, SavesWholeKeepsTheLastGoodAndSetsDamagedValuesAside) {
    // Must run before the first store opens. Each call also starts with empty storage.
    install_storage_stand_in();
    const PreferenceMap values = AwkwardValues();
    const eng::ManualWallClock clock(eng::DateTime{2026, 3, 4, 5, 6, 7});
    auto open = [&] {
        return std::make_unique<PreferenceStore>(
            std::make_unique<eng::BrowserPreferenceBackend>("test.prefs", &clock));
    };
    {
        auto store = open();
        EXPECT_TRUE(store->values().empty());
        Apply(*store, values);
        ASSERT_TRUE(store->Save());
        // A second save with a changed value is needed for the first to become the last good save,
        // which is checked below.
        store->SetInt("Level", 8);
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = open();
        EXPECT_EQ(store->GetInt("Level"), 8);
        // The browser's savings count their saves: the first was revision 1.
        EXPECT_EQ(stand_in_holds("test.prefs.last", eng::EncodePreferences(values, 1).c_str()), 1);
    }
    // The header and one entry are sound but there is no end line, so this reads as a truncated
    // saving.
    const char* damaged = "RINGLET-PREFS 1\ni Level 3\n";
    stand_in_set("test.prefs", damaged);
    eng::LogRecorder rec;
    auto store = open();
    ExpectSameValues(store->values(), values); // the last good save
    EXPECT_EQ(ErrorLines(rec), 1);
    EXPECT_TRUE(rec.Contains("Preferences in localStorage[\"test.prefs\"] are damaged (truncated), kept as "
                             "localStorage[\"test.prefs.bad-20260304-050607\"]; the last good save in "
                             "localStorage[\"test.prefs.last\"] is used"))
        << rec.lines()[0].text;
    EXPECT_EQ(stand_in_holds("test.prefs.bad-20260304-050607", damaged), 1);
    // The result -1 shows that the damaged value was moved: its key is gone until the next save
    // writes a new one.
    EXPECT_EQ(stand_in_holds("test.prefs", ""), -1);
    store->SetInt("Level", 2);
    ASSERT_TRUE(store->Save());
    store.reset();
    EXPECT_EQ(stand_in_holds("test.prefs.bad-20260304-050607", damaged), 1);
    EXPECT_EQ(open()->GetInt("Level"), 2);
    // A second damage in the same second keeps its own copy.
    stand_in_set("test.prefs", "second");
    // The store is a temporary that is destroyed at once. Loading alone is enough to set the
    // damaged value aside, and the clock hasn't moved, so the new copy needs the suffix -2 to
    // leave the first one alone.
    open();
    EXPECT_EQ(stand_in_holds("test.prefs.bad-20260304-050607-2", "second"), 1);
    EXPECT_EQ(stand_in_holds("test.prefs.bad-20260304-050607", damaged), 1);
}
#endif

// A child saves in a loop and is killed at random moments; whatever it leaves must load as one
// whole saving: the one before the kill or the one it was writing. 200 rounds by default;
// RINGLET_PREFS_CRASH_ROUNDS=1000 (or more) for a longer run. Every other round leaves the temp
// files the kill left behind in place for the load and the next child, as a real crash does.
TEST(PreferenceStore, AKillMidSaveLeavesTheOldOrTheNewValues) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no processes to kill under node";
#else
    TempFolder dir;
    const std::string file = dir.File("prefs.txt");
    {
        // The first child needs a whole saving to start from. Counter 0 matches known below, so
        // even a kill before any save has a valid expected value.
        auto store = OpenFile(file);
        prefs_crash::Apply(*store, prefs_crash::ValuesFor(0));
        ASSERT_TRUE(store->Save());
    }
    std::mt19937 rng(20260101);
    // Up to 5 ms: a save here takes one to three, so kills land in every step of the first few.
    std::uniform_int_distribution<int> delayMicroseconds(0, 5000);
    // known is the counter loaded in the previous round and carries over, while the two tallies
    // only describe how the kills were spread.
    int known = 0, killsMidSave = 0, newerThanReported = 0, rounds = 200;
    // atoi gives 0 for text that isn't a number, so at least one round is run.
    if (const char* knob = std::getenv("RINGLET_PREFS_CRASH_ROUNDS")) rounds = std::max(1, std::atoi(knob));
    eng::LogRecorder rec;
    for (int round = 0; round < rounds; ++round) {
        // The pipe is the child's only way to report: one byte once it is ready, then the counter
        // as a raw int after each finished save.
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        // posix_spawn, not fork: copying the page tables of a sanitised test process is slow.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child doesn't need the reading end. It inherits the writing end, whose descriptor
        // number is passed as text in its arguments.
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const std::string fd = std::to_string(fds[1]);
        // The argument list must end with a null pointer. The casts are needed because posix_spawn
        // takes non-const strings, and file and fd stay alive throughout the call.
        char* argv[] = {const_cast<char*>(RINGLET_PREFS_CRASH_CHILD), const_cast<char*>(file.c_str()),
                        const_cast<char*>(fd.c_str()), nullptr};
        pid_t pid = 0;
        // The error number comes back as the result, so it is compared with 0 directly.
        const int spawned = ::posix_spawn(&pid, RINGLET_PREFS_CRASH_CHILD, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ASSERT_EQ(spawned, 0) << "cannot start " << RINGLET_PREFS_CRASH_CHILD;
        ::close(fds[1]);
        char ready = 0;
        // Blocks until the child is ready, so the random delay isn't spent on process start-up.
        ASSERT_EQ(::read(fds[0], &ready, 1), 1) << "child did not start";
        // Until the child reports a save, the last finished one is that of the previous round.
        int reported = known, n = 0;
        // Every 50th child first finishes a save, so the counter moves however slow the disk.
        if (round % 50 == 49) {
            ASSERT_EQ(::read(fds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));
            reported = n;
        }
        ::usleep(static_cast<useconds_t>(delayMicroseconds(rng)));
        ::kill(pid, SIGKILL);
        // Waiting reaps the child and guarantees that it is gone before the file is examined. The
        // status check then rules out a child that had crashed or exited before the signal.
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child ended by itself: " << status;

        // Reports written before the kill are still in the pipe, and the last one is the newest
        // finished save. The parent closed its own writing end after the spawn, so once the child
        // is dead the read returns 0 and the loop ends; with that end open it would block forever.
        while (::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n))
            reported = n;
        ::close(fds[0]);
        // A temp file left behind means the kill landed inside a save; the next save reuses it.
        std::error_code ec;
        std::vector<fs::path> temps;
        for (const auto& entry : fs::directory_iterator(dir.path(), ec))
            if (entry.path().filename().string().find(".tmp-") != std::string::npos)
                temps.push_back(entry.path());
        // Adds 1 for the round however many temporary files were found.
        killsMidSave += !temps.empty();
        if (round % 2 == 0)
            for (const auto& t : temps)
                fs::remove(t, ec);

        // This store lives until the end of the round, so it has let go of the file before the
        // next child starts and tries to save.
        auto store = OpenFile(file);
        ASSERT_EQ(ErrorLines(rec), 0) << "round " << round << ": " << rec.lines().back().text;
        const int loaded = store->GetInt("counter", -1);
        // The child can be killed after the new file is in place but before it reports. With 12 as
        // the last report, 12 and 13 are both right; 11 would be a lost save and 14 an unreported
        // extra one.
        ASSERT_TRUE(loaded == reported || loaded == reported + 1)
            << "round " << round << ": loaded " << loaded << ", last finished save " << reported;
        // The whole set is rebuilt from the loaded counter, so a single entry from another save
        // shows up as a difference.
        ExpectSameValues(store->values(), prefs_crash::ValuesFor(loaded));
        // An ASSERT in the helper returns only from the helper, so the failure is checked here to
        // stop at the first bad round.
        if (::testing::Test::HasFailure()) return;
        if (loaded == reported + 1) ++newerThanReported;
        known = loaded;
    }
    // The default 200 rounds include four that wait for a finished save, at indexes 49, 99, 149
    // and 199, so the counter must have moved at least that far.
    EXPECT_GE(known, 4) << "the waited-for saves are missing";
    RecordProperty("rounds", rounds);
    RecordProperty("saves", known);
    RecordProperty("kills_with_temp_file", killsMidSave);
    RecordProperty("renamed_before_report", newerThanReported);
    std::printf("crash test: %d rounds, %d saves, %d kills left a temp file, %d landed after the rename\n",
                rounds, known, killsMidSave, newerThanReported);
#endif
}

// ---- two copies of the game on one file, and a file that is a link ----------------------------

#ifndef __EMSCRIPTEN__
namespace {

// A child of prefs_race_child, its stdout read line by line.
class Child {
  public:
    // popen runs the command through a shell, so the program and log paths are put in single
    // quotes and args has to arrive quoted already. Error output is appended, because several
    // children share one log.
    explicit Child(const std::string& args, const std::string& log) {
        const std::string command =
            std::string("'") + RINGLET_PREFS_RACE_CHILD + "' " + args + " 2>>'" + log + "'";
        pipe_ = ::popen(command.c_str(), "r");
    }
    ~Child() { Wait(); }
    // Blocks until the child prints a line or closes its output. An empty result means the output
    // ended or the start failed. The newline is removed so that callers can compare whole texts.
    std::string Line() {
        char buffer[256];
        if (!pipe_ || !std::fgets(buffer, sizeof buffer, pipe_)) return "";
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n') line.pop_back();
        return line;
    }
    // pclose blocks until the child exits, so a child that waits for the stop file must have been
    // given it first. Clearing the pointer lets the destructor call this again harmlessly; that
    // second call only returns -1.
    int Wait() {
        int status = pipe_ ? ::pclose(pipe_) : -1;
        pipe_ = nullptr;
        return status;
    }

  private:
    FILE* pipe_ = nullptr;
};

} // namespace
#endif

// Two games save in a loop on one file while a third process reads it over and over: every read
// finds one whole saving, and only the game that came first writes; the other says so once.
TEST(PreferenceStore, TwoGamesOnOneFileLeaveItWholeAndOnlyTheFirstSaves) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no processes under node";
#else
    TempFolder dir;
    const std::string file = dir.File("prefs.txt"), stop = dir.File("stop"), log = dir.File("children.log");
    Child reader("'" + file + "' reader '" + stop + "'", log);
    Child first("'" + file + "' writer 400", log);
    // The second writer is started only after the first says it is ready, which settles which of
    // them came first.
    ASSERT_EQ(first.Line(), "ready");
    Child second("'" + file + "' writer 400", log);
    ASSERT_EQ(second.Line(), "ready");
    // Each call returns once that writer has finished its loop and printed its summary. The stop
    // file is written only after both, so the reader is at work while they save.
    const std::string firstSays = first.Line(), secondSays = second.Line();
    WriteFile(stop, "");
    const std::string readerSays = reader.Line();
    EXPECT_EQ(first.Wait(), 0);
    EXPECT_EQ(second.Wait(), 0);
    EXPECT_EQ(reader.Wait(), 0);

    // The summaries are compared in full: all 400 saves succeed for the first game, and all 400
    // are refused for the second, which mentions the other game once and not per refusal.
    EXPECT_EQ(firstSays, "saved 400 refused 0 errors 0 another 0") << ReadFile(log);
    EXPECT_EQ(secondSays, "saved 0 refused 400 errors 0 another 1") << ReadFile(log);
    // The fault counts start at -1, so a field that was never filled in can't pass for a count of
    // zero.
    long reads = 0, missing = -1, empty = -1, damaged = -1;
    ASSERT_EQ(std::sscanf(readerSays.c_str(), "reads %ld missing %ld empty %ld damaged %ld", &reads, &missing,
                          &empty, &damaged),
              4)
        << readerSays;
    // Without at least one read, the zeros below would prove nothing.
    EXPECT_GT(reads, 0);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(empty, 0);
    EXPECT_EQ(damaged, 0);
    std::printf("two copies: %s\n", readerSays.c_str());
    // The first game's last save stands; no temp file is left.
    auto store = OpenFile(file);
    EXPECT_EQ(store->GetInt("Level"), 400);
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
#endif
}

// While another game holds the file, this one plays on in memory, says so once and writes
// nothing, not even when it is closed; once that game is gone, the next start saves again.
TEST(PreferenceStore, ASecondGameOnTheFilePlaysInMemoryAndSaysSoOnce) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no processes under node";
#else
    TempFolder dir;
    const std::string file = dir.File("prefs.txt"), stop = dir.File("stop"), log = dir.File("children.log");
    {
        auto store = OpenFile(file);
        store->SetInt("Level", 4);
        ASSERT_TRUE(store->Save());
    }
    // The bytes are kept so that the file can be shown unchanged after the second game has come
    // and gone.
    const std::string before = ReadFile(file);
    {
        Child holder("'" + file + "' hold '" + stop + "'", log);
        // Once the child has answered it holds the file, so the store opened below is certain to
        // be the second one.
        ASSERT_EQ(holder.Line(), "ready");
        eng::LogRecorder rec;
        {
            // The inner block destroys the store with Level 9 still unsaved while the other
            // process holds the file, so the checks after it also cover what closing does.
            auto store = OpenFile(file);
            EXPECT_TRUE(store->UsedByAnother());
            EXPECT_FALSE(store->CanSave());
            EXPECT_EQ(store->GetInt("Level"), 4); // the progress so far is there to play on
            store->SetInt("Level", 9);
            EXPECT_FALSE(store->Save());
            // A second refusal shows that the message isn't repeated for each attempt.
            EXPECT_FALSE(store->Save());
            EXPECT_EQ(store->GetInt("Level"), 9);
        }
        int said = 0;
        for (const auto& line : rec.lines())
            said += line.text == "Another Ringlet is using this saving; this one will not save";
        EXPECT_EQ(said, 1);
        // Counts lines of every level, so the refused saves may not be logged in other words
        // either.
        EXPECT_EQ(rec.lines().size(), 1u);
        EXPECT_EQ(ReadFile(file), before);
        EXPECT_FALSE(Exists(file + ".last"));
        // Tells the holder to exit. The wait then makes sure that its hold on the file has ended
        // before the stores below are opened.
        WriteFile(stop, "");
        EXPECT_EQ(holder.Wait(), 0);
    }
    // Two stores of one process share the file's lock: they are one game.
    auto store = OpenFile(file);
    auto again = OpenFile(file);
    EXPECT_FALSE(store->UsedByAnother());
    EXPECT_FALSE(again->UsedByAnother());
    store->SetInt("Level", 5);
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(OpenFile(file)->GetInt("Level"), 5);
#endif
}

// A preference file that is a symbolic link: the save replaces the link's target and keeps its
// companions beside the target, so the link stays a link and the next start reads the new values.
TEST(PreferenceStore, ASaveThroughALinkReplacesTheTargetAndKeepsTheLink) {
    struct Case {
        const char* name;
        std::string linkTo; // relative to the folder, or absolute when it begins with '/'
    };
    TempFolder dir;
    fs::create_directories(dir.path() / "real");
    const std::vector<Case> cases = {
        {"relative link", "real/prefs.txt"},
        {"absolute link", dir.File("real/prefs.txt")},
        {"link to a link", "middle.txt"},
    };
    // This middle link stays for the whole loop and only the third case uses it. Relative link
    // texts are resolved from the folder that holds the link.
    fs::create_symlink("real/prefs.txt", dir.path() / "middle.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = dir.File("real/prefs.txt"), link = dir.File("link.txt");
        std::error_code ec;
        // Each case starts without the files of the one before, or an old .last file could satisfy
        // the check below. Removing a link removes the link itself, not its target.
        fs::remove(target, ec);
        fs::remove(target + ".last", ec);
        fs::remove(link, ec);
        {
            // This is the target's first save, so it leaves no .last file. One found later must
            // come from the save made through the link.
            auto store = OpenFile(target);
            store->SetInt("Level", 4);
            ASSERT_TRUE(store->Save());
        }
        fs::create_symlink(c.linkTo, link);
        {
            auto store = OpenFile(link);
            EXPECT_EQ(store->GetInt("Level"), 4);
            store->SetInt("Level", 8);
            ASSERT_TRUE(store->Save());
        }
        EXPECT_TRUE(fs::is_symlink(link));
        // The stored link text must also be unchanged. A save that renamed its new file onto the
        // link would have put a regular file there.
        EXPECT_EQ(fs::read_symlink(link).string(), c.linkTo);
        EXPECT_EQ(OpenFile(target)->GetInt("Level"), 8);
        EXPECT_EQ(OpenFile(link)->GetInt("Level"), 8);
        // The last good save sits beside the target, not beside the link.
        EXPECT_TRUE(Exists(target + ".last"));
        EXPECT_FALSE(Exists(link + ".last"));
        fs::remove(link, ec);
    }
    {
        SCOPED_TRACE("a link whose target is not there yet");
        const std::string target = dir.File("real/new.txt"), link = dir.File("fresh.txt");
        // The link dangles at first: opening through it gives an empty store, and the save has to
        // create the target instead of replacing the link.
        fs::create_symlink("real/new.txt", link);
        auto store = OpenFile(link);
        store->SetInt("Level", 2);
        ASSERT_TRUE(store->Save());
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(OpenFile(target)->GetInt("Level"), 2);
    }
}

// A tab's saving counts its saves; one that finds a newer saving than its own takes it instead
// of writing over it.
TEST(PreferenceStore, ASavingNewerThanTheOneThisCopyKnowsIsTakenNotWrittenOver) {
    PreferenceMap values;
    values["Level"] = 3;
    // The second argument is the revision, written after the format version in the header as r7.
    const std::string text = eng::EncodePreferences(values, 7);
    EXPECT_EQ(text.substr(0, text.find('\n')), "RINGLET-PREFS 1 r7");
    const auto decoded = eng::DecodePreferences(text);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.revision, 7u);
    // A saving written without a revision decodes as 0, so the two kinds can be told apart.
    EXPECT_EQ(eng::DecodePreferences(eng::EncodePreferences(values)).revision, 0u);
    // Two bytes fewer removes the newline and the last checksum digit. Strict decoding would
    // refuse that, but salvaging still reads the one whole entry below a header that carries a
    // revision.
    EXPECT_EQ(eng::SalvagePreferences(text.substr(0, text.size() - 2)).values.size(), 1u);
    for (const char* header :
         {"RINGLET-PREFS 1 r0", "RINGLET-PREFS 1 7", "RINGLET-PREFS 1 r", "RINGLET-PREFS 1 r7 x"}) {
        std::string bad = text;
        // Only the first line is swapped and its newline stays, so the entries below still start
        // on their own lines.
        bad.replace(0, bad.find('\n'), header);
        EXPECT_FALSE(eng::DecodePreferences(bad).ok()) << header;
    }
}
