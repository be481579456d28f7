/*
 * Fills one reward cell, either from a reward object or from a bare id, answers a tap with the tip
 * or screen that fits the kind, and supplies the icon and HUD end point for the fly animation.
 * Refresh chooses a branch by the reward's kind tag, or by the item type for a bare id; the
 * branches fill the widgets and leave behind the tip kind and tip data that the tap and the fly
 * data read later, so Init has to run before either. Sprites and avatar frames arrive
 * asynchronously, so each refresh raises a display generation and a result that belongs to an
 * earlier one is dropped. Icon paths are worked out from the reward alone, which lets plain images
 * outside a cell show a reward as well.
 */
#include "ui/widgets/UiYieldItem.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/CompositeFormat.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/equipment/GdsEquipmentSuit.h"
#include "gamedata/records/social/GdsPlayerAvatar.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsItem.h"
#include "gamedata/units/GdsTroop.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "player/EquipmentData.h"
#include "ui/cards/CommonStar.h"
#include "ui/dialogues/LuckyItemFloatViewParam.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EquipmentParams.h"
#include "ui/widgets/CollectFlyAnimationManager.h"
#include "ui/widgets/FloatView.h"

namespace {

// An equipment piece above this many stars shows the rare effect.
constexpr int32_t RareEquipmentEffectStar = 3;

// No table record is looked up for these three kinds, so their sprite addresses are fixed here and
// shared by the cell and SetSpriteByYieldItem.
constexpr const char* BattlePassPointIcon = "Mission/Sprites/BattlePassPoint";
constexpr const char* SpecialLootIcon = "SpringFestival2022/Sprites/MagatamaUp";
constexpr const char* AllianceMissionPointIcon = "Alliance/Sprites/AllianceMission/AllianceMissionPointsIcon";
constexpr std::string_view AvatarIdPrefix = "pa-";

// An attribute row: its resource kind and its icon (empty: the attribute's own icon).
struct ResourceRow {
    // Matched exactly against the attribute's name, and also the tail of its text key: "food" is
    // shown under "attr_food".
    std::string_view Name;
    PlayerResourceEnum Resource;
    std::string_view Icon;
};

using R = PlayerResourceEnum;
// The size is part of the type: a new row needs a higher count or the array does not compile. A
// count above the number of rows would add rows with an empty name, and those would match an
// attribute that has no name. Two names may share one resource, as the two GveActiveTimes rows do,
// and then show the same tip.
constexpr std::array<ResourceRow, 22> ResourceRows{{
    {"food", R::Food, ""},
    {"iron", R::Iron, ""},
    {"gem", R::Gem, ""},
    {"recruits", R::Recruits, ""},
    {"world_energy", R::WorldEnergy, "Common/Sprites/CommonIconAttr/AttrMaxWorldEnergy"},
    {"jade", R::Jade, ""},
    {"titan_energy", R::TitanEnergy, "Common/Sprites/CommonIconTitanEnergy"},
    {"arena_energy", R::ArenaEnergy, "Common/Sprites/CommonIconAttr/AttrArenaEnergy"},
    {"exp", R::Exp, ""},
    {"toad_coin", R::ToadCoin, "Common/Sprites/CommonIconAttr/AttrToadCoin"},
    {"challenge_battle_energy", R::ChallengeBattleEnergy, "Common/Sprites/CommonIconChallengeBattleEnergy"},
    {"extra_max_hero_num", R::ExtraMaxHeroNum, "Common/Sprites/CommonIconAttr/AttrMaxHeroes"},
    {"extra_normal_team", R::ExtraNormalTeam, "Common/Sprites/CommonIconAttr/AttrExtraNormalTeam"},
    {"extra_equipment_num", R::ExtraEquipmentNum, "Common/Sprites/CommonIconAttr/AttrMaxEquipment"},
    {"train_tower_ticket", R::TrainTowerTicket, "Common/Sprites/CommonIconTrainTowerTicketEnergy"},
    {"world_boss_energy", R::WorldBossEnergy, "Common/Sprites/CommonIconWorldBossEnergy"},
    {"normal_gve_energy", R::GveEnergy, "Common/Sprites/CommonIconNormalGveEnergy"},
    {"normal_gve_hero_active_times", R::GveActiveTimes, "GVE/Sprites/GveRevive"},
    {"active_gve_hero_active_times", R::GveActiveTimes, "GVE/Sprites/GveRevive"},
    {"alliance_war_ticket", R::GvgEnergy, "Common/Sprites/CommonIconGvgEnergy"},
    {"tournament_fight_times", R::TournamentFightTimes, "Common/Sprites/CommonIconTournamentFightTimesEnergy"},
    {"rank_arena_fight_times", R::RankArenaFightTimes, "Common/Sprites/AttrRankArenaFightTimes"},
}};

// An attribute of this name counts pieces of an item instead of a player resource; the item's id
// comes from the UnifiedAttrItem behind it.
constexpr std::string_view ItemCountName = "num";
// A known name without a display: it hides the cell like an unknown name does, but without the
// warning.
constexpr std::string_view GemPointName = "gem_point";

// A null result is a normal answer, not an error: UnifiedAttrData then goes on to try the item
// count name. The pointer refers to the constant table, so it stays valid for the whole run.
const ResourceRow* FindResourceRow(std::string_view name) {
    for (const ResourceRow& row : ResourceRows)
        if (row.Name == name) return &row;
    return nullptr;
}

// The pass icon of the cell, by pass id; empty for the passes without one.
std::string PassIconPath(std::string_view passId, int32_t days) {
    // The day count follows the name directly: 30 days of this pass give an address ending in
    // "AttrPassIBasic530d", where the 5 belongs to the pass and the 30 is the duration.
    if (passId == "pass_i_basic_5") return base::Format("Common/Sprites/CommonIconAttr/AttrPassIBasic5{0}d", days);
    if (passId == "pass_i_gold_15") return base::Format("Common/Sprites/CommonIconAttr/AttrPassIGold15{0}d", days);
    return {};
}

// The view points into the item's own Type string, so it must not outlive the item or a change of
// its Type. An item without a type gives an empty tag.
std::string_view TagOf(const YieldItem& item) { return item.Type ? std::string_view(*item.Type) : std::string_view(); }

// Whole days of a pass duration; 0 below one day.
int32_t PassDays(int32_t duration) {
    // The comparison and division run in 64 bits, and the result fits because it is never larger
    // than the duration. Two and a half days give 2, and a negative duration gives 0 instead of a
    // negative day count.
    constexpr int64_t day = Foundation::Utility::SecondsPerDay;
    return duration < day ? 0 : static_cast<int32_t>(duration / day);
}

// Strips one leading prefix, because the avatar table is asked with the bare id: "pa-12" becomes
// "12", and "12" stays as it is. The work is done on a copy, so the reward keeps its id.
std::string AvatarIdOf(const YieldItem& item) {
    std::string id = item.Id.value_or("");
    if (id.starts_with(AvatarIdPrefix)) id.erase(0, AvatarIdPrefix.size());
    return id;
}

// The item record of an id, or null when the item table lacks it.
const GdsItem* FindItem(const std::string& id) {
    // An absent item table counts as a missing record, so callers need just the one null check.
    const GdsItem* record = nullptr;
    if (!GdsManager::IdItemDictionary || !GdsManager::IdItemDictionary->TryGetValue(id, record)) return nullptr;
    return record;
}

// The kind tag is text and says nothing certain about the object's class, so each use of a kind's
// own fields goes through this checked cast and handles null.
template <class T>
const T* As(const YieldItem& item) {
    return dynamic_cast<const T*>(&item);
}

// The base id of a hero, troop or equipment reward (empty for another kind).
std::string BaseIdOf(const YieldItem& item) {
    // An unset base id also comes back as an empty string, so the caller cannot tell it from a
    // reward of another kind.
    if (const auto* hero = As<YieldItemHero>(item)) return hero->BaseId.value_or("");
    if (const auto* troop = As<YieldItemTroop>(item)) return troop->BaseId.value_or("");
    if (const auto* equipment = As<YieldItemEquipment>(item)) return equipment->BaseId.value_or("");
    return {};
}

// Whether a load's result is still wanted when it arrives; empty: always.
using Wanted = std::function<bool()>;

// Loads a sprite into the image, bound to owner (the image itself unless given); a sprite no longer wanted when
// it arrives is dropped.
void LoadInto(const engine::Ref<engine::Image>& image, const std::string& path, const Wanted& wanted,
              engine::Object* owner = nullptr) {
    // An image the template leaves unset is skipped here, so the callers need no check of their
    // own. The raw pointer serves only during this call; the callback holds the reference, because
    // the image may be gone by the time the sprite arrives.
    engine::Image* target = image.Get();
    if (!target) return;
    // An empty address is no sprite: nothing to load.
    if (path.empty()) {
        // Clearing happens at once and without asking wanted, so an empty path removes a sprite
        // left by an earlier display.
        target->sprite = {};
        return;
    }
    // Until the new sprite arrives the image keeps the one it has.
    GetSpriteUtil::GetSpriteAsync(
        path,
        [image, wanted](const engine::AssetRef& sprite, engine::Object*) {
            // SetSpriteByYieldItem passes an empty check because it has no cell and no display
            // generation to compare with.
            if (!wanted || wanted()) PlinthUtils::Utility::SetImageSprite(image, sprite);
        },
        owner ? owner : target);
}

// The portrait of a hero or troop record: its avatar, its element icon and background, its name. Each load is
// bound to its image.
template <class Record>
void ShowPortrait(const Record& record, const engine::Ref<engine::Image>& avatar,
                  const engine::Ref<engine::Image>& element, const engine::Ref<engine::Image>& background,
                  const engine::Ref<engine::Text>& name, const Wanted& wanted) {
    LoadInto(avatar, record.Avatar, wanted);
    // The element icon and the background are both chosen by the record's element, and either
    // image may be missing from the template without affecting the other.
    if (engine::Image* image = element.Get())
        GetSpriteUtil::GetHeroTroopNatureSpriteAsync(
            record.Element,
            [element, wanted](const engine::AssetRef& sprite, engine::Object*) {
                // Unlike LoadInto, this calls the check without testing it first, so ShowPortrait
                // must be given a real one: calling an empty std::function throws.
                if (wanted()) PlinthUtils::Utility::SetImageSprite(element, sprite);
            },
            image);
    if (engine::Image* image = background.Get())
        GetSpriteUtil::GetHeroTroopImageBackgroundAsync(
            record.Element,
            [background, wanted](const engine::AssetRef& sprite, engine::Object*) {
                if (wanted()) PlinthUtils::Utility::SetImageSprite(background, sprite);
            },
            image);
    PlinthUtils::Utility::SetTextContent(name, I18N::GetString(record.DisplayName));
}

void ShowStars(const engine::Ref<CommonStar>& stars, int32_t number) {
    if (CommonStar* row = stars.Get()) row->ShowStars(number);
}

// Switches the node of the whole star row, so the regular and the special row of a hero cell can
// take each other's place.
void SetShown(const engine::Ref<CommonStar>& stars, bool shown) {
    if (CommonStar* row = stars.Get()) row->GetNode()->SetActive(shown);
}

// A float tip of the kind, filled by fill with the tip's view.
void ShowTip(FloatViewType type, std::function<void(FloatView&)> fill) {
    // The filler is moved into the callback because the window may hand over its view after this
    // function has returned. Without a view the filler is not run.
    ViewHelper::ShowNormalFloatWindow(type, [fill = std::move(fill)](FloatView* view) {
        if (view) fill(*view);
    });
}

void OpenScreen(const std::string& name, std::shared_ptr<UiViewParam> param) {
    UiManager* manager = UiManager::Instance();
    if (!manager) {
        engine::Log::Error("UiYieldItem: no UI manager; " + name + " is not opened");
        return;
    }
    manager->ShowUi(name, std::move(param));
}

}  // namespace

