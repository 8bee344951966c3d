// Builds the hourly reward track's panel and reward panel, the shop's themes tab and the themed
// background, on the portrait 1080x1920 canvas.
#include "scenes/MetaPanels.h"

#include <array>
#include <string>

#include "meta/LifeSystemView.h"
#include "meta/ScreenWidgets.h"
#include "meta/Themes.h"

using eng::Color;
using widgets::At;
using widgets::Fill;

namespace {

// kDim and kNight have an alpha below one, so whatever lies behind a dim layer or the timer pill
// still shows through faintly.
const Color kDim{0.02f, 0.02f, 0.08f, 0.62f};
const Color kPaper{0.98f, 0.96f, 0.92f};
const Color kInk{0.20f, 0.18f, 0.30f};
const Color kSoftInk{0.42f, 0.40f, 0.52f};
const Color kRow{0.93f, 0.90f, 0.97f};
const Color kGreen{0.30f, 0.74f, 0.36f};
const Color kBlue{0.25f, 0.52f, 0.94f};
const Color kPurple{0.56f, 0.36f, 0.88f};
const Color kGrey{0.74f, 0.72f, 0.80f};
const Color kGold{0.98f, 0.74f, 0.18f};
const Color kRed{0.90f, 0.33f, 0.30f};
const Color kWhite{1, 1, 1};
const Color kGem{0.30f, 0.82f, 0.96f};
const Color kNight{0.12f, 0.12f, 0.24f, 0.92f};

// The parent given, or a canvas of the panels' own.
eng::GameObject* PanelRoot(eng::Engine& e, eng::GameObject* parent, const char* name) {
    // With a parent given, no canvas is made and the name goes unused, so drawing order is then
    // the parent's business. Only the fallback canvas gets kCanvasSortOrder.
    if (parent) return parent;
    eng::GameObject* root = e.CreateObject(name);
    root->AddComponent<eng::Canvas>()->sortOrder = meta_panels::kCanvasSortOrder;
    return root;
}

// A full-screen dim layer that takes every press behind it, holding a window. Returns the window.
eng::GameObject* Window(eng::Engine& e, eng::GameObject* layer, eng::Vec2 offset, eng::Vec2 size) {
    // The caller makes the dim layer and passes it in; this adds just the paper card, offset from
    // the layer's centre. The card's object is handed back so that everything else can be parented
    // to it.
    return widgets::Picture(e, "Window", layer, At({0.5f, 0.5f}, offset, size), "", kPaper, 56)->gameObject();
}

// An icon and a label side by side on a button or a pill.
void IconLabel(eng::Engine& e, eng::GameObject* on, const std::string& icon, Color iconColor,
               const std::string& text, float fontSize, Color textColor = kWhite) {
    // The icon is centred 62 in and 84 wide, so it covers 20 to 104 from the left edge. The label
    // below stretches to the parent's width less 126 and is shifted right by 49, which puts its
    // left edge at 63 + 49 = 112 and its right edge at 49 - 63 = 14 short. The icon takes no
    // raycasts, so a press on it reaches the button underneath.
    widgets::Picture(e, "Icon", on, At({0, 0.5f}, {62, 0}, {84, 84}), icon, iconColor)->raycastTarget = false;
    // The label centred in what the icon leaves free: from 112 to 14 short of the right edge.
    widgets::Label(e, "Label", on, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {49, 0}, {-126, 0}}, text, fontSize,
                   textColor);
}

// Every button below `host` clicks when pressed, before its operation runs.
void AddClicks(eng::Engine& e, eng::GameObject* host, eng::AudioSource* source) {
    // Call this last: it visits the buttons that exist at that moment, and a button made later
    // stays silent.
    std::shared_ptr<eng::AudioClip> click = e.FindClip(lifesystem_view::kClickClip);
    // Without the clip the buttons keep their operations and simply make no sound.
    if (!click) return;
    std::vector<eng::Button*> buttons;
    // The flag includes inactive objects. Both builders have already hidden their panels when they
    // call this, so without it the buttons inside would be missed.
    host->GetComponentsInChildren(buttons, true);
    // Inserting at the front keeps the click ahead of operations already present and of those
    // appended later. Assigning a whole new onClick list afterwards discards the click as well.
    for (eng::Button* b : buttons)
        b->onClick.insert(b->onClick.begin(), [source, click] { source->PlayOneShot(click); });
}

