#pragma once
// One enemy slot of a battle, built by the battle set-up: an environment enemy has a monster and no hero; a
// player-controlled opponent has a hero and, at the same position, a troop.

#include <cstdint>
#include <memory>
#include <string>

#include "net/records/HeroInfo.h"
#include "net/records/MonsterInfo.h"
#include "net/records/TroopInfo.h"

class EnemyInfo {
public:
    EnemyInfo() = default;
    EnemyInfo(int32_t index, int32_t baseStartTurn, std::string formationPosId,
              std::shared_ptr<::MonsterInfo> monsterInfo, std::shared_ptr<::HeroInfo> heroInfo,
              std::shared_ptr<::TroopInfo> troopInfo)
        : heroInfo_(std::move(heroInfo)),
          troopInfo_(std::move(troopInfo)),
          monsterInfo_(std::move(monsterInfo)),
          index_(index),
          baseStartTurn_(baseStartTurn),
          formationPosId_(std::move(formationPosId)) {}

    const std::shared_ptr<::HeroInfo>& HeroInfo() const { return heroInfo_; }
    const std::shared_ptr<::TroopInfo>& TroopInfo() const { return troopInfo_; }
    const std::shared_ptr<::MonsterInfo>& MonsterInfo() const { return monsterInfo_; }
    int32_t Index() const { return index_; }  // position in the wave
    int32_t BaseStartTurn() const { return baseStartTurn_; }
    const std::string& FormationPosId() const { return formationPosId_; }  // formation position record id

    int32_t LeftHp = 0;  // not serialised: filled by team displays
    int32_t MaxHp = 0;

private:
    std::shared_ptr<::HeroInfo> heroInfo_;
    std::shared_ptr<::TroopInfo> troopInfo_;
    std::shared_ptr<::MonsterInfo> monsterInfo_;
    int32_t index_ = 0;
    int32_t baseStartTurn_ = 0;
    std::string formationPosId_;
};
