// The preference store: integer, float and text values by case-sensitive key, kept by a back end.
//
// Contents
//   PreferenceValue, PreferenceMap    what is stored
//   EncodePreferences / Decode...     the saved text form, shared by every back end
//   PreferenceBackend                 where the saved text lives (file, browser storage, memory)
//   PreferenceFileBackend             one file in the user's data folder, replaced atomically
//   MemoryPreferenceBackend           a string in memory (headless runs, tests)
//   PreferenceStore                   the store the game reads and writes
//
// Durability: Save() writes every value at once. Values set without a later Save() are written
// by Flush(), which the hosts call when the app quits or the page is hidden; the destructor
// flushes as a last resort, so a store that simply goes out of scope loses nothing either.
// Hosts own the store in main() or the host object, not in a static: a flush during static
// destruction could outlive the logger it reports failures to.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "WallClock.h"

namespace eng {

using PreferenceValue = std::variant<std::int32_t, float, std::string>;
// std::less<> so lookups by string_view need no temporary string.
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

// The saved text form:
//   RINGLET-PREFS 1 [r<revision>]
//   i <key> <decimal int32>
//   f <key> <8 hex digits: the float's bits, so every value comes back exactly>
//   s <key> <text>
//   end <number of entries> <CRC-32 of everything above, 8 hex digits>
// Keys and texts are escaped (%XX for '%', space, control and non-ASCII bytes), so any bytes
// fit on one line. The end line makes a truncated or altered saving detectable. The revision
// (left out when 0) counts the saves of a saving that several copies of the game may write
// (browser tabs), so that none writes over a newer one.
std::string EncodePreferences(const PreferenceMap& values, std::uint64_t revision = 0);

struct DecodedPreferences {
    PreferenceMap values;
    std::uint64_t revision = 0;
    std::string error; // empty when the text was whole and sound
    bool ok() const { return error.empty(); }
};
DecodedPreferences DecodePreferences(std::string_view text);

// Where the saved text lives. The store calls these only from the frame loop. Each back end
// holds two savings: the current one and the last good one before it, which the store falls
// back to when the current one is damaged.
class PreferenceBackend {
  public:
    virtual ~PreferenceBackend() = default;

    enum class Copy { Current, LastGood };
    struct ReadResult {
        // Failed: the saving is there but cannot be read (no permission, a folder in its
        // place, storage switched off). It is not damaged, and must not be written over.
        enum class Status { Found, Missing, Failed } status = Status::Missing;
        std::string text;  // with Found
        std::string error; // with Failed
    };
    virtual ReadResult Read(Copy copy = Copy::Current) = 0;
    // Replaces the current saving as a whole (a crash part-way leaves the old or the new text).
    // With lastGood, that text first replaces the last good saving the same way, so the two
    // are never both half-written.
    virtual bool Write(std::string_view text, const std::string* lastGood, std::string& error) = 0;
    // Moves a damaged current saving out of the way of the next Write, as a copy of its own
    // (never over an earlier one). kept says whether it was kept, where says where it went
    // or why it could not be kept; when it was not kept the current saving stays in place.
    struct SetAsideResult {
        bool kept = false;
        std::string where;
    };
    virtual SetAsideResult SetAside(std::string_view text) = 0;
    // The file or storage key, for log lines.
    virtual std::string Describe(Copy copy = Copy::Current) const = 0;

    // Whether this copy of the game is the one that writes the saving: another copy (a second
    // game on the same file, a second browser tab) plays on without saving. Pending while the
    // answer is still on its way (the browser's lock is granted asynchronously).
    enum class Claim { Ours, Another, Pending };
    virtual Claim Ownership() { return Claim::Ours; }
    // True when savings carry a revision that is checked before each write.
    virtual bool KeepsRevisions() const { return false; }
};

// The preference file of this user: $RINGLET_PREFS_FILE if set, else
// $XDG_DATA_HOME/ringlet/prefs.txt (an absolute XDG_DATA_HOME only), else
// ~/.local/share/ringlet/prefs.txt.
std::string DefaultPreferenceFilePath();

// The name a damaged saving is kept under: "<base>.bad-<yyyyMMdd-HHmmss>", the local time of
// `clock` (the system's when null).
std::string DamagedCopyStem(const std::string& base, const WallClock* clock);

class FileLock;

// One file, saved by writing a new "<file>.tmp-XXXXXX" in the same folder, syncing it, renaming
// it over the old file and syncing the folder; the last good saving is "<file>.last", written
// the same way just before. A damaged file is renamed to "<file>.bad-<yyyyMMdd-HHmmss>" (local
// time of the clock given, the system's by default); the newest kKeptDamaged of them are kept.
// A file that is a symbolic link is followed: these files live beside the link's target, and
// the target is replaced, so the link stays. One game process owns the file: it holds a lock
// on "<file>.lock" for as long as the back end lives; another process finds it taken.
class PreferenceFileBackend final : public PreferenceBackend {
  public:
    static constexpr int kKeptDamaged = 5;
    explicit PreferenceFileBackend(std::string path, const WallClock* clock = nullptr);
    ~PreferenceFileBackend() override;
    ReadResult Read(Copy copy = Copy::Current) override;
    bool Write(std::string_view text, const std::string* lastGood, std::string& error) override;
    SetAsideResult SetAside(std::string_view text) override;
    std::string Describe(Copy copy = Copy::Current) const override { return PathOf(copy); }
    // Takes the file's lock on the first call.
    Claim Ownership() override;
    const std::string& path() const { return path_; }
    std::string PathOf(Copy copy) const;

