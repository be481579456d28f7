#pragma once
// The challenge battle's result screen "ChallengeBattleResultView", opened by the battle flow with the fight's
// win flag: won or lost, the resources as drop items and the rest of the reward. It waits behind the common
// mask until the fight-end reply leaves the settlement. Closing leaves the battle for the City, through the main
// screen while the fight phase lasts.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/records/campaign/GdsStage.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class ChallengeBattleFightSettlement;
class DropItemView;
class UiYield;
class YieldResult;

class ChallengeBattleResultModelView : public ModelViewBase {
public:
    std::optional<bool> Win;
    std::shared_ptr<ChallengeBattleFightSettlement> Settlement;
    std::shared_ptr<::YieldResult> YieldResult;  // the reward without the resources
    std::vector<GdsStage::ResourceData> ResourceList;

    void SetData(std::optional<bool> win);
    bool DataReady() const override { return Win.has_value(); }
    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;
    void ClearData() override { Win.reset(); }

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _success;
};

class ChallengeBattleResultView : public AbstractUiViewBase<ChallengeBattleResultModelView> {
public:
    static constexpr const char* Name = "ChallengeBattleResultView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Normal;

    engine::Ref<engine::Image> WinBg;
    engine::Ref<engine::Image> LoseBg;
    engine::NodeRef WinAnimation;
    engine::NodeRef LoseAnimation;
    engine::NodeRef ResourceRoot;
    engine::Ref<UiYield> Yield;
    std::vector<engine::Ref<engine::Image>> ColorChangeableBg;
    engine::Color WinColor;
    engine::Color LoseColor;
    engine::Ref<engine::Button> CloseBtn;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // The win flag: a nullable boolean (or a plain one); anything else is no flag.
    void SetData(const std::any& param) override;
    std::function<void()> BeClosedByEscapeBtnEvent() override;

    // Leaves the battle: the drops back to the pool, the City, and the main screen while fights may begin.
    void Close();
    const std::vector<engine::Ref<DropItemView>>& Drops() const { return _drops; }

    static void Register();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void FillDrops(const engine::Template& dropTemplate);

    std::vector<engine::Ref<DropItemView>> _drops;
    EventToken _close = 0;
};
