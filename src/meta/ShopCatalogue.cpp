// Look-ups over the shop's catalogue.
#include "meta/ShopCatalogue.h"

namespace shop {

const Item& ItemOf(Kind kind, int index) {
    const Item* first = nullptr;
    int at = 0;
    for (const Item& i : kCatalogue) {
        if (i.kind != kind) continue;
        if (!first) first = &i;
        // The position advances only on rows of the asked kind: Skin 1 passes six themes and
        // Glossy, then returns Matte.
        if (at++ == index) return i;
    }
    // Reached for a negative or too large index.
    return first ? *first : kCatalogue[0];
}

std::string OwnedKey(Kind kind, int index) {
    return std::string(ShelfOf(kind).ownedStem) + std::to_string(index);
}

} // namespace shop
