/*
 * Gathers the lookups and actions the pass screens call, so that none of them has to deal with
 * absent user data, store or engine objects itself. Nothing is held here between calls: each
 * function reads the current managers and player data afresh.
 */
#include "features/shop/pass/PassShop.h"

#include <memory>

#include "features/shop/billing/ChargeManager.h"
#include "features/shop/pass/CollectPassRewardCommand.h"
#include "foundation/Utility.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Template.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/WharfViewIps.h"

namespace pass_shop {

const GdsPass* Row(const std::string& passId) { return OptionalRecord(GdsManager::IdPassDictionary, passId); }

PassData* Record(const std::string& passId) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->Passes) return nullptr;
    const std::shared_ptr<PassData>* pass = user->Passes->get(passId);
    // An entry can exist and still hold an empty pointer, which also comes back as null. The user
    // data keeps ownership of the record, so callers look it up anew each time.
    return pass ? pass->get() : nullptr;
}

std::string PriceText(const GdsPass* pass) {
    // A default SkuDetail supplies the text when there is no row, product or purchase manager to
    // ask.
    if (!pass || !pass->Sku || !ChargeManager::Instance) return SkuDetail().GetPriceStr();
    return ChargeManager::Instance->GetSkuDetail(*pass->Sku).GetPriceStr();
}

void Buy(const GdsPass* pass, const std::optional<std::string>& itemId) {
    if (pass && pass->Sku && ChargeManager::Instance) ChargeManager::Instance->Purchase(*pass->Sku, itemId);
}

void Collect(const std::string& passId) {
    // The mask goes up before the command executes, and nothing in this function takes it down.
    ViewHelper::ShowCommonMask(true);
    std::make_shared<CollectPassRewardCommand>(Foundation::Utility::GetServerTimeStamp(),
                                               UserDataUpdateManager::UserDataInstance, passId)
        ->Execute();
}

engine::Node* FillWith(const engine::Template& content, engine::Node* screen) {
    engine::Engine* engine = engine::Engine::Current();
    engine::Node* node = engine && screen ? engine->Instantiate(content, screen) : nullptr;
    if (!node) return nullptr;
    engine::RectTransform& rect = node->Rect();
    // The offsets are measured from the anchors, so the anchors are set first. Anchors from 0 to 1
    // with zero offsets put each edge on the screen's edge: a 1080 by 1920 screen gives a copy of
    // 1080 by 1920.
    rect.SetLocalPosition({0, 0, 0});
    rect.localScale = {1, 1, 1};
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    return node;
}

void OpenPassTab() {
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(WharfViewIps::ViewName, std::make_shared<WharfViewIps>(WharfItemType::Pass));
}

}  // namespace pass_shop
