// PlayerPrefs: forwards to the store in use, or refuses writes with an error line.
#include "PlayerPrefs.h"

#include "Log.h"

namespace eng {
namespace {
PreferenceStore*& CurrentStore() {
    static PreferenceStore* store = nullptr;
    return store;
}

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

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    auto* s = CurrentStore();
    return s ? s->GetInt(key, defaultValue) : defaultValue;
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    auto* s = CurrentStore();
    return s ? s->GetFloat(key, defaultValue) : defaultValue;
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto* s = CurrentStore();
    return s ? s->GetString(key, defaultValue) : std::string(defaultValue);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    auto* s = CurrentStore();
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
void PlayerPrefs::Save() {
    if (auto* s = StoreFor("Save")) s->Save();
}

} // namespace eng
