#pragma once
// The cell that shows one reward of any kind: an attribute (resources, energies, tickets, item counts), a hero,
// a troop, an equipment piece, an avatar frame, a pass, battle-pass points, season special loot or alliance
// mission points. Each kind has its own template, which sets only the references that kind uses; the cell fills
// what is there, decides what a tap on it shows, what it sends flying to the HUD and which star value drives
// the reveal sound. Sprite and template loads are bound to their owner (an image or the cell) and arrive on a
// later frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "foundation/ui/FloatTarget.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/SerializedTypes.h"
#include "platform/engine/Widgets.h"
#include "ui/widgets/FloatViewType.h"

class CommonStar;
class YieldItem;
class YieldItemUnifiedAttr;
enum class EndPosType : int32_t;

// The kind of the id a cell shows without a reward record.
enum class UiYieldItemType : int32_t {
    Item = 0,
    Hero = 1,
    Troop = 2,
    Avatar = 3,
    Resource = 4,
    Equipment = 5,
    SeasonEventSpecialLoot = 6,
    AllianceMissionPoint = 7,
};

class UiYieldItem : public engine::Component {
public:
    // What a tap shows: nothing, an id or a text, a resource kind, or a (name, description) pair.
    using FloatData =
        std::variant<std::monostate, std::string, PlayerResourceEnum, std::pair<std::string, std::string>>;
    // (icon rectangle, HUD end kind, sprite); the rectangle may be null when the template lacks that image.
    using FlyDataAction =
        std::function<void(engine::Node* rect, EndPosType endPosType, const engine::AssetRef& sprite)>;

    // The display data of an attribute reward.
    struct UnifiedAttrDisplay {
        std::string NameKey;
        std::string IconPath;
        int32_t Count = 0;
        int32_t Star = 0;
        FloatViewType FloatType = FloatViewType::Normal;
        FloatData FloatData;
    };

    // Template references; each kind's template sets the ones it uses.
    engine::Ref<engine::Image> UnifiedAttrIconImage;
    engine::Ref<engine::Text> UnifiedAttrNameText;
    engine::Ref<engine::Text> UnifiedAttrNumberText;
    engine::Ref<CommonStar> UnifiedAttrStars;
    engine::NodeRef HighItemEffectNode;
    engine::Ref<engine::Image> PlayerAvatarIconImage;
    engine::NodeRef LimitedAvatar;  // mark of a limited-time frame
    engine::Ref<engine::Text> AvatarFrameName;
    engine::NodeRef AvatarContent;  // parent of an animated frame
    engine::Ref<engine::Image> HeroAvatarImage;
    engine::Ref<engine::Image> HeroBackgroundImage;
    engine::Ref<engine::Image> HeroNatureElementImage;
    engine::Ref<CommonStar> HeroStars;
    engine::Ref<CommonStar> SpHeroStars;
    engine::NodeRef HeroLightEffect;  // left to the template
    engine::Ref<engine::Text> HeroNumberText;
    engine::Ref<engine::Text> HeroNameText;
    engine::Ref<engine::Image> TroopAvatarImage;
    engine::Ref<engine::Image> TroopBackgroundImage;
    engine::Ref<engine::Image> TroopNatureElementImage;
    engine::Ref<CommonStar> TroopStars;
    engine::NodeRef TroopLightEffect;  // left to the template
    engine::Ref<engine::Text> TroopNumberText;
    engine::Ref<engine::Text> TroopNameText;
    engine::Ref<engine::Image> PassImage;
    engine::Ref<engine::Text> PassNameText;
    engine::Ref<engine::Image> EquipmentAvatarImage;
    engine::Ref<CommonStar> EquipmentStars;
    engine::Ref<engine::Text> EquipmentNum;
    engine::NodeRef EquipmentSuitPanel;
    engine::Ref<engine::Text> EquipmentSuitNameText;
    engine::NodeRef RareEquipEffect;                         // shown above 3 stars, never hidden by the cell
    engine::Ref<engine::Image> SeasonEventSpecialLootImage;  // owner of the special loot icon's load
    engine::Ref<engine::Image> AllianceMissionPointImage;    // owner of the mission point icon's load
    engine::Ref<engine::Text> AllianceMissionText;

    // Star value of the reward, read by the reveal sound.
    int32_t ItemStar = 0;

    // Shows the reward (none leaves the cell as the template has it), then binds the tap.
    void Init(std::shared_ptr<YieldItem> yieldItem);
    // Shows an item, hero or troop by id without a reward record, then binds the tap.
    void Init(std::string id, UiYieldItemType itemType);
    // Fills the cell from what is stored.
    void Refresh();

    // The tap reaction, by the tip kind of the last display.
    void FloatTargetApply(FloatViewAlignmentType alignment, float disX, float disY);
    // Loads the icon of the reward with the cell as owner and calls back, when it arrives, with the rectangle,
    // end kind and sprite of the tip kind. Nothing is called for a cell without a reward.
    void GetFlyDataAsync(FlyDataAction callback);

    // The attribute table: a resource row, an item count ("num"), or the empty row of "gem_point" and of a
    // name the table lacks (warned). A "num" attribute that is no item address gives nullopt.
    static std::optional<UnifiedAttrDisplay> UnifiedAttrData(const YieldItemUnifiedAttr& attr);
    // The icon address of a reward; empty for the kinds without one.
    static std::string GetYieldItemIconPath(const YieldItem& yieldItem);
    // Shows a reward's icon in iconItem or iconHero (heroes and troops); both are disabled first.
    static void SetSpriteByYieldItem(const YieldItem& yieldItem, engine::Image* iconItem, engine::Image* iconHero);

    FloatViewType CurrentFloatViewType() const { return _floatViewType; }
    const FloatData& CurrentFloatData() const { return _floatData; }
    const std::shared_ptr<YieldItem>& CurrentYieldItem() const { return _yieldItem; }

private:
    void BindFloatTarget();
    void RefreshUnifiedAttr(const YieldItemUnifiedAttr& item);
    void RefreshItem(const std::string& itemId);
    void RefreshHero(const std::string& heroId);
    void RefreshTroop(const std::string& troopId);
    void RefreshEquipment(const std::string& baseId);
    void RefreshAvatar(const std::string& avatarId);
    void RefreshPass(const std::string& passId, int32_t duration);
    void RefreshBattlePassPoint(int32_t point);
    void RefreshSpecialLoot();
    void RefreshAllianceMissionPoint(int32_t point);
    void HideCell();

    std::shared_ptr<YieldItem> _yieldItem;
    std::string _id;
    UiYieldItemType _itemType = UiYieldItemType::Item;
    engine::Ref<FloatTarget> _floatTarget;
    FloatViewType _floatViewType = FloatViewType::Item;
    FloatData _floatData;
    std::string _name;
    engine::NodeRef _avatarNode;
};
