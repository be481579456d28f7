/*
 * Fills the hero cards of one team page. For the player's own team, MyselfSetData looks up each
 * slot's hero, turns it into a HeroInfo, gathers the worn pieces of all heroes in one list and
 * passes both to SetData, which hands them to the cards by index. Callers with ready records can
 * call SetData directly. The page template is loaded through a static field that all pages share.
 */
#include "ui/cards/CommonTeamItem.h"

#include <utility>

#include "base/Exceptions.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/HeroInfo.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "ui/cards/CommonTeamHeroCard.h"
#include "ui/cards/TeamEditorState.h"

void CommonTeamItem::CommonTeamItemAsync(std::function<void(const engine::Template*)> action) {
    // A failed load leaves the field as it was, so a later call can try again, and the action
    // still hears of the failure through a null template.
    PlinthUtils::Utility::GetTemplateFieldAsync<engine::Template>(
        _templateField, Path, [action = std::move(action)](const engine::Template* loaded) {
            if (loaded) _templateField = loaded;
            if (action) action(loaded);
        });
}

void CommonTeamItem::SetData(const std::vector<std::shared_ptr<HeroInfo>>& heroInfos,
                             const std::vector<std::shared_ptr<EquipmentData>>& equipmentInfos, bool equipmentLock,
                             bool isOtherPlayer) {
    // Checked before any card is touched, so too long a list changes nothing. A shorter list is
    // accepted and leaves the remaining cards as they were.
    if (heroInfos.size() > HeroCardList.size())
        throw ArgumentOutOfRangeException("CommonTeamItem: " + std::to_string(heroInfos.size()) + " heroes for " +
                                              std::to_string(HeroCardList.size()) + " cards",
                                          "heroInfos");
    for (size_t i = 0; i < heroInfos.size(); ++i)
        if (CommonTeamHeroCard* card = HeroCardList[i].Get())
            card->SetData(heroInfos[i], equipmentInfos, equipmentLock, isOtherPlayer);
}

bool CommonTeamItem::EquipmentLocked() {
    const GdsEquipmentSetting* setting = GdsManager::GdsEquipmentSetting();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // A nonzero result of Check means locked. Without a setting, an unlock condition or a user the
    // answer is false, so the equipment then shows as unlocked.
    return setting && setting->UnlockEquipmentSystem && user &&
           setting->UnlockEquipmentSystem->Check(user.get(), nullptr) != 0;
}

void CommonTeamItem::MyselfSetData(const std::string& teamId, const Dict<TeamData>& teams) {
    const TeamData& team = teams.at(teamId);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    std::vector<std::shared_ptr<HeroInfo>> infos;
    std::vector<std::shared_ptr<EquipmentData>> equipment;
    for (std::string_view key : TeamEditorState::HeroKeyList) {
        const auto slot = team.Heroes.find(key);
        HeroData* hero = (user && slot != team.Heroes.end()) ? user->GetHeroDataByGuid(slot->second) : nullptr;
        if (!hero) {
            // An empty slot still takes its place in the list, because SetData pairs infos and
            // cards by index. With only the first and third slots filled, the list is hero, null,
            // hero, and the third hero stays on the third card.
            infos.push_back(nullptr);
            continue;
        }
        auto info = std::make_shared<HeroInfo>(hero->BaseId, hero->AscensionLevel, hero->Level, hero->SkillLevel,
                                               hero->GrowStar, std::nullopt, -1, hero->Talent());
        // The constructor is given BaseId, not Id, so the id of this particular hero is set
        // separately.
        info->Id = hero->Id;
        infos.push_back(std::move(info));
        if (const std::optional<WornEquipments> worn = user->GetHeroEquippedEquipments(hero->Id))
            for (const auto& [part, piece] : *worn) equipment.push_back(piece);
    }
    SetData(infos, equipment, EquipmentLocked(), false);
}
