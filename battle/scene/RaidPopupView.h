#pragma once
// The raid set-up of a cleared campaign stage, opened from the team editor with its stage mode index: the
// player chooses how many sweeps (the count buttons repeat while held), sees the raid tickets and the world
// energy needed and held, and sends "raid". Short energy offers the energy item or the store's cycle
// packages; short tickets the pass dialogues.

#include <any>
#include <cstdint>
#include <string>

#include "base/Event.h"
#include "foundation/ui/RepeatButton.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"

class GdsStage;

class RaidPopupView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "RaidPopupView";
    // Offered when the energy is short.
    static constexpr const char* EnergyItemId = "1072";

    engine::Ref<engine::Text> RaidTimesText;
    engine::Ref<engine::Text> RaidItemNumberText;
    engine::Ref<engine::Text> RaidUsedItemNumberText;
    engine::Ref<engine::Text> RaidUsedEnergyNumberText;
    engine::Ref<RepeatButton> AddButton;
    engine::Ref<RepeatButton> RedueceButton;
    engine::Color EnoughColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color NotEnoughColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Ref<engine::Button> RaidButton;
    engine::NodeRef NotEnoughEnergyTip;

    std::string ViewName() const override { return Name; }
    // Both from the screen registry.
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    // A boxed integer is the stage mode index: one raid of the map's selected stage, or of the history book's
    // in the team editor's history mode. Any other parameter keeps the previous state.
    void SetData(const std::any& param) override;

    // Tickets and energy per raid and in total, their colours and texts, and whether one raid more is covered.
    void ApplyUi();
    void AddRaidTimesButtonClick();
    void ReduceRaidTimesButtonClick();
    // Raids when tickets and energy suffice; otherwise the energy item, the store or the ticket dialogues.
    // Without a stage record, or without the stage's costs at the mode index, it does nothing but log.
    void RaidButtonClick();

    int32_t RaidTimes() const { return _raidTimes; }
    const GdsStage* Stage() const { return _gdsStage; }
    bool CanAdd() const { return _canAddButtonClick; }
    bool CanReduce() const { return _canReduceButtonClick; }

    // The screen's component type with its fields.
    static void RegisterType();

protected:
    void Refresh() override { ApplyUi(); }
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    int32_t _raidTimes = 1;
    int32_t _season = 0;
    int32_t _province = 0;
    int32_t _stage = 0;
    const GdsStage* _gdsStage = nullptr;
    int32_t _selectStageModeIndex = 0;
    bool _energyIsEnough = false;
    bool _ticketIsEnough = false;
    bool _isVip = false;
    bool _canAddButtonClick = false;
    bool _canReduceButtonClick = false;
    // The stage has fight and raid costs at the mode index.
    bool _costsKnown = false;
    GdsEnumStageMode _stageMode = GdsEnumStageMode::Easy;
    std::string _energyItemId = EnergyItemId;

    EventToken _raidToken = 0;
    Event<>::Subscription _raided;
    Event<>::Subscription _energyChanged;
};
