// A passed platform's best stars.
#include "meta/PlatformStars.h"

#include <cstdlib>
#include <string>

#include "meta/Platform.h"
#include "platform/PlayerPrefs.h"

void PlatformStars::Update() {
    // The map sets the passed look as it starts: follow its check mark rather than run first.
    const bool passed = platform && platform->checkMark && platform->checkMark->activeSelf();
    // Past the first page the map renumbers its platforms: the shown number is the true one.
    const int shownNumber = platform ? std::atoi(platform->_LevelIdx().c_str()) : 0;
    const int level = shownNumber > 0 ? shownNumber - 1 : levelNumber;
    const int best =
        passed && level > 0 ? eng::PlayerPrefs::GetInt("BestStars" + std::to_string(level), 0) : 0;
    if (best == shown_) return;
    shown_ = best;
    for (size_t i = 0; i < stars.size(); ++i) {
        stars[i]->gameObject()->SetActive(best > 0);
        stars[i]->color = int(i) < best ? kLit : kDim;
    }
}
