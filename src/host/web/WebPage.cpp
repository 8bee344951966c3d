// The page side of the browser host, in small JavaScript bodies.
#include "host/web/WebPage.h"

#include <emscripten.h>

// The bodies are JavaScript, which clang-format would mangle.
// clang-format off
EM_JS(void, ringlet_page_log, (int error, const char* text), {
    var line = UTF8ToString(text);
    if (error) console.error(line); else console.log(line);
});

// Nothing is sent while userActivation reports that the player has not yet touched the page. A
// browser without userActivation skips that test and goes straight to vibrate, and one without
// vibrate does nothing, so callers need no check of their own.
EM_JS(void, ringlet_page_vibrate, (int ms), {
    // Before the first gesture Chrome refuses and complains in the console.
    var ua = navigator.userActivation;
    if (ua && !ua.hasBeenActive) return;
    if (typeof navigator.vibrate === 'function') navigator.vibrate(ms);
});

// -1: no parameter; -2: a parameter that is not a whole number; else the number.
EM_JS(int, ringlet_page_level_parameter, (void), {
    var v = new URLSearchParams(location.search).get('level');
    if (v === null) return -1;
    return /^[0-9]{1,6}$/.test(v) ? parseInt(v, 10) : -2;
});

// ?daily=: the text given (malloc'ed; the caller frees it), or null without the parameter.
EM_JS(char*, ringlet_page_daily_parameter, (void), {
    var v = new URLSearchParams(location.search).get('daily');
    if (v === null) return 0;
    var n = lengthBytesUTF8(v) + 1, p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});

// The page's own address, without its parameters (malloc'ed; the caller frees it).
EM_JS(char*, ringlet_page_address, (void), {
    var v = location.origin + location.pathname, n = lengthBytesUTF8(v) + 1, p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});

// The browser's clipboard; a refusal (no permission, no secure page) is only logged.
EM_JS(void, ringlet_page_clipboard, (const char* text), {
    var v = UTF8ToString(text);
    try {
        // Refusals come in two ways. A denied permission rejects the promise and ends in this
        // catch, which also keeps it from becoming an unhandled rejection.
        navigator.clipboard.writeText(v).catch(function (e) { console.warn('clipboard: ' + e); });
    } catch (e) {
        // On a page that is not secure navigator.clipboard is undefined, so the call above throws
        // at once and no promise exists to catch it.
        console.warn('clipboard: ' + e);
    }
});

// The page address's ad.KEY=VALUE parameters, as "KEY=VALUE" lines (malloc'ed; the caller frees it).
EM_JS(char*, ringlet_page_ad_parameters, (void), {
    var lines = [];
    new URLSearchParams(location.search).forEach(function (value, key) {
        // The prefix is cut off by its three characters: ad.delay=5 becomes the line delay=5.
        // Parameters without the prefix are left out, and with none at all the text is empty, not
        // null.
        if (key.indexOf('ad.') === 0) lines.push(key.substring(3) + '=' + value);
    });
    var text = lines.join('\n'), n = lengthBytesUTF8(text) + 1, p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
});

// The page's own script may not have set up ringletPage, for example on a bare test page; the
// message then goes to the console so that it is not lost.
EM_JS(void, ringlet_page_fail, (const char* message), {
    var text = UTF8ToString(message);
    if (window.ringletPage && ringletPage.fail) ringletPage.fail(text); else console.error(text);
});

// The time is in milliseconds since the page began loading. It is stored before started() is
// called, so that the page's handler can already read it from window.ringlet.
EM_JS(void, ringlet_page_first_frame, (void), {
    var at = performance.now();
    window.ringlet = window.ringlet || {};
    window.ringlet.firstFrameAt = at;
    if (window.ringletPage && ringletPage.started) ringletPage.started(at);
});

// The hook is optional, and a page without it simply hears nothing. The int from C++ becomes a
// real boolean here.
EM_JS(void, ringlet_page_level_open, (int open), {
    if (window.ringletPage && ringletPage.levelOpen) ringletPage.levelOpen(!!open);
});

EM_JS(void, ringlet_page_level_won, (void), {
    if (window.ringletPage && ringletPage.levelWon) ringletPage.levelWon();
});

