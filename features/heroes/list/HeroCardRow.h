#pragma once
// Rows of a fixed number of hero or troop cards: the i-th card shows the i-th id of the row, and a card slot
// beyond the row's ids is hidden. The slots are the cards' nodes: the cards' own Id() (their unit's id) hides
// the object id a component reference needs.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/heroes/cards/HeroCardType.h"
#include "features/heroes/cards/TroopCardType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class HeroCardView;
class TroopCardView;

class HeroCardRow : public engine::Component {
public:
    std::vector<engine::NodeRef> HeroCardViews;

    void SetData(const std::vector<std::string>& idList, HeroCardType heroCardType,
                 std::shared_ptr<const std::vector<std::string>> selectHeroCardDic);
    // The node of card slot index; null outside the slots.
    engine::Node* GetNodeByIndex(int32_t index) const;

    const std::vector<std::string>& IdList() const { return _idList; }

private:
    std::vector<std::string> _idList;
};

class TroopCardRow : public engine::Component {
public:
    std::vector<engine::NodeRef> TroopCardViews;

    void SetData(const std::vector<std::string>& idList, TroopCardType troopCardType,
                 std::shared_ptr<std::vector<std::string>> selectTroopCardList);

    const std::vector<std::string>& IdList() const { return _idList; }

private:
    std::vector<std::string> _idList;
};
