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

namespace eng {

using PreferenceValue = std::variant<std::int32_t, float, std::string>;
// std::less<> so lookups by string_view need no temporary string.
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

// The saved text form:
//   RINGLET-PREFS 1
//   i <key> <decimal int32>
//   f <key> <8 hex digits: the float's bits, so every value comes back exactly>
//   s <key> <text>
//   end <number of entries> <CRC-32 of everything above, 8 hex digits>
// Keys and texts are escaped (%XX for '%', space, control and non-ASCII bytes), so any bytes
// fit on one line. The end line makes a truncated or altered saving detectable.
std::string EncodePreferences(const PreferenceMap& values);

struct DecodedPreferences {
    PreferenceMap values;
    std::string error; // empty when the text was whole and sound
    bool ok() const { return error.empty(); }
};
DecodedPreferences DecodePreferences(std::string_view text);

// Where the saved text lives. The store calls these only from the frame loop.
class PreferenceBackend {
  public:
    virtual ~PreferenceBackend() = default;

    struct ReadResult {
        enum class Status { Found, Missing, Failed } status = Status::Missing;
        std::string text;  // with Found
        std::string error; // with Failed
    };
    virtual ReadResult Read() = 0;
    // Replaces the saved text as a whole; a crash part-way leaves the old or the new text.
    virtual bool Write(std::string_view text, std::string& error) = 0;
    // Keeps a damaged saving out of the way of the next Write; returns where it went, for the
    // log line (or why that failed).
    virtual std::string SetAside(std::string_view text) = 0;
    // The file or storage key, for log lines.
    virtual std::string Describe() const = 0;
};

// The preference file of this user: $RINGLET_PREFS_FILE if set, else
// $XDG_DATA_HOME/ringlet/prefs.txt (an absolute XDG_DATA_HOME only), else
// ~/.local/share/ringlet/prefs.txt.
std::string DefaultPreferenceFilePath();

// One file, saved by writing "<file>.tmp" in the same folder, syncing it, renaming it over the
// old file and syncing the folder. A damaged file is renamed to "<file>.bad".
class PreferenceFileBackend final : public PreferenceBackend {
  public:
    explicit PreferenceFileBackend(std::string path);
    ReadResult Read() override;
    bool Write(std::string_view text, std::string& error) override;
    std::string SetAside(std::string_view text) override;
    std::string Describe() const override { return path_; }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Keeps the saved text in a string shared with whoever made it, so it outlives the store.
class MemoryPreferenceBackend final : public PreferenceBackend {
  public:
    struct Storage {
        std::optional<std::string> text;
        std::optional<std::string> setAside;
        int writes = 0;
    };
    explicit MemoryPreferenceBackend(std::shared_ptr<Storage> storage = std::make_shared<Storage>())
        : storage_(std::move(storage)) {}
    ReadResult Read() override;
    bool Write(std::string_view text, std::string& error) override;
    std::string SetAside(std::string_view text) override;
    std::string Describe() const override { return "memory"; }
    const std::shared_ptr<Storage>& storage() const { return storage_; }

  private:
    std::shared_ptr<Storage> storage_;
};

#ifdef __EMSCRIPTEN__
// The browser's localStorage: one key holds the whole saving, another a damaged one set aside.
// localStorage writes are synchronous, so each Save is in the browser once it returns.
class BrowserPreferenceBackend final : public PreferenceBackend {
  public:
    explicit BrowserPreferenceBackend(std::string key = "ringlet.prefs");
    ReadResult Read() override;
    bool Write(std::string_view text, std::string& error) override;
    std::string SetAside(std::string_view text) override;
    std::string Describe() const override { return "localStorage[\"" + key_ + "\"]"; }

  private:
    std::string key_;
};
#endif

// The back end of this platform: browser storage under emscripten, the user's file otherwise.
std::unique_ptr<PreferenceBackend> MakeDefaultPreferenceBackend();

class PreferenceStore {
  public:
    // Loads at once. A missing saving is a fresh store; a damaged or unreadable one is set
    // aside and the store starts empty, with one error line.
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

    // Writes all values now. False (with an error line) if the back end failed; the values stay
    // unsaved, so a later Flush tries again.
    bool Save();
    // Writes only if something changed since the last good save: the quit and page-hide hook.
    bool Flush();
    bool HasUnsavedChanges() const { return dirty_; }

    const PreferenceMap& values() const { return values_; }
    PreferenceBackend& backend() { return *backend_; }

  private:
    void Set(std::string_view key, PreferenceValue value);

    std::unique_ptr<PreferenceBackend> backend_;
    PreferenceMap values_;
    bool dirty_ = false;
};

} // namespace eng
