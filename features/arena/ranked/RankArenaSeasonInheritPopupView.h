/*
 * Declares a model that keeps two rank-and-score pairs privately and offers them as ready-made
 * display values, and the screen that shows these. A ViewParam goes through SetData into the
 * private inputs, UpdateInternalData derives the public fields from them, and Refresh only reads
 * those fields.
 */
#pragma once
// The season inheritance pop-up "RankArenaSeasonInheritPopupView": the band and score the player ended the last
// season with, that band's season reward, and the band and score the new season starts with. The carry-over is
// the server's; the pop-up only shows the two pairs, and opens on the inheritance panel.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/ui/ButtonBindings.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class UiYield;
class Yield;

class RankArenaSeasonInheritPopupModelView : public ModelViewBase {
public:
    // The public fields are results: UpdateInternalData overwrites them, so a value set from
    // outside lasts until the next update.
    std::string LastSeasonRankIconPath;
    std::string LastSeasonRankName;
    std::string LastSeasonScoreRange;
    float LastSeasonScoreRate = 0;
    // Null when the arena has no reward entry for the earlier rank.
    std::shared_ptr<Yield> LastSeasonReward;
    std::string CurrentSeasonRankIconPath;
    std::string CurrentSeasonRankName;
    std::string CurrentSeasonScoreRange;
    float CurrentSeasonScoreRate = 0;

    void SetData(std::string lastSeasonRank, int32_t lastSeasonScore, std::string currentSeasonRank,
                 int32_t currentSeasonScore);
    // The optional is the readiness flag, so no separate bool has to be kept in step.
    bool DataReady() const override { return _lastSeasonRank.has_value(); }
    void UpdateInternalData() override;
    // Dropping this one input is enough to make the model not ready; the other inputs and the
    // results keep their old values.
    void ClearData() override { _lastSeasonRank.reset(); }

private:
    std::optional<std::string> _lastSeasonRank;
    int32_t _lastSeasonScore = 0;
    std::string _currentSeasonRank;
    int32_t _currentSeasonScore = 0;
};

class RankArenaSeasonInheritPopupView : public AbstractUiViewBase<RankArenaSeasonInheritPopupModelView> {
public:
    static constexpr const char* Name = "RankArenaSeasonInheritPopupView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;

    // Filled by position where the pop-up is opened, so the order of the members has to stay: last
    // rank, last score, current rank, current score.
    struct ViewParam {
        std::string LastSeasonRank;
        int32_t LastSeasonScore = 0;
        std::string CurrentSeasonRank;
        int32_t CurrentSeasonScore = 0;
    };

    engine::NodeRef LastSeasonInfoPanel;
    engine::NodeRef InheritPanel;
    engine::Ref<engine::Image> LastSeasonRankImage;
    engine::Ref<engine::Text> LastSeasonRankNameText;
    engine::Ref<engine::Slider> LastSeasonScoreSlider;
    engine::Ref<engine::Text> LastSeasonScoreRangeText;
    engine::Ref<::UiYield> LastSeasonRankReward;
    engine::Ref<engine::Image> CurrentRankImage;
    engine::Ref<engine::Text> CurrentRankNameText;
    engine::Ref<engine::Slider> CurrentSeasonScoreSlider;
    engine::Ref<engine::Text> CurrentSeasonScoreRangeText;
    engine::Ref<engine::Button> OpenInheritPanelButton;
    engine::Ref<engine::Button> ConfirmButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // A ViewParam; anything else is ignored.
    void SetData(const std::any& param) override;

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    // Used both by the button and at the end of Refresh.
    void ShowInheritPanel();

    // Holds the click handlers between enable and disable.
    ButtonBindings _buttons;
};
