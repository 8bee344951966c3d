// PlayerPrefs: forwards to the store in use, or refuses writes with an error line.
#include "PlayerPrefs.h"

#include "Log.h"
#include "NumberText.h"

namespace eng {
namespace {
// Returns a reference to the pointer so that Use() can set it through the same function that the
// reads and writes ask. The store itself is not owned here.
PreferenceStore*& CurrentStore() {
    static PreferenceStore* store = nullptr;
    return store;
}

PlayerPrefs::ValueCheck& CurrentCheck() {
    static PlayerPrefs::ValueCheck check;
    return check;
}

// A stored value for a log line: texts quoted, bytes outside printable ASCII as \xNN, long
// texts cut, so that whatever the store held the line stays one short plain line.
std::string Shown(const PreferenceValue& v) {
    if (const auto* i = std::get_if<std::int32_t>(&v)) return std::to_string(*i);
    // Nine significant digits tell any two different floats apart, so the line pins down the
    // stored value.
    if (const auto* f = std::get_if<float>(&v)) return GeneralText(*f, 9);
    const std::string& text = std::get<std::string>(v);
    constexpr std::size_t kShown = 40;
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        // The quote and the backslash are escaped too, so neither can be mistaken for the closing
        // quote or for an escape. A newline shows as \x0A.
        if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\') {
            out.push_back(static_cast<char>(b));
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out.push_back(kHex[b >> 4]);
            out.push_back(kHex[b & 15]);
        }
    }
    out += "\"";
    if (text.size() > kShown) out += " (" + std::to_string(text.size()) + " bytes)";
    return out;
}

// The store in use, with the stored value of key checked first.
PreferenceStore* Checked(std::string_view key) {
    // Every read goes through here, HasKey included, so a key that the check wants gone is deleted
    // before the store is asked and reads as missing.
    PreferenceStore* store = CurrentStore();
    if (!store || !CurrentCheck()) return store;
    const auto& values = store->values();
    auto it = values.find(key);
    if (it == values.end()) return store;
    auto fix = CurrentCheck()(key, it->second);
    if (!fix) return store;
    // The line must be put together before the store changes: it->second refers into the store's
    // own map, and the setters and DeleteKey below overwrite or erase that value.
    std::string line = "Preference \"" + std::string(key) + "\" held " + Shown(it->second) +
                       ", which no play can produce; it now reads ";
    if (fix->replacement) {
        line += Shown(*fix->replacement);
        // The replacement's own type picks the setter, not the type being read. A GetInt whose
        // replacement is a float therefore finds a float in the store and gives its default.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int32_t>)
                    store->SetInt(key, v);
                else if constexpr (std::is_same_v<T, float>)
                    store->SetFloat(key, v);
                else
                    store->SetString(key, v);
            },
            *fix->replacement);
    } else {
        line += "as missing";
        store->DeleteKey(key);
    }
    // Logged once the store is changed, so a sink that reads this key in turn finds the new state.
    Logger::Error(line);
    return store;
}

// The way for writes. It runs no value check; a written value is checked when it is next read.
// Without a store, SetInt on the key level logs PlayerPrefs.SetInt("level") ignored, and the
// caller does nothing more.
PreferenceStore* StoreFor(std::string_view operation, std::string_view key = {}) {
    PreferenceStore* store = CurrentStore();
    if (!store) {
        std::string line = "PlayerPrefs.";
        line.append(operation);
        if (!key.empty()) line.append("(\"").append(key).append("\")");
        line.append(" ignored: no preference store in use");
        Logger::Error(line);
    }
    return store;
}
} // namespace

void PlayerPrefs::Use(PreferenceStore* store) {
    CurrentStore() = store;
}
PreferenceStore* PlayerPrefs::Current() {
    return CurrentStore();
}

// An empty check turns checking off: Checked() then hands out the store untouched.
void PlayerPrefs::SetValueCheck(ValueCheck check) {
    CurrentCheck() = std::move(check);
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    auto* s = Checked(key);
    return s ? s->GetInt(key, defaultValue) : defaultValue;
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    auto* s = Checked(key);
    return s ? s->GetFloat(key, defaultValue) : defaultValue;
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto* s = Checked(key);
    return s ? s->GetString(key, defaultValue) : std::string(defaultValue);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    auto* s = Checked(key);
    return s && s->HasKey(key);
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    if (auto* s = StoreFor("SetInt", key)) s->SetInt(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (auto* s = StoreFor("SetFloat", key)) s->SetFloat(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (auto* s = StoreFor("SetString", key)) s->SetString(key, value);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    if (auto* s = StoreFor("DeleteKey", key)) s->DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    if (auto* s = StoreFor("DeleteAll")) s->DeleteAll();
}
// The store's true or false is dropped here; game code learns of a failed save only through the
// log.
void PlayerPrefs::Save() {
    if (auto* s = StoreFor("Save")) s->Save();
}

} // namespace eng
