// Scene graph to draw list.
#include "platform/render/SceneDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/Components.h"
#include "platform/UI.h"
#include "platform/gfx/Meshes.h"
#include "platform/gfx/Pictures.h"

namespace eng::render {
namespace {

gfx::MeshId MeshFor(const MeshShape& s, Mat4& model) {
    switch (s.kind) {
    case MeshKind::Torus: {
        // The built-in ring has major radius 0.5: scale it to the shape's own.
        float k = s.a > 0 ? s.a / 0.5f : 1;
        model = model * Mat4::ScaleM({k, k, k});
        return gfx::kMeshRing;
    }
    case MeshKind::Cylinder:
        // Ours are centred on the object; the built-in one stands on y = 0.
        model = model * Mat4::Translate({0, -0.5f, 0});
        return gfx::kMeshPole;
    case MeshKind::RoundedBox:
        return gfx::kMeshBase;
    case MeshKind::Box:
        return gfx::kMeshBox;
    case MeshKind::Sphere:
        return gfx::kMeshSphere;
    case MeshKind::Quad:
    case MeshKind::Disc:
        return gfx::kMeshQuad;
    }
    return gfx::kMeshBox;
}

gfx::ParticleKind KindFor(ParticleKind k) {
    switch (k) {
    case ParticleKind::Sparkle:
        return gfx::ParticleKind::Sparkle;
    case ParticleKind::Confetti:
        return gfx::ParticleKind::Confetti;
    case ParticleKind::StarAura:
        return gfx::ParticleKind::Star;
    case ParticleKind::Fog:
        return gfx::ParticleKind::Fog;
    }
    return gfx::ParticleKind::Sparkle;
}

// What the draw walk does with a component of the engine's renderer list. The classes
// themselves are told apart by their ids (looked up once a walk), a comparison each; a class
// derived from one of them is found the longer way.
enum class Drawn { Mesh, Emitter, Badge, Billboard, Text, Backdrop, Nothing };

struct DrawnClasses {
    ComponentTypeId mesh = ComponentTypeOf<MeshRenderer>(), emitter = ComponentTypeOf<ParticleEmitter>(),
                    badge = ComponentTypeOf<ScreenBadge>(), billboard = ComponentTypeOf<Billboard>(),
                    text = ComponentTypeOf<TextMesh>(), backdrop = ComponentTypeOf<Backdrop>();

