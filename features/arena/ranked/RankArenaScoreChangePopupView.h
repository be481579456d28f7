#pragma once
// The ranked score change pop-up "RankArenaScoreChangePopupView": the new score and its difference to the score
// of the player's last visit, green for a gain and red otherwise.

#include <any>
#include <cstdint>
#include <string>

#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class RankArenaScoreChangePopupModelView : public ModelViewBase {
public:
    int32_t OldScore = 0;
    int32_t NewScore = 0;
    std::string ChangeScoreStr;

    void SetData(int32_t oldScore, int32_t newScore);
    void UpdateInternalData() override;
};

class RankArenaScoreChangePopupView : public AbstractUiViewBase<RankArenaScoreChangePopupModelView> {
public:
    static constexpr const char* Name = "RankArenaScoreChangePopupView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;

    struct ViewParam {
        int32_t OldScore = 0;
        int32_t NewScore = 0;
    };

    engine::Ref<engine::Text> Score;
    engine::Ref<engine::Text> ChangeScore;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // A ViewParam; anything else is ignored.
    void SetData(const std::any& param) override;

    static void Register();

protected:
    void Refresh() override;
};
