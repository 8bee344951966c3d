// Layout checks for UI trees on phone screens of several shapes: every control on the screen and
// inside its parent, inactive ones included (panels open later), and no two buttons of one parent
// that show at once on top of each other. Controls that fill their parent (a glow behind an icon,
// a bar over its track) may overlap, and so may the looks of one place, one showing at a time.
#pragma once
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/GameObject.h"
#include "platform/UI.h"

namespace test {

inline bool FillsParent(const eng::UIRect& r) {
    return r.anchorMin.x == 0 && r.anchorMin.y == 0 && r.anchorMax.x == 1 && r.anchorMax.y == 1;
}
inline bool Inside(const eng::Rect& in, const eng::Rect& out) {
    const float slack = 0.5f;
    return in.x >= out.x - slack && in.y >= out.y - slack && in.x + in.w <= out.x + out.w + slack &&
           in.y + in.h <= out.y + out.h + slack;
}
inline bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Checks one object's children, then theirs.
inline void CheckTree(eng::GameObject* o, eng::Vec2 screen) {
    const eng::Rect whole{0, 0, screen.x, screen.y};
    std::vector<std::pair<eng::GameObject*, eng::Rect>> placed;
    for (eng::GameObject* c : o->children()) {
        CheckTree(c, screen);
        auto* r = c->GetComponent<eng::UIRect>();
        if (!r) continue;
        const eng::Rect rect = r->ScreenRect(screen);
        EXPECT_TRUE(Inside(rect, whole))
            << c->name << " leaves a " << screen.x << "x" << screen.y << " screen";
        if (auto* pr = o->GetComponent<eng::UIRect>()) {
            EXPECT_TRUE(Inside(rect, pr->ScreenRect(screen))) << c->name << " leaves " << o->name;
        }
        if (!FillsParent(*r) && c->activeSelf() && c->GetComponent<eng::Button>())
            placed.push_back({c, rect});
    }
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t k = i + 1; k < placed.size(); ++k)
            EXPECT_FALSE(Overlap(placed[i].second, placed[k].second))
                << placed[i].first->name << " and " << placed[k].first->name << " in " << o->name << " on "
                << screen.x << "x" << screen.y;
}

} // namespace test
