/*
 * Fills and closes the level-up pop-up. SetData takes the level before the fight from its
 * parameter and the new one from the current user data, and Fill turns the pair into energy sums,
 * merged rewards and attribute rows. Fill then asks for the two card templates, and LayOut builds
 * or refreshes the cards once a template is there, which may be after Fill has returned. Late
 * callbacks therefore hold references that read null when their target is gone. CloseMethod
 * reports to the tutorial, closes the view and may then open the guide task screen, using no field
 * of the view after the close.
 */
#include "battle/scene/PlayerLevelUpPopupView.h"

#include <utility>

#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/FloatTarget.h"
#include "foundation/ui/ImageText.h"
#include "gamedata/records/arena/GdsArenaSetting.h"
#include "gamedata/rules/AttrTypes.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/PlayerSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "player/UserData.h"
#include "player/records/TaskRecords.h"
#include "startup/loading/I18NLoadingItem.h"
#include "ui/facade/ViewHelper.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"

namespace {

// The result can be null, so callers test it; the returned pointer keeps the user data alive while
// they work with it.
std::shared_ptr<UserData> User() { return UserDataUpdateManager::UserDataInstance; }

// Puts an arriving sprite into the image, unless the image went first.
GetSpriteUtil::SpriteAction IntoImage(const engine::Ref<engine::Image>& target) {
    return [target](const engine::AssetRef& sprite, engine::Object*) {
        if (engine::Image* image = target.Get()) image->sprite = sprite;
    };
}

// An unset or destroyed node is passed over, so callers need no check of their own.
void Show(const engine::NodeRef& node, bool shown) {
    if (engine::Node* n = node.Get()) n->SetActive(shown);
}

// Loads a card template once and keeps it in `cache`.
void TemplateOnce(const engine::Template*& cache, const char* path,
                  std::function<void(const engine::Template*)> callback) {
    // The load callback keeps `cache` by reference and may run much later, so the pointer passed
    // in has to outlive the load. Both cards pass a static member; a local variable or a field of
    // a card would dangle.
    PlinthUtils::Utility::GetTemplateFieldAsync<engine::Template>(
        cache, path, [&cache, callback = std::move(callback)](const engine::Template* loaded) {
            // The cache is written before the callback runs, so code started by the callback
            // already finds the template. A null result is passed on as well, and LayOut stops on
            // it.
            cache = loaded;
            if (callback) callback(loaded);
        });
}

// The attribute rows' look by kind: icon and title key.
struct AttrLook {
    BuffEffectEnum kind;
    const char* icon;
    const char* title;
};
// A kind without an entry here gets its two numbers but no title or icon, so a new attribute kind
// needs a line in this table. The arena and titan energy maxima are absent because Fill makes no
// rows for them.
constexpr AttrLook AttrLooks[] = {
    {BuffEffectEnum::MaxWorldEnergy, "Common/Sprites/CommonIconAttr/AttrMaxWorldEnergy", "ui_world_energy_up"},
    {BuffEffectEnum::MaxTeamCost, "Common/Sprites/CommonIconAttr/AttrMaxTeamCost", "ui_team_power_up"},
    {BuffEffectEnum::BuffMaxHeroNum, "Common/Sprites/CommonIconAttr/AttrMaxHeroes", "ui_hero_capcity_up"},
};

// Lays out one card per datum under `parent` once the card template has arrived; a view gone meanwhile
// takes nothing.
template <class Card, class Data>
void LayOut(engine::Ref<PlayerLevelUpPopupView> view, std::vector<engine::Ref<Card>>* cards, std::vector<Data> data,
            engine::NodeRef parent, const engine::Template* source) {
    // This test has to come first: `cards` points at a list inside the view and is valid only
    // while the view exists.
    if (!view.Get() || !source) return;
    engine::Node* under = parent.Get();
    // The last argument makes a new card under the parent node. It yields null when the template
    // cannot be instantiated or its root has no Card component, which is why ProcessItem accepts a
    // null card.
    PlinthUtils::Utility::RefreshItemList<Card, Data>(
        *cards, &data, nullptr, &Card::ProcessItem, under, [source, under]() -> Card* {
            engine::Node* made = engine::Engine::Current()->Instantiate(*source, under);
            return made ? made->GetComponent<Card>() : nullptr;
        });
}

}  // namespace

