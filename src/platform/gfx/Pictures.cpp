// The picture atlas: the engine's own pictures, the names a game registers, and the atlas
// that paints them all into one texture at start.
#include "platform/gfx/Pictures.h"

#include <array>
#include <string>
#include <unordered_map>

#include "platform/Log.h"
#include "platform/gfx/PictureCanvas.h"

namespace eng::gfx {

using namespace paint;

namespace {

// The white cross and tick of a dialog's buttons.
bool PaintGlyph(Canvas& c, PictureId id) {
    switch (id) {
    case kPicClose:
        WhiteIcon(c, [](P2 p) {
            return Union(Segment(p, {-0.45f, -0.45f}, {0.45f, 0.45f}, 0.13f),
                         Segment(p, {-0.45f, 0.45f}, {0.45f, -0.45f}, 0.13f));
        });
        break;
    case kPicCheck:
        WhiteIcon(c, [](P2 p) {
            // Both strokes share the elbow at (-0.14, -0.38), so the tick has no gap; move one end
            // and the other must follow.
            return Union(Segment(p, {-0.5f, 0.0f}, {-0.14f, -0.38f}, 0.13f),
                         Segment(p, {-0.14f, -0.38f}, {0.55f, 0.42f}, 0.13f));
        });
        break;
    default:
        return false;
    }
    return true;
}

// The particle sprites: twinkle, soft dot, confetti strip, glowing star, fog puff.
bool PaintParticle(Canvas& c, PictureId id) {
    using std::abs;
    switch (id) {
    case kPicSparkle:
        // The glow falls from 0.55 at the middle to about 0.06 halfway out and next to nothing at
        // radius 1, so the cell's border never shows as an edge.
        c.Glow([](P2 p) { return 0.55f * std::exp(-Dot(p, p) * 9); }, kWhite);
        c.Fill([](P2 p) { return Star(p, {0, 0}, 4, 0.95f, 0.16f, 0); }, kWhite, 3);
        break;
    case kPicSoftDot:
        c.Glow(
            [](P2 p) {
                float r2 = Dot(p, p);
                // The falloff reaches zero at radius 1 with no visible rim: at radius 0.5, r2 is
                // 0.25 and the value 0.5625. The test is needed because the square would rise
                // again outside the circle, back to 1 in the cell's corners, where r2 is 2.
                return r2 < 1 ? (1 - r2) * (1 - r2) : 0.0f;
            },
            kWhite);
        break;
    case kPicConfetti:
        c.Fill([](P2 p) { return Box(p, {0, 0}, {0.36f, 0.8f}, 0.1f); }, kWhite);
        c.Fill([](P2 p) { return Box(p, {-0.12f, 0}, {0.1f, 0.7f}, 0.08f); }, Color{1, 1, 1, 0.35f});
        break;
    case kPicStarSoft:
        c.Glow([](P2 p) { return 0.5f * std::exp(-Dot(p, p) * 4); }, kWhite);
        c.Fill([](P2 p) { return Star(p, {0, -0.04f}, 5, 0.7f, 0.32f) - 0.04f; }, kWhite, 2);
        break;
    case kPicFogPuff:
        c.Glow(
            [](P2 p) {
                const P2 lumps[5] = {{0, 0}, {-0.4f, -0.1f}, {0.38f, -0.06f}, {-0.12f, 0.3f}, {0.2f, 0.26f}};
                const float sizes[5] = {0.55f, 0.36f, 0.38f, 0.36f, 0.32f};
                float a = 0;
                for (int i = 0; i < 5; ++i) {
                    P2 q = p - lumps[i];
                    // Each lump adds 0.55 at its own centre and about 0.06 at a distance equal to
                    // its size, so neighbours melt into one cloud.
                    a += 0.55f * std::exp(-Dot(q, q) / (sizes[i] * sizes[i]) * 2.2f);
                }
                // The cap keeps overlapping lumps from going fully opaque. The second factor is 1
                // up to radius 0.75, 0.5 at 0.875 and 0 from 1 on, so the puff fades out before
                // the cell's border can cut it.
                return std::min(a, 0.9f) * std::clamp((1.0f - Len(p)) * 4, 0.0f, 1.0f);
            },
            kWhite);
        break;
    default:
        return false;
    }
    return true;
}

// The two looks of a switch.
void PaintSwitch(Canvas& c, bool on) {
    auto track = [](P2 p) { return Box(p, {0, 0}, {0.86f, 0.46f}, 0.46f); };
    const P2 knob{on ? 0.4f : -0.4f, 0};
    // With y up, sampling the shape 0.05 higher puts its shadow 0.05 lower. Order matters from
    // here on: track shadow, track, knob shadow, knob, each painted over the one before.
    c.Fill([&](P2 p) { return track(p + P2{0, 0.05f}); }, kShadow, 3);
    c.FillG(track, on ? Rgb(0x5EE08A) : Rgb(0xC9C4D8), on ? Rgb(0x23A85A) : Rgb(0x9D97B0));
    c.Fill([&](P2 p) { return Circle(p + P2{0, 0.05f}, knob, 0.38f); }, kShadow, 3);
    c.FillG([&](P2 p) { return Circle(p, knob, 0.37f); }, kWhite, Rgb(0xE6E2F0));
}

// The layout fills the 1024-pixel square exactly: 32 cells at eight a row take 4 x 128 = 512 rows,
// two rows of banners reach 896, and two rows of marks end at 1024. Changing a size or an id range
// means working these out again.
constexpr int kBannerW = 512, kBannerH = 192, kBannerTop = 512;
// Marks are 64-pixel cells in the strip under the banners.
constexpr int kMarkCell = 64, kMarkTop = kBannerTop + 2 * kBannerH, kMarksPerRow = 1024 / kMarkCell;

// The id ranges have gaps: 0, 33 to 63 and 68 to 95 belong to no place. An id that passes is also
// below kMarkEnd, so it can index the table.
bool InAtlas(PictureId id) {
    return (id >= kFirstCell && id < kCellEnd) || PictureAtlas::IsBanner(id) || PictureAtlas::IsMark(id);
}

// A free id has an empty name and an empty painter; registration sets both together.
struct Entry {
    std::string name;
    PicturePainter paint;
};

// Every picture by id: the engine's own from the start, a game's once registered.
std::array<Entry, kMarkEnd>& Pictures() {
    // Built on the first call, so it is ready however early a registration comes. The id is the
    // index itself, which leaves the ids between the ranges as empty entries.
    static std::array<Entry, kMarkEnd> table = [] {
        std::array<Entry, kMarkEnd> t;
        // Writes straight into the new table: going through RegisterPicture would call Pictures()
        // again while its static is still being initialised.
        auto own = [&](PictureId id, const char* name, PicturePainter paint) {
            t[id] = {name, std::move(paint)};
        };
        // The painters outlive the loop, so each one keeps its own copy of the id.
        for (auto [id, name] : {std::pair{kPicClose, "Close"}, std::pair{kPicCheck, "Check"}})
            own(id, name, [id = id](Canvas& c, const FontAtlas&) { PaintGlyph(c, id); });
        for (auto [id, name] : {std::pair{kPicSparkle, "Sparkle"}, std::pair{kPicSoftDot, "SoftDot"},
                                std::pair{kPicConfetti, "Confetti"}, std::pair{kPicStarSoft, "StarSoft"},
                                std::pair{kPicFogPuff, "FogPuff"}})
            own(id, name, [id = id](Canvas& c, const FontAtlas&) { PaintParticle(c, id); });
        own(kPicSwitchOn, "SwitchOn", [](Canvas& c, const FontAtlas&) { PaintSwitch(c, true); });
        own(kPicSwitchOff, "SwitchOff", [](Canvas& c, const FontAtlas&) { PaintSwitch(c, false); });
        return t;
    }();
    return table;
}

} // namespace

namespace {
// Starts dirty so that the first look-up indexes the engine's own pictures even if no game
// registers one.
struct PictureNameIndex {
    std::unordered_map<std::string, PictureId> byName;
    bool dirty = true;
};
PictureNameIndex& NameIndex() {
    static PictureNameIndex index;
    return index;
}
} // namespace

bool RegisterPicture(PictureId id, std::string_view name, PicturePainter paint) {
    auto refuse = [&](const std::string& why) {
        Logger::Error("picture " + std::string(name) + " (" + std::to_string(id) +
                      ") not registered: " + why);
        return false;
    };
    // This check has to come first, since the ones below index the table with the id. A refusal at
    // any check leaves the table as it was.
    if (!InAtlas(id)) return refuse("the id has no place in the atlas");
    if (name.empty() || !paint) return refuse("a picture needs a name and a painter");
    auto& table = Pictures();
    // Id 15 with the name "Close" passes and gets the new painter; id 15 with another name stops
    // here, and "Close" at another id stops at the next check.
    if (!table[id].name.empty() && table[id].name != name)
        return refuse("the id is " + table[id].name + "'s");
    const PictureId other = FindPicture(name);
    if (other != kNoPicture && other != id) return refuse("the name is taken by id " + std::to_string(other));
    table[id] = {std::string(name), std::move(paint)};
    // Must follow the FindPicture call above, which may have just rebuilt the index without this
    // name and cleared the flag.
    NameIndex().dirty = true;
    return true;
}

PictureId FindPicture(std::string_view name) {
    // Asked for every drawn mark and picture each frame: one hash look-up, not a walk of every
    // name. The index is made again after a registration (they come before the first frame).
    if (name.empty()) return kNoPicture;
    auto& index = NameIndex();
    if (index.dirty) {
        index.byName.clear();
        const auto& table = Pictures();
        for (PictureId id = 1; id < kMarkEnd; ++id)
            if (!table[id].name.empty()) index.byName.emplace(table[id].name, id); // the first of a name wins
        index.dirty = false;
    }
    // The map is keyed by std::string, so the view is copied into one for the look-up.
    const auto it = index.byName.find(std::string(name));
    return it == index.byName.end() ? kNoPicture : it->second;
}

// The view points into the table's own string, so registering that id again can invalidate it. An
// id without a picture gives an empty view.
std::string_view PictureName(PictureId id) {
    if (id >= kMarkEnd) return {};
    return Pictures()[id].name;
}

std::vector<PictureId> KnownPictures() {
    std::vector<PictureId> ids;
    const auto& table = Pictures();
    for (PictureId id = 1; id < kMarkEnd; ++id)
        if (table[id].paint) ids.push_back(id);
    return ids;
}

PictureRegion PictureAtlas::Region(PictureId id) const {
    // Depends on the table and not on the pixels, so a region can be asked for before Build.
    if (id >= kMarkEnd || !Pictures()[id].paint) return {};
    const float s = static_cast<float>(kSize);
    if (id >= kFirstCell && id < kCellEnd) {
        // Id 30 is cell 29: column 5, row 3, so x = 640, y = 384 and the region runs from (0.625,
        // 0.375) to (0.75, 0.5).
        int i = id - kFirstCell, x = (i % 8) * kCell, y = (i / 8) * kCell;
        return {static_cast<float>(x) / s, static_cast<float>(y) / s, static_cast<float>(x + kCell) / s,
                static_cast<float>(y + kCell) / s, 1};
    }
    if (IsBanner(id)) {
        // Id 67 is banner 3: x = 512, y = 512 + 192 = 704, with an aspect of about 2.67.
        int i = id - kFirstBanner, x = (i % 2) * kBannerW, y = kBannerTop + (i / 2) * kBannerH;
        return {static_cast<float>(x) / s, static_cast<float>(y) / s, static_cast<float>(x + kBannerW) / s,
                static_cast<float>(y + kBannerH) / s, static_cast<float>(kBannerW) / kBannerH};
    }
    if (IsMark(id)) {
        // Id 113 is mark 17: column 1, row 1, so x = 64 and y = 896 + 64 = 960.
        int i = id - kFirstMark, x = (i % kMarksPerRow) * kMarkCell,
            y = kMarkTop + (i / kMarksPerRow) * kMarkCell;
        return {static_cast<float>(x) / s, static_cast<float>(y) / s, static_cast<float>(x + kMarkCell) / s,
                static_cast<float>(y + kMarkCell) / s, 1};
    }
    return {};
}

void PictureAtlas::Build(const FontAtlas& font) {
    // Zero is transparent black, which is what places without a picture keep. Assigning afresh
    // also wipes an earlier build, and from here on built() is true.
    pixels_.assign(static_cast<size_t>(kSize) * kSize * 4, 0);
    const auto& table = Pictures();
    for (PictureId id = 1; id < kMarkEnd; ++id) {
        if (!table[id].paint) continue;
        if (id >= kFirstCell && id < kCellEnd) {
            Canvas c(kCell, kCell, 1);
            table[id].paint(c, font);
            int i = id - kFirstCell;
            // The corner must match the one Region works out for the same id, here and in the two
            // branches below; change them together.
            c.CopyTo(pixels_, kSize, (i % 8) * kCell, (i / 8) * kCell);
        } else if (IsBanner(id)) {
            // The aspect widens the painter's x range to about -2.67..2.67 while y stays -1..1, so
            // round shapes stay round.
            Canvas c(kBannerW, kBannerH, static_cast<float>(kBannerW) / kBannerH);
            table[id].paint(c, font);
            int i = id - kFirstBanner;
            c.CopyTo(pixels_, kSize, (i % 2) * kBannerW, kBannerTop + (i / 2) * kBannerH);
        } else if (IsMark(id)) {
            Canvas c(kMarkCell, kMarkCell, 1);
            table[id].paint(c, font);
            int i = id - kFirstMark;
            c.CopyTo(pixels_, kSize, (i % kMarksPerRow) * kMarkCell,
                     kMarkTop + (i / kMarksPerRow) * kMarkCell);
        }
    }
}

} // namespace eng::gfx
