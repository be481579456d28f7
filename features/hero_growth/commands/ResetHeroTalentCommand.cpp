/*
 * Clears the talents a hero has learned and gives back material for them, paid for with gems or
 * with one reset item. A hero's talents are a string with one digit per layer of its talent tree,
 * and the static helpers derive the returned amount and the price from it. GetResultCode runs
 * these helpers and remembers the hero, the layers, the base amount and the gem price;
 * ServerClientCommonUpdateData applies them and does nothing to the player's data unless the check
 * passed.
 */
#include "features/hero_growth/commands/ResetHeroTalentCommand.h"

#include <exception>
#include <utility>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "features/hero_growth/commands/ActivateTalentCommand.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/rules/RulePlayer.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "gamedata/units/GdsTalent.h"
#include "platform/engine/Log.h"
#include "player/HeroData.h"
#include "player/ItemData.h"
#include "player/UserData.h"

namespace {

constexpr int32_t NotSet = static_cast<int32_t>(HeroTalentItemSettingEnum::NotSet);

// The talent settings record; null (logged) when the table or the record is missing.
const GdsTalentSetting* Setting() {
    try {
        return GdsManager::GdsTalentSetting();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Talent settings unavailable: ") + e.what());
        return nullptr;
    }
}

// The first item cost of a layer's unlock cost; null when it has none.
const ItemNumberGroup* Material(const TalentTreeLevel* layer) {
    // A cost can be absent at several depths, and each of them counts as no material.
    if (!layer || !layer->UnlockCost || !layer->UnlockCost->CostItemList || layer->UnlockCost->CostItemList->empty())
        return nullptr;
    return &layer->UnlockCost->CostItemList->front();
}

// Rounds up for a positive denominator: 7 / 2 gives (7 + 1) / 2 = 4. A negative numerator needs no
// correction because integer division already truncates toward zero, so -7 / 2 gives -3.
int64_t CeilDiv(int64_t numerator, int64_t denominator) {
    return numerator >= 0 ? (numerator + denominator - 1) / denominator : numerator / denominator;
}

}  // namespace

ResetHeroTalentCommand::ResetHeroTalentCommand(int64_t time, std::shared_ptr<::Data> data, std::string heroId,
                                               bool useGem)
    : AbstractUserCommand(time, std::move(data)), HeroId(std::move(heroId)), UseGem(useGem) {}

nlohmann::ordered_json ResetHeroTalentCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["hero_id"] = HeroId;
    parameters["cost_type"] = UseGem ? 1 : 0;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

// The result points into the talent tree's own record and is not a copy; null when the hero is not
// held or has no tree.
const ResetHeroTalentCommand::Layers* ResetHeroTalentCommand::GetTree(const ::UserData& user, std::string_view heroId) {
    const HeroData* hero = user.GetHeroDataByGuid(heroId);
    const GdsTalentTree* tree = hero ? ActivateTalentCommand::TreeOf(*hero) : nullptr;
    return tree ? &tree->Tree : nullptr;
}

// Sums the first item cost of each learned layer. With costs of 10, 20 and 30 and only the first
// two layers learned, the base is 30.
int32_t ResetHeroTalentCommand::GetReturnItemBaseNumber(const ::UserData& user, std::string_view heroId) {
    HeroData* hero = user.GetHeroDataByGuid(heroId);
    const Layers* layers = GetTree(user, heroId);
    if (!hero || !layers) return 0;
    const std::string& talent = hero->Talent();
    int32_t base = 0;
    for (size_t layer = 0; layer < layers->size(); ++layer) {
        // Layers are taken as learned in order, so the first unset digit ends the count.
        if (ActivateTalentCommand::Digit(talent, layer) == NotSet) break;
        if (const ItemNumberGroup* material = Material((*layers)[layer].get()))
            base = base::WrapAdd(base, material->ItemNumber);
    }
    return base;
}

// The rate is the amount of returned material one gem covers, rounded up: a base of 95 at a rate
// of 10 costs 10 gems. A missing settings record counts as rate 0 and throws, which also keeps the
// division away from zero. GetResultCode turns the exception into CostNotMet.
int32_t ResetHeroTalentCommand::GetGemCostNumber(int32_t returnBase) {
    const GdsTalentSetting* setting = Setting();
    const int32_t rate = setting ? setting->ResetCostGemRate : 0;
    if (rate <= 0)
        throw InvalidOperationException("The talent setting ResetCostGemRate must be above 0, but is " +
                                        std::to_string(rate) + ".");
    return static_cast<int32_t>(CeilDiv(returnBase, rate));
}

bool ResetHeroTalentCommand::HasEnoughGemForReset(const ::UserData& user, int32_t gemPrice) {
    return user.GetResourceCountByResourceType(PlayerResourceEnum::Gem) >= gemPrice;
}