// ---- Attribute row ---------------------------------------------------------------------------------------

void PlayerLevelUpAttrItemCard::TemplatesAsync(std::function<void(const engine::Template*)> callback) {
    TemplateOnce(_template, TemplatePath, std::move(callback));
}

void PlayerLevelUpAttrItemCard::ProcessItem(PlayerLevelUpAttrItemCard* card, const PlayerAttrData& data) {
    if (card) card->SetData(data);
}

void PlayerLevelUpAttrItemCard::SetData(const PlayerAttrData& data) {
    int32_t oldValue = data.OldValue;
    int32_t newValue = data.NewValue;
    // The stored values leave out the player's extra slots, so the same number is added to both
    // sides and the gain stays the same. With 5 extra slots, a rise from 20 to 25 is shown as 25
    // and 30. Without user data the extra is 0.
    if (data.Type == BuffEffectEnum::BuffMaxHeroNum) {
        const std::shared_ptr<UserData> user = User();
        const int32_t extra = user ? user->ExtraMaxHeroNum : 0;
        oldValue += extra;
        newValue += extra;
    }
    for (const AttrLook& look : AttrLooks) {
        // The kinds in the table differ, so at most one entry matches. The icon arrives through
        // IntoImage, which copes with a card destroyed before the sprite is there.
        if (look.kind != data.Type) continue;
        PlinthUtils::Utility::SetTextContent(TitleText, I18N::GetString(look.title));
        GetSpriteUtil::GetSpriteAsync(look.icon, IntoImage(Image), Image.Get());
    }
    PlinthUtils::Utility::SetTextContent(OldValueText, std::to_string(oldValue));
    PlinthUtils::Utility::SetTextContent(NewValueText, std::to_string(newValue));
}

// ---- Reward cell -----------------------------------------------------------------------------------------

void PlayerLevelUpRewardsItemCard::TemplatesAsync(std::function<void(const engine::Template*)> callback) {
    TemplateOnce(_template, TemplatePath, std::move(callback));
}

void PlayerLevelUpRewardsItemCard::ProcessItem(PlayerLevelUpRewardsItemCard* card,
                                               const std::shared_ptr<YieldItem>& data) {
    if (card) card->SetData(data);
}

void PlayerLevelUpRewardsItemCard::SetData(const std::shared_ptr<YieldItem>& yieldItem) {
    if (!yieldItem) return;
    // Two casts sort the reward: the yield must carry a unified attribute, and that address is
    // either of the Player kind or a UnifiedAttrItem. A failed first cast leaves `address` null,
    // and a dynamic_cast of null is null again, so other yields fall through both branches.
    const auto* attr = dynamic_cast<const YieldItemUnifiedAttr*>(yieldItem.get());
    const UnifiedAttr* address = attr ? attr->UnifiedAttr.get() : nullptr;
    if (address && address->Type == UnifiedAttrKey::Player) {
        // A missing attribute name becomes an empty one, which still shows the amount but never
        // the gem glow.
        const std::string name = address->AttrName.value_or("");
        GetSpriteUtil::GetResourceIconByResourceTypeAsync(ObjectAttrType::AttrNameToEnum(name), IntoImage(RewardsImage),
                                                          RewardsImage.Get());
        Show(GemGlow, name == "gem");
        PlinthUtils::Utility::SetTextContent(NumberText, std::to_string(yieldItem->Value));
        // DetailButton reads this flag to choose between the resource tip and the item tip, so
        // both branches have to set it.
        _isResource = true;
    } else if (const auto* item = dynamic_cast<const UnifiedAttrItem*>(address)) {
        PlinthUtils::Utility::SetTextContent(NumberText, std::to_string(yieldItem->Value));
        // A reused cell that showed gems before drops their glow.
        Show(GemGlow, false);
        // An id absent from the item table costs the cell its icon update and logs a warning; the
        // amount is already written, and the id is still kept for the tip.
        if (const GdsItem* record = OptionalRecord(GdsManager::IdItemDictionary, item->Id))
            GetSpriteUtil::GetSpriteAsync(record->IconPath, IntoImage(RewardsImage), RewardsImage.Get());
        else
            engine::Log::Warning("PlayerLevelUpRewardsItemCard: no item \"" + item->Id + "\" to show");
        _isResource = false;
        _itemId = item->Id;
    }
    // The handler is assigned and not added, so refilling a cell replaces the old one and a click
    // is handled once. It holds a reference to the cell, so a click that comes after the cell is
    // destroyed does nothing.
    if (FloatTarget* target = GetNode()->GetComponent<FloatTarget>())
        target->ClickDownEvent = [self = engine::Ref<PlayerLevelUpRewardsItemCard>(this)](
                                     FloatViewAlignmentType alignment, float dx, float dy) {
            if (PlayerLevelUpRewardsItemCard* cell = self.Get()) cell->DetailButton(alignment, dx, dy);
        };
}

