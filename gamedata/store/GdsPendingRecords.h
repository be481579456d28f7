/*
 * Gathers the headers of many record classes behind one include, for source files that create
 * design tables. GdsManager.h only forward-declares the record classes, which is enough to name a
 * table's type, but the creation step calls std::make_shared on the record class with a JSON row
 * and so needs the complete class with its constructor. GdsManagerTablesC.cpp therefore includes
 * this file, together with the header of GdsBuilding, before it expands its part of the table
 * list. GDS_PENDING_RECORD is defined ahead of the record headers and undefined after them, so the
 * macro does not reach the including file.
 */
#pragma once
// Record classes whose own records are not built yet. Each carries its base fields (keys 0 to 2), its keyed
// reader and its JSON constructor; building a record class replaces its line here with the class's own header.
// The few members the post-load derivations read are declared with their real keys.

#include <string>
#include <vector>

#include "gamedata/readers/BattleSettingLayouts.h"
#include "gamedata/readers/BoardRecordLayouts.h"
#include "gamedata/readers/SkillRecordLayouts.h"
#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/store/GdsAbstractFighter.h"

// Expands to a record class without fields of its own plus the matching RecordLayout
// specialization. The JSON constructor hands the whole row to BaseClass, and it is the constructor
// the table creation calls for each row; being explicit, it never turns a row into a record
// silently. For example, the arguments Foo and Bar give class Foo derived from Bar, and a
// RecordLayout<Foo> whose Base is Bar and whose Fields list is empty. Expand it at namespace scope
// where the RecordLayout template is visible, and never beside the class's own header, since the
// class would then be defined twice.
#define GDS_PENDING_RECORD(Class, BaseClass)                      \
    class Class : public BaseClass {                              \
    public:                                                       \
        Class() = default;                                        \
        explicit Class(const GdsJsonRow& row) : BaseClass(row) {} \
    };                                                            \
    template <>                                                   \
    struct RecordLayout<Class> {                                  \
        using Base = BaseClass;                                   \
        using Fields = FieldList<>;                               \
    };

// Design tables.
#include "gamedata/records/alliance/GdsGveSetting.h"
#include "gamedata/records/alliance/GdsGveSeason.h"
#include "gamedata/records/alliance/GdsGveStage.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/units/GdsGrowStar.h"
#include "gamedata/units/GdsHeroAttributes.h"
#include "gamedata/units/GdsItem.h"
#include "gamedata/units/GdsTroop.h"
#include "gamedata/records/shop/GdsFund.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsSeason.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/units/GdsTrainHero.h"
#include "gamedata/records/shop/GdsShopItem.h"
#include "gamedata/records/campaign/GdsTask.h"
#include "gamedata/records/social/GdsPlayerAvatar.h"
#include "gamedata/records/summon/GdsSummon.h"
#include "gamedata/records/campaign/GdsStoryLine.h"
#include "gamedata/units/GdsEnemyFormation.h"
#include "gamedata/records/tutorial/GdsTutorial.h"
#include "gamedata/records/events/GdsWanted.h"
#include "gamedata/units/GdsImageCharacter.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/records/shop/GdsGemDeal.h"
#include "gamedata/records/campaign/GdsQuestSet.h"
#include "gamedata/records/towers/GdsTitanSetting.h"
#include "gamedata/units/GdsKingdom.h"
#include "gamedata/units/GdsManaSetting.h"
#include "gamedata/settings/GdsClientSettings.h"
#include "gamedata/records/campaign/GdsHistory.h"
#include "gamedata/records/arena/GdsArenaSetting.h"
#include "gamedata/records/arena/GdsLeaderBoard.h"
#include "gamedata/records/towers/GdsChallengeEvent.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/records/events/GdsScheduledSubTask.h"
#include "gamedata/records/events/GdsScheduledTask.h"
#include "gamedata/records/social/GdsFriendInvite.h"
#include "gamedata/records/shop/GdsExchangeShop.h"
#include "gamedata/records/events/GdsSeasonEvent.h"
#include "gamedata/records/towers/GdsChallengeBattleSetting.h"
#include "gamedata/records/towers/GdsChallengeBattle.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/equipment/GdsEquipmentBuff.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/equipment/GdsEquipmentSuit.h"
#include "gamedata/records/events/GdsPrizeSchedule.h"
#include "gamedata/records/events/GdsOnlineTreasure.h"
#include "gamedata/records/towers/GdsTrainTowerSetting.h"
#include "gamedata/records/events/GdsJackPot.h"
#include "gamedata/records/events/GdsEventDraw.h"
#include "gamedata/records/events/GdsHopscotch.h"
#include "gamedata/records/arena/GdsArenaRank.h"
#include "gamedata/readers/UnitRecordLayouts.h"
#include "gamedata/records/arena/GdsRankingArena.h"
#include "gamedata/records/campaign/GdsActiveTask.h"
#include "gamedata/records/towers/GdsWorldBoss.h"
#include "gamedata/records/campaign/GdsHandBook.h"
#include "gamedata/records/events/GdsBattlePass.h"
#include "gamedata/records/events/GdsSign.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/records/arena/GdsTournamentDefenceGrade.h"
#include "gamedata/records/campaign/GdsAchievement.h"
#include "gamedata/records/towers/GdsEventTower.h"
#include "gamedata/records/shop/GdsAccrueReward.h"
#include "gamedata/equipment/GdsEquipmentExchange.h"
#include "gamedata/records/events/GdsLuckyBag.h"
#include "gamedata/records/arena/GdsDefenderFormationSetting.h"
#include "gamedata/records/events/GdsQuestionTower.h"
#include "gamedata/records/campaign/GdsGuideTask.h"
#include "gamedata/records/alliance/GdsAllianceMission.h"
#include "gamedata/records/events/GdsArmsRace.h"
#include "gamedata/records/arena/GdsArenaUnion.h"
#include "gamedata/records/campaign/GdsSPQuestSets.h"
#include "gamedata/units/GdsFighterUnion.h"

// Server-sent tables.
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/records/social/GdsMail.h"

#undef GDS_PENDING_RECORD
