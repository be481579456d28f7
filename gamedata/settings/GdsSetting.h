#pragma once
// The global settings record: record "1" of the table "Setting". It bundles the battle constants and timings,
// the hero, troop and player progression tables, the month heroes and elemental pools, the city, chat,
// alliance and mail sections, and the loose settings the features read. Read-only once loaded.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "gamedata/readers/CustomFormatterResolver.h"
#include "gamedata/readers/SettingFormatters.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/BattlePaceSetting.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/settings/MonthHero.h"
#include "gamedata/settings/PlayerSettings.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/settings/SettingSections.h"
#include "gamedata/store/GdsAbstractBase.h"

class Alliance;

class GdsSetting : public GdsAbstractBase {
public:
    enum class AlliancePermission : int32_t {
        Setting = 0,
        Appointment = 1,
        Recruitment = 2,
        GveSetting = 3,
        AllianceWarSetting = 4,
    };

    // The permissions of one alliance position.
    class AlliancePermissionList {
    public:
        std::vector<AlliancePermission> AlliancePermissions;  // 0

        bool Has(AlliancePermission permission) const;
    };

    GdsSetting() = default;
    explicit GdsSetting(const GdsJsonRow& row);

    std::shared_ptr<::BattleSetting> BattleSetting;
    std::shared_ptr<::Building> Building;
    std::shared_ptr<Gds::Hero> Hero;
    std::shared_ptr<::MonthHero> MonthHero;
    std::shared_ptr<::Player> Player;
    std::shared_ptr<Gds::Troop> Troop;
    int32_t FoodIronExchangeToGemRate = 0;  // gems per missing unit of food or iron, per ten thousand
    std::shared_ptr<::Chat> Chat;
    std::shared_ptr<::Alliance> Alliance;
    std::shared_ptr<::BattlePaceSetting> BattlePaceSetting;
    std::vector<std::string> TutorialIds;
    OrderedMap<std::string, std::vector<std::string>> TutorialBattleHeroDic;  // tutorial battle -> hero ids
    std::vector<std::string> TutorialBattleIds;
    OrderedMap<std::string, std::vector<std::string>> TutorialBattleTroopDic;  // tutorial battle -> troop ids
    std::shared_ptr<::Mail> Mail;
    int64_t ElementalDuration = 0;  // rotation period of the elemental pools in seconds
    std::vector<std::string> ElementalPools;
    std::vector<std::string> GuideSummon;
    std::vector<std::string> ServerGuideSummon;
    int32_t QuestRequirement = 0;                   // player level from which quests open; JSON absent: -1
    OrderedMap<int32_t, int32_t> ForcedPopupSetting;  // forced pop-up type -> order
    OrderedMap<std::string, std::shared_ptr<SpecialPriceSpecifications>> SpecialPriceItem;
    std::shared_ptr<::ElementSummonTimeLimits> ElementSummonTimeLimits;
    std::vector<std::string> ExceptionStages;
    std::shared_ptr<AreaMonthHero> AreaMonthHeroes;
    OrderedMap<std::string, bool> DefaultOptions;
    OrderedMap<std::string, std::vector<int32_t>> CanSkipTutorial;  // A/B group -> tutorial setting list
    std::shared_ptr<AreaElementalSummonArray> AreaElementalPools;
    OrderedMap<int32_t, int32_t> MonthHeroRateForDisplay;  // summon count -> rate in hundredths of a per cent
    int32_t ShowMaxAfkDays = 0;
    int32_t ShopRequirement = 0;  // not stored in the binary form
    std::vector<int64_t> FirstChargeDouble;  // ascending reset times of the first-purchase double bonus

    // The month hero in force for an operating area at a time, or none.
    std::optional<AreaMonthHeroStruct::AreaMonthHeroesStruct> GetMonthHeroData(std::string_view opArea,
                                                                               int64_t time) const;
    // The first reset time later than the last reset, or none.
    std::optional<int64_t> GetNextFirstChargeDoubleReset(int64_t lastReset) const;
};

class Alliance {
public:
    Alliance() = default;
    explicit Alliance(const nlohmann::ordered_json& object);

    std::vector<std::string> FlagArr;                      // 0
    std::vector<std::string> IconArr;                      // 1
    std::shared_ptr<Cost> CreateCost;                      // 2
    std::shared_ptr<Cost> UnLockCost;                      // 3
    int32_t DescLimit = 0;                                 // 4
    std::vector<std::string> JoinTypes;                    // 5
    OrderedMap<std::string, std::string> JoinNameDic;      // 6
    int32_t MemberCapacity = 0;                            // 7
    int32_t NameLimit = 0;                                 // 8
    OrderedMap<std::string, std::string> PosNameDic;       // 9
    int32_t RequestMessageLimit = 0;                       // 10
    std::vector<int32_t> RequiredTrophies;                 // 11
    int32_t SearchCapacity = 0;                            // 12
    int32_t AnnouncementLimit = 0;                         // 13
    int64_t ApplicationsTime = 0;                          // 14: seconds a join request stays pending
    int32_t ReleaseDuration = 0;                           // 15
    int32_t ReleaseCharNumberLimit = 0;                    // 16
    OrderedMap<int32_t, std::shared_ptr<GdsSetting::AlliancePermissionList>> AlliancePermission;  // 17

    // Whether a position has a permission; a position without entry has none.
    bool HasPermission(int32_t position, GdsSetting::AlliancePermission permission) const;
};

template <>
struct HandWrittenReader<GdsSetting> {
    using Formatter = GdsSettingFormatter;
};
template <>
struct RecordLayout<GdsSetting::AlliancePermissionList> {
    using Fields = FieldList<Field<0, &GdsSetting::AlliancePermissionList::AlliancePermissions>>;
};
template <>
struct RecordLayout<Alliance> {
    using A = Alliance;
    using Fields =
        FieldList<Field<0, &A::FlagArr>, Field<1, &A::IconArr>, Field<2, &A::CreateCost>, Field<3, &A::UnLockCost>,
                  Field<4, &A::DescLimit>, Field<5, &A::JoinTypes>, Field<6, &A::JoinNameDic>,
                  Field<7, &A::MemberCapacity>, Field<8, &A::NameLimit>, Field<9, &A::PosNameDic>,
                  Field<10, &A::RequestMessageLimit>, Field<11, &A::RequiredTrophies>,
                  Field<12, &A::SearchCapacity>, Field<13, &A::AnnouncementLimit>, Field<14, &A::ApplicationsTime>,
                  Field<15, &A::ReleaseDuration>, Field<16, &A::ReleaseCharNumberLimit>,
                  Field<17, &A::AlliancePermission>>;
};
