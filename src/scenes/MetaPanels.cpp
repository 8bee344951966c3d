// Builds the hourly reward track's panel and reward panel, the shop's themes tab and the themed
// background, on the portrait 1080x1920 canvas.
#include "scenes/MetaPanels.h"

#include <array>
#include <string>

#include "looks/RingSkins.h"
#include "looks/Themes.h"
#include "looks/UiStyle.h"
#include "meta/ShopCatalogue.h"
#include "scenes/LifeSystemView.h"

using eng::Color;
using eng::kit::At;
using eng::kit::ButtonKind;
using eng::kit::Fill;
using eng::kit::Kit;
using eng::kit::TextRole;

namespace {

// The parent given, or a canvas of the panels' own.
eng::GameObject* PanelRoot(Kit& kit, eng::GameObject* parent, const char* name) {
    // The name and the sort order count only when no parent is given; with one, the panels join
    // the parent's canvas and its place in the drawing order.
    return parent ? parent : kit.MakeCanvas(name, meta_panels::kCanvasSortOrder);
}

// Every button below `host` clicks when pressed, before its operation runs.
void AddClicks(eng::Engine& e, eng::GameObject* host, eng::AudioSource* source) {
    // Without the clip the buttons keep their operations and simply press silently. The clip is
    // held by shared pointer in each handler, while the source is a plain pointer, so it must sit
    // on an object that lives as long as the buttons.
    std::shared_ptr<eng::AudioClip> click = e.FindClip(lifesystem_view::kClickClip);
    if (!click) return;
    std::vector<eng::Button*> buttons;
    // Both builders have hidden their panels by the time they call this, so the search has to take
    // in inactive objects too.
    host->GetComponentsInChildren(buttons, true);
    // The click goes to the front of the list so that it starts before an operation that may hide
    // the panel. Buttons made after this call get no click, and a second call on the same host
    // would add a second one, so each builder calls it once, at its end.
    for (eng::Button* b : buttons)
        b->onClick.insert(b->onClick.begin(), [source, click] { source->PlayOneShot(click); });
}

struct ItemLook {
    const char* icon;
    Color iconColor;
    const char* label;
};

// The rewards of the track's positions (see DailyRewardSystem::GiveVideoReward).
std::array<ItemLook, 4> ItemLooks() {
    const looks::UiTints& t = looks::Tints();
    // The order is a contract: entry i must show what the track gives for position i.
    // BuildTrackPanel also takes the reward panel's colours for the pole and the undo from entries
    // 0 and 2, so moving an entry means changing those indices as well.
    return {{
        {"ExtraPole", t.powerUp, "+1 Extra Pole"},
        {"Gem", t.gem, "+10 Gems"},
        {"Undo", t.undo, "+1 Undo"},
        {"Gem", t.gem, "+20 Gems"},
    }};
}
// Must match the number of entries in ItemLooks. A larger value would repeat looks through the
// modulo in TrackItem: position 4 would show the pole of position 0 again.
constexpr int kItemCount = 4;

// Builds one row of the track, with its top edge y below the card's top. The row carries three
// objects in the same spot (claim, locked, done), and the DailyRewardItem receives them so that it
// can switch between them.
DailyRewardItem* TrackItem(Kit& kit, eng::GameObject* window, DailyRewardSystem* track, int i, float y) {
    // Taken as a copy, because ItemLooks returns a temporary array.
    const ItemLook look = ItemLooks()[size_t(i) % kItemCount];
    const eng::kit::Palette& colour = kit.colour();
    eng::GameObject* row = kit.Plate(window, "TrackItem" + std::to_string(i),
                                     At({0.5f, 0}, {0, y}, {840, 192}, {0.5f, 0}), colour.well);
    auto* item = row->AddComponent<DailyRewardItem>();
    kit.Label(row, "Step", At({0, 0.5f}, {34, 0}, {60, 80}, {0, 0.5f}), std::to_string(i + 1),
              TextRole::Heading, colour.softInk);
    kit.Picture(row, "Icon", At({0, 0.5f}, {150, 0}, {120, 120}), look.icon, look.iconColor);
    kit.Label(row, "Reward", At({0, 0.5f}, {224, 0}, {350, 100}, {0, 0.5f}), look.label, TextRole::Label,
              colour.ink, eng::TextAlign::Left);

    // Anchored to the row's right edge and used for the claim button and both plates, so a change
    // of state never shifts the layout.
    const auto spot = At({1, 0.5f}, {-22, 0}, {256, 136}, {1, 0.5f});
    // The button passes no item number: ClaimVideoReward is the same call from each row, so which
    // reward is due is for the track to know, not the row.
    eng::Button* claim = kit.Action(row, "ClaimItem" + std::to_string(i), spot, ButtonKind::Primary, "Claim",
                                    "Video", [track] { track->ClaimVideoReward(); });
    item->ClaimButton = claim->gameObject();

    eng::GameObject* locked = kit.Plate(row, "LockedItem" + std::to_string(i), spot, colour.muted);
    kit.IconLabel(locked, "Lock", colour.mutedInk, "Later", TextRole::Label, colour.mutedInk);
    item->LockButton = locked;

    eng::GameObject* claimed = kit.Plate(row, "ClaimedItem" + std::to_string(i), spot, colour.done);
    kit.IconLabel(claimed, "Check", colour.doneInk, "Done", TextRole::Label, colour.doneInk);
    item->ClaimedButton = claimed;
    // Called last, once the three stacked objects are handed over; until then they would all stand
    // in the same spot at once.
    item->LockReward();
    return item;
}

// One kind of content of the reward panel: a big icon and its count.
eng::GameObject* RewardContent(Kit& kit, eng::GameObject* window, eng::kit::Str name, eng::kit::Str icon,
                               const Color& iconColor, eng::Text*& count) {
    // Each content fills the same card and starts hidden, so the track can show the one that fits
    // the reward. The glow is made before the icon to lie behind it.
    eng::GameObject* content = kit.Rect(window, name, Fill());
    kit.Picture(content, "Glow", At({0.5f, 0.5f}, {0, -10}, {420, 420}), "SoftDot",
                {kit.colour().highlight.r, kit.colour().highlight.g, kit.colour().highlight.b, 0.55f});
    kit.Picture(content, "Icon", At({0.5f, 0.5f}, {0, -10}, {250, 250}), icon, iconColor);
    // `count` is a reference to the caller's pointer: this assignment fills the track's own field,
    // such as GemsCount, with the new label.
    count = kit.Label(content, "Count", At({0.5f, 1}, {0, -70}, {600, 130}, {0.5f, 1}), "0",
                      TextRole::Display, kit.colour().ink);
    content->SetActive(false);
    return content;
}

} // namespace

