// Built-in components: camera, colliders, renderers, particles, 3D text, audio sources.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameObject.h"
#include "Math.h"

namespace eng {

class Camera : public Component {
  public:
    float fieldOfView = 60; // vertical, degrees
    float nearClip = 0.1f, farClip = 100;
    // The point the camera looks at, if any; else it looks along its -Z axis after rotation.
    std::optional<Vec3> lookAt;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
    // Screen positions are pixels from the top-left corner of a screen of the given size.
    Vec3 WorldToScreenPoint(Vec3 world, Vec2 screenSize) const;
    void ScreenPointToRay(Vec2 screen, Vec2 screenSize, Vec3& origin, Vec3& direction) const;
    static Camera* main;

  protected:
    void Awake() override;
    void OnDestroy() override;
};

// A shape on which a tap is detected; switchable on and off.
class Collider : public Component {
  public:
    // Distance along the ray to the hit in world units, or a negative value for none.
    virtual float Raycast(Vec3 origin, Vec3 direction) const = 0;
};

class BoxCollider : public Collider {
  public:
    Vec3 center;
    Vec3 size = Vec3::one();
    float Raycast(Vec3 origin, Vec3 direction) const override;
};

// A capsule along the object's local Y axis.
class CapsuleCollider : public Collider {
  public:
    Vec3 center;
    float radius = 0.5f;
    float height = 2;
    float Raycast(Vec3 origin, Vec3 direction) const override;
};

// What a renderer draws with. Shared between renderers when they use the same look.
struct Material {
    std::string name;
    Color color;
    float gloss = 0.6f; // 0 matte .. 1 mirror-like highlight
    bool satin = false; // a soft sheen without the mirror highlight
    float glow = 0;     // the colour added on top of the lighting (a glass ring's inner light)
    bool metal = false; // mirrors the surroundings in its own colour (a metal ring)
    // A picture shown on the side of the shape that faces the camera (a torus: on the front of
    // its tube), `markSize` world units wide at a scale of 1; none when empty.
    std::string mark;
    float markSize = 0;
};

enum class MeshKind { Torus, Cylinder, Box, RoundedBox, Sphere, Quad, Disc };

struct MeshShape {
    MeshKind kind = MeshKind::Box;
    float a = 0, b = 0; // torus: major and minor radius; others: unused
};

class MeshRenderer : public Component {
  public:
    MeshShape mesh;
    std::shared_ptr<Material> material;
    bool castsShadow = false;
};

enum class ParticleKind { Sparkle, Confetti, StarAura, Fog };

// An effect that plays while its object is active. The drawing side simulates it.
class ParticleEmitter : public Component {
  public:
    ParticleKind kind = ParticleKind::Sparkle;
    Color tint;
    float radius = 0.5f;
    bool loop = true;
    // Game seconds since the effect (re)started. Read off the game clock rather than counted
    // each frame: a host that draws nothing pays nothing for the scene's effects.
    float playTime() const;
    void Restart();

  protected:
    void OnEnable() override { Restart(); }

  private:
    double startedAt_ = 0;
};

// A picture standing in the world at its object, always turned to the camera.
class Billboard : public Component {
  public:
    std::string picture;
    float size = 0.3f; // world units wide, times the object's scale
    Color color{1, 1, 1, 1};
};

// A round badge drawn over the scene (under the screen controls) where its object projects, as
// wide on the screen as the object's scale is in the world: a fill, a white rim, and a picture
// or a short word in the middle.
class ScreenBadge : public Component {
  public:
    Color fill{1, 1, 1, 1};
    std::string picture; // drawn when set
    std::string text;    // else this word
    bool disc = true;    // false: the picture alone, as wide as the disc would be
};

class TextMesh : public Component {
  public:
    std::string text;
    Color color;
    float size = 0.3f;
};

class AudioClip;

// Plays clips through the engine's audio device.
class AudioSource : public Component {
  public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool mute = false;
    void Play();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
};

} // namespace eng