// Looks only: the text is what the player reads and grants nothing, so a change of reward has to
// be made in both places.
struct ItemLook {
    const char* icon;
    Color iconColor;
    const char* label;
};

// The rewards of the track's positions (see DailyRewardSystem::GiveVideoReward).
const std::array<ItemLook, 4> kItemLooks = {{
    {"ExtraPole", {0.96f, 0.62f, 0.22f}, "+1 Extra Pole"},
    {"Gem", kGem, "+10 Gems"},
    {"Undo", {0.52f, 0.44f, 0.94f}, "+1 Undo"},
    {"Gem", kGem, "+20 Gems"},
}};

// Builds one row with its three states stacked on the same spot at the right: a claim button, a
// locked pill and a done pill. The DailyRewardItem holds all three, so it can show the one that
// applies.
DailyRewardItem* TrackItem(eng::Engine& e, eng::GameObject* window, DailyRewardSystem* track, int i,
                           float y) {
    // The remainder keeps the lookup in range: with four looks, position 5 would reuse entry 1,
    // the "+10 Gems" look.
    const ItemLook& look = kItemLooks[size_t(i) % kItemLooks.size()];
    eng::GameObject* row = widgets::Picture(e, "TrackItem" + std::to_string(i), window,
                                            At({0.5f, 0}, {0, y}, {840, 192}, {0.5f, 0}), "", kRow, 40)
                               ->gameObject();
    auto* item = row->AddComponent<DailyRewardItem>();
    widgets::Label(e, "Step", row, At({0, 0.5f}, {34, 0}, {60, 80}, {0, 0.5f}), std::to_string(i + 1), 56,
                   kSoftInk);
    widgets::Picture(e, "Icon", row, At({0, 0.5f}, {150, 0}, {120, 120}), look.icon, look.iconColor);
    widgets::Label(e, "Reward", row, At({0, 0.5f}, {224, 0}, {350, 100}, {0, 0.5f}), look.label, 48, kInk,
                   eng::TextAlign::Left);

    // One place shared by all three states, 22 in from the row's right edge, so the row does not
    // shift when its state changes.
    const auto spot = At({1, 0.5f}, {-22, 0}, {256, 136}, {1, 0.5f});
    // The call carries no index: whichever row is pressed, the track itself decides which reward
    // is being claimed.
    eng::Button* claim = widgets::PushButton(e, "ClaimItem" + std::to_string(i), row, spot, "", kGreen, 40,
                                             [track] { track->ClaimVideoReward(); });
    IconLabel(e, claim->gameObject(), "Video", kWhite, "Claim", 46);
    item->ClaimButton = claim->gameObject();

    // A plain picture, not a button, so pressing a locked row starts nothing. The done pill below
    // is built the same way.
    eng::GameObject* locked =
        widgets::Picture(e, "LockedItem" + std::to_string(i), row, spot, "", kGrey, 40)->gameObject();
    IconLabel(e, locked, "Lock", kWhite, "Later", 46);
    item->LockButton = locked;

    eng::GameObject* claimed =
        widgets::Picture(e, "ClaimedItem" + std::to_string(i), row, spot, "", {0.86f, 0.95f, 0.86f}, 40)
            ->gameObject();
    IconLabel(e, claimed, "Check", kGreen, "Done", 46, {0.18f, 0.52f, 0.24f});
    item->ClaimedButton = claimed;
    // Comes after all three objects are assigned, so the item has its full set before its first
    // change of state.
    item->LockReward();
    return item;
}

