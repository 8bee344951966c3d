// Builds the minimal main menu: title, lives and gems, play.
#include "scenes/MenuScene.h"

#include "meta/LevelSelectionManager.h"
#include "meta/LifeSystemView.h"
#include "meta/ScreenWidgets.h"
#include "scenes/AdObjects.h"

void BuildMainMenuScene(eng::Engine& e) {
    // The ad objects outlive every scene and no copy removes itself, so the menu, which is
    // visited again and again, brings them only while there are none.
    scenes::BuildAdObjects(e);
    BuildLifeSystem(e);

    eng::GameObject* root = e.CreateObject("MainMenu");
    root->AddComponent<eng::Canvas>();
    eng::Image* background =
        widgets::Picture(e, "Background", root, widgets::Fill(), "", {0.35f, 0.52f, 0.92f});
    background->raycastTarget = false;
    widgets::Label(e, "Title", root, widgets::At({0.5f, 0.3f}, {0, 0}, {960, 220}), "Ringlet", 180,
                   {1, 1, 1});
    widgets::Label(e, "Tagline", root, widgets::At({0.5f, 0.3f}, {0, 170}, {960, 90}), "Sort the rings", 60,
                   {1, 1, 1, 0.85f});

    eng::GameObject* panel = widgets::Rect(e, "MenuPanel", root, widgets::Fill());
    auto* menu =
        e.CreateObject("LevelSelectionManager")->AddComponent<LevelSelectionManager>(kFirstLevelBuildIndex);
    menu->MenuPanel = panel;
    menu->clickSound = menu->gameObject()->AddComponent<eng::AudioSource>();
    menu->clickSound->clip = e.FindClip(lifesystem_view::kClickClip);
    eng::Button* play =
        widgets::PushButton(e, "PlayButton", panel, widgets::At({0.5f, 0.72f}, {0, 0}, {580, 200}), "",
                            {0.30f, 0.74f, 0.36f}, 64, [menu] { menu->LoadNextLevel(); });
    widgets::Label(e, "Label", play->gameObject(), widgets::Fill(), "PLAY", 100, {1, 1, 1});
}
