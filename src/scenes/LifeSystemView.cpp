// Builds the LifeSystem's screen UI and binds its buttons.
#include "scenes/LifeSystemView.h"

#include <algorithm>

#include "looks/UiStyle.h"
#include "platform/UI.h"

using eng::Color;
using eng::Vec2;
using eng::kit::At;
using eng::kit::ButtonKind;
using eng::kit::Fill;
using eng::kit::Kit;
using eng::kit::TextRole;

namespace {

// The lives panel's line under its heart: when the next life comes, from the countdown the
// LifeSystem keeps on the lives display, or that the lives are full.
class NextLifeLine : public eng::Component {
  public:
    LifeSystem* lives = nullptr;
    eng::Text* line = nullptr;

  protected:
    void Update() override {
        if (!lives || !line || !lives->timerText) return;
        const std::string& t = lives->timerText->text;
        line->text = t.empty() || t == "FULL" ? "Lives are full" : "Next life in " + t;
    }
};

// Keeps the lives-and-gems display under a phone's notch: its place from the top grows by the
// screen's top inset.
class UnderTheNotch : public eng::Component {
  public:
    float fromTop = 0; // reference units

  protected:
    void Update() override {
        auto* rect = gameObject()->GetComponent<eng::UIRect>();
        auto* canvas = rect ? rect->canvas() : nullptr;
        if (!canvas) return;
        const eng::Engine& e = gameObject()->engine();
        rect->anchoredPosition.y =
            fromTop + e.safeInsets.top / std::max(1e-3f, canvas->ScaleFactor(e.screenSize));
    }
};

// A panel: a dim backdrop over the whole screen (it takes every press behind the card), a card
// with a title, a big picture and the close control. Returns the backdrop; the card is its first
// child.
eng::GameObject* OfferPanel(Kit& kit, eng::kit::Str name, eng::GameObject* canvas, eng::kit::Str title,
                            eng::kit::Str sprite, const Color& pictureColor, LifeSystem* ls) {
    eng::GameObject* backdrop = kit.Shade(canvas, name);
    eng::GameObject* window = kit.Card(backdrop, "Window", At({0.5f, 0.5f}, {0, 0}, {900, 1040}));
    kit.CardTitle(window, "Title", title);
    kit.Picture(window, "Picture", At({0.5f, 0.5f}, {0, -150}, {260, 260}), sprite, pictureColor);
    kit.Close(window, "Close", [ls] { ls->ClosePanels(); });
    backdrop->SetActive(false);
    return backdrop;
}

// A wide button with an icon on its left and a label.
void OfferButton(Kit& kit, eng::kit::Str name, eng::GameObject* window, float y, ButtonKind kind,
                 eng::kit::Str icon, eng::kit::Str label, std::function<void()> operation) {
    kit.Action(window, name, At({0.5f, 0.5f}, {0, y}, {720, 160}), kind, label, icon, std::move(operation));
}

} // namespace