void PlayerLevelUpRewardsItemCard::DetailButton(FloatViewAlignmentType alignment, float dx, float dy) {
    // The window callbacks capture this node reference by value and never the card itself, so they
    // stay valid if the card is destroyed before the window is ready.
    const engine::NodeRef cell(GetNode());
    if (_isResource) {
        ViewHelper::ShowNormalFloatWindow(FloatViewType::Resource, [=](FloatView* view) {
            if (view) view->ResourceSetData(cell.Get(), PlayerResourceEnum::Gem, alignment, dx, dy);
        });
        return;
    }
    // The id is copied to a local because naming _itemId inside the lambda would capture `this`.
    // The copy also keeps the tip on the clicked item if the cell is refilled meanwhile.
    const std::string itemId = _itemId;
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Item, [=](FloatView* view) {
        if (view) view->ItemSetData(cell.Get(), itemId, true, alignment, dx, dy);
    });
}

// ---- The pop-up ------------------------------------------------------------------------------------------

std::string PlayerLevelUpPopupView::ViewPath() const { return RegisteredViewPath(ViewName()); }

UiLayerEnum PlayerLevelUpPopupView::ViewLayer() const { return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup); }

// The names are joined without a separator. Level 7 gives "NumPlayerLevel7", and level 105 gives
// the names for 1, 0 and 5 in that order. Each part is a single digit for levels from 0 to 999.
std::string PlayerLevelUpPopupView::LevelDigits(int32_t level) {
    const int32_t units = level % 10;
    const int32_t tens = level / 10 % 10;
    const int32_t hundreds = level / 100;
    auto digit = [](int32_t d) { return std::string(DigitImagePrefix) + std::to_string(d); };
    // From 100 on a zero in the tens place is kept, or 105 would read as 15; below 100 a zero
    // there is a leading zero and is dropped.
    if (level >= 100) return digit(hundreds) + digit(tens) + digit(units);
    return (tens != 0 ? digit(tens) : std::string()) + digit(units);
}

void PlayerLevelUpPopupView::SetData(const std::any& param) {
    const std::shared_ptr<UserData> user = User();
    // The pointer form of any_cast returns null for a wrong type and does not throw; the parameter
    // must hold exactly an int32_t, as an int64_t does not match. The user data must already carry
    // the new level here, because it is read now and not passed in.
    if (const auto* oldLevel = std::any_cast<int32_t>(&param); oldLevel && user) Fill(*oldLevel, user->Level);
    // This and the fund check run even when Fill was skipped.
    ModelView().SetData();
    ForcePopUpManager::CheckFundPopupRequirements();
}

