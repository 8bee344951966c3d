// Camera projection and picking rays, collider ray tests, audio sources, effect clocks.
#include "Components.h"

#include <algorithm>
#include <cmath>

#include "Engine.h"

namespace eng {

Camera* Camera::main = nullptr;

void Camera::Awake() {
    // The first camera to wake stays main; later ones leave it alone.
    if (!main) main = this;
}
void Camera::OnDestroy() {
    // Only the main camera clears the pointer, so destroying another one leaves it valid. No
    // remaining camera is promoted here.
    if (main == this) main = nullptr;
}

Mat4 Camera::ViewMatrix() const {
    Vec3 eye = gameObject()->position();
    if (lookAt) return Mat4::LookAt(eye, *lookAt, Vec3::up());
    Mat4 world = Mat4::Translate(eye) * Mat4::RotateEuler(gameObject()->localEulerAngles);
    return world.Inverse();
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    return Mat4::Perspective(fieldOfView, aspect, nearClip, farClip);
}

// Maps the -1..1 range to pixels and flips y, as screen y grows downwards: the centre of a 400 x
// 800 screen is (200, 400). The returned z is the depth in front of the camera, positive because
// the view looks along -Z.
Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2 size) const {
    Mat4 vp = ProjectionMatrix(size.x / size.y) * ViewMatrix();
    Vec3 ndc = vp.TransformPoint(world);
    Vec3 eye = ViewMatrix().TransformPoint(world);
    return {(ndc.x * 0.5f + 0.5f) * size.x, (1 - (ndc.y * 0.5f + 0.5f)) * size.y, -eye.z};
}

// Undoes the projection for the pixel at both ends of the depth range, -1 and 1, and joins the two
// points. The ray therefore starts on the near plane, not at the camera's position.
void Camera::ScreenPointToRay(Vec2 screen, Vec2 size, Vec3& origin, Vec3& direction) const {
    Mat4 inv = (ProjectionMatrix(size.x / size.y) * ViewMatrix()).Inverse();
    float nx = screen.x / size.x * 2 - 1;
    float ny = 1 - screen.y / size.y * 2;
    Vec3 nearP = inv.TransformPoint({nx, ny, -1});
    Vec3 farP = inv.TransformPoint({nx, ny, 1});
    origin = nearP;
    direction = Normalize(farP - nearP);
}

