#pragma once
// One level card of the battle pass reward track: the paid and the free reward of the level with their locked,
// claimable and claimed marks and claim buttons, the level's points bar and number, and the marks of a level
// reached or still ahead. Pressing the level shows how many points it still needs.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class FloatTarget;
class UiYield;

class BattlePassProgressItem : public engine::Component {
public:
    static constexpr const char* TypeName = "BattlePassProgressItem";

    engine::Ref<UiYield> RewardForCharge;
    engine::Ref<UiYield> RewardForFree;
    engine::NodeRef UnCollectForCharge;
    engine::NodeRef UnCollectForFree;
    engine::Ref<engine::Button> CollectButtonForCharge;
    engine::Ref<engine::Button> CollectButtonForFree;
    engine::NodeRef CanCollectForCharge;
    engine::NodeRef CanCollectForFree;
    engine::NodeRef CollectedForCharge;
    engine::NodeRef CollectedForFree;
    engine::Ref<engine::Slider> ProcressSlider;
    engine::Ref<engine::Text> LevelText;
    engine::NodeRef FreeMask;
    engine::Ref<engine::Button> GetHighBpButton;
    engine::NodeRef HighLevelMask;
    engine::NodeRef ArriveLevelEffect;
    engine::NodeRef ArriveLevelEffectItem;
    engine::Ref<FloatTarget> LevelFloatTarget;

    // Fills the card from the level index (as text) and the season id.
    void SetData(const std::string& levelIndex, const std::string& battlePassId);

    const std::string& LevelIndex() const { return _index; }
    bool Arrived() const { return _arrived; }
    // The points still needed to reach this level; 0 once reached.
    int32_t NeedPoints() const { return _needPoints; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Claim(bool paid);
    void ShowLevelFloat();

    std::string _index;
    std::string _battlePassId;
    bool _arrived = false;
    int32_t _needPoints = 0;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> tokens_;
};