    Drawn Of(Component* c) const {
        const ComponentTypeId id = c->typeId();
        if (id == mesh) return Drawn::Mesh;
        if (id == emitter) return Drawn::Emitter;
        if (id == badge) return Drawn::Badge;
        if (id == billboard) return Drawn::Billboard;
        if (id == text) return Drawn::Text;
        if (id == backdrop) return Drawn::Backdrop;
        if (ComponentCast<MeshRenderer>(c)) return Drawn::Mesh;
        if (ComponentCast<ParticleEmitter>(c)) return Drawn::Emitter;
        if (ComponentCast<ScreenBadge>(c)) return Drawn::Badge;
        if (ComponentCast<Billboard>(c)) return Drawn::Billboard;
        if (ComponentCast<TextMesh>(c)) return Drawn::Text;
        if (ComponentCast<Backdrop>(c)) return Drawn::Backdrop;
        return Drawn::Nothing;
    }
};

// A flat-topped box the board stands on (a shelf, a base, a bar): rings and boxes resting on
// it cast their soft shadows onto its top.
struct Surface {
    Vec3 centre, size;
    bool castsShadow;
    float Top() const { return centre.y + size.y * 0.5f; }
    float Bottom() const { return centre.y - size.y * 0.5f; }
    bool Covers(Vec3 p) const {
        return std::fabs(p.x - centre.x) <= size.x * 0.5f && std::fabs(p.z - centre.z) <= size.z * 0.5f;
    }
};

// The highest surface top under `p` at or below `below`; none when nothing is under it.
const Surface* SurfaceUnder(const std::vector<Surface>& surfaces, Vec3 p, float below) {
    const Surface* best = nullptr;
    for (const Surface& s : surfaces)
        if (s.Covers(p) && s.Top() <= below + 0.01f && (!best || s.Top() > best->Top())) best = &s;
    return best;
}

// Contact shadows: a box resting on another darkens the top under it; a ring darkens the top
// under it, wider and fainter the higher it flies, so a flight reads as a hop. Nothing in the
// air over the backdrop casts a shadow onto it.
template <class Ring>
void AddContactShadows(const std::vector<Ring>& rings, const std::vector<Surface>& surfaces,
                       gfx::DrawList& out) {
    for (const Surface& s : surfaces) {
        if (!s.castsShadow) continue;
        const Surface* under = SurfaceUnder(surfaces, s.centre, s.Bottom());
        if (!under || under == &s || s.Bottom() - under->Top() > 0.05f) continue;
        out.shadows.push_back(
            {{s.centre.x, under->Top() + 0.002f, s.centre.z}, s.size.x * 0.72f, s.size.z * 0.72f, 0.34f});
    }
    for (const auto& r : rings) {
        const float tube = 0.16f * r.scale;
        const Surface* under = SurfaceUnder(surfaces, r.centre, r.centre.y - tube);
        if (!under) continue;
        const float outer = (0.5f + 0.16f) * r.scale;
        const float height = std::max(0.0f, r.centre.y - tube - under->Top());
        const float spread = 1 + std::min(height, 4.0f) * 0.12f;
        const float strength = 0.32f * std::clamp(1 - height / 5, 0.25f, 1.0f);
        out.shadows.push_back(
            {{r.centre.x, under->Top() + 0.003f, r.centre.z}, outer * spread, outer * spread, strength});
    }
}

// A badge over the scene: a round disc the size of its object's scale on the screen, with its
// picture or word in the middle.
void AddBadge(const Camera& cam, Vec2 screen, const ScreenBadge& b, gfx::DrawList& out,
              PictureNames& pictures) {
    GameObject* o = b.gameObject();
    const Vec3 centre = o->position();
    const float half = o->lossyScale().x * 0.5f;
    const Vec3 c = cam.WorldToScreenPoint(centre, screen);
    const Vec3 side = cam.WorldToScreenPoint(centre + Vec3{half, 0, 0}, screen);
    if (c.z <= 0) return; // behind the camera
    const float r = std::max(8.0f, std::fabs(side.x - c.x));
    if (!b.disc) {
        if (!b.picture.empty()) out.AddPicture({c.x - r, c.y - r, 2 * r, 2 * r}, pictures.Find(b.picture));
        return;
    }
    const gfx::ScreenRect disc{c.x - r, c.y - r, 2 * r, 2 * r};
    gfx::UiItem& badge = out.AddRect(disc, b.fill, r);
    badge.outline = {1, 1, 1, 1};
    badge.outlineWidth = std::max(2.0f, r * 0.1f);
    badge.shadow = {0, 0, 0, 0.25f};
    badge.shadowOffset = std::max(2.0f, r * 0.08f);
    badge.gloss = 0.4f;
    if (!b.picture.empty()) {
        out.AddPicture({c.x - r * 0.62f, c.y - r * 0.62f, r * 1.24f, r * 1.24f}, pictures.Find(b.picture));
    } else if (!b.text.empty()) {
        out.AddText({c.x - r, c.y - r, 2 * r, 2 * r}, b.text, r * 0.62f, {1, 1, 1, 1}).bold = true;
    }
}

struct RingSpot {
    Vec3 centre;
    float scale;
};

// One mesh renderer's draw, the mark on its surface, and what it adds to the contact shadows.
void AddMeshDraw(GameObject* o, const MeshRenderer& mr, gfx::DrawList& out, std::vector<RingSpot>& rings,
                 std::vector<Surface>& surfaces, PictureNames& pictures) {
    const Material& mat = *mr.material;
    gfx::MeshDraw& d = out.meshes.emplace_back();
    d.model = o->WorldMatrix();
    const Vec3 at = d.model.Translation(); // where the object is: its origin in the world
    d.mesh = MeshFor(mr.mesh, d.model);
    d.material.color = mat.color;
    d.material.gloss = mat.gloss;
    d.material.emissive = mat.glow;
    if (mat.satin) d.material.look = gfx::Look::Satin;
    if (mat.metal) d.material.look = gfx::Look::Metal;
    const Vec3 s = o->lossyScale();
    if (mr.mesh.kind == MeshKind::Torus) {
        const float ringScale = (mr.mesh.a > 0 ? mr.mesh.a / 0.5f : 1) * std::max(s.x, s.z);
        if (!mat.mark.empty())
            out.billboards.push_back({gfx::TorusFront(at, ringScale, out.camera.eye),
                                      mat.markSize * std::max(s.x, s.z),
                                      pictures.Find(mat.mark),
                                      {1, 1, 1, 1}});
        if (mr.castsShadow) rings.push_back({at, ringScale});
    } else if (mr.mesh.kind == MeshKind::RoundedBox || mr.mesh.kind == MeshKind::Box) {
        surfaces.push_back({at, s, mr.castsShadow});
    }
}

// What a UI object's children are placed in, handed down the walk so each rectangle is placed
// once from its parent's instead of every one going up its own parent chain again.
struct UiAbove {
    Rect parentRect;   // the children's parent rectangle in pixels
    float canvasScale; // the scale of the canvas above them
    size_t chainStart; // where the objects between them and that canvas begin in the chain
    bool greyed;       // they stand on a greyed control
};

// A greyed control's colour: its lightness in a soft grey, at half its opacity.
Color GreyedColour(Color c) {
    const float light = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    const float grey = 0.45f + 0.45f * light;
    return {grey, grey, grey, c.a * 0.5f};
}

// `chain` holds the objects from the nearest canvas down to the parent (the canvas excluded);
// `above` is null at the walk's root, whose rectangle is found the long way.
void WalkUI(GameObject* o, Vec2 screen, float scale, gfx::DrawList& out, std::vector<GameObject*>& chain,
            const UiAbove* above, PictureNames& pictures) {
    if (o->destroyed() || !o->activeSelf()) return;
    const Canvas* ownCanvas = o->GetComponent<Canvas>();
    const float canvasScale = ownCanvas ? ownCanvas->ScaleFactor(screen) : above ? above->canvasScale : 1;
    const Rect screenRect{0, 0, screen.x, screen.y};
    const Greyed* greyedHere = o->GetComponent<Greyed>();
    const bool greyed = (above && above->greyed) || (greyedHere && greyedHere->enabled());
    UiAbove below{screenRect, canvasScale, ownCanvas ? chain.size() : above ? above->chainStart : 0, greyed};
    if (auto* r = o->GetComponent<UIRect>()) {
        Rect rc;
        if (above) {
            Vec2 inherited{1, 1};
            for (size_t i = chain.size(); i > above->chainStart; --i) {
                inherited.x *= chain[i - 1]->localScale.x;
                inherited.y *= chain[i - 1]->localScale.y;
            }
            rc = r->Place(above->parentRect, canvasScale, inherited);
        } else {
            rc = r->ScreenRect(screen);
        }
        if (!ownCanvas) below.parentRect = rc;
        gfx::ScreenRect sr{rc.x, rc.y, rc.w, rc.h};
        if (auto* img = o->GetComponent<Image>(); img && img->enabled() && img->color.a > 0.001f) {
            gfx::UiItem& it = out.ui.emplace_back();
            it.kind = gfx::UiKind::Image;
            it.rect = sr;
            it.color = img->color;
            it.picture = img->sprite.empty() ? gfx::kNoPicture : pictures.Find(img->sprite);
            it.painted = img->painted;
            it.cornerRadius = img->cornerRadius * scale * o->localScale.x;
            it.fill = img->fillMethod == FillMethod::Horizontal  ? gfx::Fill::Horizontal
                      : img->fillMethod == FillMethod::Radial360 ? gfx::Fill::Radial
                                                                 : gfx::Fill::None;
            it.fillAmount = img->fillAmount;
            if (auto* b = o->GetComponent<Button>()) {
                if (it.picture == gfx::kNoPicture && !it.painted) {
                    it.gloss = 0.6f;
                    it.shadow = {0, 0, 0, 0.25f};
                    it.shadowOffset = 6 * scale;
                }
                if (b->pressed())
                    it.color = Color{it.color.r * 0.8f, it.color.g * 0.8f, it.color.b * 0.8f, it.color.a};
                if (!b->interactable) it.color.a *= 0.5f;
            }
            if (greyed) it.color = GreyedColour(it.color), it.shadow.a *= 0.5f;
        }
        if (auto* t = o->GetComponent<Text>(); t && t->enabled() && !t->text.empty()) {
            gfx::UiItem& it = out.ui.emplace_back();
            it.kind = gfx::UiKind::Text;
            it.rect = sr;
            it.text = t->text;
            it.fontSize = t->fontSize * scale * o->localScale.y;
            it.color = t->color;
            it.align = t->align == TextAlign::Left    ? gfx::Align::Left
                       : t->align == TextAlign::Right ? gfx::Align::Right
                                                      : gfx::Align::Center;
            it.bold = t->bold;
            it.shrinkToFit = t->shrinkToFit;
            it.outline = t->outline;
            it.outlineWidth = t->outlineWidth * scale * o->localScale.y;
            it.shadow = {0, 0, 0, 0.3f};
            it.shadowOffset = 3 * scale;
            if (greyed) it.color = GreyedColour(it.color), it.shadow.a *= 0.5f;
        }
    }
    const bool inChain = above && !ownCanvas;
    if (inChain) chain.push_back(o);
    for (auto* c : o->children())
        WalkUI(c, screen, scale, out, chain, &below, pictures);
    if (inChain) chain.pop_back();
}

} // namespace

gfx::PictureId PictureNames::Find(const std::string& name) {
    // Objects come and go within a scene: a long-lived one keeps its entries few.
    if (byAddress_.size() > 4096) byAddress_.clear();
    auto [it, added] = byAddress_.try_emplace(&name);
    if (added || it->second.first != name) it->second = {name, gfx::FindPicture(name)};
    return it->second.second;
}

SceneDrawer::EmitterState& SceneDrawer::StateOf(const Component* c, size_t n) {
    if (n < emitterOrder_.size() && emitterOrder_[n].first == c) return *emitterOrder_[n].second;
    EmitterState& st = emitters_[c];
    if (n >= emitterOrder_.size()) emitterOrder_.resize(n + 1);
    emitterOrder_[n] = {c, &st};
    return st;
}

void SceneDrawer::Build(Engine& e, gfx::DrawList& out) {
    out.Clear();
    ++frame_;
    out.width = int(e.screenSize.x);
    out.height = int(e.screenSize.y);
    out.background = background;

    // A new scene drops the old effects.
    const int handle = e.sceneHandle();
    if (handle != sceneHandle_) {
        particles_ = gfx::ParticleSim();
        emitters_.clear();
        emitterOrder_.clear();
        pictures_.Clear();
        sceneHandle_ = handle;
    }

    if (Camera* cam = Camera::main; cam && cam->isActiveAndEnabled()) {
        out.camera.useMatrices = true;
        out.camera.view = cam->ViewMatrix();
        out.camera.proj = cam->ProjectionMatrix(e.screenSize.x / std::max(1.0f, e.screenSize.y));
        out.camera.eye = cam->gameObject()->position();
        out.camera.fovYDeg = cam->fieldOfView;
    }

    std::vector<RingSpot> rings;
    std::vector<Surface> surfaces;
    std::vector<const ScreenBadge*> badges;
    // The engine keeps the scene's drawn components in one list, in the order of their objects.
    GameObject* last = nullptr;
    bool active = false;
    size_t emittersMet = 0;
    bool backdropMet = false;
    const DrawnClasses classes;
    for (Component* c : e.renderers()) {
        GameObject* o = c->gameObject();
        if (o->destroyed()) continue;
        if (o != last) active = o->activeInHierarchy(), last = o;
        switch (classes.Of(c)) {
        case Drawn::Mesh: {
            auto* mr = static_cast<MeshRenderer*>(c);
            if (!active || !mr->enabled() || !mr->material) continue;
            AddMeshDraw(o, *mr, out, rings, surfaces, pictures_);
            break;
        }
        case Drawn::Emitter: {
            auto* pe = static_cast<ParticleEmitter*>(c);
            EmitterState& st = StateOf(c, emittersMet++);
            if (st.emitter < 0) {
                // Added switched off and switched on below when its object shows: an effect
                // placed hidden (a pole's confetti before it completes) stays still.
                st.emitter = particles_.AddEmitter(KindFor(pe->kind), o->position(), o->id() * 2654435761u,
                                                   pe->radius, false);
                st.object = o->id();
                st.wasActive = false;
            }
            const bool on = active && pe->enabled();
            // An effect follows its object; one switched off with nothing left to show has
            // nowhere to be. A burst starts where its object is now.
            if (on || !particles_.Idle(st.emitter)) particles_.Move(st.emitter, o->position());
            if (on != st.wasActive) particles_.SetActive(st.emitter, on);
            // Showing the object again restarts the effect (the engine resets playTime).
            else if (on && pe->playTime() < st.lastPlayTime)
                particles_.Restart(st.emitter);
            st.wasActive = on;
            st.lastPlayTime = pe->playTime();
            st.seenFrame = frame_;
            break;
        }
        case Drawn::Badge: {
            auto* sb = static_cast<ScreenBadge*>(c);
            if (active && sb->enabled()) badges.push_back(sb);
            break;
        }
        case Drawn::Billboard: {
            auto* bb = static_cast<Billboard*>(c);
            if (!active || !bb->enabled() || bb->picture.empty()) continue;
            out.billboards.push_back(
                {o->position(), bb->size * o->lossyScale().x, pictures_.Find(bb->picture), bb->color});
            break;
        }
        case Drawn::Text: {
            auto* tm = static_cast<TextMesh*>(c);
            if (!active || tm->text.empty()) continue;
            gfx::Text3D t;
            t.text = tm->text;
            t.model = o->WorldMatrix();
            t.height = tm->size;
            t.color = tm->color;
            t.billboard = true;
            out.texts3d.push_back(t);
            break;
        }
        case Drawn::Backdrop:
            // The first backdrop shown decides: its picture stands in front of the gradient.
            if (active && !backdropMet) {
                backdropMet = true;
                auto* b = static_cast<Backdrop*>(c);
                if (b->enabled() && b->picture) out.background.picture = b->picture;
            }
            break;
        case Drawn::Nothing:
            break;
        }
    }
    AddContactShadows(rings, surfaces, out);
    // Badges float in front of everything in the scene and under the screen controls.
    if (Camera* cam = Camera::main; cam && cam->isActiveAndEnabled())
        for (const ScreenBadge* b : badges)
            AddBadge(*cam, e.screenSize, *b, out, pictures_);

    // Effects of objects gone since the last frame stop.
    for (auto it = emitters_.begin(); it != emitters_.end();) {
        if (it->second.seenFrame != frame_) {
            particles_.SetActive(it->second.emitter, false);
            it = emitters_.erase(it);
            emitterOrder_.clear(); // it may hold the state just dropped
        } else {
            ++it;
        }
    }
    particles_.Advance(e.deltaTime());
    particles_.AppendTo(out.particles);

    std::vector<Canvas*> canvases;
    for (Canvas* cv : e.canvases())
        if (!cv->gameObject()->destroyed() && cv->gameObject()->activeInHierarchy()) canvases.push_back(cv);
    SortForDrawing(canvases);
    for (Canvas* cv : canvases) {
        uiChain_.clear();
        WalkUI(cv->gameObject(), e.screenSize, cv->ScaleFactor(e.screenSize), out, uiChain_, nullptr,
               pictures_);
    }
}

} // namespace eng::render
