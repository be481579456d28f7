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
GDS_PENDING_RECORD(GdsGveSetting, GdsAbstractBase)
GDS_PENDING_RECORD(GdsGveSeason, GdsAbstractBase)
GDS_PENDING_RECORD(GdsGveProvince, GdsAbstractBase)
GDS_PENDING_RECORD(GdsGveStage, GdsAbstractBase)
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/units/GdsGrowStar.h"
#include "gamedata/units/GdsHeroAttributes.h"
#include "gamedata/units/GdsItem.h"
#include "gamedata/units/GdsTroop.h"
GDS_PENDING_RECORD(GdsFund, GdsAbstractBase)
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsSeason.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/units/GdsTrainHero.h"
GDS_PENDING_RECORD(GdsShopItem, GdsAbstractBase)
GDS_PENDING_RECORD(GdsTask, GdsAbstractBase)
GDS_PENDING_RECORD(GdsPlayerAvatar, GdsAbstractBase)
GDS_PENDING_RECORD(GdsSummon, GdsAbstractBase)
GDS_PENDING_RECORD(GdsStoryLine, GdsAbstractBase)
#include "gamedata/units/GdsEnemyFormation.h"
GDS_PENDING_RECORD(GdsTutorial, GdsAbstractBase)
GDS_PENDING_RECORD(GdsWanted, GdsAbstractBase)
#include "gamedata/units/GdsImageCharacter.h"
GDS_PENDING_RECORD(GdsCharge, GdsAbstractBase)
GDS_PENDING_RECORD(GdsPass, GdsAbstractBase)
#include "gamedata/records/campaign/GdsStageModesData.h"
GDS_PENDING_RECORD(GdsGemDeal, GdsAbstractBase)
GDS_PENDING_RECORD(GdsGemDealSet, GdsAbstractBase)
#include "gamedata/records/campaign/GdsQuestSet.h"
GDS_PENDING_RECORD(GdsTitanSetting, GdsAbstractBase)
#include "gamedata/units/GdsKingdom.h"
#include "gamedata/units/GdsManaSetting.h"
GDS_PENDING_RECORD(GdsChannelSetting, GdsAbstractBase)
GDS_PENDING_RECORD(GdsHistoryLetter, GdsAbstractBase)
GDS_PENDING_RECORD(GdsHistorySetting, GdsAbstractBase)
GDS_PENDING_RECORD(GdsRomance, GdsAbstractBase)
GDS_PENDING_RECORD(GdsArenaSetting, GdsAbstractBase)
GDS_PENDING_RECORD(GdsHudSetting, GdsAbstractBase)
GDS_PENDING_RECORD(GdsLeaderBoard, GdsAbstractBase)
GDS_PENDING_RECORD(GdsChallengeEvent, GdsAbstractBase)
GDS_PENDING_RECORD(GdsAmBox, GdsAbstractBase)
GDS_PENDING_RECORD(GdsToad, GdsAbstractBase)
GDS_PENDING_RECORD(GdsScheduledTask, GdsAbstractBase)
GDS_PENDING_RECORD(GdsScheduledSubTask, GdsAbstractBase)
GDS_PENDING_RECORD(GdsFriendInvite, GdsAbstractBase)
GDS_PENDING_RECORD(GdsExchangeShop, GdsAbstractBase)
GDS_PENDING_RECORD(GdsSeasonEvent, GdsAbstractBase)
GDS_PENDING_RECORD(GdsChallengeBattleSetting, GdsAbstractBase)
GDS_PENDING_RECORD(GdsChallengeBattle, GdsAbstractBase)
GDS_PENDING_RECORD(GdsChoicePackage, GdsAbstractBase)
GDS_PENDING_RECORD(GdsChoicePackageUnit, GdsAbstractBase)
GDS_PENDING_RECORD(GdsSoundSetting, GdsAbstractBase)
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/equipment/GdsEquipmentBuff.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/equipment/GdsEquipmentSuit.h"
GDS_PENDING_RECORD(GdsPrizeSchedule, GdsAbstractBase)
GDS_PENDING_RECORD(GdsOnlineTreasure, GdsAbstractBase)
GDS_PENDING_RECORD(GdsTrainTowerSetting, GdsAbstractBase)
GDS_PENDING_RECORD(GdsJackPot, GdsAbstractBase)
GDS_PENDING_RECORD(GdsEventDraw, GdsAbstractBase)
GDS_PENDING_RECORD(GdsHopscotch, GdsAbstractBase)
GDS_PENDING_RECORD(GdsArenaRank, GdsAbstractBase)
#include "gamedata/readers/UnitRecordLayouts.h"
GDS_PENDING_RECORD(GdsRankingArena, GdsAbstractBase)
GDS_PENDING_RECORD(GdsActiveTask, GdsAbstractBase)
GDS_PENDING_RECORD(GdsWorldBoss, GdsAbstractBase)
GDS_PENDING_RECORD(GdsWorldBossStage, GdsAbstractBase)
GDS_PENDING_RECORD(GdsHandBook, GdsAbstractBase)
GDS_PENDING_RECORD(GdsObtainWay, GdsAbstractBase)
GDS_PENDING_RECORD(GdsTrackEvent, GdsAbstractBase)
GDS_PENDING_RECORD(GdsBattlePass, GdsAbstractBase)
GDS_PENDING_RECORD(GdsSign, GdsAbstractBase)
GDS_PENDING_RECORD(GdsTournamentSetting, GdsAbstractBase)
GDS_PENDING_RECORD(GdsAllianceWarSetting, GdsAbstractBase)
GDS_PENDING_RECORD(GdsTournamentDefenceGrade, GdsAbstractBase)
GDS_PENDING_RECORD(GdsAchievement, GdsAbstractBase)
GDS_PENDING_RECORD(GdsEventTower, GdsAbstractBase)
GDS_PENDING_RECORD(GdsAdViewSetting, GdsAbstractBase)
GDS_PENDING_RECORD(GdsAccrueReward, GdsAbstractBase)
GDS_PENDING_RECORD(GdsCyclePackageDiscountSetting, GdsAbstractBase)
#include "gamedata/equipment/GdsEquipmentExchange.h"
GDS_PENDING_RECORD(GdsLuckyBag, GdsAbstractBase)
GDS_PENDING_RECORD(GdsDefenderFormationSetting, GdsAbstractBase)
GDS_PENDING_RECORD(GdsQuestionTower, GdsAbstractBase)
GDS_PENDING_RECORD(GdsGuideTask, GdsAbstractBase)
GDS_PENDING_RECORD(GdsGuideTaskChapter, GdsAbstractBase)
GDS_PENDING_RECORD(GdsAllianceMissionSetting, GdsAbstractBase)
GDS_PENDING_RECORD(GdsAllianceChest, GdsAbstractBase)
GDS_PENDING_RECORD(GdsAllianceChestGroup, GdsAbstractBase)
GDS_PENDING_RECORD(GdsArmsRace, GdsAbstractBase)
GDS_PENDING_RECORD(GdsArenaUnion, GdsAbstractBase)
#include "gamedata/records/campaign/GdsSPQuestSets.h"
#include "gamedata/units/GdsFighterUnion.h"

// Server-sent tables.
GDS_PENDING_RECORD(GdsOneTimePackage, GdsAbstractBase)
GDS_PENDING_RECORD(GdsOneTimePackageUi, GdsAbstractBase)
GDS_PENDING_RECORD(GdsSku, GdsAbstractBase)
GDS_PENDING_RECORD(GdsYieldMail, GdsAbstractBase)
GDS_PENDING_RECORD(GdsCyclePackage, GdsAbstractBase)
GDS_PENDING_RECORD(GdsPopupMail, GdsAbstractBase)
GDS_PENDING_RECORD(GdsAchievementPackage, GdsAbstractBase)

#undef GDS_PENDING_RECORD
