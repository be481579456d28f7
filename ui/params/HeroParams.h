#pragma once
// The hero and troop screens' parameters: what the hero detail page browses, the troop detail page and the
// roster's tab.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "player/HeroData.h"
#include "player/records/RecordMaps.h"
#include "ui/params/ParamRecord.h"

class EquipmentData;
class HeroData;
class TroopData;

enum class HeroDetailShowType : int32_t {
    NormalShowOneMode = 0,
    NormalShowMoreMode = 1,
    ObserveMode = 2,
    DisplayMaxMode = 3,
    DisplayMinMode = 4,
    ObserveShowMoreMode = 5,
    PictorialBookShowMoreMode = 6
};

const char* HeroDetailShowTypeName(HeroDetailShowType type);

// The hero detail page's parameter. The show type is fixed by the constructor; each Show* fills the fields of
// its own type and refuses a record of another type with "Mode choose error".
struct HeroDetailPageViewIps : ParamRecord {
    HeroDetailShowType ShowType = HeroDetailShowType::NormalShowOneMode;
    std::string LastPopupName;
    bool IsPictorialBook = false;
    std::string HeroId;
    std::optional<std::vector<std::string>> HeroList;
    std::string BaseId;
    // Another player's hero (ObserveMode).
    std::shared_ptr<HeroData> ObserveHeroData;
    // The observed hero's worn pieces by part (ObserveMode).
    std::shared_ptr<WornEquipments> EquipmentInfos;
    bool IsLock = false;

    HeroDetailPageViewIps(HeroDetailShowType showType, std::string lastPopupName, bool isPictorialBook);

    HeroDetailPageViewIps& ShowOneHeroByNormalMode(std::string heroId);
    HeroDetailPageViewIps& ShowMoreHeroByNormalMode(std::vector<std::string> heroIds, std::string heroId);
    HeroDetailPageViewIps& ShowMoreHeroBySpecialMode(std::vector<std::string> heroIds, std::string heroId);
    HeroDetailPageViewIps& ShowByDisplayMode(std::string baseId);
    HeroDetailPageViewIps& ShowMinByDisplayMode(std::string baseId);
    HeroDetailPageViewIps& ShowPictorialBookMode(std::vector<std::string> heroIds, std::string baseId);
    // Another player's hero: of the pieces, those it wears, one per part (a later piece of a part replaces an
    // earlier one; a piece whose design record is unknown is skipped), and its stats with them.
    HeroDetailPageViewIps& ShowObserveMode(std::shared_ptr<HeroData> heroData,
                                           const std::vector<std::shared_ptr<EquipmentData>>& equipments, bool isLock);
    // "<show type>-<HeroId>-<BaseId>".
    std::string ToViewDataLog() override;

private:
    void Require(HeroDetailShowType type) const;
};

struct TroopDetailPageViewParam : ParamRecord {
    TroopDetailPageViewParam() = default;
    TroopDetailPageViewParam(std::string troopId, bool isFromBag, bool notClick, bool showLevelButton, bool showMaxAttr,
                             std::shared_ptr<::TroopData> troopData);

    // An instance id, or a design id for a troop the player does not own.
    std::string TroopId;
    // Another player's troop, shown unchanged; may be null.
    std::shared_ptr<::TroopData> TroopData;
    bool IsFromBag = false;
    bool NotClick = false;
    bool ShowLevelButton = false;
    bool ShowMaxAttr = false;
};

// The roster's tab, the parameter of "HeroListPage".
enum class HeroListPageType : int32_t { None = 0, Hero = 1, Troop = 2, Equipment = 3, PictorialBook = 4 };

// Why the hero cap pop-up opens; the city's camp collect asks it with CollectHero.
enum class HeroFullPopupType : int32_t { Fight = 1, CollectHero = 2 };

// The parameter of "HeroFullPopUpView": the kind, and what to do when the player goes on anyway.
struct HeroFullPopupViewParam : ParamRecord {
    std::function<void()> ContinueAction;
    HeroFullPopupType Type = HeroFullPopupType::CollectHero;
};
