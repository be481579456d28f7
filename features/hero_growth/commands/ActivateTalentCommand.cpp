/*
 * Checks and applies the learning of one talent layer, where the talent text holds one digit per
 * layer and the digit is the chosen side. GetResultCode finds the first unset layer, tests the
 * chosen side against the tree and remembers the hero, layer, layer count and cost.
 * ServerClientCommonUpdateData works from those remembered values, so it changes nothing but the
 * change information unless the check has run and got past the side rules.
 */
#include "features/hero_growth/commands/ActivateTalentCommand.h"

#include <utility>

#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsTalent.h"
#include "platform/engine/Log.h"
#include "player/HeroData.h"
#include "player/UserData.h"

namespace {

// The character written for an unset layer, the same value that Digit reports for a layer beyond
// the text.
constexpr char NotSetChar = '0' + static_cast<int32_t>(HeroTalentItemSettingEnum::NotSet);

bool IsTwoPointSelect(const TalentTreeLevel* level) {
    return level && level->LevelType == GdsTalentTreeLevelType::Select && level->TalentPoints.size() >= 2;
}

}  // namespace

ActivateTalentCommand::ActivateTalentCommand(int64_t time, std::shared_ptr<::Data> data, std::string heroId,
                                             HeroTalentItemSettingEnum talentItemSetting)
    : AbstractUserCommand(time, std::move(data)), HeroId(std::move(heroId)), TalentItemSetting(talentItemSetting) {}

nlohmann::ordered_json ActivateTalentCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["hero_id"] = HeroId;
    parameters["point_index"] = static_cast<int32_t>(TalentItemSetting);
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

// UnknownDigit differs from NotSet, so GetPendingLayer passes over a layer with an unreadable
// character as if it were learned.
int32_t ActivateTalentCommand::Digit(std::string_view talent, size_t layer) {
    if (layer >= talent.size()) return static_cast<int32_t>(HeroTalentItemSettingEnum::NotSet);
    const char c = talent[layer];
    return c >= '0' && c <= '9' ? c - '0' : UnknownDigit;
}

// With four layers, the text "01" gives layer 2: the first two digits are set and the third lies
// beyond the text, which reads as NotSet. "0122" gives the same answer.
int32_t ActivateTalentCommand::GetPendingLayer(std::string_view talent, size_t layerCount) {
    for (size_t layer = 0; layer < layerCount; ++layer)
        if (Digit(talent, layer) == static_cast<int32_t>(HeroTalentItemSettingEnum::NotSet))
            return static_cast<int32_t>(layer);
    return -1;
}

const GdsTalentTree* ActivateTalentCommand::TreeOf(const HeroData& hero) {
    const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, hero.BaseId);
    // A design that names no tree is an ordinary case and stays silent; only a named tree without
    // a record is logged.
    if (!design || !design->TalentTree || design->TalentTree->empty()) return nullptr;
    const GdsTalentTree* tree = OptionalRecord(GdsManager::IdTalentTreeDictionary, *design->TalentTree);
    if (!tree)
        engine::Log::Error("Talent tree not found: " + *design->TalentTree + " (hero design " + hero.BaseId + ")");
    return tree;
}

bool ActivateTalentCommand::TalentAvailable(const HeroData& hero) {
    const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, hero.BaseId);
    return design && TreeOf(hero) && hero.AscensionLevel == design->GetMaxAscend();
}

int32_t ActivateTalentCommand::GetResultCode() {
    // Results of an earlier check are dropped first, so a failing check cannot leave an old hero
    // or cost for the local change.
    _heroData.reset();
    _pendingLayer = -1;
    _layerCount = 0;
    _unlockCost.reset();
    if (TalentItemSetting != HeroTalentItemSettingEnum::LeftSet &&
        TalentItemSetting != HeroTalentItemSettingEnum::RightSet)
        return InvalidSide;
    std::shared_ptr<::UserData> user = UserData();
    std::shared_ptr<HeroData> hero = user ? user->GetSharedHeroDataByGuid(HeroId) : nullptr;
    if (!hero) return HeroNotHeld;
    if (!TalentAvailable(*hero)) return TalentNotAvailable;
    // TalentAvailable has just established that the tree exists, so the pointer is used without
    // another test.
    const auto& layers = TreeOf(*hero)->Tree;
    const std::string& talent = hero->Talent();
    const int32_t pending = GetPendingLayer(talent, layers.size());
    if (pending < 0) return AllLearned;
    const auto layer = static_cast<size_t>(pending);
    // A side the layer has no point for would name a talent that does not exist.
    if (!layers[layer] || static_cast<size_t>(TalentItemSetting) >= layers[layer]->TalentPoints.size())
        return InvalidSide;
    // Two neighbouring two-point choice layers form one path: if the layer before holds digit 1,
    // only the side with value 1 is accepted here. A layer of another type, or with fewer than two
    // points, breaks the link and leaves the side free.
    if (layer > 0 && IsTwoPointSelect(layers[layer - 1].get()) && IsTwoPointSelect(layers[layer].get()) &&
        static_cast<int32_t>(TalentItemSetting) != Digit(talent, layer - 1))
        return InvalidSide;
    // Stored before the cost check, so GetPendingLayer() names the layer even when the player
    // cannot pay. A layer without an unlock cost is free.
    _heroData = hero;
    _pendingLayer = pending;
    _layerCount = layers.size();
    _unlockCost = layers[layer] ? layers[layer]->UnlockCost : nullptr;
    return _unlockCost ? _unlockCost->Check(user.get(), nullptr) : 0;
}

void ActivateTalentCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo = std::make_shared<std::string>(HeroId);
    std::shared_ptr<::UserData> user = UserData();
    if (!user || !_heroData || _pendingLayer < 0) return;
    if (_unlockCost) _unlockCost->Consume(user.get(), nullptr, 0);
    // The text keeps its length; one shorter than the tree is first filled up with unset layers.
    std::string talent = _heroData->Talent();
    const auto layer = static_cast<size_t>(_pendingLayer);
    // With four layers and layer 2 pending, "01" first becomes "0122", and the next line then
    // overwrites index 2. Without the filling, that index would lie outside the text.
    if (talent.size() < _layerCount) talent.resize(_layerCount, NotSetChar);
    talent[layer] = static_cast<char>('0' + static_cast<int32_t>(TalentItemSetting));
    _heroData->SetTalent(std::move(talent));
    // Comes after SetTalent so that the power is worked out with the new talent text.
    user->RefreshHeroPowerWithEquipment(HeroId);
}