// ---- Filling -------------------------------------------------------------------------------------------------

void UiYieldItem::Init(std::shared_ptr<YieldItem> yieldItem) {
    // The cell keeps shared ownership of the reward, since taps and fly requests read it long
    // after this call. With a null reward Refresh falls back to the id and item type set before.
    _yieldItem = std::move(yieldItem);
    Refresh();
    BindFloatTarget();
}

void UiYieldItem::Init(std::string id, UiYieldItemType itemType) {
    // Dropping the reward is what sends Refresh down the id branch; a reward still held from an
    // earlier Init would win over the new id. The hero and troop number texts are not written in
    // this mode, because a bare id carries no count.
    _yieldItem.reset();
    _id = std::move(id);
    _itemType = itemType;
    Refresh();
    BindFloatTarget();
}

// Taps reach the cell only when its own node carries a FloatTarget; without one the cell is
// display only.
void UiYieldItem::BindFloatTarget() {
    FloatTarget* target = GetNode() ? GetNode()->GetComponent<FloatTarget>() : nullptr;
    _floatTarget = target;
    if (!target) return;
    engine::Ref<UiYieldItem> self(this);
    // The handler is assigned rather than added, so a repeated Init does not make one tap answer
    // twice. It holds a reference that is checked on each tap, because the target component may
    // still raise the event when the cell has gone.
    target->ClickDownEvent = [self](FloatViewAlignmentType alignment, float disX, float disY) {
        if (UiYieldItem* cell = self.Get()) cell->FloatTargetApply(alignment, disX, disY);
    };
}