// One kind of content of the reward panel: a big icon and its count.
eng::GameObject* RewardContent(eng::Engine& e, eng::GameObject* window, const std::string& name,
                               const std::string& icon, Color iconColor, eng::Text*& count) {
    // The reward panel's contents all fill the same card and overlap, so they are built hidden and
    // only the one being awarded should be switched on.
    eng::GameObject* content = widgets::Rect(e, name, window, Fill());
    // Made before the icon so that it is drawn behind it.
    widgets::Picture(e, "Glow", content, At({0.5f, 0.5f}, {0, -10}, {420, 420}), "SoftDot",
                     {1.0f, 0.86f, 0.4f, 0.55f});
    widgets::Picture(e, "Icon", content, At({0.5f, 0.5f}, {0, -10}, {250, 250}), icon, iconColor);
    // count is a reference to the caller's pointer, so this assignment fills the track's own field
    // directly.
    count =
        widgets::Label(e, "Count", content, At({0.5f, 1}, {0, -70}, {600, 130}, {0.5f, 1}), "0", 110, kInk);
    content->SetActive(false);
    return content;
}

} // namespace

// ---- the track -----------------------------------------------------------------------------

DailyRewardSystem* BuildTrackPanel(eng::Engine& e, eng::GameObject* parent) {
    eng::GameObject* root = PanelRoot(e, parent, "TrackCanvas");
    // The component lives on this host, which is not hidden here; opening and closing touches only
    // the two layers below it. The track therefore stays active while its panel is closed.
    eng::GameObject* host = widgets::Rect(e, "DailyRewardSystem", root, Fill());
    auto* track = host->AddComponent<DailyRewardSystem>();
    track->sounds = host->AddComponent<eng::AudioSource>();
    track->rewardSound = e.FindClip(meta_panels::kRewardClip);

    // The track's panel.
    eng::GameObject* holder = widgets::Picture(e, "DailyRewards", host, Fill(), "", kDim)->gameObject();
    track->Holder = holder;
    eng::GameObject* window = Window(e, holder, {0, 60}, {940, 1500});
    widgets::Picture(e, "Gift", window, At({0.5f, 0}, {-350, 40}, {110, 110}, {0.5f, 0}), "Gift", kGold);
    widgets::Label(e, "Title", window, At({0.5f, 0}, {10, 40}, {580, 110}, {0.5f, 0}), "Hourly Rewards", 68,
                   kInk);
    // Closing hides the dim layer with everything on it; nothing is destroyed, so the panel can be
    // shown again as it was.
    widgets::PushButton(e, "CloseDailyRewards", window, At({1, 0}, {-28, 28}, {112, 112}, {1, 0}), "Close",
                        kRed, 56, [holder] { holder->SetActive(false); });

    // The free claim, or in its place the countdown to the next one.
    track->rewardButton = widgets::PushButton(
        e, "FreeClaim", window, At({0.5f, 0}, {0, 190}, {760, 170}, {0.5f, 0}), "", kGreen, 60, [] {});
    // Removes the empty placeholder operation. It must happen before AddClicks at the end, or the
    // click sound would be cleared too.
    track->rewardButton->onClick.clear(); // the track adds its claim when it starts
    // The amount comes from the track's constant, so the label follows if the free claim changes.
    IconLabel(e, track->rewardButton->gameObject(), "Gem", kGem,
              "Free +" + std::to_string(DailyRewardSystem::kFreeClaimGems) + " Gems", 62);
    // Occupies exactly the rectangle of the free-claim button, so only one of the two should be
    // visible. It starts hidden, leaving the button showing.
    eng::GameObject* timer = widgets::Picture(e, "TrackTimer", window,
                                              At({0.5f, 0}, {0, 190}, {760, 170}, {0.5f, 0}), "", kNight, 60)
                                 ->gameObject();
    widgets::Label(e, "Caption", timer, At({0.5f, 0}, {0, 44}, {700, 60}), "Next free gems in", 44,
                   {0.8f, 0.8f, 0.92f});
    track->timerText =
        widgets::Label(e, "TimerText", timer, At({0.5f, 1}, {0, -52}, {700, 80}), "", 70, kWhite);
    track->timerObject = timer;
    timer->SetActive(false);

    // Progress through the items.
    widgets::Picture(e, "FillBack", window, At({0.5f, 0}, {0, 400}, {800, 44}, {0.5f, 0}), "", kGrey, 22);
    // Lies exactly over the grey bar and is revealed from empty by fillAmount: a value of 0.5
    // would show 400 of the 800 units.
    track->Rewardedfill = widgets::Picture(e, "Rewardedfill", window,
                                           At({0.5f, 0}, {0, 400}, {800, 44}, {0.5f, 0}), "", kGold, 22);
    track->Rewardedfill->fillMethod = eng::FillMethod::Horizontal;
    track->Rewardedfill->fillAmount = 0;
    track->Rewardedfill->raycastTarget = false;
    widgets::Label(e, "Hint", window, At({0.5f, 0}, {0, 470}, {860, 60}, {0.5f, 0}),
                   "Watch a video for each reward, in order", 42, kSoftInk);

    // Rows are 192 high at a pitch of 216, leaving gaps of 24: they start at 560, 776, 992 and
    // 1208, and the last ends at 1400 inside the 1500 window. A fifth would run from 1424 to 1616,
    // past the bottom edge. The order of pushing is the order of the rewards.
    for (int i = 0; i < int(kItemLooks.size()); ++i)
        track->dailyRewardItems.push_back(TrackItem(e, window, track, i, 560.0f + float(i) * 216.0f));
    holder->SetActive(false);

    // The reward panel: over everything of the menu until it closes by itself.
    eng::GameObject* received = widgets::Picture(e, "RewardRecieved", host, Fill(), "", kDim)->gameObject();
    // Created after the track's panel under the same host, so it is drawn above it when both are
    // open.
    track->RewardRecieved = received;
    eng::GameObject* card = Window(e, received, {0, 0}, {760, 760});
    widgets::Label(e, "Title", card, At({0.5f, 0}, {0, 100}, {700, 110}), "Reward!", 92, kInk);
    track->Gems = RewardContent(e, card, "RewardGems", "Gem", kGem, track->GemsCount);
    // The colours here are taken from kItemLooks by position, 0 for the pole and 2 for the undo,
    // so reordering that table means changing these indices.
    track->NewPole =
        RewardContent(e, card, "RewardNewPole", "ExtraPole", kItemLooks[0].iconColor, track->newPoleCount);
    track->Undo = RewardContent(e, card, "RewardUndo", "Undo", kItemLooks[2].iconColor, track->undoCount);
    received->SetActive(false);
    // Runs once both panels are complete, so a single call covers every button of the track.
    AddClicks(e, host, track->sounds);
    return track;
}

