// Where the game finds the ad clients its host installed, the events' one handler list, and the
// ad network's app-state listeners.
#include "platform/ads/AdClients.h"

#include <algorithm>

namespace eng::ads {

void EventHandlers::Add(Erased handler) {
    handlers_.push_back(std::move(handler));
}

void EventHandlers::Fire(const void* packed) const {
    auto copy = handlers_; // a handler may attach more
    for (auto& h : copy)
        if (h) h(packed);
}

namespace {
// One entry per engine that has clients; hosts install them, the installer removes them. A
// process runs one engine or a few (tests): a list is all it takes.
std::vector<std::pair<const Engine*, AdClients>>& Installed() {
    static std::vector<std::pair<const Engine*, AdClients>> installed;
    return installed;
}

auto Find(const Engine* engine) {
    auto& all = Installed();
    return std::find_if(all.begin(), all.end(), [engine](const auto& e) { return e.first == engine; });
}
} // namespace

AdClients ClientsOf(const Engine& engine) {
    auto it = Find(&engine);
    return it == Installed().end() ? AdClients{} : it->second;
}

void SetClients(Engine& engine, AdClients clients) {
    auto it = Find(&engine);
    const bool none = !clients.network && !clients.mediation && !clients.consent;
    if (it != Installed().end()) {
        if (none)
            Installed().erase(it);
        else
            it->second = clients;
    } else if (!none) {
        Installed().push_back({&engine, clients});
    }
}

int AdNetworkClient::AddAppStateListener(std::function<void(AppState)> listener) {
    appStateListeners_.emplace_back(nextToken_, std::move(listener));
    return nextToken_++;
}

void AdNetworkClient::RemoveAppStateListener(int token) {
    std::erase_if(appStateListeners_, [token](const auto& l) { return l.first == token; });
}

void AdNetworkClient::RaiseAppState(AppState state) {
    auto copy = appStateListeners_;
    for (auto& [token, listener] : copy) {
        // A listener removed by an earlier one this time is not called.
        const bool still = std::any_of(appStateListeners_.begin(), appStateListeners_.end(),
                                       [t = token](const auto& l) { return l.first == t; });
        if (still && listener) listener(state);
    }
}

} // namespace eng::ads