namespace {
// Ray against an axis-aligned box in local space; t along the local ray, or -1.
float RayBox(Vec3 o, Vec3 d, Vec3 lo, Vec3 hi) {
    // Narrows the span of t in which the ray is inside all three pairs of faces. From z = 5 along
    // -1 against a box of -1..1, the z faces give 6 and 4, swapped to 4..6, so the hit is at 4.
    float tmin = -1e30f, tmax = 1e30f;
    // Walks the vector as an array, which relies on x, y and z lying next to each other in Vec3.
    const float* op = &o.x;
    const float* dp = &d.x;
    const float* l = &lo.x;
    const float* h = &hi.x;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces would divide by nearly zero; it misses if it starts
        // outside them, else this axis sets no limit.
        if (std::fabs(dp[i]) < 1e-9f) {
            if (op[i] < l[i] || op[i] > h[i]) return -1;
            continue;
        }
        float t1 = (l[i] - op[i]) / dp[i], t2 = (h[i] - op[i]) / dp[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return -1;
    }
    if (tmax < 0) return -1;
    // A ray starting inside the box hits at once, at 0.
    return tmin >= 0 ? tmin : 0;
}
// Ray against a sphere; smallest t >= 0 or -1.
float RaySphere(Vec3 o, Vec3 d, Vec3 c, float r) {
    Vec3 m = o - c;
    float b = Dot(m, d), cc = Dot(m, m) - r * r, dd = Dot(d, d);
    float disc = b * b - dd * cc;
    if (disc < 0) return -1;
    float t = (-b - std::sqrt(disc)) / dd;
    // The near root lies behind a start inside the sphere, so the exit point is taken.
    if (t < 0) t = (-b + std::sqrt(disc)) / dd;
    return t >= 0 ? t : -1;
}
// Ray against an infinite Y cylinder clipped to [y0, y1].
float RayCylinderY(Vec3 o, Vec3 d, Vec3 c, float r, float y0, float y1) {
    float ox = o.x - c.x, oz = o.z - c.z;
    float a = d.x * d.x + d.z * d.z;
    // A ray along the axis never crosses the side; the capsule's end spheres catch it.
    if (a < 1e-12f) return -1;
    float b = ox * d.x + oz * d.z, cc = ox * ox + oz * oz - r * r;
    float disc = b * b - a * cc;
    if (disc < 0) return -1;
    float sq = std::sqrt(disc);
    // The near crossing may lie above or below the clipped part while the far one is within it, so
    // both are tried in order.
    for (float t : {(-b - sq) / a, (-b + sq) / a}) {
        if (t < 0) continue;
        float y = o.y + d.y * t;
        if (y >= y0 && y <= y1) return t;
    }
    return -1;
}
// Converts a local-space hit back to a world distance, so colliders of differently scaled
// objects compare fairly.
float WorldDistance(const Mat4& world, Vec3 lo, Vec3 ld, float t, Vec3 worldOrigin) {
    if (t < 0) return -1;
    return Distance(world.TransformPoint(lo + ld * t), worldOrigin);
}
// Whether the ray can reach a sphere of `radius` (local units) about `centre` (local) at all: a
// cheap test in world space that spares the inverse for the colliders a tap is nowhere near.
bool MayHit(const Mat4& world, Vec3 centre, float radius, Vec3 origin, Vec3 direction) {
    float scale = 0;
    // The longest column is the largest axis scale, so the sphere is never too small for an
    // unevenly scaled object.
    for (int c = 0; c < 3; ++c)
        scale = std::max(scale, Length(Vec3{world.at(0, c), world.at(1, c), world.at(2, c)}));
    const float r = radius * scale;
    const Vec3 to = world.TransformPoint(centre) - origin;
    const float len = Length(direction);
    if (len == 0) return true;
    const float along = Dot(to, direction) / len;
    if (along < -r) return false; // behind the ray's start
    // Squared distance from the centre to the ray's line, by Pythagoras: 5 away and 4 along leaves
    // 25 - 16 = 9, a distance of 3. The small margin keeps rounding from rejecting a grazing ray.
    return Dot(to, to) - along * along <= r * r * 1.0001f + 1e-6f;
}
} // namespace

float BoxCollider::Raycast(Vec3 origin, Vec3 direction) const {
    Mat4 world = gameObject()->WorldMatrix();
    if (!MayHit(world, center, Length(size) * 0.5f, origin, direction)) return -1;
    Mat4 inv = world.Inverse();
    // The local direction keeps the object's scale in its length, so t is no world distance until
    // WorldDistance converts it.
    Vec3 lo = inv.TransformPoint(origin), ld = inv.TransformDirection(direction);
    Vec3 half = size * 0.5f;
    return WorldDistance(world, lo, ld, RayBox(lo, ld, center - half, center + half), origin);
}

float CapsuleCollider::Raycast(Vec3 origin, Vec3 direction) const {
    Mat4 world = gameObject()->WorldMatrix();
    if (!MayHit(world, center, std::max(radius, height * 0.5f), origin, direction)) return -1;
    Mat4 inv = world.Inverse();
    Vec3 lo = inv.TransformPoint(origin), ld = inv.TransformDirection(direction);
    // Half the straight part: height 2 and radius 0.5 put the end spheres at +-0.5, reaching +-1.
    // A height below twice the radius leaves a plain sphere.
    float half = std::max(0.0f, height * 0.5f - radius);
    Vec3 a = center - Vec3{0, half, 0}, b = center + Vec3{0, half, 0};
    float best = -1;
    for (float t : {RayCylinderY(lo, ld, center, radius, a.y, b.y), RaySphere(lo, ld, a, radius),
                    RaySphere(lo, ld, b, radius)})
        if (t >= 0 && (best < 0 || t < best)) best = t;
    return WorldDistance(world, lo, ld, best, origin);
}

float ParticleEmitter::playTime() const {
    // Subtracted as doubles and only then narrowed, so a long-running clock does not coarsen the
    // effect's time.
    return gameObject() ? float(gameObject()->engine().time() - startedAt_) : 0;
}
void ParticleEmitter::Restart() {
    startedAt_ = gameObject() ? gameObject()->engine().time() : 0;
}

void AudioSource::Play() {
    if (!mute) gameObject()->engine().PlayClip(clip, volume);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!mute) gameObject()->engine().PlayClip(oneShot, volume * volumeScale);
}

} // namespace eng
