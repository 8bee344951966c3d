// The screen UI kit: one style (palette, type scale, sizes) and one builder of cards, buttons,
// pills, badges, switches, labels and close controls that reads it.
//
//   Place .................. where an object sits in its parent (anchors, pivot, offset, size)
//   Style .................. every colour, text size and corner of the kit, in one value
//   Kit .................... the builder; every widget takes (parent, name, place, ...)
//
// A widget never carries a colour or a size of its own: it reads the Style it was built with.
// The engine knows nothing of the game, so it ships a plain style; a game hands its own down.
#pragma once
#include <functional>
#include <string>

#include "platform/Engine.h"
#include "platform/UI.h"

namespace eng::kit {

// ---- places ------------------------------------------------------------------------------

// Where an object sits in its parent: anchors and pivot as fractions (0,0 top-left), the
// pivot's offset from the anchor point and the size, in reference units of the canvas.
struct Place {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{100, 100};
};

// Centred (or pivoted) on a point of the parent, offset by `position`.
constexpr Place At(const Vec2& anchor, const Vec2& position, const Vec2& size,
                   const Vec2& pivot = {0.5f, 0.5f}) {
    return Place{anchor, anchor, pivot, position, size};
}
// Filling the parent, less `inset` on every side.
constexpr Place Fill(float inset = 0) {
    return Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-2 * inset, -2 * inset}};
}

// ---- words -------------------------------------------------------------------------------

// A name, picture or text a widget reads: a literal or a string's characters, alive for the
// call. Most are literals; taken as a plain pointer, a literal costs its call site no string to
// build and free. The size-optimised build would make a call of each constructor: they are
// always inlined, so that the pointer goes straight into the widget's call.
struct Str {
    const char* chars;
    [[gnu::always_inline]] Str(const char* text) : chars(text) {}
    [[gnu::always_inline]] Str(const std::string& text) : chars(text.c_str()) {}
    bool empty() const { return !*chars; }
};

// ---- the style ---------------------------------------------------------------------------

struct Palette {
    Color ink;       // text and icons on a card
    Color softInk;   // secondary text on a card
    Color onColour;  // text and icons on a coloured button, pill or badge
    Color card;      // the face of a card
    Color well;      // rows, tracks and quiet faces inside a card
    Color shade;     // the dim layer behind a modal card
    Color primary;   // the one main action of a screen
    Color secondary; // every other action
    Color muted;     // destructive and dismissive actions: quiet, never loud
    Color mutedInk;  // text and icons on a muted button
    Color done;      // a finished state's face ("In Use", "Done")
    Color doneInk;   // its text and icon
    Color highlight; // the previewed item's frame, progress fills
    Color badge;     // count badges
    Color pill;      // a pill standing on the scene (lives, gems)
    Color toast;     // the message line over the scene
    Color scrim;     // a darker face over a scene (timers, locks)
    Color tabOn;     // the chosen tab
    Color tabOff;    // the other tabs
};

enum class TextRole { Hero, Display, Title, Heading, Body, Label, Caption };
constexpr unsigned RoleBit(TextRole role) {
    return 1u << static_cast<unsigned>(role);
}

struct TypeScale {
    float hero;    // the game's name on its splash
    float display; // a screen's one big number (a reward's count)
    float title;   // a card's title
    float heading; // a big button's label, a level's number
    float body;    // lines of a card
    float label;   // labels of smaller buttons and rows
    float caption; // small print
    // The roles drawn as display text, heavier (RoleBit of each), and the dark rim its light
    // letters take to stand out on a coloured face or the scene: a colour, a width as a fraction
    // of the size.
    unsigned displayRoles;
    Color rim;
    float rimWidth;
};

struct Metrics {
    float cardCorner;  // reference units
    float buttonRound; // a button's corner as a fraction of its shorter side
    float closeSize;   // the close control, square
    float closeInset;  // its distance from the card's top-right corner
    float titleTop;    // a card title's centre below the card's top
    float titleHeight;
    float badgeRound; // a badge's corner as a fraction of its shorter side (0.5: round)
};

