// The browser back end of the preference store: localStorage, reached through three tiny JS calls.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "Prefs.h"

// The saved text is plain ASCII (everything else is escaped), so it crosses into JS unchanged.
// Lengths come first so that C++ owns every buffer and the JS side needs no allocator.
// The bodies are JavaScript, which clang-format would mangle.
// clang-format off
EM_JS(int, ringlet_storage_length, (const char* key), {
    try {
        var v = localStorage.getItem(UTF8ToString(key));
        return v === null ? -1 : lengthBytesUTF8(v);
    } catch (e) {
        return -2;
    }
});

EM_JS(int, ringlet_storage_read, (const char* key, char* buffer, int capacity), {
    try {
        var v = localStorage.getItem(UTF8ToString(key));
        if (v === null) return -1;
        return stringToUTF8(v, buffer, capacity);
    } catch (e) {
        return -2;
    }
});

// Returns 1 on success; 0 when the browser refuses (storage full, storage switched off).
EM_JS(int, ringlet_storage_write, (const char* key, const char* text), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, ringlet_storage_remove, (const char* key), {
    try {
        localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});
// clang-format on

namespace eng {

BrowserPreferenceBackend::BrowserPreferenceBackend(std::string key) : key_(std::move(key)) {}

PreferenceBackend::ReadResult BrowserPreferenceBackend::Read() {
    ReadResult r;
    const int length = ringlet_storage_length(key_.c_str());
    if (length == -1) return r;
    if (length >= 0) {
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        const int written = ringlet_storage_read(key_.c_str(), text.data(), length + 1);
        if (written == length) {
            text.resize(static_cast<std::size_t>(length));
            r.status = ReadResult::Status::Found;
            r.text = std::move(text);
            return r;
        }
    }
    r.status = ReadResult::Status::Failed;
    r.error = "browser storage is not available";
    return r;
}

bool BrowserPreferenceBackend::Write(std::string_view text, std::string& error) {
    // localStorage.setItem replaces the value as a whole: there is no torn state to guard against.
    const std::string copy(text);
    if (ringlet_storage_write(key_.c_str(), copy.c_str()) == 1) return true;
    error = "the browser refused to store it";
    return false;
}

std::string BrowserPreferenceBackend::SetAside(std::string_view text) {
    const std::string bad = key_ + ".bad";
    const std::string copy(text);
    // Unreadable storage cannot be copied; leave it where it is rather than lose it.
    if (copy.empty()) return "left in place";
    if (ringlet_storage_write(bad.c_str(), copy.c_str()) != 1)
        return "not kept aside (the browser refused to store it)";
    ringlet_storage_remove(key_.c_str());
    return "localStorage[\"" + bad + "\"]";
}

} // namespace eng
#endif
