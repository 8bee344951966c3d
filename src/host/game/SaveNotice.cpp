// The save-failure notice: one message to the player, and the save tried again every 30 s.
#include "host/game/SaveNotice.h"

#include "meta/LifeSystem.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"

namespace ringlet {

void SaveNotice::Update(eng::Engine& engine, eng::PreferenceStore& store) {
    if (&store != store_ || engine.frameCount() < lastFrame_) {
        store_ = &store;
        told_ = false;
        nextTry_ = -1;
    }
    lastFrame_ = engine.frameCount();
    store.CheckOwnership(); // a browser tab learns a little after its start whether it is the first
    const bool refused = store.CanSave() && store.LastSaveFailed();
    if (!refused) nextTry_ = -1;
    if (!refused && store.CanSave()) return;

    // The message box belongs to the lives system, which comes with the menu: until it is there,
    // or while another message is up, the telling waits.
    if (!told_ && LifeSystem::instance && LifeSystem::instance->messageFree()) {
        LifeSystem::instance->ShowMessage(store.UsedByAnother() ? kAnotherMessage : kMessage);
        told_ = true;
    }
    // A store that could not be read is never written; one that refused is asked again, since
    // storage freed meanwhile takes the progress after all.
    if (!refused) return;
    const double now = engine.realtime();
    if (nextTry_ < 0) {
        nextTry_ = now + kRetrySeconds;
    } else if (now >= nextTry_) {
        store.Save();
        nextTry_ = now + kRetrySeconds;
    }
}

} // namespace ringlet
