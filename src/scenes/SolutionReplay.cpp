// The best solution's replay.
#include "scenes/SolutionReplay.h"

#include "level/LevelHint.h"
#include "level/LevelManager.h"
#include "level/LevelScore.h"
#include "level/SoundManager.h"
#include "platform/Log.h"
#include "scenes/LevelScene.h"

namespace scenes {
namespace {

// Rides over the scene load, as the request from the win panel to the scene it reloads.
struct ReplayRequest : eng::Component {
    bool pending = false;
    int moves = 0;
};

ReplayRequest* Request(eng::Engine& e, bool make) {
    eng::GameObject* o = e.Find("ReplayRequest");
    if (!o && make) {
        o = e.CreateObject("ReplayRequest");
        e.DontDestroyOnLoad(o);
        o->AddComponent<ReplayRequest>();
    }
    return o ? o->GetComponent<ReplayRequest>() : nullptr;
}

} // namespace

void WatchBestSolution(eng::Engine& e) {
    ReplayRequest* r = Request(e, true);
    r->pending = true;
    // A replay asked for from a replay's panel still shows the player's own win.
    if (LevelScore* score = LevelScore::instance)
        r->moves = score->replaying ? score->replayMoves : score->Moves();
    eng::Logger::Info("Replay");
    eng::SceneManager::LoadScene(eng::SceneManager::GetActiveScene().buildIndex);
}

bool TakeReplayRequest(eng::Engine& e, int* moves) {
    ReplayRequest* r = Request(e, false);
    if (!r || !r->pending) return false;
    r->pending = false;
    if (moves) *moves = r->moves;
    return true;
}

SolutionReplay* SolutionReplay::instance = nullptr;

void SolutionReplay::Awake() {
    instance = this;
}
void SolutionReplay::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SolutionReplay::Start() {
    // No power-up, pause or restart while it plays: only the label and the way back.
    if (SoundManager* sm = SoundManager::instance; sm && sm->ButtonsPanel) sm->ButtonsPanel->SetActive(false);
    if (label) label->SetActive(true);
    if (back) {
        back->gameObject()->SetActive(true);
        back->AddListener([this] { Leave(); });
    }
    running_ = true;
    routine_ = StartCoroutine(Play());
}

void SolutionReplay::Tap(int pole) {
    eng::Engine& e = gameObject()->engine();
    const std::optional<eng::Vec2> at = PoleScreenPoint(e, pole);
    if (!at) return;
    // A finger's tap: down in one frame, up in the next; the press reaches the pole next frame.
    ownPressFrame_ = e.frameCount() + 1;
    e.PointerDown(*at);
}

eng::Routine SolutionReplay::Play() {
    co_await eng::WaitForSeconds(kStartSeconds);
    eng::Engine& e = gameObject()->engine();
    for (const LevelMove& m : moves) {
        for (int pole : {m.from, m.to}) {
            Tap(pole);
            co_await eng::NextFrame();
            if (const auto at = PoleScreenPoint(e, pole)) e.PointerUp(*at);
            co_await eng::WaitForSeconds(kTapGap);
        }
        ++played_;
        while (BoardInMotion())
            co_await eng::NextFrame();
    }
    running_ = false; // the level's own win brings the panel up
    if (label) label->SetActive(false);
    if (back) back->gameObject()->SetActive(false);
}

void SolutionReplay::Update() {
    if (left_ || !running_) return;
    // A press the replay did not make is the player's: it ends the replay.
    if (eng::Input::GetMouseButtonDown(0) && gameObject()->engine().frameCount() != ownPressFrame_) Leave();
}

void SolutionReplay::Leave() {
    if (left_) return;
    left_ = true;
    running_ = false;
    if (routine_) gameObject()->engine().StopRoutine(routine_);
    if (label) label->SetActive(false);
    if (back) back->gameObject()->SetActive(false);
    if (LevelScore::instance) LevelScore::instance->RecordWin(); // the win's own line and stars again
    if (SoundManager* sm = SoundManager::instance; sm && sm->WinPanel) sm->WinPanel->SetActive(true);
}

} // namespace scenes
