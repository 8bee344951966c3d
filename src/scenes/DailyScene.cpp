// The daily puzzle's scene: made from the date, played on the level scene, won on its own panel.
#include "scenes/DailyScene.h"

#include <memory>

#include "level/SoundManager.h"
#include "meta/DailyProgress.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "platform/WallClock.h"
#include "scenes/LevelHud.h"
#include "scenes/LevelScene.h"

namespace scenes {

namespace {

// The index the scene reports: like a level file's, it stands where the first level stands,
// since it is no scene of the build.
constexpr int kDailyReportedIndex = 2;

void HideControl(eng::Engine& e, const char* name) {
    // The in-level next-scene and skip buttons step through the level list; a daily puzzle is
    // no step of it.
    for (auto* o : e.objects())
        if (!o->destroyed() && o->name == name) o->SetActive(false);
}

void LoadDailyScene(eng::Engine& engine, std::shared_ptr<const puzzle::DailyPuzzle> puzzle) {
    engine.LoadScene({puzzle->level.name,
                      [puzzle](eng::Engine& e) {
                          BuildLevelScene(e, puzzle->level);
                          auto* run = e.CreateObject("DailyRun")->AddComponent<DailyRun>();
                          run->date = puzzle->date;
                          run->par = puzzle->level.par.value_or(0);
                          run->restart = [puzzle] { LoadDailyScene(eng::Engine::Current(), puzzle); };
                          SoundManager* sm = e.FindObjectOfType<SoundManager>();
                          // "Daily 2027-01-04" is longer than a level's words: smaller, it
                          // keeps clear of the pause and restart buttons.
                          if (sm && sm->CanvaslevelNumberText) sm->CanvaslevelNumberText->fontSize = 58;
                          BuildDailyWinPanel(e, sm, run);
                          // Restarting or leaving a daily puzzle takes no life: its
                          // confirmations say so, without the heart.
                          for (auto* o : e.objects()) {
                              if (o->destroyed()) continue;
                              if (o->name == "RestartNote" || o->name == "HomeNote")
                                  if (auto* t = o->GetComponent<eng::Text>()) t->text = "It costs no life";
                              if (o->name == "RestartHeart" || o->name == "HomeHeart") o->SetActive(false);
                          }
                          HideControl(e, "NextScene");
                          HideControl(e, "Skip");
                      }},
                     kDailyReportedIndex);
}

} // namespace

std::string OpenDaily(eng::Engine& engine, const puzzle::CalendarDate& date) {
    const eng::DateTime now = engine.wallClock().Now();
    const puzzle::CalendarDate today{now.year, now.month, now.day};
    if (date > today) {
        const std::string why = "The daily puzzle of " + puzzle::DateText(date) +
                                " opens on that day (today is " + puzzle::DateText(today) + ")";
        eng::Logger::Info(why);
        return why;
    }
    std::optional<puzzle::DailyPuzzle> made = puzzle::MakeDailyPuzzle(date);
    if (!made) return "no daily puzzle could be made for " + puzzle::DateText(date);
    eng::Logger::Info("Daily " + puzzle::DateText(date) + ": par " +
                      std::to_string(made->level.par.value_or(0)));
    LoadDailyScene(engine, std::make_shared<const puzzle::DailyPuzzle>(std::move(*made)));
    return {};
}

} // namespace scenes