void UiYieldItem::Refresh() {
    // Raised before anything is filled: loads of the previous display are stale from here on,
    // while the checks made further down capture the new number. Raising it at the end would make
    // this refresh discard its own sprites.
    ++_displayGeneration;
    if (!_yieldItem) {
        // Only items, heroes and troops can be shown by id; another item type leaves the widgets
        // untouched.
        switch (_itemType) {
            case UiYieldItemType::Item:
                RefreshItem(_id);
                break;
            case UiYieldItemType::Hero:
                RefreshHero(_id);
                break;
            case UiYieldItemType::Troop:
                RefreshTroop(_id);
                break;
            default:
                break;
        }
        return;
    }
    const YieldItem& item = *_yieldItem;
    const std::string_view tag = TagOf(item);
    if (tag == YieldItemType::UnifiedAttr) {
        // No tip kind is set here, because it depends on the attribute itself: a resource, an
        // item, a choice item and so on. RefreshUnifiedAttr sets it together with its data.
        if (const auto* attr = As<YieldItemUnifiedAttr>(item)) RefreshUnifiedAttr(*attr);
    } else if (tag == YieldItemType::Hero) {
        _floatViewType = FloatViewType::Hero;
        RefreshHero(BaseIdOf(item));
    } else if (tag == YieldItemType::Troop) {
        _floatViewType = FloatViewType::Troop;
        RefreshTroop(BaseIdOf(item));
    } else if (tag == YieldItemType::Equipment) {
        _floatViewType = FloatViewType::Equipment;
        RefreshEquipment(BaseIdOf(item));
    } else if (tag == YieldItemType::PlayerAvatar) {
        // A fallback for a template without an avatar image: RefreshAvatar then returns early, and
        // the cleared data keeps the tap from showing text of an earlier reward. When the image
        // exists, RefreshAvatar replaces both values.
        _floatViewType = FloatViewType::Normal;
        _floatData = {};
        RefreshAvatar(AvatarIdOf(item));
    } else if (tag == YieldItemType::Pass) {
        _floatViewType = FloatViewType::Pass;
        // A tag that does not agree with the object's class fills nothing, though the tip kind has
        // been set by then.
        if (const auto* pass = As<YieldItemPass>(item)) RefreshPass(pass->PassId.value_or(""), pass->Duration);
    } else if (tag == YieldItemType::BattlePassPoint) {
        if (const auto* point = As<YieldItemBattlePassPoint>(item)) RefreshBattlePassPoint(point->Point);
    } else if (tag == YieldItemType::SeasonEventSpecialLoot) {
        _floatViewType = FloatViewType::SeasonEventSpecialLoot;
        RefreshSpecialLoot();
    } else if (tag == YieldItemType::AllianceMissionPoint) {
        _floatViewType = FloatViewType::AllianceMissionPoint;
        if (const auto* point = As<YieldItemAllianceMissionPoint>(item)) RefreshAllianceMissionPoint(point->Point);
    }
}

// The generation is copied into the check when it is made. A load started in generation 3 carries
// 3; if a refresh raises the cell to 4 before it arrives, the comparison fails and the sprite is
// dropped. The check also answers false once the cell is destroyed, so it can be called at any
// later time.
std::function<bool()> UiYieldItem::CurrentDisplay() {
    engine::Ref<UiYieldItem> self(this);
    return [self, generation = _displayGeneration] {
        const UiYieldItem* cell = self.Get();
        return cell && cell->_displayGeneration == generation;
    };
}

