#pragma once
// The pop-up "SeasonOneClearPopup" that announces a newly unlocked difficulty of a season with the first
// item of its unlock reward; confirming flies the reward to the HUD and switches the season to that mode.
// The forced pop-up queue opens it with the unlock record.

#include <any>
#include <memory>
#include <string>

#include "gamedata/store/GdsSharedEnums.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class UiYield;
class Yield;

class SeasonOneClearPopupModelView : public ModelViewBase {
public:
    std::string SeasonId;
    GdsEnumStageMode StageMode = GdsEnumStageMode::Easy;
    std::shared_ptr<Yield> UnlockYield;
    // Whether an unlock record was given; without one confirming only closes.
    bool HasUnlock = false;

    void SetStageMode(GdsEnumStageMode mode) { SetValue(StageMode, mode); }
    // A closed pop-up forgets its record, so a later opening without one sends nothing.
    void ClearData() override {
        SeasonId.clear();
        StageMode = GdsEnumStageMode::Easy;
        UnlockYield.reset();
        HasUnlock = false;
    }
};

class SeasonOneClearPopup : public AbstractUiViewBase<SeasonOneClearPopupModelView> {
public:
    static constexpr const char* Name = "SeasonOneClearPopup";

    engine::Ref<engine::Button> ConfirmButton;
    engine::Ref<UiYield> YieldPanel;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // Takes a std::shared_ptr<StageModeUnlockInfo>; anything else leaves the model view as it is.
    void SetData(const std::any& param) override;
    void OnConfirmButtonClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    EventToken _confirmToken = 0;
};
