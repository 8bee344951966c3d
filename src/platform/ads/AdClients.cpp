// Where the game finds the ad clients its host installed, and the ad network's app-state listeners.
#include "platform/ads/AdClients.h"

#include <unordered_map>

namespace eng::ads {

namespace {
// One entry per engine that has clients; hosts install them, the installer removes them.
std::unordered_map<const Engine*, AdClients>& Installed() {
    static std::unordered_map<const Engine*, AdClients> installed;
    return installed;
}
} // namespace

AdClients ClientsOf(const Engine& engine) {
    auto it = Installed().find(&engine);
    return it == Installed().end() ? AdClients{} : it->second;
}

void SetClients(Engine& engine, AdClients clients) {
    if (!clients.network && !clients.mediation && !clients.consent)
        Installed().erase(&engine);
    else
        Installed()[&engine] = clients;
}

int AdNetworkClient::AddAppStateListener(std::function<void(AppState)> listener) {
    appStateListeners_.emplace(nextToken_, std::move(listener));
    return nextToken_++;
}

void AdNetworkClient::RemoveAppStateListener(int token) {
    appStateListeners_.erase(token);
}

void AdNetworkClient::RaiseAppState(AppState state) {
    auto copy = appStateListeners_;
    for (auto& [token, listener] : copy)
        if (appStateListeners_.count(token) && listener) listener(state);
}

} // namespace eng::ads