void PlayerLevelUpPopupView::Fill(int32_t oldLevel, int32_t newLevel) {
    // Crossing the threshold counts, not standing above it: 3 to 4 and 2 to 6 queue the unlock
    // once, 4 to 5 does not.
    if (oldLevel < AllianceUnlockLevel && newLevel >= AllianceUnlockLevel) ForcePopUpManager::AllianceUnlock();
    // The sums are built with += and the lists by appending, so a second opening of the same view
    // must start from empty values.
    _worldEnergyNum = 0;
    _titanEnergyNum = 0;
    _arenaEnergyNum = 0;
    _rewards.clear();
    _attributes.clear();
    const GdsSetting* setting = GdsManager::GdsSetting();
    const ::Player* player = setting ? setting->Player.get() : nullptr;
    if (player) {
        Yield::ItemList gained;
        // The reward entry at index i belongs to the step from level i to i + 1, so a rise from 4
        // to 6 collects entries 4 and 5. The lower bound of 0 keeps a negative level from turning
        // into a huge index, and the loop ends where the table ends. Null entries are skipped.
        for (int32_t i = std::max(oldLevel, 0); i < newLevel; ++i) {
            if (static_cast<size_t>(i) >= player->RewardPerLevel.size()) break;
            if (const auto& reward = player->RewardPerLevel[static_cast<size_t>(i)])
                gained.insert(gained.end(), reward->Items.begin(), reward->Items.end());
        }
        _rewards = Yield::GetYieldMerge(gained);
        for (const auto& [kind, effect] : player->AttrPerLevel) {
            if (!effect) continue;
            const std::vector<int32_t>& values = effect->ValueArray;
            // Values are indexed by the level itself. Once both ends are inside the array, the
            // levels between them are too, so the summing loop below needs no check. If either end
            // is outside, the kind adds neither a sum nor a row.
            const auto within = [&](int32_t level) { return level >= 0 && static_cast<size_t>(level) < values.size(); };
            if (!within(oldLevel) || !within(newLevel)) continue;
            int32_t* sum = kind == BuffEffectEnum::MaxWorldEnergy   ? &_worldEnergyNum
                           : kind == BuffEffectEnum::MaxArenaEnergy ? &_arenaEnergyNum
                           : kind == BuffEffectEnum::MaxTitanEnergy ? &_titanEnergyNum
                                                                    : nullptr;
            // The old level is left out and the new one counted: from 4 to 6 the sum is values[5]
            // + values[6], so 105 and 110 give 215.
            if (sum)
                for (int32_t i = oldLevel + 1; i <= newLevel; ++i) *sum += values[static_cast<size_t>(i)];
            // Arena and titan energy appear only as sums. World energy goes on and can get both a
            // sum and a row.
            if (kind == BuffEffectEnum::MaxArenaEnergy || kind == BuffEffectEnum::MaxTitanEnergy) continue;
            const int32_t before = values[static_cast<size_t>(oldLevel)];
            const int32_t after = values[static_cast<size_t>(newLevel)];
            // A row appears only for a real change; 30 before and 30 after adds none.
            if (before != after) _attributes.push_back({kind, before, after});
        }
    }

    _level1 = newLevel % 10;
    _level10 = newLevel / 10 % 10;
    _level100 = newLevel / 100;
    if (ImageText* digits = LevelNumberTextField.Get())
        digits->SetContent(LevelDigits(newLevel), I18NLoadingItem::SystemLanguage(), std::string());

    const engine::Ref<PlayerLevelUpPopupView> self(this);
    // The data and the parent are copied into the callback, so it does not depend on later changes
    // to the view's fields. The list of cards goes as a bare pointer, which LayOut uses only after
    // checking `self`.
    PlayerLevelUpRewardsItemCard::TemplatesAsync(
        [self, cards = &_rewardsItem, data = _rewards, parent = RewardsContent](const engine::Template* source) {
            LayOut<PlayerLevelUpRewardsItemCard>(self, cards, data, parent, source);
        });
    PlayerLevelUpAttrItemCard::TemplatesAsync(
        [self, cards = &_attrItem, data = _attributes, parent = AttrContent](const engine::Template* source) {
            LayOut<PlayerLevelUpAttrItemCard>(self, cards, data, parent, source);
        });

    const std::shared_ptr<UserData> user = User();
    // A check result of 0 means the cost is met. No user or no cost counts as not met, so the
    // matching energy image is hidden.
    const auto passes = [&](const std::shared_ptr<Cost>& cost) {
        return user && cost && cost->Check(user.get(), nullptr) == 0;
    };
    Show(TitanEnergyImg, setting && setting->Alliance && passes(setting->Alliance->UnLockCost));
    const GdsArenaSetting* arena = OptionalRecord(GdsManager::IdArenaSettingDictionary, "1");
    static const OrderedMap<std::string, std::string> noGroups;
    // The user is tested before `passes` is called because its argument already reads the user's
    // groups; the test inside `passes` would come too late. A player without group data is looked
    // up with the empty map.
    Show(ArenaEnergyImg,
         arena && user && passes(arena->GetUnlockCost(user->PlayerGroup ? *user->PlayerGroup : noGroups)));

    PlinthUtils::Utility::SetTextContent(WorldEnergyText,
                                         I18N::GetString("use_expedition_energy_item_success", {_worldEnergyNum}));
    PlinthUtils::Utility::SetTextContent(TitanEnergyText,
                                         I18N::GetString("use_titan_energy_item_success", {_titanEnergyNum}));
    PlinthUtils::Utility::SetTextContent(ArenaEnergyText,
                                         I18N::GetString("use_arena_energy_item_success", {_arenaEnergyNum}));
}