// Answers 1 for light drawing. The draw parameter wins over detection, so both ways can be forced
// on any device; any other value of it falls through to the renderer's name.
EM_JS(int, ringlet_page_draw_light, (void), {
    var asked = new URLSearchParams(location.search).get('draw');
    if (asked === 'light') return 1;
    if (asked === 'full') return 0;
    var name = "";
    try {
        // The probe uses a throwaway canvas because a canvas keeps the attributes of its first
        // WebGL context: asking the game's canvas here would settle them too early.
        var gl = document.createElement('canvas').getContext('webgl');
        if (!gl) return 0;
        // Without this extension the plain RENDERER string is used, which may be a general name
        // that matches none of the words below. The device then counts as not slow.
        var info = gl.getExtension('WEBGL_debug_renderer_info');
        name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || "");
        // Browsers limit how many WebGL contexts live at once, so the probe's is given up now
        // instead of waiting for garbage collection.
        var lose = gl.getExtension('WEBGL_lose_context');
        if (lose) lose.loseContext();
    } catch (e) {
        return 0;
    }
    window.ringlet = window.ringlet || {};
    window.ringlet.renderer = name;
    return /swiftshader|llvmpipe|softpipe|software/i.test(name) ? 1 : 0;
});

// Leaves the chosen drawing settings in window.ringlet, where page scripts can read them.
EM_JS(void, ringlet_page_note_drawing, (int antialias, double ratio), {
    window.ringlet = window.ringlet || {};
    window.ringlet.drawing = {antialias: !!antialias, bufferPixelRatio: ratio};
});

// The pointers are byte addresses and HEAPF64 is indexed in doubles, hence the shift by 3: address
// 4096 is index 512. The caller must give room for four doubles in box and one in ratio.
EM_JS(void, ringlet_page_canvas_box, (double* box, double* ratio), {
    var c = Module['canvas'];
    var r = c.getBoundingClientRect();
    HEAPF64[box >> 3] = r.left;
    HEAPF64[(box >> 3) + 1] = r.top;
    HEAPF64[(box >> 3) + 2] = r.width;
    HEAPF64[(box >> 3) + 3] = r.height;
    HEAPF64[ratio >> 3] = window.devicePixelRatio || 1;
});

EM_JS(void, ringlet_page_safe_insets, (double* insets), {
    // CSS gives the insets only to a style: a hidden probe padded by them reads them back.
    var probe = document.getElementById('safe-area-probe');
    if (!probe) {
        // The probe is made once and found by its id on later calls. Its padding follows the
        // insets, so a turned phone gives new values without a new element.
        probe = document.createElement('div');
        probe.id = 'safe-area-probe';
        probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
            'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
        document.body.appendChild(probe);
    }
    var s = getComputedStyle(probe);
    var sides = [s.paddingTop, s.paddingRight, s.paddingBottom, s.paddingLeft];
    for (var i = 0; i < 4; ++i) HEAPF64[(insets >> 3) + i] = parseFloat(sides[i]) || 0;
});

// A persisted page may come back from the browser's back-forward cache, so it is reported as 0,
// merely hidden; 1 means it is really going away.
EM_JS(void, ringlet_page_watch_unload, (void), {
    window.addEventListener('pagehide', function (e) { _ringlet_page_hide(e.persisted ? 0 : 1); });
});

// Listens in the capture phase, so a handler that stops propagation further down cannot hide the
// gesture.
EM_JS(void, ringlet_page_unlock_audio, (void), {
    // touchstart is not a gesture that may start audio in Chrome; touchend and click are.
    var events = ['touchend', 'mouseup', 'click', 'keydown'];
    function contexts() {
        // The sound device's one context (WebAudioDevice.cpp), when the browser gave it one.
        return Module.ringletAudio ? [Module.ringletAudio.ctx] : [];
    }
    function unlock() {
        var all = contexts(), waiting = 0;
        all.forEach(function (ac) {
            if (ac.state === 'suspended') {
                ++waiting;
                // resume() finishes later, so this gesture still counts the context as waiting and
                // the listeners stay. If the browser refuses, the next gesture tries again.
                ac.resume();
            }
        });
        // The listeners go at the first gesture that finds nothing suspended. That includes
        // finding no context at all, so the sound device must have made its context before the
        // player's first gesture.
        if (!waiting) events.forEach(function (e) { document.removeEventListener(e, unlock, true); });
    }
    events.forEach(function (e) { document.addEventListener(e, unlock, true); });
    window.ringlet = window.ringlet || {};
    window.ringlet.audioState = function () {
        var all = contexts();
        return all.length ? all[0].state : 'none';
    };
});

