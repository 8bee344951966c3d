// `ringlet.js` / `ringlet.wasm`: the game in the browser (web/index.html is its page).
#include "host/web/WebHost.h"

int main() {
    // Never destroyed: the main loop outlives main(), and the page's end needs no clean-up.
    auto* host = new ringlet::web::WebHost();
    return host->Start(ringlet::app::RingletPageApp()) ? 0 : 1;
}
