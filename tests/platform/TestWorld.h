// A test world: an engine stepped at a fixed 1/120 s, with helpers to run for a while.
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace test {

struct TestWorld {
    eng::Engine engine;
    static constexpr double kStep = 1.0 / 120.0;

    void Frame() { engine.Frame(kStep); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Runs frames until `seconds` of real time have passed (rounded to whole frames).
    void Run(double seconds) { Frames(int(std::lround(seconds / kStep))); }
};

// Appends "<name>:<event>" to a shared journal at every lifecycle hook.
class Journal : public eng::Component {
  public:
    Journal(std::vector<std::string>* journal, std::string name) : log(journal), tag(std::move(name)) {}
    std::vector<std::string>* log;
    std::string tag;
    void Note(const char* ev) { log->push_back(tag + ":" + ev); }

  protected:
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnMouseDown() override { Note("tap"); }
};

} // namespace test
