/*
 * Spreads a list of ids over a fixed set of card slots, for heroes and for troops. Both SetData
 * methods keep a copy of the ids and pass it to FillRow, which differs between them only in the
 * card type and the bind callback.
 */
#include "features/heroes/list/HeroCardRow.h"

#include "features/heroes/cards/HeroCardView.h"
#include "features/heroes/cards/TroopCardView.h"
#include "platform/engine/Node.h"

namespace {

// Shows slot i bound to the i-th id, or hides it when the row is shorter.
template <class Card, class Bind>
void FillRow(const std::vector<engine::NodeRef>& slots, const std::vector<std::string>& ids, Bind&& bind) {
    // Runs over the slots and not the ids, so surplus ids are dropped silently: with 5 slots and 7
    // ids, the last two are not shown.
    for (size_t i = 0; i < slots.size(); ++i) {
        engine::Node* node = slots[i].Get();
        if (!node) continue;
        node->SetActive(i < ids.size());
        if (i >= ids.size()) continue;
        if (Card* card = node->GetComponent<Card>()) bind(*card, ids[i]);
    }
}

}  // namespace

void HeroCardRow::SetData(const std::vector<std::string>& idList, HeroCardType heroCardType,
                          std::shared_ptr<const std::vector<std::string>> selectHeroCardDic) {
    _idList = idList;
    FillRow<HeroCardView>(HeroCardViews, _idList, [&](HeroCardView& card, const std::string& id) {
        card.SetData(id, heroCardType, selectHeroCardDic);
    });
}

// A slot hidden by a short row is still returned; an empty slot reference gives null.
engine::Node* HeroCardRow::GetNodeByIndex(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= HeroCardViews.size()) return nullptr;
    return HeroCardViews[static_cast<size_t>(index)].Get();
}

void TroopCardRow::SetData(const std::vector<std::string>& idList, TroopCardType troopCardType,
                           std::shared_ptr<std::vector<std::string>> selectTroopCardList) {
    _idList = idList;
    FillRow<TroopCardView>(TroopCardViews, _idList, [&](TroopCardView& card, const std::string& id) {
        // The cards receive the caller's shared selection list, not a copy of its contents.
        card.SetData(id, troopCardType, ElementEnum::None, selectTroopCardList, 0, {}, EditTeamPageModeEnum::Default);
    });
}