int32_t ResetHeroTalentCommand::GetResetItemNumber(const ::UserData& user) {
    const GdsTalentSetting* setting = Setting();
    return setting ? user.GetItemCountByItemId(setting->ResetItem) : 0;
}

// Paying with the reset item returns the base in full. Paying with gems returns a share in
// ten-thousandths, rounded up: a base of 33 at a rate of 8000 gives 264000 / 10000, so 27. The
// product is taken in 64 bits, and missing settings give 0.
int32_t ResetHeroTalentCommand::GetReturnItemNumber(int32_t returnBase, bool useGem) {
    if (!useGem) return returnBase;
    const GdsTalentSetting* setting = Setting();
    const int64_t rate = setting ? setting->ResetRate : 0;
    return static_cast<int32_t>(CeilDiv(static_cast<int64_t>(returnBase) * rate, 10000));
}

// The item is read from the first layer alone, and the amount summed over all learned layers is
// paid out in it.
std::string ResetHeroTalentCommand::GetReturnItemId(const Layers& layers) {
    const ItemNumberGroup* material = layers.empty() ? nullptr : Material(layers.front().get());
    return material ? material->ItemId : std::string();
}

int32_t ResetHeroTalentCommand::GetResultCode() {
    _heroData.reset();
    _layers = nullptr;
    _returnBase = 0;
    _gemPrice = 0;
    std::shared_ptr<::UserData> user = UserData();
    std::shared_ptr<HeroData> hero = user ? user->GetSharedHeroDataByGuid(HeroId) : nullptr;
    if (!hero) return HeroNotHeld;
    if (!ActivateTalentCommand::TalentAvailable(*hero)) return TalentNotAvailable;
    // An unset first layer means nothing was learned, matching the count in
    // GetReturnItemBaseNumber, which would stop there with 0.
    if (ActivateTalentCommand::Digit(hero->Talent(), 0) == NotSet) return NothingLearned;
    const Layers* layers = GetTree(*user, HeroId);
    const int32_t returnBase = GetReturnItemBaseNumber(*user, HeroId);
    int32_t gemPrice = 0;
    if (UseGem) {
        try {
            gemPrice = GetGemCostNumber(returnBase);
        } catch (const InvalidOperationException& e) {
            engine::Log::Error(e.what());
            return CostNotMet;
        }
        if (!HasEnoughGemForReset(*user, gemPrice)) return CostNotMet;
    } else if (GetResetItemNumber(*user) <= 0) {
        return CostNotMet;
    }
    // Stored only after the payment test, so a refused check leaves the members cleared and the
    // local update has nothing to apply.
    _heroData = hero;
    _layers = layers;
    _returnBase = returnBase;
    _gemPrice = gemPrice;
    return 0;
}

void ResetHeroTalentCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    // Set before the early return, so the change information names the hero even when nothing is
    // applied.
    changeInfo = std::make_shared<std::string>(HeroId);
    std::shared_ptr<::UserData> user = UserData();
    if (!user || !_heroData || !_layers) return;
    // Uses the base remembered by the check, so the amount does not depend on the talent string
    // that is cleared below.
    const int32_t returned = GetReturnItemNumber(_returnBase, UseGem);
    if (UseGem) {
        user->ConsumeGem(_gemPrice, PlatformType::Android);
    } else if (const GdsTalentSetting* setting = Setting()) {
        user->CostItem(setting->ResetItem, 1);
    }
    // The return joins the held record of the material, or becomes a new record when the player holds none.
    const std::string material = GetReturnItemId(*_layers);
    // A first layer without an item cost, or a share of 0, adds nothing, yet the talents are still
    // reset.
    if (!material.empty() && returned > 0) {
        if (ItemData* held = user->GetItemByItemId(material)) {
            held->itemNum = base::WrapAdd(held->itemNum, returned);
        } else if (OptionalRecord(GdsManager::IdItemDictionary, material)) {
            // AddItem is reached only for items with a design record. For an unknown id the record
            // is built by hand below, so the returned amount is still kept.
            user->AddItem(material, returned);
        } else {
            auto item = std::make_shared<ItemData>();
            item->itemId = material;
            item->itemNum = returned;
            item->flag = -1;
            if (!user->ItemDictionary) user->ItemDictionary.emplace();
            user->ItemDictionary->emplace(material, std::move(item));
        }
    }
    // The string keeps its length and every layer becomes the unset digit. The power refresh must
    // follow, so that it no longer counts the cleared talents.
    _heroData->SetTalent(std::string(_heroData->Talent().size(), '0' + NotSet));
    user->RefreshHeroPowerWithEquipment(HeroId);
}
