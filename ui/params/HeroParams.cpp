/*
 * Fills the parameter records of the hero and troop detail pages. A hero record gets its show type
 * in the constructor; the caller then uses the one filler that matches it, which checks the type
 * before it touches a field and returns the record so that calls can be chained. The observe
 * filler does more than store its arguments: it picks out the pieces the hero wears and refreshes
 * the hero's power with them. The log text joins the show type with both ids, so an id that a mode
 * leaves unset appears there as an empty part.
 */
#include "ui/params/HeroParams.h"

#include <utility>

#include "base/Exceptions.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "platform/engine/Log.h"
#include "player/EquipmentData.h"

HeroDetailPageViewIps::HeroDetailPageViewIps(HeroDetailShowType showType, std::string lastPopupName,
                                             bool isPictorialBook)
    : ShowType(showType), LastPopupName(std::move(lastPopupName)), IsPictorialBook(isPictorialBook) {}

const char* HeroDetailShowTypeName(HeroDetailShowType type) {
    switch (type) {
        case HeroDetailShowType::NormalShowOneMode:
            return "NormalShowOneMode";
        case HeroDetailShowType::NormalShowMoreMode:
            return "NormalShowMoreMode";
        case HeroDetailShowType::ObserveMode:
            return "ObserveMode";
        case HeroDetailShowType::DisplayMaxMode:
            return "DisplayMaxMode";
        case HeroDetailShowType::DisplayMinMode:
            return "DisplayMinMode";
        case HeroDetailShowType::ObserveShowMoreMode:
            return "ObserveShowMoreMode";
        case HeroDetailShowType::PictorialBookShowMoreMode:
            return "PictorialBookShowMoreMode";
    }
    // Reached only by a number outside the enumerators, such as a cast of 7. Without a default
    // case the compiler can still warn when a new enumerator has no name here.
    return "Unknown";
}

// Runs first in every filler, so a mismatch throws while the record is still unchanged:
// ShowByDisplayMode on a DisplayMinMode record leaves BaseId as it was.
void HeroDetailPageViewIps::Require(HeroDetailShowType type) const {
    if (ShowType != type) throw InvalidOperationException("Mode choose error");
}

HeroDetailPageViewIps& HeroDetailPageViewIps::ShowOneHeroByNormalMode(std::string heroId) {
    Require(HeroDetailShowType::NormalShowOneMode);
    HeroId = std::move(heroId);
    return *this;
}

HeroDetailPageViewIps& HeroDetailPageViewIps::ShowMoreHeroByNormalMode(std::vector<std::string> heroIds,
                                                                       std::string heroId) {
    Require(HeroDetailShowType::NormalShowMoreMode);
    HeroList = std::move(heroIds);
    HeroId = std::move(heroId);
    return *this;
}

HeroDetailPageViewIps& HeroDetailPageViewIps::ShowMoreHeroBySpecialMode(std::vector<std::string> heroIds,
                                                                        std::string heroId) {
    Require(HeroDetailShowType::ObserveShowMoreMode);
    HeroList = std::move(heroIds);
    HeroId = std::move(heroId);
    return *this;
}

HeroDetailPageViewIps& HeroDetailPageViewIps::ShowByDisplayMode(std::string baseId) {
    Require(HeroDetailShowType::DisplayMaxMode);
    BaseId = std::move(baseId);
    return *this;
}

HeroDetailPageViewIps& HeroDetailPageViewIps::ShowMinByDisplayMode(std::string baseId) {
    Require(HeroDetailShowType::DisplayMinMode);
    BaseId = std::move(baseId);
    return *this;
}

HeroDetailPageViewIps& HeroDetailPageViewIps::ShowPictorialBookMode(std::vector<std::string> heroIds,
                                                                    std::string baseId) {
    Require(HeroDetailShowType::PictorialBookShowMoreMode);
    HeroList = std::move(heroIds);
    BaseId = std::move(baseId);
    return *this;
}

HeroDetailPageViewIps& HeroDetailPageViewIps::ShowObserveMode(
    std::shared_ptr<HeroData> heroData, const std::vector<std::shared_ptr<EquipmentData>>& equipments, bool isLock) {
    Require(HeroDetailShowType::ObserveMode);
    // The hero object is shared with the caller, not copied, so what RefreshPower changes below is
    // seen by its other holders too.
    ObserveHeroData = std::move(heroData);
    IsLock = isLock;
    auto worn = std::make_shared<WornEquipments>();
    if (ObserveHeroData) {
        for (const std::shared_ptr<EquipmentData>& piece : equipments) {
            // The empty test matters when the observed hero's own Id is empty: without it, pieces
            // that name no hero would match.
            if (!piece || piece->HeroId.empty() || piece->HeroId != ObserveHeroData->Id) continue;
            // The try sits inside the loop so that a piece that throws costs only itself; the
            // pieces before and after it are still put on.
            try {
                worn->insert_or_assign(piece->Gds().EquipmentPartType, piece);
            } catch (const std::exception& e) {
                engine::Log::Error("HeroDetailPageViewIps: the observed piece " + piece->Id +
                                   " is skipped: " + e.what());
            }
        }
        // Comes after the loop, so it gets the finished map, and before the move below, which
        // would leave worn null.
        ObserveHeroData->RefreshPower(worn.get());
    }
    // Also runs for a null hero, so EquipmentInfos is then an empty map and not a null pointer.
    EquipmentInfos = std::move(worn);
    return *this;
}

std::string HeroDetailPageViewIps::ToViewDataLog() {
    // ShowMoreHeroByNormalMode with the list a, b and the hero b gives "NormalShowMoreMode-b-";
    // HeroList is not part of the text.
    return std::string(HeroDetailShowTypeName(ShowType)) + "-" + HeroId + "-" + BaseId;
}

// In class scope the member TroopData hides the type of the same name, hence the leading :: on the
// parameter's type.
TroopDetailPageViewParam::TroopDetailPageViewParam(std::string troopId, bool isFromBag, bool notClick,
                                                   bool showLevelButton, bool showMaxAttr,
                                                   std::shared_ptr<::TroopData> troopData)
    : TroopId(std::move(troopId)),
      TroopData(std::move(troopData)),
      IsFromBag(isFromBag),
      NotClick(notClick),
      ShowLevelButton(showLevelButton),
      ShowMaxAttr(showMaxAttr) {}
