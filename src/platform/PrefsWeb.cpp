// The browser back end of the preference store: localStorage, reached through three tiny JS calls.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>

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

// Copies the value of key, as the browser holds it (NULs, lone surrogates and all), to
// "<stem>" or, when that is taken, "<stem>-2", "<stem>-3" ...; checks the copy and then removes
// the original. Only the newest `keep` copies "<key>.bad-..." stay. Returns the copy's number
// (1 for "<stem>"), -1 when key holds nothing, 0 when the browser refused the copy.
EM_JS(int, ringlet_storage_set_aside, (const char* key, const char* stem, int keep), {
    try {
        var from = UTF8ToString(key);
        var v = localStorage.getItem(from);
        if (v === null) return -1;
        var base = UTF8ToString(stem);
        var name = base;
        var n = 1;
        while (localStorage.getItem(name) !== null) name = base + "-" + (++n);
        try {
            localStorage.setItem(name, v);
        } catch (e) {
            return 0;
        }
        if (localStorage.getItem(name) !== v) {
            localStorage.removeItem(name);
            return 0;
        }
        localStorage.removeItem(from);
        var prefix = from + ".bad-";
        var names = [];
        for (var i = 0; i < localStorage.length; ++i) {
            var k = localStorage.key(i);
            if (k !== null && k.indexOf(prefix) === 0) names.push(k);
        }
        names.sort(function(a, b) {
            var sa = a.substr(prefix.length, 15), sb = b.substr(prefix.length, 15);
            if (sa !== sb) return sa < sb ? -1 : 1;
            if (a.length !== b.length) return a.length - b.length;
            return a < b ? -1 : (a > b ? 1 : 0);
        });
        for (var j = 0; j + keep < names.length; ++j) localStorage.removeItem(names[j]);
        return n;
    } catch (e) {
        return 0;
    }
});
// Whether this tab owns the saving under key: 1 ours, 2 another tab's, 0 not known yet. The
// first call asks for a Web Lock named after the key without waiting in line; the tab that gets
// it holds it until the page goes away. Without Web Locks (an old browser) the tab is alone.
EM_JS(int, ringlet_storage_claim, (const char* key), {
    var name = UTF8ToString(key);
    var claims = Module.ringletSavingClaims || (Module.ringletSavingClaims = {});
    if (claims[name] !== undefined) return claims[name];
    if (typeof navigator === "undefined" || !navigator.locks || !navigator.locks.request) {
        claims[name] = 1;
        return 1;
    }
    claims[name] = 0;
    try {
        navigator.locks.request("ringlet-saving:" + name, {ifAvailable: true}, function(lock) {
            if (!lock) {
                claims[name] = 2;
                return undefined;
            }
            claims[name] = 1;
            return new Promise(function() {});
        }).catch(function() {
            if (claims[name] === 0) claims[name] = 1;
        });
    } catch (e) {
        claims[name] = 1;
    }
    return claims[name];
});
// clang-format on

namespace eng {

PreferenceBackend::Claim BrowserPreferenceBackend::Ownership() {
    switch (ringlet_storage_claim(key_.c_str())) {
    case 1:
        return Claim::Ours;
    case 2:
        return Claim::Another;
    default:
        return Claim::Pending;
    }
}

BrowserPreferenceBackend::BrowserPreferenceBackend(std::string key, const WallClock* clock)
    : key_(std::move(key)), clock_(clock) {}

PreferenceBackend::ReadResult BrowserPreferenceBackend::Read(Copy copy) {
    const std::string key = KeyOf(copy);
    ReadResult r;
    const int length = ringlet_storage_length(key.c_str());
    if (length == -1) return r;
    if (length >= 0) {
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        const int written = ringlet_storage_read(key.c_str(), text.data(), length + 1);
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

bool BrowserPreferenceBackend::Write(std::string_view text, const std::string* lastGood, std::string& error) {
    // localStorage.setItem replaces a value as a whole: there is no torn state to guard against.
    if (lastGood && ringlet_storage_write(KeyOf(Copy::LastGood).c_str(), lastGood->c_str()) != 1)
        // Better no fallback than one far older than the saving it stands in for.
        ringlet_storage_remove(KeyOf(Copy::LastGood).c_str());
    const std::string copy(text);
    if (ringlet_storage_write(key_.c_str(), copy.c_str()) == 1) return true;
    error = "the browser refused to store it";
    return false;
}

PreferenceBackend::SetAsideResult BrowserPreferenceBackend::SetAside(std::string_view) {
    const std::string stem = DamagedCopyStem(key_, clock_);
    // The copy is made inside the browser, so it is the stored text exactly, whatever it holds.
    const int n = ringlet_storage_set_aside(key_.c_str(), stem.c_str(), kKeptDamaged);
    if (n == 0) return {false, "the browser refused to store a copy"};
    if (n < 0) return {false, "the value is gone"};
    return {true, "localStorage[\"" + (n == 1 ? stem : stem + "-" + std::to_string(n)) + "\"]"};
}

} // namespace eng
#endif
