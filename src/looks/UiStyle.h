// The game's screen style: the one palette, type scale and sizes every screen of the game is
// built with (through eng::kit), and the tints of the game's own icons.
#pragma once
#include "platform/UiKit.h"

namespace looks {

// Handed to every eng::kit::Kit the game builds, and to the stand-in ads.
const eng::kit::Style& UiStyle();

// The colours of the game's icons where they stand on a card or the scene (on a coloured
// button they take the kit's onColour).
struct UiTints {
    eng::Color gem;     // gems
    eng::Color heart;   // lives
    eng::Color powerUp; // the power-up buttons' face
    eng::Color offer;   // the limited-time offer's filling ring
    eng::Color undo;    // the undo reward's icon
    eng::Color gold;    // stars, gifts
    eng::Color track;   // the reward track's button
    eng::Color shop;    // the shop's button
    eng::Color daily;   // the daily puzzle's button
};
const UiTints& Tints();

} // namespace looks