void UiYieldItem::HideCell() { GetNode()->SetActive(false); }

// There are three outcomes to tell apart: a filled display, a blank one with no name key, which
// makes the cell hide, and no value at all, which makes RefreshUnifiedAttr leave the cell as it
// was. It reads only the reward, so the icon path lookup can use it too.
std::optional<UiYieldItem::UnifiedAttrDisplay> UiYieldItem::UnifiedAttrData(const YieldItemUnifiedAttr& attr) {
    // A missing attribute object and an unset name both become the empty name, which matches no
    // row and ends in the blank display at the bottom.
    const std::string name = attr.UnifiedAttr ? attr.UnifiedAttr->AttrName.value_or("") : std::string();
    if (const ResourceRow* row = FindResourceRow(name)) {
        UnifiedAttrDisplay display;
        display.NameKey = "attr_" + name;
        // The attribute can be dereferenced without a check: no row has an empty name, so a match
        // proves that the object exists.
        display.IconPath = row->Icon.empty() ? attr.UnifiedAttr->GetIconPath() : std::string(row->Icon);
        display.Count = attr.Value;
        display.TipKind = FloatViewType::Resource;
        display.TipData = row->Resource;
        return display;
    }
    if (name == ItemCountName) {
        // The name alone does not carry the item id, so the attribute must really be a
        // UnifiedAttrItem; otherwise there is nothing to look up.
        const auto* address = dynamic_cast<const UnifiedAttrItem*>(attr.UnifiedAttr.get());
        if (!address) {
            engine::Log::Warning("解析失败");
            return std::nullopt;
        }
        // The result is a reference, so the item is expected to be in the table; RefreshItem, by
        // contrast, takes an unknown id as a reason to hide the cell.
        const GdsItem& record = RequiredRecord(GdsManager::IdItemDictionary, address->Id);
        UnifiedAttrDisplay display;
        display.NameKey = record.DisplayName;
        display.IconPath = record.IconPath;
        display.Count = attr.Value;
        display.Star = record.Star;
        // Each tip kind chosen below reads the data as a string id, whereas the Resource kind
        // above reads it as an enum. Kind and data have to change together, or the tap finds the
        // wrong type in the variant.
        display.TipData = address->Id;
        switch (record.Type) {
            case GdsEnumItemType::LuckyLoot:
                // A lucky loot item opens its own screen only if it has a reward template with
                // something in it. Without one it gets the SummonCards kind, which a tap answers
                // with the plain item tip.
                display.TipKind = !record.YieldItemTemplate || record.YieldItemTemplate->IsEmpty()
                                      ? FloatViewType::SummonCards
                                      : FloatViewType::LuckyLoot;
                break;
            case GdsEnumItemType::ChoiceItem:
                display.TipKind = FloatViewType::ChoiceItem;
                break;
            default:
                display.TipKind = FloatViewType::Item;
                break;
        }
        return display;
    }
    // Both the silent name and an unknown one end in the blank display, so the cell disappears
    // instead of showing an empty frame.
    if (name != GemPointName) engine::Log::Warning("找不到这个字段名称:" + name);
    return UnifiedAttrDisplay{};
}

void UiYieldItem::RefreshUnifiedAttr(const YieldItemUnifiedAttr& item) {
    const std::optional<UnifiedAttrDisplay> display = UnifiedAttrData(item);
    // Leaving here keeps the texts, icon, stars and tip of the cell unchanged.
    if (!display) return;
    _floatViewType = display->TipKind;
    _floatData = display->TipData;
    ItemStar = display->Star;
    if (display->NameKey.empty()) {
        HideCell();
        return;
    }
    PlinthUtils::Utility::SetTextContent(UnifiedAttrNameText, I18N::GetString(display->NameKey));
    // The guard matters because LoadInto clears the image for an empty path; here an attribute
    // without an icon keeps the picture already in the cell.
    if (!display->IconPath.empty()) LoadInto(UnifiedAttrIconImage, display->IconPath, CurrentDisplay());
    // A count of 0 leaves the number blank, while 1 is written as "1".
    PlinthUtils::Utility::SetTextContent(UnifiedAttrNumberText,
                                         display->Count == 0 ? std::string() : std::to_string(display->Count));
    ShowStars(UnifiedAttrStars, display->Star);
    PlinthUtils::Utility::SetNodeShow(HighItemEffectNode, false);
}

void UiYieldItem::RefreshItem(const std::string& itemId) {
    _floatViewType = FloatViewType::Item;
    _floatData = itemId;
    // An id may be unknown here, so the lookup is the forgiving one and the cell hides instead of
    // failing.
    const GdsItem* record = FindItem(itemId);
    if (!record) {
        HideCell();
        return;
    }
    PlinthUtils::Utility::SetTextContent(UnifiedAttrNameText, I18N::GetString(record->DisplayName));
    if (!record->IconPath.empty()) LoadInto(UnifiedAttrIconImage, record->IconPath, CurrentDisplay());
    ShowStars(UnifiedAttrStars, record->Star);
    PlinthUtils::Utility::SetNodeShow(HighItemEffectNode, false);
}

