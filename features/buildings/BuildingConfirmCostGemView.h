#pragma once
// The gem confirmation pop-up: before gems are spent the player confirms once more, the price on the confirm
// button and the gems held beside it. One pop-up serves every feature that spends gems this way; the use tells
// it which title to show and what its confirm does: send a command, raise one of its static events (heard by
// the summon screen, the lucky draw and the battle pass level purchase) or call the opener's confirm action.

#include <any>
#include <functional>
#include <cstdint>
#include <memory>
#include <string>

#include "base/Event.h"
#include "gamedata/records/events/GdsWanted.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/anim/Animator.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/params/BuildingParams.h"
#include "ui/widgets/LabelButton.h"

class AbstractCommand;
class BuildingData;

// What the pop-up confirms; ready once a use other than None is given, and back to None when disabled. For
// the use Building it prices the skip of the building's running work again at every update.
class BuildingConfirmCostGemModelView : public ModelViewBase {
public:
    std::string BuildingId;
    ::WantedType WantedType = ::WantedType::None;
    int32_t CostGem = 0;
    // The building under BuildingId at the last update of the use Building; null when there is none.
    std::shared_ptr<::BuildingData> BuildingData;

    ::UseView UseView() const { return _useView; }
    // Always announces a change.
    void SetUseView(::UseView useView);
    int64_t Time() const { return _time; }
    // Taken (with a notice when it differs) only while a building is named.
    void SetTime(int64_t time);
    bool DataReady() const override { return _useView != ::UseView::None; }
    void UpdateInternalData() override;
    void Deactivate() override;

private:
    int64_t _time = 0;
    ::UseView _useView = ::UseView::None;
};

class BuildingConfirmCostGemView : public AbstractUiViewBase<BuildingConfirmCostGemModelView> {
public:
    static constexpr const char* Name = "BuildingConfirmCostGemView";

    // (pull kind, summon id): a gem-paid summon was confirmed.
    static inline Event<int32_t, const std::string&> IsConfirmSummon;
    // (number of draws): a gem-paid lucky draw was confirmed.
    static inline Event<int32_t> IsConfirmEventDraw;
    static inline Event<> IsConfirmBpLevel;

    engine::Ref<engine::Text> GemsText;
    engine::Ref<LabelButton> ConfirmButton;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> ContentText;
    engine::Ref<engine::Animator> Animator;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    // Nothing unless the parameter is a ConfirmCostGemViewParam.
    void SetData(const std::any& param) override;
    // By use; then the pop-up closes, whatever happened.
    void ConfirmBtnClick();
    // A "skip_task" that went out continues the opener's action with its argument.
    void SkipSuccessEvent(AbstractCommand& command);

    static void RegisterType();
    static void ResetStaticFields();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void OnUpdate() override;

private:
    std::function<void(const std::any&)> _confirmAction;
    std::any _confirmActionNeedData;
    int32_t _summonIsTen = 0;
    bool _appearAnimCompleted = false;
    EventToken _confirmToken = 0;
    EventToken _sendOutToken = 0;
};
