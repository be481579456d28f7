/*
 * Fills a card list from cards that may arrive in any order, keeping them hidden until the set is
 * complete. Begin clears the previous set and hands out a refresh number, Take turns away requests
 * carrying an older number, and Arrived counts cards in and shows them together by position.
 */
#include "features/shop/ShopCardList.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/pool/ObjectPool.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/TextColorSetGray.h"
#include "ui/widgets/UiEffectHelper.h"

uint64_t ShopCardList::Begin() {
    for (const auto& [position, node] : _cards)
        if (engine::Node* card = node.Get()) {
            if (engine::ObjectPool* pool = ViewHelper::Pool())
                pool->Return(card);
            else if (engine::Engine* engine = engine::Engine::Current())
                engine->Destroy(card);
        }
    _cards.clear();
    _arrived = 0;
    // Raising the number makes a Take that still holds the previous one return null.
    return ++_refresh;
}

engine::Node* ShopCardList::Take(uint64_t refresh, const engine::Template& card, engine::Node* holder) {
    if (refresh != _refresh) return nullptr;
    engine::ObjectPool* pool = ViewHelper::Pool();
    engine::Node* node = pool ? pool->Take(card, holder) : nullptr;
    if (node) node->SetActive(false);
    return node;
}

void ShopCardList::Arrived(size_t position, size_t total, engine::Node* card, engine::Node* content) {
    _cards.emplace_back(position, engine::NodeRef(card));
    // A null card counts too: with a total of 3, two nodes and one null still complete the set.
    if (++_arrived != total) return;
    std::ranges::sort(_cards, {}, &std::pair<size_t, engine::NodeRef>::first);
    for (const auto& [index, placed] : _cards)
        if (engine::Node* node = placed.Get()) {
            node->SetParent(content, false);
            node->Rect().SetLocalPosition({0, 0, 0});
            node->Rect().localScale = {1, 1, 1};
            node->SetActive(true);
        }
}

void ShopCardList::SetGray(engine::Node& card, const engine::Node* except, bool gray) {
    const auto under = [except](const engine::Node* node) {
        // Climbs through the parents, so images nested anywhere inside the exception are left
        // alone; a null exception ends the loop at once and spares none.
        for (; node && except; node = node->Parent())
            if (node == except) return true;
        return false;
    };
    std::vector<engine::Image*> images;
    card.GetComponentsInChildren<engine::Image>(images, true);
    for (engine::Image* image : images)
        if (!under(image->GetNode())) UiEffectHelper::SetImageGray(gray, image);
    std::vector<TextColorSetGray*> texts;
    card.GetComponentsInChildren<TextColorSetGray>(texts, true);
    for (TextColorSetGray* text : texts) text->SetGray(gray);
}
