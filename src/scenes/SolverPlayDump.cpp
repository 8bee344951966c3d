// The solver features' part of the state.
#include "scenes/SolverPlayDump.h"

#include <cmath>
#include <optional>

#include "platform/UI.h"

#include "level/LevelHint.h"
#include "level/LevelScore.h"
#include "scenes/SolutionReplay.h"

namespace scenes {
namespace {

// An object under an inactive parent counts as not shown, and so does null.
bool Shown(eng::GameObject* o) {
    return o && o->activeInHierarchy();
}

// A colour channel to a thousandth.
double Round3(double x) {
    return std::round(x * 1000.0) / 1000.0;
}

// A power-up button: its stock text and which of badge (child 0) and video mark (child 1) shows.
void Button(eng::JsonWriter& out, std::string_view key, eng::Button* b, eng::Text* count) {
    // The key goes out first, so a missing button is written as null rather than left out.
    out.Key(key);
    if (!b) {
        out.Null();
        return;
    }
    eng::GameObject* o = b->gameObject();
    out.BeginObject().Field("shown", Shown(o)).Key("colour");
    // The key is already out, so either branch must write exactly one value: the four channels as
    // an array, or null.
    if (const eng::Image* img = o->GetComponent<eng::Image>())
        out.BeginArray()
            .Value(Round3(img->color.r))
            .Value(Round3(img->color.g))
            .Value(Round3(img->color.b))
            .Value(Round3(img->color.a))
            .EndArray();
    else
        out.Null();
    // The marks are read by their own switches, so they can be true while the button itself is
    // hidden; no text object gives an empty count.
    out.Field("count", count ? std::string_view(count->text) : std::string_view())
        .Field("badge", o->child(0) && o->child(0)->activeSelf())
        .Field("video", o->child(1) && o->child(1)->activeSelf())
        .EndObject();
}

// An optional number: null when there is none.
template <class T> void Optional(eng::JsonWriter& out, std::string_view key, const std::optional<T>& v) {
    out.Key(key);
    if (v)
        out.Value(*v);
    else
        out.Null();
}

} // namespace

// Members go straight into the caller's open object, and a feature without a live instance leaves
// its key out instead of writing null.
void DumpSolverPlay(eng::Engine&, eng::JsonWriter& out) {
    if (HintPowerUp* hint = HintPowerUp::instance) {
        out.Key("hint").BeginObject();
        Button(out, "button", hint->button, hint->countText);
        out.Field("stock", hint->Stock())
            .Field("waiting", hint->waiting())
            .Field("answer", hint->lastAnswer());
        out.Key("move");
        if (const auto move = hint->shownMove())
            out.BeginArray().Value(move->from).Value(move->to).EndArray();
        else
            out.Null();
        // A negative value means nothing is pointed at and becomes null; 0 is a real value and is
        // written.
        Optional(out, "pointing",
                 hint->pointing() >= 0 ? std::optional<int>(hint->pointing()) : std::nullopt);
        out.EndObject();
    }
    // The undo field needs the card up as well: a row still switched on inside a hidden card reads
    // false.
    if (LossWatch* loss = LossWatch::instance) {
        out.Key("verdict")
            .BeginObject()
            .Field("answer", loss->verdict())
            .Field("card", loss->cardShown())
            .Field("undo", loss->cardShown() && loss->undoRow && loss->undoRow->activeSelf())
            .EndObject();
    }
    // Stays after the last move with running false. A move counts as played once both taps are
    // made, before the board comes to rest.
    if (SolutionReplay* replay = SolutionReplay::instance) {
        out.Key("replay")
            .BeginObject()
            .Field("running", replay->running())
            .Field("played", replay->played())
            .Field("of", replay->moves.size())
            .Field("label", Shown(replay->label))
            .EndObject();
    }
    if (LevelScore* score = LevelScore::instance) {
        out.Key("score").BeginObject().Field("moves", score->Moves());
        Optional(out, "par", score->ShownPar());
        out.Field("stars", score->Stars())
            .Field("wonStars", score->wonStars())
            .Field("best", score->BestStars(score->levelNumber))
            .Field("levelNumber", score->levelNumber)
            .Key("movesText");
        // The line is given only while its row is shown, otherwise null.
        if (score->movesRow && Shown(score->movesRow))
            out.Value(score->movesLine());
        else
            out.Null();
        out.EndObject();
    }
}

} // namespace scenes