// ---- the track -----------------------------------------------------------------------------

DailyRewardSystem* BuildTrackPanel(eng::Engine& e, eng::GameObject* parent) {
    Kit kit(e, looks::UiStyle());
    const eng::kit::Palette& colour = kit.colour();
    const std::array<ItemLook, 4> itemLooks = ItemLooks();
    eng::GameObject* root = PanelRoot(kit, parent, "TrackCanvas");
    // The track's component sits on this host, not on the panels below it. Closing a panel hides
    // only that child, and the track stays active.
    eng::GameObject* host = kit.Rect(root, "DailyRewardSystem", Fill());
    auto* track = host->AddComponent<DailyRewardSystem>();
    track->sounds = host->AddComponent<eng::AudioSource>();
    track->rewardSound = e.FindClip(meta_panels::kRewardClip);

    // The track's panel.
    eng::GameObject* holder = kit.Shade(host, "DailyRewards");
    track->Holder = holder;
    eng::GameObject* window = kit.Card(holder, "Window", At({0.5f, 0.5f}, {0, 60}, {940, 1500}));
    kit.Picture(window, "Gift", At({0.5f, 0}, {-335, 62}, {90, 90}, {0.5f, 0}), "Gift", looks::Tints().gold);
    kit.CardTitle(window, "Title", "Hourly Rewards");
    kit.Close(window, "CloseDailyRewards", [holder] { holder->SetActive(false); });

    // The free claim, or in its place the countdown to the next one.
    track->rewardButton = kit.Blank(window, "FreeClaim", At({0.5f, 0}, {0, 190}, {760, 170}, {0.5f, 0}),
                                    ButtonKind::Primary, {});
    // The amount in the words comes from the track's constant, so the two cannot drift apart.
    kit.IconLabel(track->rewardButton->gameObject(), "Gem", looks::Tints().gem,
                  "Free +" + std::to_string(DailyRewardSystem::kFreeClaimGems) + " Gems", TextRole::Heading,
                  colour.onColour);
    eng::GameObject* timer =
        kit.Plate(window, "TrackTimer", At({0.5f, 0}, {0, 190}, {760, 170}, {0.5f, 0}), colour.scrim);
    kit.Label(timer, "Caption", At({0.5f, 0}, {0, 44}, {700, 60}), "Next free gems in", TextRole::Caption,
              {0.8f, 0.8f, 0.92f, 1});
    track->timerText = kit.Label(timer, "TimerText", At({0.5f, 1}, {0, -52}, {700, 80}), "", TextRole::Title,
                                 colour.onColour);
    track->timerObject = timer;
    timer->SetActive(false);

    // Progress through the items.
    kit.Picture(window, "FillBack", At({0.5f, 0}, {0, 400}, {800, 44}, {0.5f, 0}), "", colour.muted, 22);
    // Lies exactly over the muted bar made before it. Filled horizontally, a fillAmount of 0.5
    // covers 400 of the 800 units; the start at 0 leaves only the muted bar in sight.
    track->Rewardedfill = kit.Picture(window, "Rewardedfill", At({0.5f, 0}, {0, 400}, {800, 44}, {0.5f, 0}),
                                      "", colour.highlight, 22);
    track->Rewardedfill->fillMethod = eng::FillMethod::Horizontal;
    track->Rewardedfill->fillAmount = 0;
    kit.Label(window, "Hint", At({0.5f, 0}, {0, 470}, {860, 60}, {0.5f, 0}),
              "Watch a video for each reward, in order", TextRole::Caption, colour.softInk);

    // The rows are pushed in position order, so an item's index in the list is its place on the
    // track. They are 192 high and 216 apart: the last starts at 560 + 3 * 216 = 1208 and ends at
    // 1400, inside the card's 1500. A fifth would end at 1616 and run past it.
    for (int i = 0; i < kItemCount; ++i)
        track->dailyRewardItems.push_back(TrackItem(kit, window, track, i, 560.0f + float(i) * 216.0f));
    holder->SetActive(false);

    // The reward panel: over everything of the menu until it closes by itself.
    eng::GameObject* received = kit.Shade(host, "RewardRecieved");
    track->RewardRecieved = received;
    eng::GameObject* card = kit.Card(received, "Window", At({0.5f, 0.5f}, {0, 0}, {760, 760}));
    kit.CardTitle(card, "Title", "Reward!");
    track->Gems = RewardContent(kit, card, "RewardGems", "Gem", looks::Tints().gem, track->GemsCount);
    track->NewPole =
        RewardContent(kit, card, "RewardNewPole", "ExtraPole", itemLooks[0].iconColor, track->newPoleCount);
    track->Undo = RewardContent(kit, card, "RewardUndo", "Undo", itemLooks[2].iconColor, track->undoCount);
    received->SetActive(false);
    AddClicks(e, host, track->sounds);
    return track;
}

