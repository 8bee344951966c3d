// The picture atlas: the engine's own pictures, the names a game registers, the canvas they are
// painted on, and the atlas's places for them.
#include "platform/gfx/Pictures.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/Log.h"
#include "platform/gfx/PictureCanvas.h"

namespace eng::gfx {

namespace paint {

// Keeps the smallest squared distance to an edge and takes one root at the end; the sign flips at
// each edge crossed by a ray from the point, so an odd count means inside (negative). Neighbouring
// corners must differ, as the projection divides by the edge's squared length.
float PolygonOf(P2 p, const P2* v, size_t n) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        P2 e = v[j] - v[i], w = p - v[i];
        P2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
        d = std::min(d, Dot(b, b));
        // An edge counts from its lower end up to, but not including, its upper one, so a ray
        // through a shared corner is not counted twice and a level edge never counts. All three
        // true is a crossing of an edge rising from i to j, all three false of a falling one.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

void Canvas::FillG(ShapeFn sdf, Color top, Color bottom, float soft) {
    // Blocks of pixels far outside the shape are skipped and blocks deep inside are filled
    // without asking the shape again: one distance at the block's centre tells both (the
    // shapes here never overstate a distance by more than half).
    constexpr int B = 8;
    // In pixels: 8 x 0.75 x 1.5 + 1 = 10 for a soft of 1. A block's corner is 4 x sqrt(2), about
    // 5.7, from its centre; the factor 1.5 allows for overstated distances and soft for the faded
    // edge. A smaller reach could drop or flatten pixels on the outline.
    const float reach = B * 0.75f * 1.5f + soft;
    for (int by = 0; by < h_; by += B)
        for (int bx = 0; bx < w_; bx += B) {
            P2 centre{(static_cast<float>(bx) + B * 0.5f) * unit_ - halfX_,
                      1 - (static_cast<float>(by) + B * 0.5f) * unit_};
            float dc = sdf(centre) / unit_;
            if (dc > reach) continue;
            const bool inside = dc < -reach;
            for (int y = by; y < std::min(by + B, h_); ++y)
                for (int x = bx; x < std::min(bx + B, w_); ++x) {
                    P2 p = At(x, y);
                    // The outline itself gets half coverage. With soft 4 the fade runs from 2
                    // pixels inside (0.5 + 2 / 4 = 1) to 2 pixels outside (0); soft must be above
                    // zero, since it divides.
                    float cov = inside ? 1.0f : std::clamp(0.5f - sdf(p) / unit_ / soft, 0.0f, 1.0f);
                    if (cov <= 0) continue;
                    float t = std::clamp(0.5f - p.y * 0.5f, 0.0f, 1.0f);
                    Over(x, y, Lerp(top, bottom, t), cov);
                }
        }
}

// An alpha says nothing about how far away the shape ends, so no blocks can be skipped here and
// each pixel is asked.
void Canvas::Glow(ShapeFn alpha, Color c) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float a = std::clamp(alpha(At(x, y)), 0.0f, 1.0f);
            if (a > 0) Over(x, y, c, a);
        }
}

// Replaces the target's pixels rather than blending, and leaves the colours premultiplied. The
// caller must make sure that the canvas fits at (x0, y0). Adding 0.5 rounds to the nearest byte:
// 0.5 becomes 128.
void Canvas::CopyTo(std::vector<uint8_t>& atlas, int atlasW, int x0, int y0) const {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const Rgba& s = buf_[static_cast<size_t>(y * w_ + x)];
            uint8_t* o = &atlas[(static_cast<size_t>(y0 + y) * static_cast<size_t>(atlasW) +
                                 static_cast<size_t>(x0 + x)) *
                                4];
            auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
            o[0] = b(s.r);
            o[1] = b(s.g);
            o[2] = b(s.b);
            o[3] = b(s.a);
        }
}

} // namespace paint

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
        c.Glow([](P2 p) { return 0.55f * std::exp(-Dot(p, p) * 9); }, kWhite);
        c.Fill([](P2 p) { return Star(p, {0, 0}, 4, 0.95f, 0.16f, 0); }, kWhite, 3);
        break;
    case kPicSoftDot:
        c.Glow(
            [](P2 p) {
                float r2 = Dot(p, p);
                // Reaches zero at radius 1 with no slope left, so the dot shows no rim; halfway
                // out r2 is 0.25 and the alpha 0.75 x 0.75, about 0.56.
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
                    a += 0.55f * std::exp(-Dot(q, q) / (sizes[i] * sizes[i]) * 2.2f);
                }
                // The lumps overlap, so their sum is capped at 0.9. The second factor fades the
                // puff between radius 0.75 and 1 (0.5 at 0.875), which keeps it from being cut off
                // at the cell's border.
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
    // Adding 0.05 to the point asked about moves the shape down by as much. The shadow has to be
    // filled before the track, which then covers all but its lower rim.
    c.Fill([&](P2 p) { return track(p + P2{0, 0.05f}); }, kShadow, 3);
    c.FillG(track, on ? Rgb(0x5EE08A) : Rgb(0xC9C4D8), on ? Rgb(0x23A85A) : Rgb(0x9D97B0));
    c.Fill([&](P2 p) { return Circle(p + P2{0, 0.05f}, knob, 0.38f); }, kShadow, 3);
    c.FillG([&](P2 p) { return Circle(p, knob, 0.37f); }, kWhite, Rgb(0xE6E2F0));
}