void UiYieldItem::RefreshHero(const std::string& heroId) {
    const GdsHero& record = RequiredRecord(GdsManager::IdHeroDictionary, heroId);
    _floatData = heroId;
    ItemStar = record.Star;
    ShowPortrait(record, HeroAvatarImage, HeroNatureElementImage, HeroBackgroundImage, HeroNameText, CurrentDisplay());
    // The special row is used only if the hero is marked for it and the template has such a row. A
    // marked hero in a template without it still gets its stars in the regular row.
    if (record.IsSpHero && SpHeroStars) {
        ShowStars(SpHeroStars, record.Star);
        SetShown(HeroStars, false);
        SetShown(SpHeroStars, true);
    } else {
        ShowStars(HeroStars, record.Star);
    }
    // Only a reward has a count, so the text is left alone for a hero shown by id. A count of 0
    // blanks it.
    if (_yieldItem)
        PlinthUtils::Utility::SetTextContent(
            HeroNumberText, _yieldItem->Value == 0 ? std::string() : std::to_string(_yieldItem->Value));
}

void UiYieldItem::RefreshTroop(const std::string& troopId) {
    const GdsTroop& record = RequiredRecord(GdsManager::IdTroopDictionary, troopId);
    _floatData = troopId;
    ItemStar = record.Star;
    ShowPortrait(record, TroopAvatarImage, TroopNatureElementImage, TroopBackgroundImage, TroopNameText,
                 CurrentDisplay());
    ShowStars(TroopStars, record.Star);
    // Differs from the hero cell: a count of 0 is written as "0" here.
    if (_yieldItem) PlinthUtils::Utility::SetTextContent(TroopNumberText, std::to_string(_yieldItem->Value));
}

void UiYieldItem::RefreshEquipment(const std::string& baseId) {
    if (_yieldItem) PlinthUtils::Utility::SetTextContent(EquipmentNum, std::to_string(_yieldItem->Value));
    const GdsEquipment& record = RequiredRecord(GdsManager::IdEquipmentDictionary, baseId);
    ShowStars(EquipmentStars, record.Star);
    // The limit itself does not count: a 3-star piece gets no effect from this line, a 4-star
    // piece does.
    if (record.Star > RareEquipmentEffectStar) PlinthUtils::Utility::SetNodeShow(RareEquipEffect, true);
    LoadInto(EquipmentAvatarImage, record.IconPath, CurrentDisplay());
    const std::string& suitId = record.GetSuitId();
    // Not every piece belongs to a suit. The empty id must be caught before the suit table is
    // asked, and the panel is switched both ways so that it follows the current piece.
    if (suitId.empty()) {
        PlinthUtils::Utility::SetNodeShow(EquipmentSuitPanel, false);
    } else {
        const GdsEquipmentSuit& suit = RequiredRecord(GdsManager::IdEquipmentSuitDictionary, suitId);
        PlinthUtils::Utility::SetNodeShow(EquipmentSuitPanel, true);
        PlinthUtils::Utility::SetTextContent(EquipmentSuitNameText, I18N::GetString(suit.DisplayName));
    }
    // The tap builds the piece it shows from this base id.
    _floatData = baseId;
}

void UiYieldItem::RefreshAvatar(const std::string& avatarId) {
    // Returning before the tip kind changes leaves the Normal tip with empty data that Refresh set
    // up.
    if (!PlayerAvatarIconImage) return;
    _floatViewType = FloatViewType::Avatar;
    const GdsPlayerAvatar& record = RequiredRecord(GdsManager::IdPlayerAvatarDictionary, avatarId);
    std::string name = I18N::GetString(record.DisplayName);
    // Title and description are translated now and stored as a pair, which is the form the Avatar
    // case of the tap looks for.
    _floatData = std::pair(name, I18N::GetString(record.Description));
    PlinthUtils::Utility::SetTextContent(AvatarFrameName, name);
    // The frame of the previous avatar goes before the new one is requested, so frames do not pile
    // up under AvatarContent. Clearing the reference afterwards keeps a later refresh from
    // destroying the same node again.
    if (engine::Node* previous = _avatarNode.Get()) previous->GetEngine()->Destroy(previous);
    _avatarNode = nullptr;
    PlinthUtils::Utility::SetNodeShow(LimitedAvatar, record.Duration > 0);
    engine::Node* icon = PlayerAvatarIconImage->GetNode();
    // An avatar is either a flat icon or an instantiated frame, and the icon node is shown or
    // hidden to match. In the frame case nothing stands in its place until the instance arrives.
    if (record.AvatarTemplate.empty()) {
        icon->SetActive(true);
        LoadInto(PlayerAvatarIconImage, record.IconPath, CurrentDisplay());
        return;
    }
    icon->SetActive(false);
    engine::Ref<UiYieldItem> self(this);
    PlinthUtils::Utility::InstantiateTemplateAsyncTest(
        record.AvatarTemplate,
        [self, wanted = CurrentDisplay()](engine::Node* frame) {
            // A null frame means that no instance was made, so there is nothing to place or
            // destroy.
            if (!frame) return;
            UiYieldItem* cell = self.Get();
            engine::Node* content = cell ? cell->AvatarContent.Get() : nullptr;
            // The cell went, or a later display came before this frame arrived: this one is not wanted.
            if (!content || !wanted()) {
                // The instance already exists at this point and nothing else keeps track of it, so
                // just returning would leave it in the scene.
                frame->GetEngine()->Destroy(frame);
                return;
            }
            PlinthUtils::Utility::SetParentAndInitialize(*frame, content, {});
            // Recorded only after the checks, so that _avatarNode refers to the frame of the
            // current display, the one the next refresh has to remove.
            cell->_avatarNode = frame;
        },
        true, "");
}