// A null track counts as no open rewards.
int OpenRewardCount(const DailyRewardSystem* track) {
    return track ? track->GetRewardsAvailable() : 0;
}

// ---- the shop ------------------------------------------------------------------------------

namespace {

// Added on both sides of the preview: a theme's slot is 252 + 36 = 288 wide and 448 + 36 = 484
// high.
constexpr float kSlotMargin = 18; // room round the preview for its frame and marks

// What a tab's slots are called and show.
struct TabLooks {
    shop::Kind kind;
    const char* word;      // "Theme": the slots "ThemeSlot<i>", the buttons "Theme<i>", "SelectTheme"...
    eng::Vec2 previewSize; // of a slot's picture
};
// Both preview sizes keep the 9:16 shape of the portrait canvas, as 252 / 448 = 0.5625, so a
// preview is not stretched against the real screen.
constexpr TabLooks kThemeTab{shop::Kind::Theme, "Theme", {252, 448}};
constexpr TabLooks kSkinTab{shop::Kind::Skin, "Skin", {190, 338}};

// Builds one slot with `at` as the middle of its top edge. The layers are made from back to front:
// preview highlight, frame, picture, name strip, lock veil, check mark. The order matters, since
// each covers what was made before it. The slot must be pushed at index i of the tab's list, as
// its press reports that same i.
ThemeButtonUI* ShopSlot(Kit& kit, eng::GameObject* panel, ThemeSelection* tab, const TabLooks& looks, int i,
                        const eng::Vec2& at) {
    const eng::kit::Palette& colour = kit.colour();
    const std::string word = looks.word;
    const bool theme = looks.kind == shop::Kind::Theme;
    eng::GameObject* slot = kit.Rect(
        panel, word + "Slot" + std::to_string(i),
        At({0.5f, 0}, at, looks.previewSize + eng::Vec2{2 * kSlotMargin, 2 * kSlotMargin}, {0.5f, 0}));
    auto* marks = slot->AddComponent<ThemeButtonUI>();
    // The previewed item's frame, behind the picture.
    marks->_tempSelect = kit.Picture(slot, "Previewed", Fill(), "", colour.highlight, 34)->gameObject();
    // The inset of 10 leaves a rim of 8 round the picture, with the highlight of the previewed
    // slot showing outside it.
    kit.Picture(slot, "Frame", Fill(kSlotMargin - 8), "", theme ? themes::Info(i).accent : colour.muted, 26);
    eng::Image* preview = kit.Picture(slot, word + std::to_string(i), Fill(kSlotMargin), "", {1, 1, 1, 1});
    // A plain picture serves as the button here, so it has to take raycasts for presses to reach
    // it.
    preview->raycastTarget = true;
    preview->painted = theme ? themes::Preview(i) : looks::SkinPreview(i);
    // A press only previews the item; using or unlocking it goes through the buttons of
    // TabActions.
    preview->gameObject()->AddComponent<eng::Button>()->AddListener([tab, i] { tab->SelectTempTheme(i); });
    eng::GameObject* strip =
        kit.Picture(slot, "NameStrip", At({0.5f, 1}, {0, -kSlotMargin}, {looks.previewSize.x, 76}, {0.5f, 1}),
                    "", {0, 0, 0, 0.42f})
            ->gameObject();
    kit.Label(strip, "Name", Fill(), std::string(shop::ItemOf(looks.kind, i).name),
              theme ? TextRole::Label : TextRole::Caption, colour.onColour);

    eng::GameObject* lock =
        kit.Picture(slot, "Locked", Fill(kSlotMargin), "", {0.08f, 0.06f, 0.16f, 0.45f})->gameObject();
    eng::GameObject* lockBadge =
        kit.Picture(lock, "LockBadge", At({0.5f, 0.5f}, {0, -30}, {120, 120}), "", colour.scrim, 60)
            ->gameObject();
    kit.Icon(lockBadge, "Icon", Fill(22), "Lock");
    marks->_lock = lock;

    eng::GameObject* chosen =
        kit.Picture(slot, "Chosen", At({1, 0}, {0, 0}, {90, 90}, {1, 0}), "", colour.primary, 45)
            ->gameObject();
    kit.Icon(chosen, "Icon", Fill(16), "Check");
    marks->_selected = chosen;
    // Comes after the highlight, lock and check are set, since these are the marks it has to work
    // with.
    marks->InitTheme();
    return marks;
}

// The three actions of the previewed item, in one place (one shows at a time), and the random
// unlock beside them.
void TabActions(Kit& kit, eng::GameObject* panel, ThemeSelection* tab, const TabLooks& looks) {
    const eng::kit::Palette& colour = kit.colour();
    const std::string word = looks.word;
    // The x is the button's middle, measured from the card's centre. At -226 and 226 with a width
    // of 420, the pair spans -436 to -16 and 16 to 436, which leaves 32 between them.
    const auto action = [](float x) { return At({0.5f, 1}, {x, -50}, {420, 146}, {0.5f, 1}); };
    tab->SelectThemeButton = kit.Action(panel, "Select" + word, action(-226), ButtonKind::Primary, "Use",
                                        "Check", [tab] { tab->SelectTheme(); })
                                 ->gameObject();
    eng::GameObject* inUse = kit.Plate(panel, word + "InUse", action(-226), colour.done);
    kit.IconLabel(inUse, "Check", colour.doneInk, "In Use", TextRole::Label, colour.doneInk);
    tab->SelectedThemeButton = inUse;
    tab->ClaimThemeButton = kit.Action(panel, "Claim" + word, action(-226), ButtonKind::Primary, "Unlock",
                                       "Video", [tab] { tab->UnlockThemeByReward(); })
                                ->gameObject();
    eng::Button* random =
        kit.Action(panel, looks.kind == shop::Kind::Theme ? "RandomUnlock" : "RandomSkinUnlock", action(226),
                   ButtonKind::Secondary, "Random " + std::to_string(ThemeSelection::kRandomUnlockPrice),
                   "Gem", [tab] { tab->UnlockRandomTheme(); });
    // Gives the price's gem the gem tint in place of the colour the kit chose; a button without an
    // icon child is left as it is.
    if (eng::GameObject* gem = random->gameObject()->FindChild("Icon"))
        gem->GetComponent<eng::Image>()->color = looks::Tints().gem;
    tab->RandomUnlockButton = random->gameObject();
    // The three actions overlap, so two are hidden and "In Use" is the one left showing until the
    // tab's ThemeSelection changes it. The random unlock has its own place and stays.
    tab->SelectThemeButton->SetActive(false);
    tab->ClaimThemeButton->SetActive(false);
}

// The skins tab's big picture: the previewed skin, as the rings of a level will wear it.
class SkinPreviewView : public eng::Component {
  public:
    ThemeSelection* skins = nullptr;
    eng::Image* picture = nullptr;

