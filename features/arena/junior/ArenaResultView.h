#pragma once
// The junior arena's result screen "ArenaResultView" (no parameter): a waiting state with both players until
// the fight-end reply is in, then the outcome with the laurel change and the food and iron gained. From there
// the player goes back to the junior arena screen, goes back with the opponent search opened at once
// (rematch), or watches the replay of the battle, which returns here.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ui/ButtonBindings.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class ArenaFightSettlement;
class DropItemView;
class PlayerAvatarUi;

class ArenaResultModelView : public ModelViewBase {
public:
    // The fight-end command's settlement; null while its reply is pending.
    std::shared_ptr<ArenaFightSettlement> Settlement;
    std::string EnemyAvatar;
    int32_t EnemyLevel = 0;
    std::string EnemyName;
    std::optional<std::string> EnemyAllianceName;
    std::string MyAvatar;
    std::string MyName;
    int32_t MyLevel = 0;
    std::optional<std::string> MyAllianceName;

    bool DataReady() const override { return true; }
    void UpdateInternalData() override;
    void ClearData() override { Settlement.reset(); }
    void Activate() override;
    void Deactivate() override;

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _successSubscription;
};

class ArenaResultView : public AbstractUiViewBase<ArenaResultModelView> {
public:
    static constexpr const char* Name = "ArenaResultView";
    static constexpr const char* Path = "Arena/Castings/ArenaResultView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Normal;

    engine::NodeRef WaitContent;
    engine::NodeRef LootContent;
    engine::NodeRef WinContent;
    engine::NodeRef DefeatContent;
    engine::Ref<::PlayerAvatarUi> EnemyAvatar;
    engine::Ref<::PlayerAvatarUi> MyAvatar;
    engine::Ref<engine::Text> EnemyName;
    engine::Ref<engine::Text> EnemyAllianceName;
    engine::Ref<engine::Text> MyName;
    engine::Ref<engine::Text> MyAllianceName;
    engine::Ref<engine::Text> MyLaurelChangeText;
    engine::Ref<engine::Text> SubTitleText;
    engine::NodeRef EnemyWin;
    engine::NodeRef MyWin;
    engine::NodeRef MyLaurel;
    engine::Ref<engine::Image> Bg;
    engine::Ref<engine::Image> LootBg;
    engine::NodeRef DropResourceContent;
    engine::Ref<engine::Button> NextButton;
    engine::Ref<engine::Button> RematchButton;
    engine::Ref<engine::Button> BattleReplayBtn;
    std::string WinBgPath;
    std::string LoseBgPath;
    std::string WinLootBgPath;
    std::string LoseLootBgPath;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // The escape key leaves only once the outcome is shown.
    bool CanBeClosedByEscapeBtn() const override;
    std::function<void()> BeClosedByEscapeBtnEvent() override;

    void SetData(const std::any& param) override;
    void NextButtonClick();
    void RematchButtonClick();
    void BattleReplayBtnClick();
    // Leaves the battle for the junior arena screen.
    void ProcessBeforeClose();

    const std::vector<engine::Ref<DropItemView>>& DropItemViews() const { return _dropItemViews; }

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void RefreshWithoutResponseData();
    void RefreshWithResponseData();
    void FillDrops(const engine::Template& dropTemplate);
    void SetSprite(const engine::Ref<engine::Image>& image, const std::string& address);

    bool _needShowArenaSearchView = false;
    std::vector<engine::Ref<DropItemView>> _dropItemViews;
    ButtonBindings _buttons;
    engine::RoutineHandle _replayRoutine;
};
