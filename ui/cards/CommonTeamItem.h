#pragma once
// One page of a team page: the hero cards of a team's five slots. Its template is loaded once and kept until
// the soft reload.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/records/TeamData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "player/records/RecordMaps.h"

class CommonTeamHeroCard;
class EquipmentData;
class HeroInfo;

class CommonTeamItem : public engine::Component {
public:
    static constexpr const char* Path = "Common/Templates/CommonTeamItem";

    std::vector<engine::Ref<CommonTeamHeroCard>> HeroCardList;  // one per slot

    // Hands the page template to `action`: at once when cached, else once loaded (null when it fails).
    static void CommonTeamItemAsync(std::function<void(const engine::Template*)> action);

    // Fills the card at each index of heroInfos (null for an empty slot) with it, the whole equipment list,
    // the lock and the other-player flag. More infos than cards is an ArgumentOutOfRangeException.
    void SetData(const std::vector<std::shared_ptr<HeroInfo>>& heroInfos,
                 const std::vector<std::shared_ptr<EquipmentData>>& equipmentInfos, bool equipmentLock,
                 bool isOtherPlayer);
    // Fills the page with one of the player's teams, slot by slot, with the heroes' worn equipment.
    void MyselfSetData(const std::string& teamId, const Dict<TeamData>& teams);

    // Whether the equipment system is still locked for the player.
    static bool EquipmentLocked();

    static void ResetStaticFields() { _templateField = nullptr; }

private:
    static inline const engine::Template* _templateField = nullptr;
};
