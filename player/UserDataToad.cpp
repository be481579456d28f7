// The toad package: a levelled offer whose coins open a countdown in which the level's rewards can be claimed
// and the next level bought. A bought level goes one up, a countdown that runs out one down (never below 1);
// either way the coins start again. The local status keeps the checks from asking twice while a command is
// out.

#include <algorithm>
#include <memory>
#include <vector>

#include "base/Wrapping.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "player/OfferRules.h"
#include "player/PlayerCommands.h"
#include "player/UserData.h"

namespace {

const GdsToad* ToadDesign() { return offer_rules::OptionalSetting(&GdsManager::GdsToad); }

int32_t LevelCount(const GdsToad* toad) { return toad ? static_cast<int32_t>(toad->ToadPacks.size()) : 0; }

// Level index i (level i + 1) of the design; null past the list.
const ToadPack* PackAt(const GdsToad* toad, int32_t index) {
    if (!toad || index < 0 || index >= LevelCount(toad)) return nullptr;
    return toad->ToadPacks[static_cast<size_t>(index)].get();
}

std::vector<int32_t> Range(int32_t first, int32_t last) {
    std::vector<int32_t> indices;
    for (int32_t i = first; i <= last; ++i) indices.push_back(i);
    return indices;
}

}  // namespace

int32_t UserData::ToadLevelCoin() const {
    const ToadPack* pack = PackAt(ToadDesign(), std::max(1, ToadPackLevel) - 1);
    return pack ? pack->ToadCoin : 0;
}

void UserData::InitToad() {
    if (!ToadPackage)
        ToadStatus = ::ToadStatus::Null;
    else if (ToadPackage->EndTime == 0 || ToadCoin < ToadLevelCoin())
        ToadStatus = ::ToadStatus::OpeningNotFull;
    else
        ToadStatus = ::ToadStatus::OpeningFull;
}

void UserData::CheckToad(int64_t time) {
    if (ToadStatus == ::ToadStatus::Null)
        CheckCreateToad(time);
    else if (ToadStatus == ::ToadStatus::OpeningNotFull)
        CheckToadCollectFull(time);
}

void UserData::CheckCreateToad(int64_t time) {
    const GdsToad* toad = ToadDesign();
    if (!toad || ToadPackage || ToadStatus != ::ToadStatus::Null) return;
    if (toad->Requirement && toad->Requirement->Check(this, nullptr) != 0) return;
    if (std::shared_ptr<UserData> self = weak_from_this().lock())
        ExecutePlayerCommand<int64_t, std::shared_ptr<Data>>("create_toad_package", time, self);
}

void UserData::CheckToadCollectFull(int64_t time) {
    if (ToadPackLevel == 0 || !ToadPackage || ToadPackage->EndTime != 0 || ToadCoin < ToadLevelCoin()) return;
    if (std::shared_ptr<UserData> self = weak_from_this().lock())
        ExecutePlayerCommand<int64_t, std::shared_ptr<Data>, int32_t>("refresh_toad_package", time, self,
                                                                      ToadPackLevel);
}

void UserData::CheckToadExpire(int64_t time) {
    // Expiring does not stop the check: a clear the server refused is asked for again.
    if (ToadStatus == ::ToadStatus::Null || !ToadPackage || ToadPackage->EndTime == 0 || ToadPackage->EndTime >= time)
        return;
    if (std::shared_ptr<UserData> self = weak_from_this().lock())
        ExecutePlayerCommand<int64_t, std::shared_ptr<Data>>("clear_toad_package", time, self);
}

void UserData::CreateToadPackage(int64_t) {
    ToadPackLevel = 1;
    ToadPackage = std::make_shared<::ToadPackage>(0, false, false);
    ToadStatus = ::ToadStatus::OpeningNotFull;
}

void UserData::RefreshToadPackage(int64_t time) {
    if (!ToadPackage) ToadPackage = std::make_shared<::ToadPackage>();
    const ToadPack* pack = PackAt(ToadDesign(), std::max(1, ToadPackLevel) - 1);
    ToadPackage->EndTime = base::WrapAdd(time, static_cast<int64_t>(pack ? pack->Countdown : 0));
    ToadPackage->GetRewardState = false;
    ToadPackage->IsHint = true;
    ToadStatus = ::ToadStatus::OpeningFull;
}

void UserData::ToadPackageExpire() {
    ToadCoin = 0;
    ToadPackLevel = std::max(1, ToadPackLevel - 1);
    ToadPackage = std::make_shared<::ToadPackage>(0, false, false);
    ToadStatus = ::ToadStatus::OpeningNotFull;
}

void UserData::ToadPackageLevelUp() {
    ToadCoin = 0;
    // A level sku exists only with its design level, so the list is not empty here; at least level 1 anyway.
    ToadPackLevel = std::max(1, std::min(LevelCount(ToadDesign()), base::WrapAdd(ToadPackLevel, int32_t{1})));
    ToadPackage = std::make_shared<::ToadPackage>(0, false, false);
    ToadStatus = ::ToadStatus::OpeningNotFull;
}

void UserData::GetToadPackageReward() {
    if (ToadPackage) ToadPackage->GetRewardState = true;
}

bool UserData::CheckToadAbGroup() const {
    const GdsToad* toad = ToadDesign();
    return toad && !toad->ToadViewAllGroup.empty() && PlayerGroup && PlayerGroup->contains(toad->ToadViewAllGroup);
}

std::vector<int32_t> UserData::GetToadItem(bool unlock) const {
    const GdsToad* toad = ToadDesign();
    const int32_t current = std::max(0, ToadPackLevel - 1);
    const int32_t last = LevelCount(toad) - 1;
    if (CheckToadAbGroup()) return unlock ? Range(current, last) : std::vector<int32_t>{};
    const ToadPack* pack = PackAt(toad, current);
    const int32_t shownTo = base::WrapAdd(current, pack ? pack->ViewNextAmount : 0);
    return unlock ? Range(current, std::min(shownTo, last)) : Range(base::WrapAdd(shownTo, int32_t{1}), last);
}

std::vector<int32_t> UserData::GetToadItem() const { return Range(0, ToadPackLevel - 2); }
