#pragma once
// The collect bubble over a building that has something to hand over: its icon by building kind, a full or
// not-full marker, the collected amount rising over it, and its tap, which collects or opens the watch tower.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SerializedTypes.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tween/Tween.h"

class BuildingData;

class BuildingCollectButtonView : public engine::Component {
public:
    static constexpr const char* WatchTowerSpritePath = "BuildingUI/Sprites/BuildingMenu/BubbuleFoodIron";
    static constexpr const char* NodeNamePrefix = "BuildingCollectButton";

    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Image> Icon;
    engine::NodeRef NotFullMarker;
    engine::NodeRef FullMarker;
    engine::AssetRef HeroSprite;
    engine::Ref<engine::Text> ResNumberText;
    float ResNumberMoveY = 0.0f;

    void SetData(const std::string& position, bool isFull);
    void ShowCollectNumber(int32_t resNumber, double interval);
    void OnButtonClick();

    const std::string& Position() const { return _position; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _position;
    std::shared_ptr<::BuildingData> _buildingData;
    uint64_t iconRequest_ = 0;
    engine::TweenPtr numberTween_;
    EventToken clickToken_ = 0;
};
