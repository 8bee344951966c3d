// The game's screen style: a violet ink on cool white cards, one green for the main action.
#include "looks/UiStyle.h"

namespace looks {

using eng::kit::RoleBit;
using eng::kit::TextRole;

const eng::kit::Style& UiStyle() {
    static const eng::kit::Style style{
        eng::kit::Palette{
            /*ink*/ {0.20f, 0.16f, 0.36f, 1},
            /*softInk*/ {0.42f, 0.40f, 0.54f, 1},
            /*onColour*/ {1, 1, 1, 1},
            /*card*/ {0.98f, 0.97f, 1.0f, 1},
            /*well*/ {0.93f, 0.91f, 0.98f, 1},
            /*shade*/ {0.05f, 0.03f, 0.12f, 0.62f},
            /*primary*/ {0.26f, 0.74f, 0.38f, 1},
            /*secondary*/ {0.42f, 0.32f, 0.84f, 1},
            /*muted*/ {0.89f, 0.87f, 0.95f, 1},
            /*mutedInk*/ {0.38f, 0.33f, 0.56f, 1},
            /*done*/ {0.86f, 0.95f, 0.87f, 1},
            /*doneInk*/ {0.18f, 0.52f, 0.26f, 1},
            /*highlight*/ {0.98f, 0.74f, 0.18f, 1},
            /*badge*/ {0.93f, 0.22f, 0.32f, 1},
            /*pill*/ {0.16f, 0.14f, 0.32f, 1},
            /*toast*/ {0.08f, 0.07f, 0.14f, 0.92f},
            /*scrim*/ {0.12f, 0.11f, 0.24f, 0.92f},
            /*tabOn*/ {0.42f, 0.32f, 0.84f, 1},
            /*tabOff*/ {0.60f, 0.56f, 0.74f, 1},
        },
        eng::kit::TypeScale{/*hero*/ 170, /*display*/ 110, /*title*/ 72, /*heading*/ 60, /*body*/ 50,
                            /*label*/ 46,
                            /*caption*/ 40,
                            // Titles, buttons and counters drawn heavier; lines of a card and small
                            // print lighter, which reads better small.
                            /*displayRoles*/ RoleBit(TextRole::Hero) | RoleBit(TextRole::Display) |
                                RoleBit(TextRole::Title) | RoleBit(TextRole::Heading) |
                                RoleBit(TextRole::Label),
                            /*rim*/ {0.12f, 0.07f, 0.26f, 0.9f}, /*rimWidth*/ 0.075f},
        eng::kit::Metrics{/*cardCorner*/ 56, /*buttonRound*/ 0.3f, /*closeSize*/ 104, /*closeInset*/ 36,
                          /*titleTop*/ 110, /*titleHeight*/ 110, /*badgeRound*/ 0.5f},
    };
    return style;
}

const UiTints& Tints() {
    static const UiTints tints{
        /*gem*/ {0.30f, 0.82f, 0.96f, 1},
        /*heart*/ {0.94f, 0.27f, 0.38f, 1},
        /*powerUp*/ {0.98f, 0.62f, 0.16f, 1},
        /*offer*/ {1.0f, 0.82f, 0.22f, 1},
        /*undo*/ {0.52f, 0.44f, 0.94f, 1},
        /*gold*/ {0.98f, 0.74f, 0.18f, 1},
        /*track*/ {1.0f, 0.6f, 0.2f, 1},
        /*shop*/ {0.55f, 0.38f, 0.92f, 1},
        /*daily*/ {0.22f, 0.55f, 0.95f, 1},
    };
    return tints;
}

} // namespace looks