LifeSystem* BuildLifeSystem(eng::Engine& e) {
    Kit kit(e, looks::UiStyle());
    const eng::kit::Palette& colour = kit.colour();
    const looks::UiTints& tint = looks::Tints();
    eng::GameObject* root = kit.MakeCanvas("LifeSystem", lifesystem_view::kCanvasSortOrder);
    auto* ls = root->AddComponent<LifeSystem>();
    ls->sounds = root->AddComponent<eng::AudioSource>();
    ls->clickSound = e.FindClip(lifesystem_view::kClickClip);
    ls->lifeSOund = e.FindClip(lifesystem_view::kLifeClip);

    // The display: lives on the left, gems on the right, across the top of the screen.
    eng::GameObject* holder =
        kit.Rect(root, "LivesAndGems", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 48}, {-80, 132}});
    ls->Holder = holder;
    holder->AddComponent<UnderTheNotch>()->fromTop = 48;
    eng::GameObject* lives =
        kit.Pill(holder, "Lives", At({0, 0.5f}, {0, 0}, {430, 124}, {0, 0.5f}), [ls] { ls->OpenLifePanel(); })
            ->gameObject();
    eng::Image* heart = kit.Picture(lives, "Heart", At({0, 0.5f}, {72, 0}, {124, 124}), "Heart", tint.heart);
    ls->lifeText =
        kit.Label(heart->gameObject(), "LivesText", Fill(), "5", TextRole::Heading, colour.onColour);
    ls->timerText = kit.Label(lives, "TimerText", At({0, 0.5f}, {160, 0}, {250, 100}, {0, 0.5f}), "FULL",
                              TextRole::Label, colour.onColour, eng::TextAlign::Left);

    eng::GameObject* gems =
        kit.Pill(holder, "Gems", At({1, 0.5f}, {0, 0}, {400, 124}, {1, 0.5f}), [ls] { ls->OpenGemsPanel(); })
            ->gameObject();
    kit.Picture(gems, "Gem", At({0, 0.5f}, {68, 0}, {108, 108}), "Gem", tint.gem);
    ls->gemsText = kit.Label(gems, "GemsText", At({0, 0.5f}, {140, 0}, {150, 100}, {0, 0.5f}), "0",
                             TextRole::Heading, colour.onColour, eng::TextAlign::Left);
    // The way to more gems, as store games put it: a "+" at the pill's end.
    eng::Button* more = kit.Blank(gems, "GemsPlus", At({1, 0.5f}, {-14, 0}, {96, 96}, {1, 0.5f}),
                                  ButtonKind::Primary, [ls] { ls->OpenGemsPanel(); });
    more->gameObject()->GetComponent<eng::Image>()->cornerRadius = 48;
    kit.Label(more->gameObject(), "GemsPlusLabel", Fill(), "+", TextRole::Title, colour.onColour);

    // The offers: a life for a video or full lives for gems; gems for a video.
    ls->GetMoreLifePanel = OfferPanel(kit, "GetMoreLifePanel", root, "More Lives", "Heart", tint.heart, ls);
    eng::GameObject* lifeWindow = ls->GetMoreLifePanel->child(0);
    // Room under the heart for the countdown line.
    if (eng::GameObject* heartPicture = lifeWindow->FindChild("Picture"))
        if (auto* r = heartPicture->GetComponent<eng::UIRect>()) {
            r->anchoredPosition.y = -190;
            r->sizeDelta = {220, 220};
        }
    auto* next = lifeWindow->AddComponent<NextLifeLine>();
    next->lives = ls;
    next->line = kit.Label(lifeWindow, "NextLife", At({0.5f, 0.5f}, {0, -10}, {760, 80}), "", TextRole::Body,
                           colour.ink);
    OfferButton(kit, "LifeForVideo", lifeWindow, 110, ButtonKind::Primary, "Video", "+1 Life",
                [ls] { ls->GetLifeReward(); });
    OfferButton(kit, "FullLivesForGems", lifeWindow, 310, ButtonKind::Secondary, "Gem",
                "Full Lives " + std::to_string(LifeSystem::kFullLifePrice), [ls] { ls->GetFullLife(); });

    ls->GetMoreGemsPanel = OfferPanel(kit, "GetMoreGemsPanel", root, "More Gems", "Gem", tint.gem, ls);
    OfferButton(kit, "GemsForVideo", ls->GetMoreGemsPanel->child(0), 200, ButtonKind::Primary, "Video",
                "+10 Gems", [ls] { ls->GetGemsReward(); });

    // The message box stands apart from the display, which levels hide: a line under the top
    // controls, over the board, that takes no presses, so every control and pole stays in reach.
    eng::Image* boxFace =
        kit.Picture(root, "MessageBox", At({0.5f, 0}, {0, 0}, {880, 130}, {0.5f, 0}), "", colour.toast, 65);
    eng::GameObject* box = boxFace->gameObject();
    box->AddComponent<UnderTheNotch>()->fromTop = lifesystem_view::kMessageFromTop;
    ls->messageBox = box;
    ls->messageText = kit.Label(box, "MessageText", Fill(20), "", TextRole::Heading, colour.onColour);
    ls->messageText->shrinkToFit = true; // the longest message still shows whole
    box->SetActive(false);
    return ls;
}