int OpenRewardCount(const DailyRewardSystem* track) {
    // A null track counts as no open rewards.
    return track ? track->GetRewardsAvailable() : 0;
}

// ---- the shop ------------------------------------------------------------------------------

namespace {

// The same 9:16 shape as the 1080x1920 canvas, at 7/30 of its size, so a preview keeps the
// screen's proportions.
constexpr eng::Vec2 kPreviewSize{252, 448};
constexpr float kSlotMargin = 18; // room round the preview for its frame and marks

// Builds one theme's tile in layers from back to front: gold preview ring, accent frame, pressable
// picture, name strip, lock veil and check mark. The ThemeButtonUI gets the three marks that
// change with the theme's state.
ThemeButtonUI* ThemeSlot(eng::Engine& e, eng::GameObject* panel, ThemeSelection* shop, int i, eng::Vec2 at) {
    const themes::ThemeInfo& info = themes::Info(i);
    // With the margin on both sides the slot measures 252 + 36 = 288 by 448 + 36 = 484; the grid
    // in BuildShopPanel is spaced for that size.
    eng::GameObject* slot = widgets::Rect(
        e, "ThemeSlot" + std::to_string(i), panel,
        At({0.5f, 0}, at, kPreviewSize + eng::Vec2{2 * kSlotMargin, 2 * kSlotMargin}, {0.5f, 0}));
    auto* marks = slot->AddComponent<ThemeButtonUI>();
    // The previewed theme's frame, behind the picture.
    marks->_tempSelect = widgets::Picture(e, "Previewed", slot, Fill(), "", kGold, 34)->gameObject();
    // Inset by 10 while the picture is inset by 18, so 8 units of accent colour show round the
    // picture and 10 units of gold remain visible outside it.
    widgets::Picture(e, "Frame", slot, Fill(kSlotMargin - 8), "", info.accent, 26)->raycastTarget = false;
    // The index is captured by value, so each button keeps its own theme number after the building
    // loop has moved on.
    eng::Button* button = widgets::PushButton(e, "Theme" + std::to_string(i), slot, Fill(kSlotMargin), "",
                                              kWhite, 0, [shop, i] { shop->SelectTempTheme(i); });
    // The preview is painted on the button's own image, which makes the whole picture the area to
    // press.
    button->gameObject()->GetComponent<eng::Image>()->painted = themes::Preview(i);
    eng::GameObject* strip =
        widgets::Picture(e, "NameStrip", slot,
                         At({0.5f, 1}, {0, -kSlotMargin}, {kPreviewSize.x, 76}, {0.5f, 1}), "",
                         {0, 0, 0, 0.42f})
            ->gameObject();
    // The strip, the lock veil, its badge and the check mark all lie over the button, so each
    // gives up raycasts. Otherwise a press on them would not reach it, and a locked theme could
    // not be previewed.
    strip->GetComponent<eng::Image>()->raycastTarget = false;
    widgets::Label(e, "Name", strip, Fill(), std::string(info.name), 46, kWhite);

    eng::GameObject* lock =
        widgets::Picture(e, "Locked", slot, Fill(kSlotMargin), "", {0.08f, 0.06f, 0.16f, 0.45f})
            ->gameObject();
    lock->GetComponent<eng::Image>()->raycastTarget = false;
    eng::GameObject* lockBadge =
        widgets::Picture(e, "LockBadge", lock, At({0.5f, 0.5f}, {0, -30}, {130, 130}), "", kNight, 65)
            ->gameObject();
    widgets::Picture(e, "Icon", lockBadge, Fill(22), "Lock", kWhite)->raycastTarget = false;
    lockBadge->GetComponent<eng::Image>()->raycastTarget = false;
    marks->_lock = lock;

    eng::GameObject* chosen =
        widgets::Picture(e, "Chosen", slot, At({1, 0}, {0, 0}, {96, 96}, {1, 0}), "", kGreen, 48)
            ->gameObject();
    chosen->GetComponent<eng::Image>()->raycastTarget = false;
    widgets::Picture(e, "Icon", chosen, Fill(16), "Check", kWhite)->raycastTarget = false;
    marks->_selected = chosen;
    // Called once the three marks are assigned, as the component needs them to show its state.
    marks->InitTheme();
    return marks;
}

// A wide action button with an icon and a label.
eng::GameObject* Action(eng::Engine& e, const std::string& name, eng::GameObject* window, float x,
                        Color color, const std::string& icon, Color iconColor, const std::string& label,
                        std::function<void()> operation) {
    // Anchored to the window's bottom edge, 50 up. At x = -226 and 226 the 420-wide buttons span
    // 16 to 436 on either side of the centre, leaving 32 between them and 34 to the edges of the
    // 940 window.
    eng::Button* b = widgets::PushButton(e, name, window, At({0.5f, 1}, {x, -50}, {420, 146}, {0.5f, 1}), "",
                                         color, 44, std::move(operation));
    IconLabel(e, b->gameObject(), icon, iconColor, label, 48);
    // Returns the object rather than the button, because the shop shows and hides these actions as
    // a whole.
    return b->gameObject();
}

} // namespace

