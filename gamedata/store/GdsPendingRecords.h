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
GDS_PENDING_RECORD(GdsHeroAttributes, GdsAbstractBase)
GDS_PENDING_RECORD(GdsTroop, GdsAbstractBase)
GDS_PENDING_RECORD(GdsTroopAttributes, GdsAbstractBase)
GDS_PENDING_RECORD(GdsGrowStar, GdsAbstractBase)
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/units/GdsItem.h"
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
GDS_PENDING_RECORD(GdsFormationPos, GdsAbstractBase)
GDS_PENDING_RECORD(GdsEnemyFormation, GdsAbstractBase)
GDS_PENDING_RECORD(GdsTutorial, GdsAbstractBase)
GDS_PENDING_RECORD(GdsWanted, GdsAbstractBase)
GDS_PENDING_RECORD(GdsImageCharacter, GdsAbstractBase)
GDS_PENDING_RECORD(GdsCharge, GdsAbstractBase)
GDS_PENDING_RECORD(GdsPass, GdsAbstractBase)
#include "gamedata/records/campaign/GdsStageModesData.h"
GDS_PENDING_RECORD(GdsGemDeal, GdsAbstractBase)
GDS_PENDING_RECORD(GdsGemDealSet, GdsAbstractBase)
#include "gamedata/records/campaign/GdsQuestSet.h"
GDS_PENDING_RECORD(GdsTitanSetting, GdsAbstractBase)
GDS_PENDING_RECORD(GdsManaSetting, GdsAbstractBase)
#include "gamedata/units/GdsKingdom.h"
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
GDS_PENDING_RECORD(GdsEquipmentBuff, GdsAbstractBase)
GDS_PENDING_RECORD(GdsEquipmentSetting, GdsAbstractBase)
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
GDS_PENDING_RECORD(GdsEquipmentExchangeEvent, GdsAbstractBase)
GDS_PENDING_RECORD(GdsEquipmentExchangeItem, GdsAbstractBase)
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
GDS_PENDING_RECORD(GdsHero, GdsAbstractFighter)
GDS_PENDING_RECORD(GdsMonster, GdsAbstractFighter)

// Server-sent tables.
GDS_PENDING_RECORD(GdsOneTimePackage, GdsAbstractBase)
GDS_PENDING_RECORD(GdsOneTimePackageUi, GdsAbstractBase)
GDS_PENDING_RECORD(GdsSku, GdsAbstractBase)
GDS_PENDING_RECORD(GdsYieldMail, GdsAbstractBase)
GDS_PENDING_RECORD(GdsCyclePackage, GdsAbstractBase)
GDS_PENDING_RECORD(GdsPopupMail, GdsAbstractBase)
GDS_PENDING_RECORD(GdsAchievementPackage, GdsAbstractBase)

#undef GDS_PENDING_RECORD

// A member declared as the fighter base is stored as a union: 0 a hero, 1 a monster.
template <>
struct UnionLayout<GdsAbstractFighter> {
    static constexpr std::string_view FullName = UnionTypeNames::GdsAbstractFighter;
    using Kinds = UnionKinds<UnionKind<0, GdsHero>, UnionKind<1, GdsMonster>>;
};

// An equipment piece knows the suit it belongs to once the suits have been walked after loading.
class GdsEquipment : public GdsAbstractBase {
public:
    GdsEquipment() = default;
    explicit GdsEquipment(const GdsJsonRow& row) : GdsAbstractBase(row) {}

    std::string EquipmentSuitId;  // not stored; empty when the piece belongs to no suit

    void Init(const std::string& suitId) { EquipmentSuitId = suitId; }
    const std::string& GetSuitId() const { return EquipmentSuitId; }
};

template <>
struct RecordLayout<GdsEquipment> {
    using Base = GdsAbstractBase;
    using Fields = FieldList<>;
};

class GdsEquipmentSuit : public GdsAbstractBase {
public:
    GdsEquipmentSuit() = default;
    explicit GdsEquipmentSuit(const GdsJsonRow& row)
        : GdsAbstractBase(row), SuitPartEquipmentDict(GetDataFromArray<std::string>(row, "suit_part")) {}

    std::vector<std::string> SuitPartEquipmentDict;  // 5: ids of the suit's equipment pieces, in order
};

template <>
struct RecordLayout<GdsEquipmentSuit> {
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<5, &GdsEquipmentSuit::SuitPartEquipmentDict>>;
};
