#pragma once
// One star chest of the focused province on the HUD's star panel: locked until the province's gained stars
// reach its count, then claimable (with a glow), then opened once its bit is in the province's claimed mask.
// A tap claims a claimable chest behind the blocking mask, or shows the rewards of a locked one in a tip.
// Every chest hears the claim replies itself, so one claim refreshes them all.

#include <cstdint>
#include <string>

#include <optional>
#include "base/Event.h"

#include "gamedata/store/GdsSharedEnums.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

enum class StarChestBoxState : int32_t { Locked = 0, CanCollect = 1, Opened = 2 };

class StarChestRewardItem : public engine::Component {
public:
    engine::Ref<engine::Button> BoxButton;
    engine::Ref<engine::Text> NumberText;
    engine::NodeRef NumberClosedBg;
    engine::NodeRef NumberOpenedBg;
    engine::Ref<engine::Image> BoxClosedImage;
    engine::Ref<engine::Image> BoxOpenedImage;
    engine::NodeRef BoxCanCollectAnim;

    // Binds the chest and restarts its state at Locked, in the season's chosen mode (Easy without one).
    void SetData(const std::string& seasonId, const std::string& provinceId, int32_t requiredStars, int32_t index);
    // Raises the state by the stars gained and the claimed mask (never lowers it) and draws it.
    void Refresh();
    void OnClick();

    StarChestBoxState BoxState() const { return _boxState; }
    GdsEnumStageMode StageMode() const { return _stageMode; }
    const std::string& ProvinceId() const { return _provinceId; }
    int32_t RequiredStars() const { return _requiredStars; }
    int32_t BoxIndex() const { return _boxIndex; }

    // The season's chosen mode; none when the season has no entry.
    static std::optional<GdsEnumStageMode> ChosenMode(const std::string& seasonId);
    // The province's claimed-chest mask of the mode; none without a record.
    static std::optional<int32_t> ClaimedMask(const std::string& provinceId, GdsEnumStageMode mode);
    static bool IsClaimed(const std::optional<int32_t>& mask, int32_t index);

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CommandExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind);
    void CommandExecuteFail(AbstractCommand& command);

    std::string _seasonId;
    std::string _provinceId;
    int32_t _requiredStars = 0;
    int32_t _boxIndex = 0;
    GdsEnumStageMode _stageMode = GdsEnumStageMode::Easy;
    StarChestBoxState _boxState = StarChestBoxState::Locked;
    EventToken _clickToken = 0;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _success;
    AbstractCommand::CommandExecuteFailEvent::Subscription _fail;
};
