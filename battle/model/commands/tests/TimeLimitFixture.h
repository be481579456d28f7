#pragma once
// The design data of the fight types' time limits: 150 s against the titan, 180 s in the arena-style fights, 90
// in a co-op fight of event "gve_1", 120 in the trial tower for group "b" only, 300 against the world boss, 240
// in the alliance war.

#include <gtest/gtest.h>

#include "battle/model/units/tests/UnitTestSupport.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/records/alliance/GdsGveSetting.h"
#include "gamedata/records/arena/GdsArenaSetting.h"
#include "gamedata/records/towers/GdsTitanSetting.h"
#include "gamedata/records/towers/GdsTrainTowerSetting.h"
#include "gamedata/records/towers/GdsWorldBoss.h"
#include "gamedata/store/GdsManager.h"

namespace commandtest {

class TimeLimitFixture : public unittest::UnitFixture {
protected:
    void SetUp() override {
        GdsArenaSetting arena;
        arena.Id = "1";
        arena.BattleLife = 180;
        Add("ArenaSetting", arena);
        GdsGveSetting gve;
        gve.Id = "gve_1";
        gve.BattleLife = 90;
        Add("GVE", gve);
        GdsTrainTowerSetting tower;
        tower.Id = "tower_b";
        tower.ABGroup = "b";
        tower.BattleLife = 120;
        Add("TrainTowerSetting", tower);
        GdsWorldBoss boss;
        boss.Id = "0";
        boss.BattleTime = 300;
        Add("WorldBoss", boss);
        Load();
        war.MaxBattleTime = 240;
        GdsManager::GdsAllianceWarSetting = &war;
        titan.Id = "1";
        titan.TitanBattleTime = 150;
        GdsManager::_gdsTitanSetting = &titan;
    }
    void TearDown() override {
        GdsManager::GdsAllianceWarSetting = nullptr;
        GdsManager::_gdsTitanSetting = nullptr;
        UnitFixture::TearDown();
    }

    GdsAllianceWarSetting war;
    GdsTitanSetting titan;
};

}  // namespace commandtest
