/*
 * Shows a hero or an enemy from a battle record with its remaining health. Both SetData overloads
 * switch between content and empty slot, set the health bar, build equipment objects from the
 * record's own list and pass everything on to the inner hero card.
 */
#include "ui/cards/CommonTeamItemMiddleCard.h"

#include <utility>
#include <vector>

#include "foundation/PlinthUtils.h"
#include "net/records/EnemyInfo.h"
#include "net/records/HeroInfo.h"
#include "net/records/MonsterInfo.h"
#include "player/EquipmentData.h"
#include "ui/cards/CommonTeamHeroCard.h"

using PlinthUtils::Utility;

float CommonTeamItemMiddleCard::HpFraction(int32_t leftHp, int32_t maxHp) {
    // A record without a maximum would divide by zero; its bar shows empty.
    if (maxHp <= 0) return 0.0f;
    // The cast comes before the division, since integer division would give 0 for any partly lost
    // health: 30 of 120 gives 0.25. The result is not clamped here.
    return static_cast<float>(leftHp) / static_cast<float>(maxHp);
}

bool CommonTeamItemMiddleCard::ShowContent(bool present) {
    Utility::SetActive(InfoContent, present);
    Utility::SetActive(EmptyContent, !present);
    return present;
}

void CommonTeamItemMiddleCard::ShowHp(int32_t leftHp, int32_t maxHp) {
    if (engine::Slider* slider = HpSlider.Get()) slider->SetValue(HpFraction(leftHp, maxHp));
    Utility::SetTextContent(HpText, leftHp);
}

void CommonTeamItemMiddleCard::SetData(std::shared_ptr<HeroInfo> heroInfo, bool equipmentLock) {
    // A null record ends here with the empty slot showing; the health and the hero card keep their
    // old, hidden values.
    if (!ShowContent(heroInfo != nullptr)) return;
    ShowHp(heroInfo->LeftHp, heroInfo->MaxHp);
    std::vector<std::shared_ptr<EquipmentData>> list;
    // The pieces are built while heroInfo is still held, as each needs the record; only afterwards
    // is the pointer moved into the card. The final true marks the hero as another player's.
    if (heroInfo->EquipmentInfos)
        for (const EquipmentInfo& info : *heroInfo->EquipmentInfos)
            list.push_back(std::make_shared<EquipmentData>(info, *heroInfo));
    if (CommonTeamHeroCard* card = HeroCard.Get())
        card->SetData(std::move(heroInfo), std::move(list), equipmentLock, true);
}

void CommonTeamItemMiddleCard::SetData(std::shared_ptr<EnemyInfo> enemyInfo, bool equipmentLock) {
    if (!ShowContent(enemyInfo != nullptr)) return;
    ShowHp(enemyInfo->LeftHp, enemyInfo->MaxHp);
    const std::optional<std::vector<EquipmentInfo>>* infos = nullptr;
    // The hero is looked at first and the monster only when there is no hero. With neither, infos
    // stays null and the card gets an empty equipment list.
    if (const auto& hero = enemyInfo->HeroInfo())
        infos = &hero->EquipmentInfos;
    else if (const auto& monster = enemyInfo->MonsterInfo())
        infos = &monster->EquipmentInfos;
    std::vector<std::shared_ptr<EquipmentData>> list;
    // Two separate cases are tested: no hero or monster at all, and one whose record carries no
    // equipment list.
    if (infos && *infos)
        for (const EquipmentInfo& info : **infos) list.push_back(std::make_shared<EquipmentData>(info, *enemyInfo));
    if (CommonTeamHeroCard* card = HeroCard.Get()) card->SetData(std::move(enemyInfo), std::move(list), equipmentLock);
}