ShopParts BuildShopPanel(eng::Engine& e, eng::GameObject* parent) {
    eng::GameObject* root = PanelRoot(e, parent, "ShopCanvas");
    ShopParts parts;
    // The themes' system stays active, so its first-run set-up runs when the menu starts.
    eng::GameObject* host = widgets::Rect(e, "Shop", root, Fill());
    auto* shop = host->AddComponent<ThemeSelection>();
    eng::GameObject* panel =
        widgets::Picture(e, "ShopPanel", host, Fill(), "", {0.02f, 0.02f, 0.08f, 0.35f})->gameObject();
    // The panel is handed out separately from its host: callers show and hide the panel, while the
    // host with the ThemeSelection stays active.
    parts.panel = panel;
    parts.themes = shop;
    eng::GameObject* window = Window(e, panel, {0, 60}, {940, 1500});

    // The tab: the themes are what the shop sells.
    shop->themeSelected = {"", kPurple};
    shop->themeUnSelected = {"", kGrey};
    shop->skinsSelected = {"", kPurple};
    shop->skinsUnSelected = {"", kGrey};
    eng::Image* tab = widgets::Picture(e, "ThemesTab", window, At({0.5f, 0}, {0, 30}, {460, 124}, {0.5f, 0}),
                                       "", kPurple, 62);
    widgets::Label(e, "Label", tab->gameObject(), Fill(), "THEMES", 64, kWhite);
    shop->themesBtn = tab;
    // Hiding the panel is the default operation. The button is returned in the parts so that a
    // caller can put its own closing step in its place, as the menu does.
    parts.closeButton = widgets::PushButton(e, "CloseShop", window, At({1, 0}, {-28, 28}, {112, 112}, {1, 0}),
                                            "Close", kRed, 56, [panel] { panel->SetActive(false); });

    eng::GameObject* themesPanel = widgets::Rect(e, "ThemesPanel", window, Fill());
    shop->ThemesPanel = themesPanel;
    for (int i = 0; i < themes::Count(); ++i) {
        // Three columns: i % 3 - 1 gives -1, 0 or 1, and i / 3 is the row. Theme 4 lands at x = 0,
        // y = 684. The pitch of 298 by 504 leaves gaps of 10 and 20 between slots. Two rows end at
        // 1168, above the action buttons that begin at 1304; a third would end at 1672, so more
        // than six themes need a new layout.
        const float x = float(i % 3 - 1) * 298.0f, y = 180.0f + float(i / 3) * 504.0f;
        // Slots are added in theme order, so a slot's position in ThemeButtons equals its theme's
        // index.
        shop->ThemeButtons.push_back(ThemeSlot(e, themesPanel, shop, i, {x, y}));
    }

    // What the previewed theme offers, and the random unlock.
    shop->SelectThemeButton = Action(e, "SelectTheme", themesPanel, -226, kBlue, "Check", kWhite, "Use",
                                     [shop] { shop->SelectTheme(); });
    // Shares its place with the "Use" and "Unlock" buttons, so one of the three should show at a
    // time. It is a picture without an operation, since a theme in use has nothing left to do.
    eng::GameObject* inUse =
        widgets::Picture(e, "ThemeInUse", themesPanel, At({0.5f, 1}, {-226, -50}, {420, 146}, {0.5f, 1}), "",
                         {0.86f, 0.95f, 0.86f}, 44)
            ->gameObject();
    IconLabel(e, inUse, "Check", kGreen, "In Use", 48, {0.18f, 0.52f, 0.24f});
    shop->SelectedThemeButton = inUse;
    shop->ClaimThemeButton = Action(e, "ClaimTheme", themesPanel, -226, kGreen, "Video", kWhite, "Unlock",
                                    [shop] { shop->UnlockThemeByReward(); });
    // Stands on the other side and is not hidden with the rest, as it does not depend on the
    // previewed theme. The label takes its price from the constant.
    shop->RandomUnlockButton = Action(e, "RandomUnlock", themesPanel, 226, kPurple, "Gem", kGem,
                                      "Random " + std::to_string(ThemeSelection::kRandomUnlockPrice),
                                      [shop] { shop->UnlockRandomTheme(); });
    // Hiding these two leaves "In Use" as the one showing until the selection changes them.
    shop->SelectThemeButton->SetActive(false);
    shop->ClaimThemeButton->SetActive(false);
    // Only the panel is hidden; the host above it remains active.
    panel->SetActive(false);
    AddClicks(e, host, host->AddComponent<eng::AudioSource>());
    return parts;
}

// ---- the background ------------------------------------------------------------------------

BGHandler* BuildThemeBackground(eng::Engine& e) {
    eng::GameObject* o = e.CreateObject("Background");
    auto* handler = o->AddComponent<BGHandler>();
    handler->BG = o->AddComponent<eng::Backdrop>();
    // Backdrops are added in theme order, so an index into BGS is a theme index, matching the
    // shop's slots.
    for (int i = 0; i < themes::Count(); ++i)
        handler->BGS.push_back(themes::Backdrop(i));
    return handler;
}
