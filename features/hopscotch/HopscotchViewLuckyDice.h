#pragma once
// The choice of a lucky dice point ("HopscotchLuckyDiceView"): one face per point, the confirm button enabled
// once a face is chosen, and the caller's callback given the chosen point before the screen closes.

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"

class HopscotchViewLuckyDiceParam : public UiViewParam {
public:
    explicit HopscotchViewLuckyDiceParam(std::function<void(int32_t)> callback)
        : ConfirmButtonCallback(std::move(callback)) {}
    std::string ToViewDataLog() override { return "HopscotchViewLuckyDiceParam"; }

    std::function<void(int32_t)> ConfirmButtonCallback;
};

class HopscotchViewLuckyDice : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "HopscotchLuckyDiceView";
    // Followed by the point in decimal.
    static constexpr const char* FaceSpritePrefix = "Hopscotch/Sprites/DiceNumber_0";

    // One entry per face, in face order: its button, its choose effect and its image.
    std::vector<engine::Ref<engine::Button>> ChooseButtons;
    std::vector<engine::NodeRef> ChooseEffects;
    std::vector<engine::Ref<engine::Image>> FaceImages;
    engine::Ref<engine::Button> ConfirmButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A HopscotchViewLuckyDiceParam; anything else is ignored.
    void SetData(const std::any& param) override;

    void Choose(int32_t index);
    void ConfirmButtonClick();
    int32_t ChosenPoint() const { return point_; }

    static void Register();

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void AfterBaseOnDisable() override;

private:
    int32_t point_ = 1;
    std::function<void(int32_t)> callback_;
    std::vector<EventToken> chooseTokens_;
    EventToken confirmToken_ = 0;
};
