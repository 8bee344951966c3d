// The chosen theme's background for a scene that starts.
#include "meta/BGHandler.h"

#include "meta/ShopCatalogue.h"
#include "platform/PlayerPrefs.h"

void BGHandler::SetBG() {
    const int chosen = eng::PlayerPrefs::GetInt(shop::ChosenKey(shop::Kind::Theme), 0);
    // A negative number is no theme either.
    if (BG && chosen >= 0 && chosen < int(BGS.size())) BG->picture = BGS[size_t(chosen)];
}