  private:
    std::string path_;
    const WallClock* clock_;
    std::shared_ptr<FileLock> lock_;
};

// Keeps the savings in a structure shared with whoever made it, so they outlive the store.
class MemoryPreferenceBackend final : public PreferenceBackend {
  public:
    struct Storage {
        std::optional<std::string> text;
        std::optional<std::string> lastGood;
        std::vector<std::string> setAside; // damaged savings, oldest first
        int writes = 0;
        // Stand-ins for a device that will not play along.
        bool refuseWrites = false; // storage full or switched off: every Write fails
        bool unreadable = false;   // every Read fails
    };
    explicit MemoryPreferenceBackend(std::shared_ptr<Storage> storage = std::make_shared<Storage>())
        : storage_(std::move(storage)) {}
    ReadResult Read(Copy copy = Copy::Current) override;
    bool Write(std::string_view text, const std::string* lastGood, std::string& error) override;
    SetAsideResult SetAside(std::string_view text) override;
    std::string Describe(Copy copy = Copy::Current) const override {
        return copy == Copy::Current ? "memory" : "memory (last good)";
    }
    const std::shared_ptr<Storage>& storage() const { return storage_; }

  private:
    std::shared_ptr<Storage> storage_;
};

#ifdef __EMSCRIPTEN__
// The browser's localStorage: one key holds the whole saving, "<key>.last" the last good one,
// and "<key>.bad-<time>" each damaged one set aside (the newest few). localStorage writes are
// synchronous, so each Save is in the browser once it returns.
class BrowserPreferenceBackend final : public PreferenceBackend {
  public:
    static constexpr int kKeptDamaged = 3;
    explicit BrowserPreferenceBackend(std::string key = "ringlet.prefs", const WallClock* clock = nullptr);
    ReadResult Read(Copy copy = Copy::Current) override;
    bool Write(std::string_view text, const std::string* lastGood, std::string& error) override;
    SetAsideResult SetAside(std::string_view text) override;
    std::string Describe(Copy copy = Copy::Current) const override {
        return "localStorage[\"" + KeyOf(copy) + "\"]";
    }
    // The first tab of this page takes a Web Lock named after the key and holds it while it
    // lives; a later tab finds it taken.
    Claim Ownership() override;
    bool KeepsRevisions() const override { return true; }

  private:
    std::string KeyOf(Copy copy) const { return copy == Copy::Current ? key_ : key_ + ".last"; }
    std::string key_;
    const WallClock* clock_;
};
#endif

// What can still be read of a damaged saving: every whole line that parses on its own (a
// line cut off by a truncation does not count), the first of duplicate keys winning.
struct SalvagedPreferences {
    PreferenceMap values;
    std::vector<int> droppedLines; // line numbers from 1, header and end line not counted
};
SalvagedPreferences SalvagePreferences(std::string_view text);

// The back end of this platform: browser storage under emscripten, the user's file otherwise.
std::unique_ptr<PreferenceBackend> MakeDefaultPreferenceBackend();

class PreferenceStore {
  public:
    // Loads at once, with one error line for anything but a sound or missing saving:
    //   missing: a fresh store (or the last good saving, when only that one is left);
    //   damaged: set aside, and the last good saving is used; when that is damaged (or
    //     missing) too, every line of either that still parses is kept;
    //   unreadable (or a folder in its place): left alone and never written over; play goes
    //     on with the values in memory (the last good saving's, if it can be read).
    explicit PreferenceStore(std::unique_ptr<PreferenceBackend> backend);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A key holding a value of another type reads as the default.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    // A write replaces whatever the key held, of any type.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes all values now. False if the back end failed (an error line for the first failure
    // in a row, an information line when a later save succeeds again) or if this store may not
    // write; the values stay unsaved, so a later Save or Flush tries again.
    bool Save();
    // Writes only if something changed since the last good save: the quit and page-hide hook.
    bool Flush();
    bool HasUnsavedChanges() const { return dirty_; }
    // False when the saving could not be read, or another copy of the game is using it: this
    // run keeps its values in memory only.
    bool CanSave() const { return canSave_; }
    // Another copy of the game (a second game on the same file, a second tab) holds the saving.
    bool UsedByAnother() const { return usedByAnother_; }
    // Asks the back end once more whether this copy owns the saving (the browser's answer comes
    // a little after the start); said once, when another does. The hosts call it each frame.
    void CheckOwnership();
    // True from a failed save until the next one that succeeds.
    bool LastSaveFailed() const { return lastSaveFailed_; }

    const PreferenceMap& values() const { return values_; }
    PreferenceBackend& backend() { return *backend_; }

  private:
    void Set(std::string_view key, PreferenceValue value);
    void Load();
    void LoadDamaged(const std::string& text, const std::string& why);

    std::unique_ptr<PreferenceBackend> backend_;
    PreferenceMap values_;
    // The text of the current saving when it is sound (loaded or written by this store): it
    // becomes the last good saving at the next save.
    std::optional<std::string> soundText_;
    bool dirty_ = false;
    bool canSave_ = true;
    bool lastSaveFailed_ = false;
    bool usedByAnother_ = false;
    bool owned_ = false;         // the back end said this copy owns the saving
    std::uint64_t revision_ = 0; // of the saving loaded or last written
};

} // namespace eng