void UiYieldItem::RefreshPass(const std::string& passId, int32_t duration) {
    const int32_t days = PassDays(duration);
    // A pass shorter than one day has neither an icon nor a text, so image, name and tip data keep
    // their earlier values.
    if (days == 0) return;
    // A pass id unknown to PassIconPath gives an empty path, which clears the image; name and
    // description are still shown.
    LoadInto(PassImage, PassIconPath(passId, days), CurrentDisplay());
    // For "pass_i_gold_15" the key is "attr_pass_i_gold_15_name", with the days as its argument.
    // The name is kept in _name because the tap needs it as the title, while _floatData holds the
    // description.
    _name = I18N::GetString("attr_" + passId + "_name", {days});
    PlinthUtils::Utility::SetTextContent(PassNameText, _name);
    _floatData = I18N::GetString("attr_" + passId + "_desc", {days});
}

void UiYieldItem::RefreshBattlePassPoint(int32_t point) {
    LoadInto(UnifiedAttrIconImage, BattlePassPointIcon, CurrentDisplay());
    PlinthUtils::Utility::SetTextContent(UnifiedAttrNumberText, std::to_string(point));
}

void UiYieldItem::RefreshSpecialLoot() {
    // The sprite goes into UnifiedAttrIconImage, but the load is bound to
    // SeasonEventSpecialLootImage when the template has one. Without it LoadInto binds the load to
    // the icon image itself; the alliance point below works the same way.
    LoadInto(UnifiedAttrIconImage, SpecialLootIcon, CurrentDisplay(), SeasonEventSpecialLootImage.Get());
}

void UiYieldItem::RefreshAllianceMissionPoint(int32_t point) {
    LoadInto(UnifiedAttrIconImage, AllianceMissionPointIcon, CurrentDisplay(), AllianceMissionPointImage.Get());
    PlinthUtils::Utility::SetTextContent(AllianceMissionText, std::to_string(point));
}

// ---- Tap -----------------------------------------------------------------------------------------------------

void UiYieldItem::FloatTargetApply(FloatViewAlignmentType alignment, float disX, float disY) {
    // A hero or troop shown by id carries no tip of its own: its tap shows nothing.
    if (!_yieldItem && (_itemType == UiYieldItemType::Hero || _itemType == UiYieldItemType::Troop)) return;
    // Held as a reference because the tip fills its view in a callback, when the cell's node may
    // no longer exist.
    engine::NodeRef target(GetNode());
    // Empty for the kinds that store an enum or a pair; those cases read the variant themselves
    // and show nothing if it holds another type.
    const std::string* text = std::get_if<std::string>(&_floatData);
    const std::string data = text ? *text : std::string();
    // These helpers capture by reference, which holds because they run only during this call. The
    // fillers inside them may run later, so they copy what they use; capturing the locals by
    // reference there would leave them dangling.
    auto normalTip = [&](std::string name, std::string desc) {
        ShowTip(FloatViewType::Normal,
                [=](FloatView& view) { view.NormalSetData(target.Get(), name, desc, alignment, disX, disY); });
    };
    auto itemTip = [&] {
        // A cell of a kind it does not show keeps the Item kind without an item: there is nothing to describe.
        if (!FindItem(data)) {
            engine::Log::Warning("UiYieldItem: no item \"" + data + "\" to show a tip for");
            return;
        }
        ShowTip(FloatViewType::Item,
                [=](FloatView& view) { view.ItemSetData(target.Get(), data, true, alignment, disX, disY); });
    };
    auto luckyFloat = [&](bool isChoiceItem) {
        OpenScreen("LuckyItemFloatView", std::make_shared<LuckyItemFloatViewParam>(data, isChoiceItem, GetNode()));
    };
    switch (_floatViewType) {
        case FloatViewType::Item:
        case FloatViewType::SummonCards:
            itemTip();
            break;
        case FloatViewType::Hero: {
            const std::string baseId = _yieldItem ? BaseIdOf(*_yieldItem) : data;
            // A hero that counts as a skill jade has no detail page opened for it: its tap shows
            // the hero's name with one description text shared by all of them.
            if (ViewHelper::CheckHeroIsSkillJade({}, baseId)) {
                const GdsHero& hero = RequiredRecord(GdsManager::IdHeroDictionary, baseId);
                normalTip(I18N::GetString(hero.DisplayName), I18N::GetString("skill_jade_desc"));
            } else {
                ViewHelper::OpenHeroDetailPage(std::nullopt, {}, baseId);
            }
            break;
        }
        case FloatViewType::Troop:
            ViewHelper::OpenTroopDetailPage(data, false, false, false, false);
            break;
        case FloatViewType::Resource:
            if (const auto* resource = std::get_if<PlayerResourceEnum>(&_floatData)) {
                const PlayerResourceEnum kind = *resource;
                ShowTip(FloatViewType::Resource,
                        [=](FloatView& view) { view.ResourceSetData(target.Get(), kind, alignment, disX, disY); });
            }
            break;
        case FloatViewType::Normal:
            // There is no title for this kind, just the stored string as the description.
            normalTip({}, data);
            break;
        case FloatViewType::LuckyLoot:
            luckyFloat(false);
            break;
        case FloatViewType::ChoiceItem:
            luckyFloat(true);
            break;
        case FloatViewType::Avatar:
            if (const auto* pair = std::get_if<std::pair<std::string, std::string>>(&_floatData))
                normalTip(pair->first, pair->second);
            break;
        case FloatViewType::Pass:
            normalTip(_name, data);
            break;
        case FloatViewType::Equipment: {
            // The screen takes a list of pieces, so the cell hands it a list of one, made from the
            // base id instead of a piece the player owns.
            auto param = std::make_shared<HeroEquipmentFloatViewIps>();
            param->ShowType = EquipmentFloatShowType::AttributeMax;
            param->EquipmentInfos.push_back(std::make_shared<EquipmentData>(data));
            OpenScreen("HeroEquipmentFloatView", std::move(param));
            break;
        }
        case FloatViewType::SeasonEventSpecialLoot:
            // Title and text are fixed for this kind and for the alliance point, so the stored tip
            // data is not read.
            normalTip(I18N::GetString("ui_magatamaup_name"), I18N::GetString("ui_magatamaup_desc"));
            break;
        case FloatViewType::AllianceMissionPoint:
            normalTip(I18N::GetString("alliance_active_point_name"), I18N::GetString("alliance_active_point_desc"));
            break;
        default:
            break;
    }
}

