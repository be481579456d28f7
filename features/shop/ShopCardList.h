#pragma once
// The cards of a shop page taken from the object pool as their templates arrive and placed under the page's
// content in list order only once all have arrived; each refresh returns the cards of the last and drops its
// loads still under way. And the grey state of a card: its images (except those under one node) and its grey-aware
// texts.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"

namespace engine {
class Node;
class Template;
}  // namespace engine

class ShopCardList {
public:
    // Returns every card to the pool and starts a refresh; the number names its loads.
    uint64_t Begin();
    // A card template of the refresh arrived for the position of a list of `total`: a card is taken from the pool
    // under `holder`, hidden, and returned so the caller fills it; null for a load of an earlier refresh. The
    // last to arrive places them all under `content`.
    engine::Node* Take(uint64_t refresh, const engine::Template& card, engine::Node* holder);
    void Arrived(size_t position, size_t total, engine::Node* card, engine::Node* content);

    const std::vector<std::pair<size_t, engine::NodeRef>>& Cards() const { return _cards; }

    static void SetGray(engine::Node& card, const engine::Node* except, bool gray);

private:
    std::vector<std::pair<size_t, engine::NodeRef>> _cards;
    uint64_t _refresh = 0;
    size_t _arrived = 0;
};
