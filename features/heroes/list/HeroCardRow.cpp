#include "features/heroes/list/HeroCardRow.h"

#include "features/heroes/cards/HeroCardView.h"
#include "features/heroes/cards/TroopCardView.h"
#include "platform/engine/Node.h"

namespace {

// Shows slot i bound to the i-th id, or hides it when the row is shorter.
template <class Card, class Bind>
void FillRow(const std::vector<engine::Ref<Card>>& cards, const std::vector<std::string>& ids, Bind&& bind) {
    for (size_t i = 0; i < cards.size(); ++i) {
        Card* card = cards[i].Get();
        if (!card) continue;
        engine::Node* node = card->GetNode();
        if (i >= ids.size()) {
            if (node) node->SetActive(false);
            continue;
        }
        if (node) node->SetActive(true);
        bind(*card, ids[i]);
    }
}

}  // namespace

void HeroCardRow::SetData(const std::vector<std::string>& idList, HeroCardType heroCardType,
                          std::shared_ptr<const std::vector<std::string>> selectHeroCardDic) {
    _idList = idList;
    FillRow(HeroCardViews, _idList,
            [&](HeroCardView& card, const std::string& id) { card.SetData(id, heroCardType, selectHeroCardDic); });
}

engine::Node* HeroCardRow::GetNodeByIndex(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= HeroCardViews.size()) return nullptr;
    HeroCardView* card = HeroCardViews[static_cast<size_t>(index)].Get();
    return card ? card->GetNode() : nullptr;
}

void TroopCardRow::SetData(const std::vector<std::string>& idList, TroopCardType troopCardType,
                           std::shared_ptr<std::vector<std::string>> selectTroopCardList) {
    _idList = idList;
    FillRow(TroopCardViews, _idList, [&](TroopCardView& card, const std::string& id) {
        card.SetData(id, troopCardType, ElementEnum::None, selectTroopCardList, 0, {}, EditTeamPageModeEnum::Default);
    });
}