  protected:
    void Update() override {
        // Read afresh on each update, so a press on a slot reaches the big picture without any
        // call between the two.
        if (skins && picture) picture->painted = looks::SkinPreview(skins->tempThemeIndex);
    }
};

} // namespace

// Two ThemeSelection components divide the work: the one on the host runs the themes and also the
// switch between tabs, the nested one runs only the skins. Both lie outside the panel that is
// shown and hidden. The returned pointers are for wiring and carry no ownership.
ShopParts BuildShopPanel(eng::Engine& e, eng::GameObject* parent) {
    Kit kit(e, looks::UiStyle());
    const eng::kit::Palette& colour = kit.colour();
    eng::GameObject* root = PanelRoot(kit, parent, "ShopCanvas");
    ShopParts parts;
    // The tabs' systems stay active, so their first-run set-ups run when the menu starts.
    eng::GameObject* host = kit.Rect(root, "Shop", Fill());
    auto* shop = host->AddComponent<ThemeSelection>();
    auto* skins = kit.Rect(host, "Skins", Fill())->AddComponent<ThemeSelection>();
    // Only this one is given a kind; the themes tab keeps the component's default.
    skins->kind = shop::Kind::Skin;
    eng::GameObject* panel = kit.Shade(host, "ShopPanel");
    // The menu's map stays in sight round the shop's card: a lighter dim than a modal card's.
    panel->GetComponent<eng::Image>()->color.a = 0.35f;
    parts.panel = panel;
    parts.themes = shop;
    parts.skins = skins;
    eng::GameObject* window = kit.Card(panel, "Window", At({0.5f, 0.5f}, {0, 60}, {940, 1500}));

    // The two tabs, side by side across the card's top; the chosen one in the tab colour.
    shop->themeSelected = {"", colour.tabOn};
    shop->themeUnSelected = {"", colour.tabOff};
    shop->skinsSelected = {"", colour.tabOn};
    shop->skinsUnSelected = {"", colour.tabOff};
    auto tabButton = [&](eng::kit::Str name, float x, eng::kit::Str word, void (ThemeSelection::*open)()) {
        eng::Image* tab =
            kit.Picture(window, name, At({0.5f, 0}, {x, 50}, {300, 110}, {0.5f, 0}), "", colour.tabOn, 55);
        tab->raycastTarget = true;
        // The listener outlives this function, so it copies the pointer and the member function
        // instead of using the lambda's references to locals.
        tab->gameObject()->AddComponent<eng::Button>()->AddListener([shop, open] { (shop->*open)(); });
        kit.Label(tab->gameObject(), "Label", Fill(), word, TextRole::Label, colour.onColour);
        return tab;
    };
    shop->themesBtn = tabButton("ThemesTab", -170, "THEMES", &ThemeSelection::OpenThemesPanel);
    shop->skinsBtn = tabButton("SkinsTab", 170, "SKINS", &ThemeSelection::OpenSkins);
    // This handler only hides the panel. The button is returned so that a caller can put its own
    // close in place, as the menu scene does; assigning onClick replaces the whole list, the click
    // sound included.
    parts.closeButton = kit.Close(window, "CloseShop", [panel] { panel->SetActive(false); });

    eng::GameObject* themesPanel = kit.Rect(window, "ThemesPanel", Fill());
    shop->ThemesPanel = themesPanel;
    for (int i = 0; i < themes::Count(); ++i) {
        // Three columns, filled row by row: theme 4 gets column 4 % 3 - 1 = 0 and row 1, so x = 0
        // and y = 694. Two rows end at 694 + 484 = 1178, above the actions, which start at 1304; a
        // seventh theme would need a new layout.
        const float x = float(i % 3 - 1) * 298.0f, y = 190.0f + float(i / 3) * 504.0f;
        shop->ThemeButtons.push_back(ShopSlot(kit, themesPanel, shop, kThemeTab, i, {x, y}));
    }
    TabActions(kit, themesPanel, shop, kThemeTab);

    eng::GameObject* skinsPanel = kit.Rect(window, "SkinsPanel", Fill());
    shop->SkinsPanel = skinsPanel;
    const int skinCount = shop::Count(shop::Kind::Skin);
    for (int i = 0; i < skinCount; ++i) {
        // Centres the row whatever the count: four skins stand at -333, -111, 111 and 333. With
        // slots 226 wide that reaches 446 of the card's half width of 470, so a fifth would not
        // fit.
        const float x = (float(i) - float(skinCount - 1) * 0.5f) * 222.0f;
        skins->ThemeButtons.push_back(ShopSlot(kit, skinsPanel, skins, kSkinTab, i, {x, 190}));
    }
    // The previewed skin, large, on a well of the card.
    eng::GameObject* stage =
        kit.Plate(skinsPanel, "SkinStage", At({0.5f, 0}, {0, 600}, {560, 620}, {0.5f, 0}), colour.well);
    eng::Image* big =
        kit.Picture(stage, "SkinPreview", At({0.5f, 0.5f}, {}, {320, 569}), "", {1, 1, 1, 1}, 24);
    auto* view = stage->AddComponent<SkinPreviewView>();
    view->skins = skins;
    view->picture = big;
    // The tab's height is shared out closely: slots to 564, the stage from 600 to 1220, this note
    // round 1250 and the actions from 1304. Making one taller means moving the rest.
    kit.Label(skinsPanel, "SkinNote", At({0.5f, 0}, {0, 1250}, {860, 60}),
              "Your rings wear it from the next level", TextRole::Caption, colour.softInk);
    TabActions(kit, skinsPanel, skins, kSkinTab);
    // The shop opens on the themes, so their panel is left active and this one is hidden.
    skinsPanel->SetActive(false);

    panel->SetActive(false);
    // The source sits on the host because a press on the close button hides the panel, and a
    // source inside it would be hidden along with it.
    AddClicks(e, host, host->AddComponent<eng::AudioSource>());
    return parts;
}

// ---- the background ------------------------------------------------------------------------

BGHandler* BuildThemeBackground(eng::Engine& e) {
    // One object holds both the drawn backdrop and the handler that has the choice of them.
    eng::GameObject* o = e.CreateObject("Background");
    auto* handler = o->AddComponent<BGHandler>();
    handler->BG = o->AddComponent<eng::Backdrop>();
    // Pushed in theme order, so entry i of BGS is the backdrop of theme i, the same index the
    // shop's slots use.
    for (int i = 0; i < themes::Count(); ++i)
        handler->BGS.push_back(themes::Backdrop(i));
    return handler;
}
