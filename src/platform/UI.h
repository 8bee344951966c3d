// Screen UI: a canvas in a portrait reference resolution scaled to the screen, rectangles
// anchored in their parent, images, buttons and text fields. Drawn over the scene; a press
// that lands on a screen control never reaches the scene behind it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "GameObject.h"
#include "Math.h"
#include "PaintedPicture.h"

namespace eng {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0; // top-left origin
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// The root of a UI tree. Reference units are scaled so the reference size fits the screen
// (matching width and height half each, like a phone UI).
class Canvas : public Component {
  public:
    Vec2 referenceResolution{1080, 1920};
    // The reference area the canvas's content needs whole (0: no limit): on a screen much
    // narrower or flatter than the reference the scale shrinks so that it still fits.
    Vec2 contentSize{0, 0};
    int sortOrder = 0;
    float ScaleFactor(Vec2 screen) const;
};
// Canvases in the order they are drawn (and hit, the last on top): by sortOrder, those of one
// order as they were given.
void SortForDrawing(std::vector<Canvas*>& canvases);
// The scale of a canvas of that reference resolution and content size on the screen.
float CanvasScale(Vec2 screen, Vec2 referenceResolution, Vec2 contentSize = {0, 0});

// Placement of a UI object in its parent, in reference units with y growing downwards.
// anchorMin/anchorMax are fractions of the parent (0,0 top-left); pivot likewise.
class UIRect : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition; // pivot offset from the anchor point
    Vec2 sizeDelta{100, 100};
    // Screen rectangle in pixels (object scale applied about the pivot).
    Rect ScreenRect(Vec2 screen) const;
    // The same from what ScreenRect finds up the chain: the parent's rectangle in pixels, the
    // canvas scale and the product of the UI objects' scales above this one (from the parent up).
    Rect Place(Rect parentRect, float scale, Vec2 inherited) const;
    Canvas* canvas() const;
};

enum class FillMethod { None, Horizontal, Radial360 };

class Image : public Component {
  public:
    std::string sprite; // picture id; empty = plain rounded rectangle
    Color color;
    float cornerRadius = 0; // reference units
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    bool raycastTarget = true; // blocks presses behind it
    PaintedPictureRef painted; // when set, drawn in place of the sprite (tinted by color)
};

// What the scene shows behind everything else (the 3D scene and the screen UI): a picture
// covering the screen, cut at two sides to keep its shape. With none, the renderer's own
// gradient shows. The first active one of a scene counts.
class Backdrop : public Component {
  public:
    PaintedPictureRef picture;
};

// A control that cannot act now: drawn, with everything on it, in grey at half opacity. It
// still takes presses (what a press does then is the control's own business).
class Greyed : public Component {};

class Button : public Component {
  public:
    bool interactable = true;
    std::vector<std::function<void()>> onClick;
    bool pressed() const { return pressed_; }
    void AddListener(std::function<void()> f) { onClick.push_back(std::move(f)); }
    // What a release over the pressed button does.
    void Click();

  private:
    friend class Engine;
    bool pressed_ = false;
};

enum class TextAlign { Left, Center, Right };

class Text : public Component {
  public:
    std::string text;
    float fontSize = 48; // reference units
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
    bool bold = true;          // the display face; false: the body face
    bool shrinkToFit = false;  // a line wider than the rectangle is drawn smaller, to fit it
    Color outline{0, 0, 0, 0}; // a rim round the letters (alpha 0: none)
    float outlineWidth = 0;    // reference units
};

// Keeps its rectangle, stretched over its parent, inside the part of the screen the controls
// may use: clear of a phone's notch and home bar and of an overlay's held edges, following them
// as they change.
class SafeArea : public Component {
  public:
    // False for what is itself the overlay (an ad banner): it keeps clear of the notch and
    // the home bar only, not of the edges it holds.
    bool clearOfOverlays = true;
    void Fit();

  protected:
    void Start() override { Fit(); }
    // Fits again only when what the fit is made of changed: the screen, the insets, the canvas
    // above, or the rectangle as the fit left it. Every frame asks and nearly none changes.
    void Update() override;

  private:
    struct Made {
        bool valid = false, clearOfOverlays = false;
        Vec2 screen, referenceResolution, contentSize;
        float insets[4] = {}; // top, right, bottom, left
        Canvas* canvas = nullptr;
        UIRect* rect = nullptr;
        Vec2 anchorMin, anchorMax, sizeDelta, anchoredPosition;
    };
    Made made_;
    std::vector<const GameObject*> chain_; // this object up to the canvas's, at the last fit
};

} // namespace eng
