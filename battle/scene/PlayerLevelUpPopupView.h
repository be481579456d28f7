#pragma once
// The pop-up that announces a level gained in the last fight: the new level in digit images, the player
// attributes that changed (old and new value), the merged rewards of every level gained and the sums of the
// three energy maxima over those levels. Opening it lets the forced pop-up queue learn of the alliance unlock
// and of the fund offers of the new level; closing it tells the tutorial and may lead a new player to the
// guide task screen once per device.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ui/FloatTarget.h"
#include "gamedata/settings/BuffEffect.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"

class ImageText;
class YieldItem;

// One attribute row: the attribute and its values at the old and the new level.
struct PlayerAttrData {
    BuffEffectEnum Type = BuffEffectEnum::None;
    int32_t OldValue = 0;
    int32_t NewValue = 0;
    bool operator==(const PlayerAttrData&) const = default;
};

class PlayerLevelUpAttrItemCard : public engine::Component {
public:
    static constexpr const char* TemplatePath = "PlayerLevelUp/Templates/PlayerLevelUpAttrRaise";

    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Image> Image;
    engine::Ref<engine::Text> OldValueText;
    engine::Ref<engine::Text> NewValueText;

    // Hands the row template to the callback: the cached one at once, else once loaded (then cached).
    static void TemplatesAsync(std::function<void(const engine::Template*)> callback);
    static void ProcessItem(PlayerLevelUpAttrItemCard* card, const PlayerAttrData& data);
    // The two numbers; the three known kinds also get their title and icon, the hero capacity counts the
    // bought extra slots on both sides.
    void SetData(const PlayerAttrData& data);
    static void ResetStaticFields() { _template = nullptr; }

private:
    static inline const engine::Template* _template = nullptr;
};

class PlayerLevelUpRewardsItemCard : public engine::Component {
public:
    static constexpr const char* TemplatePath = "PlayerLevelUp/Templates/PlayerLevelUpRewardItem";

    engine::Ref<engine::Text> NumberText;
    engine::Ref<engine::Image> RewardsImage;
    engine::NodeRef GemGlow;

    static void TemplatesAsync(std::function<void(const engine::Template*)> callback);
    static void ProcessItem(PlayerLevelUpRewardsItemCard* card, const std::shared_ptr<YieldItem>& data);
    // A player resource or an item reward: its amount and icon, and the cell's float target opens its tip.
    // Other rewards keep the template's content; a missing one changes nothing.
    void SetData(const std::shared_ptr<YieldItem>& yieldItem);
    // The resource tip (always of gems) or the item tip beside the cell.
    void DetailButton(FloatViewAlignmentType alignment, float dx, float dy);
    static void ResetStaticFields() { _template = nullptr; }

    bool IsResource() const { return _isResource; }
    const std::string& ItemId() const { return _itemId; }

private:
    static inline const engine::Template* _template = nullptr;
    bool _isResource = false;
    std::string _itemId;
};

class PlayerLevelUpPopupView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "PlayerLevelUp";
    static constexpr const char* DigitImagePrefix = "NumPlayerLevel";
    static constexpr const char* GuideTaskShownKey = "FinishNewbieShowGuideTask";
    // The level from which the alliance opens: rising from below it to it or above queues its pop-up.
    static constexpr int32_t AllianceUnlockLevel = 4;
    // The level at which closing may open the guide task screen.
    static constexpr int32_t GuideTaskLevel = 2;

    engine::NodeRef AttrContent;
    engine::NodeRef RewardsContent;
    engine::Ref<ImageText> LevelNumberTextField;
    engine::NodeRef TitanEnergyImg;
    engine::NodeRef ArenaEnergyImg;
    engine::Ref<engine::Text> WorldEnergyText;
    engine::Ref<engine::Text> TitanEnergyText;
    engine::Ref<engine::Text> ArenaEnergyText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;

    // The parameter is the level before the fight (an int); anything else shows nothing of the level-up.
    void SetData(const std::any& param) override;
    // Tells the tutorial, closes, then at level 2 opens the guide task screen once per player and device.
    void CloseMethod() override;

    // What the last opening computed.
    const std::vector<std::shared_ptr<YieldItem>>& Rewards() const { return _rewards; }
    const std::vector<PlayerAttrData>& Attributes() const { return _attributes; }
    int32_t WorldEnergyNum() const { return _worldEnergyNum; }
    int32_t TitanEnergyNum() const { return _titanEnergyNum; }
    int32_t ArenaEnergyNum() const { return _arenaEnergyNum; }
    // The digit image names of a level, highest first ("NumPlayerLevel4", "NumPlayerLevel0").
    static std::string LevelDigits(int32_t level);

    static void RegisterType();

protected:
    void Refresh() override {}

private:
    void Fill(int32_t oldLevel, int32_t newLevel);

    int32_t _level1 = 0;
    int32_t _level10 = 0;
    int32_t _level100 = 0;
    int32_t _worldEnergyNum = 0;
    int32_t _titanEnergyNum = 0;
    int32_t _arenaEnergyNum = 0;
    std::vector<std::shared_ptr<YieldItem>> _rewards;
    std::vector<PlayerAttrData> _attributes;
    std::vector<engine::Ref<PlayerLevelUpRewardsItemCard>> _rewardsItem;
    std::vector<engine::Ref<PlayerLevelUpAttrItemCard>> _attrItem;
};
