#pragma once
// The tournament's records pop-up "TournamentRecordPopupView" (parameter: a bool, true to open on the attack
// tab): the player's attacks or defences of the tournament, newest first, with the current score or the
// current defence grade, and a tip that explains the defence grades and the scoring. The lists are built once
// per opening; the pop-up closes when the season ends.

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "net/AbstractCommand.h"
#include "net/records/ArenaRecord.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class FloatTarget;
class QelToggleButton;

class TournamentRecordModelView : public ModelViewBase {
public:
    // The grades the scoring tip names.
    static constexpr size_t TipGradeCount = 5;

    struct DefenceGrade {
        std::string Name;
        std::string Range;
        int32_t Score = 0;
    };

    bool ShowAttackRecord = true;
    int32_t CurrentScore = 0;
    std::string CurrentRate;
    std::optional<std::vector<std::shared_ptr<ArenaRecord>>> AttackRecordList;
    std::optional<std::vector<std::shared_ptr<ArenaRecord>>> DefendRecordList;
    // Defence wins in per cent of the defences; 0 without any.
    float DefenceWinRate = 0;
    std::string FloatDescInfo;
    Event<> TournamentEndEvent;

    // Stores the tab, marks the data ready and raises the change.
    void SetData(bool showAttackRecord);
    const std::optional<std::vector<std::shared_ptr<ArenaRecord>>>& SelectedList() const {
        return ShowAttackRecord ? AttackRecordList : DefendRecordList;
    }
    // The first grades of the grade table by integer id; a table with fewer leaves empty grades of score 0.
    static std::array<DefenceGrade, TipGradeCount> TipGrades();

    bool DataReady() const override { return _dataReady; }
    void UpdateInternalData() override;
    void ClearData() override;
    void Activate() override;
    void Deactivate() override;

private:
    bool _dataReady = false;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _successSubscription;
};

class TournamentRecordPopupView : public AbstractUiViewBase<TournamentRecordModelView> {
public:
    static constexpr const char* Name = "TournamentRecordPopupView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;
    static constexpr const char* ItemTemplate = "ArenaRecord";

    engine::Ref<engine::Text> TopTextKey;
    engine::Ref<engine::Text> TopTextValue;
    engine::Ref<::QelToggleButton> ShowAttackButton;
    engine::Ref<::QelToggleButton> ShowDefendButton;
    engine::Ref<engine::LoopGridView> RecordGridView;
    engine::NodeRef EmptyMark;
    engine::Ref<::FloatTarget> FloatTarget;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // A bool; anything else opens on the attack tab.
    void SetData(const std::any& param) override;

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    engine::Node* GetItemByRowColumn(engine::LoopGridView& grid, int index);

    Event<>::Subscription _endSubscription;
};
