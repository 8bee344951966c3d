// The screen UI kit's builder: every widget reads its colours and sizes from the kit's style.
#include "platform/UiKit.h"

#include <algorithm>

namespace eng::kit {

// Builds screen UI objects from components, with faces, inks and text sizes read from a style.
// Rect makes the object and its UIRect, Picture and Label put an image or a text on such an
// object, and the cards, buttons, pills and badges are assembled from those. Picture turns presses
// off, so each widget that takes them switches raycastTarget back on afterwards. The builder holds
// its engine and style by reference, so both must outlive it; the plain style is built on the
// first call and then shared by all callers.
const Style& PlainStyle() {
    // The values are matched to the members by position, the names being mere comments. Neighbours
    // share a type, so two swapped entries would still compile and show the wrong colour or size.
    static const Style plain{
        Palette{
            /*ink*/ {0.12f, 0.12f, 0.16f, 1},
            /*softInk*/ {0.38f, 0.38f, 0.45f, 1},
            /*onColour*/ {1, 1, 1, 1},
            /*card*/ {0.98f, 0.98f, 0.99f, 1},
            /*well*/ {0.91f, 0.91f, 0.94f, 1},
            /*shade*/ {0, 0, 0, 0.6f},
            /*primary*/ {0.24f, 0.47f, 0.95f, 1},
            /*secondary*/ {0.40f, 0.42f, 0.52f, 1},
            /*muted*/ {0.90f, 0.91f, 0.95f, 1},
            /*mutedInk*/ {0.14f, 0.15f, 0.25f, 1},
            /*done*/ {0.86f, 0.95f, 0.86f, 1},
            /*doneInk*/ {0.18f, 0.52f, 0.24f, 1},
            /*highlight*/ {1.0f, 0.8f, 0.15f, 1},
            /*badge*/ {0.9f, 0.2f, 0.25f, 1},
            /*pill*/ {0.1f, 0.1f, 0.14f, 0.85f},
            /*toast*/ {0.08f, 0.08f, 0.12f, 0.9f},
            /*scrim*/ {0.07f, 0.07f, 0.11f, 1},
            /*tabOn*/ {0.24f, 0.47f, 0.95f, 1},
            /*tabOff*/ {0.74f, 0.74f, 0.80f, 1},
        },
        TypeScale{/*hero*/ 160, /*display*/ 110, /*title*/ 72, /*heading*/ 60, /*body*/ 46, /*label*/ 44,
                  /*caption*/ 36,
                  /*displayRoles*/ RoleBit(TextRole::Hero) | RoleBit(TextRole::Display) |
                      RoleBit(TextRole::Title) | RoleBit(TextRole::Heading) | RoleBit(TextRole::Label),
                  /*rim*/ {0, 0, 0, 0.55f}, /*rimWidth*/ 0.06f},
        Metrics{/*cardCorner*/ 48, /*buttonRound*/ 0.3f, /*closeSize*/ 96, /*closeInset*/ 28,
                /*titleTop*/ 110, /*titleHeight*/ 110, /*badgeRound*/ 0.5f},
    };
    return plain;
}

void SetGreyed(GameObject* control, bool greyed) {
    if (!control) return;
    Greyed* g = control->GetComponent<Greyed>();
    // A control that was never greyed gets no component just to be told it is not grey.
    if (!g && !greyed) return;
    if (!g) g = control->AddComponent<Greyed>();
    // Ungreying disables the component and leaves it in place for the next time, so its presence
    // alone does not mean grey; IsGreyed checks enabled() too.
    g->SetEnabled(greyed);
}

bool IsGreyed(const GameObject* control) {
    const Greyed* g = control ? control->GetComponent<Greyed>() : nullptr;
    return g && g->enabled();
}

float Kit::TextSize(TextRole role) const {
    const TypeScale& t = style_.type;
    switch (role) {
    case TextRole::Hero:
        return t.hero;
    case TextRole::Display:
        return t.display;
    case TextRole::Title:
        return t.title;
    case TextRole::Heading:
        return t.heading;
    case TextRole::Body:
        return t.body;
    case TextRole::Label:
        return t.label;
    case TextRole::Caption:
        return t.caption;
    }
    // Reached only by a value outside the enum, which reads as body text.
    return t.body;
}

Color Kit::FaceOf(ButtonKind kind) const {
    switch (kind) {
    case ButtonKind::Primary:
        return colour().primary;
    case ButtonKind::Secondary:
        return colour().secondary;
    case ButtonKind::Muted:
        return colour().muted;
    }
    return colour().secondary;
}

Color Kit::InkOf(ButtonKind kind) const {
    // Only the muted face has an ink of its own; a new kind would get onColour unless it is added
    // here.
    return kind == ButtonKind::Muted ? colour().mutedInk : colour().onColour;
}

// ---- plain objects -----------------------------------------------------------------------

GameObject* Kit::MakeCanvas(Str name, int sortOrder) {
    GameObject* o = engine_.CreateObject(name.chars);
    o->AddComponent<eng::Canvas>()->sortOrder = sortOrder;
    return o;
}

GameObject* Kit::Rect(GameObject* parent, Str name, const Place& place) {
    GameObject* o = engine_.CreateObject(name.chars, parent);
    auto* r = o->AddComponent<UIRect>();
    r->anchorMin = place.anchorMin;
    r->anchorMax = place.anchorMax;
    r->pivot = place.pivot;
    r->anchoredPosition = place.position;
    // The size is added to the span between the anchors. Fill(10) stores -20, so in a parent 400
    // units wide the object is 380 wide.
    r->sizeDelta = place.size;
    return o;
}

GameObject* Kit::SafeFill(GameObject* parent, Str name) {
    GameObject* o = Rect(parent, name, Fill());
    // Fitted at once, so the rectangle is right before the component's first update. With no
    // canvas above it yet, Fit changes nothing and a later update tries again. Its offsets count
    // on the centred pivot that Fill gives.
    o->AddComponent<SafeArea>()->Fit();
    return o;
}

Image* Kit::Picture(GameObject* parent, Str name, const Place& place, Str sprite, const Color& colour,
                    float corner) {
    auto* image = Rect(parent, name, place)->AddComponent<Image>();
    image->sprite = sprite.chars;
    image->color = colour;
    image->cornerRadius = corner;
    // An Image blocks presses by default; an icon lying on a button must let them through to the
    // face.
    image->raycastTarget = false;
    return image;
}

Image* Kit::Icon(GameObject* parent, Str name, const Place& place, Str sprite) {
    return Picture(parent, name, place, sprite, colour().onColour);
}

Text* Kit::Label(GameObject* parent, Str name, const Place& place, Str text, TextRole role,
                 const Color& colour, TextAlign align) {
    auto* label = Rect(parent, name, place)->AddComponent<Text>();
    label->text = text.chars;
    label->fontSize = TextSize(role);
    label->color = colour;
    label->align = align;
    // A line longer than its box (a wider face, a longer translation) is drawn smaller rather
    // than over the card's edge.
    label->shrinkToFit = true;
    const TypeScale& type = style_.type;
    label->bold = (type.displayRoles & RoleBit(role)) != 0;
    // Light letters take the rim; dark ink on a pale card is clear without one.
    const float light = 0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b;
    // Only display roles can take the rim. In the plain style white ink weighs 1.0 and passes,
    // while the card ink weighs about 0.12 and stays bare.
    if (label->bold && light > 0.6f && type.rim.a > 0) {
        label->outline = type.rim;
        // The rim grows with the letters: 0.06 of a 44 unit label is 2.64 units.
        label->outlineWidth = type.rimWidth * label->fontSize;
    }
    return label;
}

// ---- cards -------------------------------------------------------------------------------

GameObject* Kit::Shade(GameObject* parent, Str name) {
    Image* shade = Picture(parent, name, Fill(), "", colour().shade);
    shade->raycastTarget = true;
    return shade->gameObject();
}

GameObject* Kit::Card(GameObject* parent, Str name, const Place& place) {
    Image* card = Picture(parent, name, place, "", colour().card, style_.size.cardCorner);
    card->raycastTarget = true;
    return card->gameObject();
}

Text* Kit::CardTitle(GameObject* card, Str name, Str text) {
    const Metrics& m = style_.size;
    // Clear of the close control on both sides, so a long title stays centred.
    const float room = m.closeInset + m.closeSize + 16;
    // The plain metrics give a room of 28 + 96 + 16 = 140 a side, so a card 900 wide leaves the
    // title 620.
    return Label(card, name, {{0, 0}, {1, 0}, {0.5f, 0.5f}, {0, m.titleTop}, {-2 * room, m.titleHeight}},
                 text, TextRole::Title, colour().ink);
}

eng::Button* Kit::Close(GameObject* card, Str name, std::function<void()> operation) {
    const Metrics& m = style_.size;
    eng::Button* b =
        Blank(card, name, At({1, 0}, {-m.closeInset, m.closeInset}, {m.closeSize, m.closeSize}, {1, 0}),
              ButtonKind::Muted, std::move(operation));
    // Round, so it never reads as one more action of the card.
    b->gameObject()->GetComponent<Image>()->cornerRadius = m.closeSize * 0.5f;
    // The joined name is a temporary that lives until the whole call ends, as Str needs, since it
    // only points at the characters. The inset of 0.24 a side leaves the icon 52% of the control.
    Picture(b->gameObject(), std::string(name.chars) + " Icon", Fill(m.closeSize * 0.24f), "Close",
            colour().mutedInk);
    return b;
}

// ---- buttons -----------------------------------------------------------------------------

eng::Button* Kit::Blank(GameObject* parent, Str name, const Place& place, ButtonKind kind,
                        std::function<void()> operation) {
    // The corner comes from place.size, not from the laid-out rectangle, so a stretched place does
    // not give its real size here. A 400 by 120 button gets 120 * 0.3 = 36.
    Image* face = Picture(parent, name, place, "", FaceOf(kind),
                          std::min(place.size.x, place.size.y) * style_.size.buttonRound);
    face->raycastTarget = true;
    auto* b = face->gameObject()->AddComponent<eng::Button>();
    // An empty operation adds no listener; the caller can add one to the returned button.
    if (operation) b->AddListener(std::move(operation));
    return b;
}

eng::Button* Kit::Action(GameObject* parent, Str name, const Place& place, ButtonKind kind, Str label,
                         Str icon, std::function<void()> operation) {
    eng::Button* b = Blank(parent, name, place, kind, std::move(operation));
    GameObject* o = b->gameObject();
    // The shorter side sizes a lone icon and helps choose the text role: 600 by 150 reads as a
    // heading, 600 by 120 or 400 by 150 as a label.
    const float side = std::min(place.size.x, place.size.y);
    const Color ink = InkOf(kind);
    // A wide, tall button reads its word as a heading; smaller ones as a label.
    const TextRole role = side >= 140 && place.size.x >= 500 ? TextRole::Heading : TextRole::Label;
    // With neither icon nor label the button stays as bare as Blank made it.
    if (!icon.empty() && !label.empty()) {
        IconLabel(o, icon, ink, label, role, ink);
    } else if (!icon.empty()) {
        Picture(o, std::string(name.chars) + " Icon", At({0.5f, 0.5f}, {}, {side * 0.62f, side * 0.62f}),
                icon, ink);
    } else if (!label.empty()) {
        Label(o, std::string(name.chars) + " Label", Fill(), label, role, ink);
    }
    return b;
}

GameObject* Kit::Plate(GameObject* parent, Str name, const Place& place, const Color& face) {
    // The same corner rule as Blank, so a plate can take a button's place without changing shape.
    return Picture(parent, name, place, "", face,
                   std::min(place.size.x, place.size.y) * style_.size.buttonRound)
        ->gameObject();
}

eng::Button* Kit::Pill(GameObject* parent, Str name, const Place& place, std::function<void()> operation) {
    // Half the height as corner makes the ends full half circles.
    Image* face = Picture(parent, name, place, "", colour().pill, place.size.y * 0.5f);
    face->raycastTarget = true;
    auto* b = face->gameObject()->AddComponent<eng::Button>();
    if (operation) b->AddListener(std::move(operation));
    return b;
}

Text* Kit::Badge(GameObject* parent, Str name, const Place& place, Str count) {
    Image* disc = Picture(parent, name, place, "", colour().badge,
                          std::min(place.size.x, place.size.y) * style_.size.badgeRound);
    // A side of exactly 64 already takes the larger label size.
    const bool small = std::min(place.size.x, place.size.y) < 64;
    return Label(disc->gameObject(), std::string(name.chars) + " Text", Fill(), count,
                 small ? TextRole::Caption : TextRole::Label, colour().onColour);
}

eng::Button* Kit::Switch(GameObject* parent, Str name, const Place& place, Str onPicture,
                         std::function<void()> operation) {
    Image* face = Picture(parent, name, place, onPicture, {1, 1, 1, 1});
    face->raycastTarget = true;
    auto* b = face->gameObject()->AddComponent<eng::Button>();
    if (operation) b->AddListener(std::move(operation));
    return b;
}

void Kit::IconLabel(GameObject* on, Str icon, const Color& iconColour, Str text, TextRole role,
                    const Color& textColour) {
    // sizeDelta.y is the face's height only when its anchors do not stretch it vertically; 140
    // stands in when there is no UIRect.
    const float h = on->GetComponent<UIRect>() ? on->GetComponent<UIRect>()->sizeDelta.y : 140;
    // A face 140 high gives an icon of 81.2; the limits hold it at 48 on low faces and at 100 on
    // tall ones.
    const float side = std::clamp(h * 0.58f, 48.0f, 100.0f);
    Picture(on, "Icon", At({0, 0.5f}, {28 + side * 0.5f, 0}, {side, side}), icon, iconColour);
    // The label centred in what the icon leaves free.
    const float left = 28 + side + 14;
    // The box starts at `left` and ends 14 short of the right edge. With an icon of 81.2, left is
    // 123.2, so on a face 500 wide the label runs from 123.2 to 486.
    Label(on, "Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {(left - 14) * 0.5f, 0}, {-(left + 14), 0}}, text, role,
          textColour);
}

} // namespace eng::kit