// Two banners side by side take 1024 pixels; kMarkTop comes to 512 + 2 x 192 = 896 and
// kMarksPerRow to 16.
constexpr int kBannerW = 512, kBannerH = 192, kBannerTop = 512;
// Marks are 64-pixel cells in the strip under the banners.
constexpr int kMarkCell = 64, kMarkTop = kBannerTop + 2 * kBannerH, kMarksPerRow = 1024 / kMarkCell;

// Has to accept the same ids as PlaceOf has a place for: a picture let in here without one would
// register and then never be painted.
bool InAtlas(PictureId id) {
    return (id >= kFirstCell && id < kCellEnd) || PictureAtlas::IsBanner(id) || PictureAtlas::IsMark(id);
}

// An empty name marks an id as free.
struct Entry {
    std::string name;
    PicturePainter paint;
};

// Every picture by id: the engine's own from the start, a game's once registered.
std::array<Entry, kMarkEnd>& Pictures() {
    // Made on the first call, so a registration that runs during static initialisation already
    // finds the engine's own pictures in it.
    static std::array<Entry, kMarkEnd> table = [] {
        std::array<Entry, kMarkEnd> t;
        auto own = [&](PictureId id, const char* name, PicturePainter paint) {
            t[id] = {name, std::move(paint)};
        };
        // The painter outlives this loop, so it holds its own copy of the id.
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
struct PictureNameIndex {
    std::vector<PictureId> byName; // the named pictures in the order of their names, then ids
    bool dirty = true;
};
PictureNameIndex& NameIndex() {
    static PictureNameIndex index;
    return index;
}
} // namespace

// Registering an id again under its own name replaces the painter and succeeds; a refused call
// leaves the table as it was. Pixels painted earlier do not change until Build or Paint runs
// again.
bool RegisterPicture(PictureId id, std::string_view name, PicturePainter paint) {
    auto refuse = [&](const std::string& why) {
        Logger::Error("picture " + std::string(name) + " (" + std::to_string(id) +
                      ") not registered: " + why);
        return false;
    };
    if (!InAtlas(id)) return refuse("the id has no place in the atlas");
    if (name.empty() || !paint) return refuse("a picture needs a name and a painter");
    auto& table = Pictures();
    if (!table[id].name.empty() && table[id].name != name)
        return refuse("the id is " + table[id].name + "'s");
    const PictureId other = FindPicture(name);
    if (other != kNoPicture && other != id) return refuse("the name is taken by id " + std::to_string(other));
    table[id] = {std::string(name), std::move(paint)};
    NameIndex().dirty = true;
    return true;
}

PictureId FindPicture(std::string_view name) {
    // Asked for every drawn mark and picture each frame: a binary search of the names, not a
    // walk of every one. The index is made again after a registration (they come before the
    // first frame).
    if (name.empty()) return kNoPicture;
    auto& index = NameIndex();
    const auto& table = Pictures();
    if (index.dirty) {
        // Sorted by insertion: a picture goes after every one of the same name, so the first of a
        // name (the lowest id) is the one found.
        auto& ids = index.byName;
        ids.clear();
        for (PictureId id = 1; id < kMarkEnd; ++id) {
            if (table[id].name.empty()) continue;
            ids.push_back(id);
            // With Close already in, Check lands behind it and swaps one place forward, as "Close"
            // sorts after "Check".
            for (size_t i = ids.size() - 1; i > 0 && table[ids[i - 1]].name > table[id].name; --i)
                std::swap(ids[i], ids[i - 1]);
        }
        index.dirty = false;
    }
    // This is the first name not less than the one asked for, which may be a different name or the
    // end, hence the second comparison.
    const auto it = std::lower_bound(index.byName.begin(), index.byName.end(), name,
                                     [&](PictureId id, std::string_view n) { return table[id].name < n; });
    return it != index.byName.end() && table[*it].name == name ? *it : kNoPicture;
}

// The view points into the table's own string, so it should not be kept across a new registration
// of that id. An id without a picture gives an empty view.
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

namespace {
// A picture's place in the atlas, in pixels.
struct Place {
    int x = 0, y = 0, w = 0, h = 0;
};
// The index within a range gives column and row: cell 10 is column 2, row 1; banner 3 lies at
// (512, 704); mark 17 at (64, 960). A width of zero tells Region and Paint that the id has no
// place.
Place PlaceOf(PictureId id) {
    if (id >= kFirstCell && id < kCellEnd) {
        const int i = id - kFirstCell;
        return {(i % 8) * PictureAtlas::kCell, (i / 8) * PictureAtlas::kCell, PictureAtlas::kCell,
                PictureAtlas::kCell};
    }
    if (PictureAtlas::IsBanner(id)) {
        const int i = id - kFirstBanner;
        return {(i % 2) * kBannerW, kBannerTop + (i / 2) * kBannerH, kBannerW, kBannerH};
    }
    if (PictureAtlas::IsMark(id)) {
        const int i = id - kFirstMark;
        return {(i % kMarksPerRow) * kMarkCell, kMarkTop + (i / kMarksPerRow) * kMarkCell, kMarkCell,
                kMarkCell};
    }
    return {};
}
} // namespace

// Texture coordinates as left, top, right, bottom, then width over height, about 2.67 for a
// banner. An id with no painter or no place gives the default region.
PictureRegion PictureAtlas::Region(PictureId id) const {
    if (id >= kMarkEnd || !Pictures()[id].paint) return {};
    const Place p = PlaceOf(id);
    if (p.w == 0) return {};
    const float s = static_cast<float>(kSize);
    return {static_cast<float>(p.x) / s, static_cast<float>(p.y) / s, static_cast<float>(p.x + p.w) / s,
            static_cast<float>(p.y + p.h) / s, static_cast<float>(p.w) / static_cast<float>(p.h)};
}

PictureTile PictureAtlas::Paint(PictureId id, const FontAtlas& font) {
    PictureTile tile;
    if (id >= kMarkEnd || !Pictures()[id].paint) return tile;
    const Place p = PlaceOf(id);
    if (p.w == 0) return tile;
    tile.x = p.x, tile.y = p.y, tile.w = p.w, tile.h = p.h;
    // Half the width in units is the aspect, so a banner's x runs to about 2.67 either way while y
    // stays within 1, and circles stay round.
    Canvas c(tile.w, tile.h, static_cast<float>(tile.w) / static_cast<float>(tile.h));
    Pictures()[id].paint(c, font);
    tile.rgba.resize(static_cast<size_t>(tile.w) * static_cast<size_t>(tile.h) * 4);
    c.CopyTo(tile.rgba, tile.w, 0, 0);
    return tile;
}

// Starts from transparent black, so places without a picture stay clear. Tiles are copied row by
// row because the atlas's rows are kSize wide; an empty tile has no rows and copies nothing.
void PictureAtlas::Build(const FontAtlas& font) {
    pixels_.assign(static_cast<size_t>(kSize) * kSize * 4, 0);
    for (PictureId id : KnownPictures()) {
        const PictureTile t = Paint(id, font);
        for (int y = 0; y < t.h; ++y)
            std::copy_n(&t.rgba[static_cast<size_t>(y * t.w) * 4], static_cast<size_t>(t.w) * 4,
                        &pixels_[(static_cast<size_t>(t.y + y) * kSize + static_cast<size_t>(t.x)) * 4]);
    }
}

} // namespace eng::gfx
