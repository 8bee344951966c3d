// Builds the LifeSystem's screen UI and binds its buttons.
#include "meta/LifeSystemView.h"

#include <algorithm>

#include "meta/ScreenWidgets.h"
#include "platform/UI.h"

using eng::Color;
using eng::Vec2;
using widgets::At;
using widgets::Fill;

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

const Color kPill{0.10f, 0.12f, 0.22f, 0.85f};
const Color kHeart{0.94f, 0.27f, 0.38f};
const Color kGem{0.30f, 0.82f, 0.96f};
const Color kPaper{0.98f, 0.96f, 0.92f};
const Color kInk{0.20f, 0.18f, 0.30f};
const Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
const Color kVideoGreen{0.30f, 0.74f, 0.36f};
const Color kGemBlue{0.25f, 0.52f, 0.94f};
const Color kCloseRed{0.90f, 0.33f, 0.30f};
const Color kWhite{1, 1, 1};

// A panel: a dim backdrop over the whole screen (it takes every press behind the window), a
// window with a title, a big picture and a close button. Returns the backdrop; the window is
// its first child.
eng::GameObject* OfferPanel(eng::Engine& e, const std::string& name, eng::GameObject* canvas,
                            const std::string& title, const std::string& sprite, Color pictureColor,
                            LifeSystem* ls) {
    eng::GameObject* backdrop = widgets::Picture(e, name, canvas, Fill(), "", kDim)->gameObject();
    eng::GameObject* window =
        widgets::Picture(e, "Window", backdrop, At({0.5f, 0.5f}, {0, 0}, {900, 1040}), "", kPaper, 56)
            ->gameObject();
    widgets::Label(e, "Title", window, At({0.5f, 0}, {0, 120}, {600, 110}), title, 84, kInk);
    widgets::Picture(e, "Picture", window, At({0.5f, 0.5f}, {0, -150}, {260, 260}), sprite, pictureColor);
    widgets::PushButton(e, "Close", window, At({1, 0}, {-28, 28}, {112, 112}, {1, 0}), "Close", kCloseRed, 56,
                        [ls] { ls->ClosePanels(); });
    backdrop->SetActive(false);
    return backdrop;
}

// A wide button with an icon on its left and a label.
void OfferButton(eng::Engine& e, const std::string& name, eng::GameObject* window, float y, Color color,
                 const std::string& icon, Color iconColor, const std::string& label,
                 std::function<void()> operation) {
    eng::Button* b = widgets::PushButton(e, name, window, At({0.5f, 0.5f}, {0, y}, {720, 160}), "", color, 44,
                                         std::move(operation));
    widgets::Picture(e, "Icon", b->gameObject(), At({0, 0.5f}, {110, 0}, {100, 100}), icon, iconColor);
    widgets::Label(e, "Label", b->gameObject(), At({0.5f, 0.5f}, {70, 0}, {500, 120}), label, 60, kWhite);
}

} // namespace

LifeSystem* BuildLifeSystem(eng::Engine& e) {
    eng::GameObject* root = e.CreateObject("LifeSystem");
    root->AddComponent<eng::Canvas>()->sortOrder = lifesystem_view::kCanvasSortOrder;
    auto* ls = root->AddComponent<LifeSystem>();
    ls->sounds = root->AddComponent<eng::AudioSource>();
    ls->clickSound = e.FindClip(lifesystem_view::kClickClip);
    ls->lifeSOund = e.FindClip(lifesystem_view::kLifeClip);

    // The display: lives on the left, gems on the right, across the top of the screen.
    eng::GameObject* holder =
        widgets::Rect(e, "LivesAndGems", root, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 48}, {-80, 132}});
    ls->Holder = holder;
    holder->AddComponent<UnderTheNotch>()->fromTop = 48;
    eng::GameObject* lives =
        widgets::PushButton(e, "Lives", holder, At({0, 0.5f}, {0, 0}, {430, 124}, {0, 0.5f}), "", kPill, 62,
                            [ls] { ls->OpenLifePanel(); })
            ->gameObject();
    eng::Image* heart =
        widgets::Picture(e, "Heart", lives, At({0, 0.5f}, {72, 0}, {124, 124}), "Heart", kHeart);
    ls->lifeText = widgets::Label(e, "LivesText", heart->gameObject(), Fill(), "5", 56, kWhite);
    ls->timerText = widgets::Label(e, "TimerText", lives, At({0, 0.5f}, {160, 0}, {250, 100}, {0, 0.5f}),
                                   "FULL", 52, kWhite, eng::TextAlign::Left);

    eng::GameObject* gems =
        widgets::PushButton(e, "Gems", holder, At({1, 0.5f}, {0, 0}, {360, 124}, {1, 0.5f}), "", kPill, 62,
                            [ls] { ls->OpenGemsPanel(); })
            ->gameObject();
    widgets::Picture(e, "Gem", gems, At({0, 0.5f}, {68, 0}, {108, 108}), "Gem", kGem);
    ls->gemsText = widgets::Label(e, "GemsText", gems, At({0, 0.5f}, {150, 0}, {190, 100}, {0, 0.5f}), "0",
                                  56, kWhite, eng::TextAlign::Left);

    // The offers: a life for a video or full lives for gems; gems for a video.
    ls->GetMoreLifePanel = OfferPanel(e, "GetMoreLifePanel", root, "More Lives", "Heart", kHeart, ls);
    eng::GameObject* lifeWindow = ls->GetMoreLifePanel->child(0);
    // Room under the heart for the countdown line.
    if (eng::GameObject* heartPicture = lifeWindow->FindChild("Picture"))
        if (auto* r = heartPicture->GetComponent<eng::UIRect>()) {
            r->anchoredPosition.y = -190;
            r->sizeDelta = {220, 220};
        }
    auto* next = lifeWindow->AddComponent<NextLifeLine>();
    next->lives = ls;
    next->line =
        widgets::Label(e, "NextLife", lifeWindow, At({0.5f, 0.5f}, {0, -10}, {760, 80}), "", 50, kInk);
    OfferButton(e, "LifeForVideo", lifeWindow, 110, kVideoGreen, "Video", kWhite, "+1 Life",
                [ls] { ls->GetLifeReward(); });
    OfferButton(e, "FullLivesForGems", lifeWindow, 310, kGemBlue, "Gem", kGem,
                "Full Lives " + std::to_string(LifeSystem::kFullLifePrice), [ls] { ls->GetFullLife(); });

    ls->GetMoreGemsPanel = OfferPanel(e, "GetMoreGemsPanel", root, "More Gems", "Gem", kGem, ls);
    OfferButton(e, "GemsForVideo", ls->GetMoreGemsPanel->child(0), 200, kVideoGreen, "Video", kWhite,
                "+10 Gems", [ls] { ls->GetGemsReward(); });

    // The message box stands apart from the display, which levels hide; a press closes it early.
    eng::GameObject* box =
        widgets::PushButton(e, "MessageBox", root, At({0.5f, 0.5f}, {0, 640}, {920, 150}), "",
                            {0.08f, 0.08f, 0.12f, 0.9f}, 44, [ls] { ls->HideMessage(); })
            ->gameObject();
    ls->messageBox = box;
    ls->messageText = widgets::Label(e, "MessageText", box, Fill(24), "", 54, kWhite);
    ls->messageText->shrinkToFit = true; // the longest message still shows whole
    box->SetActive(false);
    return ls;
}
