#pragma once
// What the pass screens share: a pass's design row, the player's record of it, the store price of its product,
// buying it, and collecting its daily reward behind the common mask.

#include <optional>
#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/Object.h"

namespace engine {
class Template;
}
class GdsPass;
class PassData;

namespace pass_shop {

// Shows or hides the node of a referenced component; nothing for a missing one.
template <class T>
void Show(const engine::Ref<T>& component, bool show) {
    if (T* held = component.Get()) held->GetNode()->SetActive(show);
}

// The row of the pass table; null for an id it lacks.
const GdsPass* Row(const std::string& passId);
// The logged-in player's record of the pass; null without one.
PassData* Record(const std::string& passId);
// The store's price text of the pass's product ("waiting_for_store" while the store has not reported it).
std::string PriceText(const GdsPass* pass);
// Starts buying the pass's product; nothing without a product or a purchase manager.
void Buy(const GdsPass* pass, const std::optional<std::string>& itemId);
// Shows the common mask and executes "collect_pass_reward" for the pass at the server time.
void Collect(const std::string& passId);
// Opens the welfare hub on its pass tab.
void OpenPassTab();
// A copy of the content template under the screen at the origin, unit scale, stretched over the screen's whole
// rectangle; null when it cannot be made.
engine::Node* FillWith(const engine::Template& content, engine::Node* screen);

}  // namespace pass_shop