void PlayerLevelUpPopupView::CloseMethod() {
    // The tutorial hears of the closing before the base class carries it out.
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::UpgradePopClose);
    UiViewComponent::CloseMethod();
    const std::shared_ptr<UserData> user = User();
    // The level must be exactly 2: closing at level 3 opens nothing. An empty task id also ends
    // here.
    if (!user || user->Level != GuideTaskLevel || !user->GuideTaskDic || user->GuideTaskDic->GuideTaskId.empty())
        return;
    engine::Settings* settings = engine::Engine::CurrentSettings();
    // Without stored settings it cannot be known whether the screen was shown before, so it stays
    // closed.
    if (!settings) {
        engine::Log::Error("PlayerLevelUpPopupView: no stored settings; the guide task screen is not opened");
        return;
    }
    // The user id is part of the key, so accounts sharing a device have separate marks.
    const std::string key = std::string(GuideTaskShownKey) + user->Id;
    if (!settings->GetString(key).empty()) return;
    // The mark is saved before the screen is requested, so another closing at this level stops at
    // the check above.
    settings->SetString(key, "1");
    settings->Save();
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi("NewGuideTaskMainView", std::any(user->GuideTaskDic->GuideTaskId));
}

// The strings are the names the fields are bound by, so renaming a member must leave its string
// alone unless the scene data changes with it. Both card types are registered here too, since
// LayOut finds them on their templates by component type.
void PlayerLevelUpPopupView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    auto& type = RegisterScreenType<PlayerLevelUpPopupView>("PlayerLevelUpPopupView");
    engine::AddField(type, "AttrContent", &PlayerLevelUpPopupView::AttrContent);
    engine::AddField(type, "RewardsContent", &PlayerLevelUpPopupView::RewardsContent);
    engine::AddField(type, "LevelNumberTextField", &PlayerLevelUpPopupView::LevelNumberTextField);
    engine::AddField(type, "TitanEnergyImg", &PlayerLevelUpPopupView::TitanEnergyImg);
    engine::AddField(type, "ArenaEnergyImg", &PlayerLevelUpPopupView::ArenaEnergyImg);
    engine::AddField(type, "WorldEnergyText", &PlayerLevelUpPopupView::WorldEnergyText);
    engine::AddField(type, "TitanEnergyText", &PlayerLevelUpPopupView::TitanEnergyText);
    engine::AddField(type, "ArenaEnergyText", &PlayerLevelUpPopupView::ArenaEnergyText);
    auto& attr = registry.Register<PlayerLevelUpAttrItemCard>("PlayerLevelUpAttrItemCard", engine::PhaseNone);
    engine::AddField(attr, "TitleText", &PlayerLevelUpAttrItemCard::TitleText);
    engine::AddField(attr, "Image", &PlayerLevelUpAttrItemCard::Image);
    engine::AddField(attr, "OldValueText", &PlayerLevelUpAttrItemCard::OldValueText);
    engine::AddField(attr, "NewValueText", &PlayerLevelUpAttrItemCard::NewValueText);
    auto& reward = registry.Register<PlayerLevelUpRewardsItemCard>("PlayerLevelUpRewardsItemCard", engine::PhaseNone);
    engine::AddField(reward, "NumberText", &PlayerLevelUpRewardsItemCard::NumberText);
    engine::AddField(reward, "RewardsImage", &PlayerLevelUpRewardsItemCard::RewardsImage);
    engine::AddField(reward, "GemGlow", &PlayerLevelUpRewardsItemCard::GemGlow);
}