// ---- Fly data and icons --------------------------------------------------------------------------------------

void UiYieldItem::GetFlyDataAsync(FlyDataAction callback) {
    if (!callback) return;
    // A cell shown by id has no reward to take a path from, so it takes the immediate answer at
    // the end, without a loaded sprite.
    const std::string path = _yieldItem ? GetYieldItemIconPath(*_yieldItem) : std::string();
    engine::Ref<UiYieldItem> self(this);
    auto arrive = [self, callback = std::move(callback)](const engine::AssetRef& loaded, engine::Object*) {
        UiYieldItem* cell = self.Get();
        // If the cell is destroyed while the sprite loads, the callback is never called, so a
        // caller must not count on one answer per request.
        if (!cell) return;
        auto rectOf = [](const auto& image) -> engine::Node* { return image ? image->GetNode() : nullptr; };
        switch (cell->_floatViewType) {
            case FloatViewType::Item: {
                // Items fly with the sprite that the cell shows right now, not with the loaded
                // one; the other kinds pass on what was loaded.
                engine::Image* icon = cell->UnifiedAttrIconImage.Get();
                callback(rectOf(icon), EndPosType::Item, icon ? icon->sprite : engine::AssetRef{});
                return;
            }
            case FloatViewType::Hero:
                callback(rectOf(cell->HeroAvatarImage.Get()), EndPosType::Hero, loaded);
                return;
            case FloatViewType::Troop:
                callback(rectOf(cell->TroopAvatarImage.Get()), EndPosType::Troop, loaded);
                return;
            case FloatViewType::Resource: {
                const auto* resource = std::get_if<PlayerResourceEnum>(&cell->_floatData);
                EndPosType end = EndPosType::Item;
                // Only food, iron, gems and world energy have a HUD end point of their own. Jade,
                // for example, flies to the item end point, and so does a cell whose data holds no
                // resource.
                switch (resource ? *resource : PlayerResourceEnum::None) {
                    case PlayerResourceEnum::Food:
                        end = EndPosType::Food;
                        break;
                    case PlayerResourceEnum::Iron:
                        end = EndPosType::Iron;
                        break;
                    case PlayerResourceEnum::Gem:
                        end = EndPosType::Gem;
                        break;
                    case PlayerResourceEnum::WorldEnergy:
                        end = EndPosType::WorldEnergy;
                        break;
                    default:
                        break;
                }
                callback(rectOf(cell->UnifiedAttrIconImage.Get()), end, loaded);
                return;
            }
            case FloatViewType::Avatar:
                callback(rectOf(cell->PlayerAvatarIconImage.Get()), EndPosType::PlayerAvatar, loaded);
                return;
            case FloatViewType::Pass:
                // A pass starts from the whole cell, not from one of its images.
                callback(cell->GetNode(), EndPosType::Pass, loaded);
                return;
            default:
                // Lucky loot and choice items land here with their loaded item icon. Equipment
                // lands here too, but with an empty sprite, because GetYieldItemIconPath gives it
                // no path.
                callback(cell->GetNode(), EndPosType::Item, loaded);
                return;
        }
    };
    // Kinds without an icon address have nothing to load; they are answered at once.
    if (path.empty()) {
        // Runs the callback before GetFlyDataAsync returns, so a caller must have its own state
        // ready before asking.
        arrive({}, this);
        return;
    }
    GetSpriteUtil::GetSpriteAsync(path, std::move(arrive), this);
}

// Covers the kinds whose path follows from a record or the pass length. Equipment, special loot
// and the point kinds return an empty string here, and SetSpriteByYieldItem supplies their icons
// itself.
std::string UiYieldItem::GetYieldItemIconPath(const YieldItem& yieldItem) {
    const std::string_view tag = TagOf(yieldItem);
    if (tag == YieldItemType::UnifiedAttr) {
        const auto* attr = As<YieldItemUnifiedAttr>(yieldItem);
        const std::optional<UnifiedAttrDisplay> display = attr ? UnifiedAttrData(*attr) : std::nullopt;
        return display ? display->IconPath : std::string();
    }
    if (tag == YieldItemType::Hero) return RequiredRecord(GdsManager::IdHeroDictionary, BaseIdOf(yieldItem)).Avatar;
    if (tag == YieldItemType::Troop) return RequiredRecord(GdsManager::IdTroopDictionary, BaseIdOf(yieldItem)).Avatar;
    if (tag == YieldItemType::PlayerAvatar)
        return RequiredRecord(GdsManager::IdPlayerAvatarDictionary, AvatarIdOf(yieldItem)).IconPath;
    if (tag == YieldItemType::Pass) {
        const auto* pass = As<YieldItemPass>(yieldItem);
        // A pass shorter than a day flies as one day.
        const int32_t days = std::max(1, PassDays(pass ? pass->Duration : 0));
        // This address depends on the days alone, not on the pass id as in PassIconPath: 30 days
        // give "AttrPass30d", and a duration of a few hours gives "AttrPass1d".
        return base::Format("Common/Sprites/CommonIconAttr/AttrPass{0}d", days);
    }
    return {};
}