// Adds to the window.ringlet object if there is one, so the values other functions here put on it
// survive in whatever order they run. read() copies the text out and frees nothing.
EM_JS(void, ringlet_page_install_api, (void), {
    var api = window.ringlet = window.ringlet || {};
    function read(ptr) { return ptr ? JSON.parse(UTF8ToString(ptr)) : null; }
    // Framebuffer pixels to the page's CSS pixels (what a touch or a click carries).
    function toPage(x, y) {
        // One scale serves both axes, which relies on the canvas keeping its proportions. With a
        // buffer 800 wide in a box 400 wide s is 0.5, so x = 200 lands 100 CSS pixels right of the
        // canvas's left edge.
        var c = Module['canvas'], r = c.getBoundingClientRect(), s = r.width / c.width;
        return { x: r.left + x * s, y: r.top + y * s };
    }
    api.state = function () { return read(_ringlet_state()); };
    api.polePoint = function (i) {
        var p = read(_ringlet_pole_point(i | 0));
        return p ? toPage(p[0], p[1]) : null;
    };
    api.controls = function () {
        return read(_ringlet_controls()).map(function (b) {
            // Two opposite corners are converted; their middle is the point to tap and their
            // difference the size in CSS pixels.
            var a = toPage(b.x, b.y), z = toPage(b.x + b.w, b.y + b.h);
            return { name: b.name, x: (a.x + z.x) / 2, y: (a.y + z.y) / 2, width: z.x - a.x, height: z.y - a.y,
                     reachable: b.reachable };
        });
    };
    api.prefs = function () { return read(_ringlet_prefs()); };
    // Changes a value without saving it, to see that hiding the page saves it.
    api.setUnsavedInt = function (key, value) {
        var n = lengthBytesUTF8(key) + 1, p = _malloc(n);
        stringToUTF8(key, p, n);
        // The key lives in wasm memory only for this call, since it is freed right after.
        _ringlet_set_unsaved_int(p, value | 0);
        _free(p);
    };
});
// clang-format on

namespace ringlet::web {

void PageLog(bool error, const char* text) {
    ringlet_page_log(error ? 1 : 0, text);
}
void PageVibrate(int milliseconds) {
    ringlet_page_vibrate(milliseconds);
}
void PageFail(const char* message) {
    ringlet_page_fail(message);
}
void PageFirstFrameDrawn() {
    ringlet_page_first_frame();
}
void PageLevelOpen(bool open) {
    ringlet_page_level_open(open ? 1 : 0);
}
void PageLevelWon() {
    ringlet_page_level_won();
}
bool PageDrawLight() {
    return ringlet_page_draw_light() != 0;
}
void PageNoteDrawing(bool antialias, double bufferPixelRatio) {
    ringlet_page_note_drawing(antialias ? 1 : 0, bufferPixelRatio);
}
void PageCanvasBox(double* box, double* pixelRatio) {
    ringlet_page_canvas_box(box, pixelRatio);
}
void PageSafeInsets(double* insets) {
    ringlet_page_safe_insets(insets);
}
void PageWatchUnload() {
    ringlet_page_watch_unload();
}
void PageUnlockAudioOnGesture() {
    ringlet_page_unlock_audio();
}
void PageInstallApi() {
    ringlet_page_install_api();
}

// Splits the lines and skips empty ones. For "a=1\nb=2" the first newline is at 3, giving "a=1";
// the second search finds none, so the end at 7 closes "b=2", and start becomes 8 and ends the
// loop.
std::vector<std::string> PageAdParameters() {
    std::vector<std::string> out;
    char* text = ringlet_page_ad_parameters();
    std::string all = text ? text : "";
    std::free(text);
    size_t start = 0;
    while (start < all.size()) {
        size_t nl = all.find('\n', start);
        if (nl == std::string::npos) nl = all.size();
        if (nl > start) out.push_back(all.substr(start, nl - start));
        start = nl + 1;
    }
    return out;
}

// An address with a bare ?daily= gives an empty string, which differs from nullopt for no
// parameter.
std::optional<std::string> PageDailyParameter() {
    char* text = ringlet_page_daily_parameter();
    if (!text) return std::nullopt;
    std::string v = text;
    std::free(text);
    return v;
}

std::string PageAddress() {
    char* text = ringlet_page_address();
    std::string v = text ? text : "";
    std::free(text);
    return v;
}

void PageCopyToClipboard(const std::string& text) {
    ringlet_page_clipboard(text.c_str());
}

// With 50 levels, 7 gives 7, while 0, 51 and abc log an error and give 0. The page side accepts at
// most six digits, so the number fits an int.
int PageLevelParameter(int levels) {
    const int v = ringlet_page_level_parameter();
    if (v == -1) return 0;
    if (v >= 1 && v <= levels) return v;
    PageLog(true, "?level= wants a level number from 1 to the number of levels; starting at the menu");
    return 0;
}

} // namespace ringlet::web