struct Style {
    Palette colour;
    TypeScale type;
    Metrics size;
};

// A plain style for programs without a game's own (the engine's tests, the stand-in ads
// before a game installs its style).
const Style& PlainStyle();

// ---- states ------------------------------------------------------------------------------

// The one look of a control that cannot act now (greyed at half opacity, everything on it
// too); it keeps taking presses. Switching it again to the same state changes nothing.
void SetGreyed(GameObject* control, bool greyed);
bool IsGreyed(const GameObject* control);

// ---- the builder -------------------------------------------------------------------------

// The button hierarchy: one primary action a screen, secondary ones, and muted ones for
// what destroys or dismisses.
enum class ButtonKind { Primary, Secondary, Muted };

class Kit {
  public:
    Kit(Engine& engine, const Style& style) : engine_(engine), style_(style) {}

    Engine& engine() const { return engine_; }
    const Style& style() const { return style_; }
    const Palette& colour() const { return style_.colour; }
    float TextSize(TextRole role) const;
    Color FaceOf(ButtonKind kind) const;
    Color InkOf(ButtonKind kind) const;

    // A root object with a canvas (drawn in sortOrder order).
    GameObject* MakeCanvas(Str name, int sortOrder = 0);
    GameObject* Rect(GameObject* parent, Str name, const Place& place);
    // A rectangle stretched over the parent that keeps inside the safe area.
    GameObject* SafeFill(GameObject* parent, Str name);

    // A picture (or a plain rounded rectangle when `sprite` is empty) that takes no presses.
    Image* Picture(GameObject* parent, Str name, const Place& place, Str sprite, const Color& colour,
                   float corner = 0);
    // An icon on a coloured face: its picture in `onColour`, taking no presses.
    Image* Icon(GameObject* parent, Str name, const Place& place, Str sprite);
    Text* Label(GameObject* parent, Str name, const Place& place, Str text, TextRole role,
                const Color& colour, TextAlign align = TextAlign::Center);

    // A full-screen dim layer that takes every press behind it.
    GameObject* Shade(GameObject* parent, Str name);
    // A card: the one card look. Takes the presses that land on it.
    GameObject* Card(GameObject* parent, Str name, const Place& place);
    // The card's title, centred across its top.
    Text* CardTitle(GameObject* card, Str name, Str text);
    // The card's close control in its top-right corner.
    eng::Button* Close(GameObject* card, Str name, std::function<void()> operation);

    // A button of `kind` with a label, an icon, or an icon on the left of the label.
    eng::Button* Action(GameObject* parent, Str name, const Place& place, ButtonKind kind, Str label,
                        Str icon, std::function<void()> operation);
    // A button with the face of `kind` and nothing on it (its content is the caller's).
    eng::Button* Blank(GameObject* parent, Str name, const Place& place, ButtonKind kind,
                       std::function<void()> operation);
    // A face that looks like a button of `kind` but takes no presses (a state in a button's place).
    GameObject* Plate(GameObject* parent, Str name, const Place& place, const Color& face);
    // A rounded pill on the scene (lives, gems), pressable.
    eng::Button* Pill(GameObject* parent, Str name, const Place& place, std::function<void()> operation);
    // A round count badge with its number; returns the number's text.
    Text* Badge(GameObject* parent, Str name, const Place& place, Str count);
    // A switch drawn by the pictures the caller swaps (on / off); returns its button.
    eng::Button* Switch(GameObject* parent, Str name, const Place& place, Str onPicture,
                        std::function<void()> operation);
    // An icon and a label side by side, centred on `on` (a button or a plate).
    void IconLabel(GameObject* on, Str icon, const Color& iconColour, Str text, TextRole role,
                   const Color& textColour);

  private:
    Engine& engine_;
    const Style& style_;
};

} // namespace eng::kit