void UiYieldItem::SetSpriteByYieldItem(const YieldItem& yieldItem, engine::Image* iconItem, engine::Image* iconHero) {
    // Both images go off first and at most one is switched on again, so a reward without an icon
    // leaves neither showing an old picture. Either pointer may be null, and a reward meant for a
    // missing image is then not shown.
    if (iconItem) iconItem->SetEnabled(false);
    if (iconHero) iconHero->SetEnabled(false);
    const engine::Ref<engine::Image> item(iconItem);
    auto showItem = [&](const std::string& path) {
        if (!iconItem) return;
        iconItem->SetEnabled(true);
        LoadInto(item, path, {});
    };
    const std::string_view tag = TagOf(yieldItem);
    // Heroes and troops use the separate portrait image; every other kind goes through showItem
    // into the item image.
    if (tag == YieldItemType::Hero || tag == YieldItemType::Troop) {
        if (!iconHero) return;
        iconHero->SetEnabled(true);
        LoadInto(engine::Ref<engine::Image>(iconHero), GetYieldItemIconPath(yieldItem), {});
    } else if (tag == YieldItemType::UnifiedAttr) {
        const std::string path = GetYieldItemIconPath(yieldItem);
        // An attribute that resolves to no icon leaves the item image disabled instead of enabling
        // it empty.
        if (!path.empty()) showItem(path);
    } else if (tag == YieldItemType::Equipment) {
        showItem(RequiredRecord(GdsManager::IdEquipmentDictionary, BaseIdOf(yieldItem)).IconPath);
    } else if (tag == YieldItemType::PlayerAvatar) {
        showItem(GetYieldItemIconPath(yieldItem));
    } else if (tag == YieldItemType::Pass) {
        const auto* pass = As<YieldItemPass>(yieldItem);
        const int32_t days = PassDays(pass ? pass->Duration : 0);
        // The image stays disabled, and its sprite is dropped as well, so enabling it later does
        // not bring back the old one.
        if (days == 0) {
            if (iconItem) iconItem->sprite = {};
            return;
        }
        // The cast result needs no check here: a null pass counts as duration 0, gives 0 days and
        // has already returned above.
        showItem(PassIconPath(pass->PassId.value_or(""), days));
    } else if (tag == YieldItemType::BattlePassPoint) {
        showItem(BattlePassPointIcon);
    } else if (tag == YieldItemType::SeasonEventSpecialLoot) {
        showItem(SpecialLootIcon);
    } else if (tag == YieldItemType::AllianceMissionPoint) {
        showItem(AllianceMissionPointIcon);
    }
}

// Pairs each field name with a member of the cell. The names are plain strings that the compiler
// does not compare with the members, so renaming a member leaves its registered name as it was,
// and a new widget member needs a line of its own here to be registered.
void RegisterUiYieldItemType() {
    using engine::AddField;
    using C = UiYieldItem;
    auto& cell = engine::ComponentRegistry::Instance().Register<C>("UiYieldItem", engine::PhaseNone);
    AddField(cell, "UnifiedAttrIconImage", &C::UnifiedAttrIconImage);
    AddField(cell, "UnifiedAttrNameText", &C::UnifiedAttrNameText);
    AddField(cell, "UnifiedAttrNumberText", &C::UnifiedAttrNumberText);
    AddField(cell, "UnifiedAttrStars", &C::UnifiedAttrStars);
    AddField(cell, "HighItemEffectNode", &C::HighItemEffectNode);
    AddField(cell, "PlayerAvatarIconImage", &C::PlayerAvatarIconImage);
    AddField(cell, "LimitedAvatar", &C::LimitedAvatar);
    AddField(cell, "AvatarFrameName", &C::AvatarFrameName);
    AddField(cell, "AvatarContent", &C::AvatarContent);
    AddField(cell, "HeroAvatarImage", &C::HeroAvatarImage);
    AddField(cell, "HeroBackgroundImage", &C::HeroBackgroundImage);
    AddField(cell, "HeroNatureElementImage", &C::HeroNatureElementImage);
    AddField(cell, "HeroStars", &C::HeroStars);
    AddField(cell, "SpHeroStars", &C::SpHeroStars);
    AddField(cell, "HeroLightEffect", &C::HeroLightEffect);
    AddField(cell, "HeroNumberText", &C::HeroNumberText);
    AddField(cell, "HeroNameText", &C::HeroNameText);
    AddField(cell, "TroopAvatarImage", &C::TroopAvatarImage);
    AddField(cell, "TroopBackgroundImage", &C::TroopBackgroundImage);
    AddField(cell, "TroopNatureElementImage", &C::TroopNatureElementImage);
    AddField(cell, "TroopStars", &C::TroopStars);
    AddField(cell, "TroopLightEffect", &C::TroopLightEffect);
    AddField(cell, "TroopNumberText", &C::TroopNumberText);
    AddField(cell, "TroopNameText", &C::TroopNameText);
    AddField(cell, "PassImage", &C::PassImage);
    AddField(cell, "PassNameText", &C::PassNameText);
    AddField(cell, "EquipmentAvatarImage", &C::EquipmentAvatarImage);
    AddField(cell, "EquipmentStars", &C::EquipmentStars);
    AddField(cell, "EquipmentNum", &C::EquipmentNum);
    AddField(cell, "EquipmentSuitPanel", &C::EquipmentSuitPanel);
    AddField(cell, "EquipmentSuitNameText", &C::EquipmentSuitNameText);
    AddField(cell, "RareEquipEffect", &C::RareEquipEffect);
    AddField(cell, "SeasonEventSpecialLootImage", &C::SeasonEventSpecialLootImage);
    AddField(cell, "AllianceMissionPointImage", &C::AllianceMissionPointImage);
    AddField(cell, "AllianceMissionText", &C::AllianceMissionText);
}
