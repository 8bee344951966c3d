// `ringlet.js` / `ringlet.wasm`: the game in the browser (web/index.html is its page).
#include "host/web/WebHost.h"
#include "host/web/WebPage.h"
#include "scenes/GameScenes.h"
#include "scenes/ShippedLevels.h"

int main() {
    // Never destroyed: the main loop outlives main(), and the page's end needs no clean-up.
    auto* host = new ringlet::web::WebHost();
    ringlet::web::WebHost::Options options;
    options.level = ringlet::web::PageLevelParameter(int(ShippedLevels().size()));
    return host->Start(options) ? 0 : 1;
}
