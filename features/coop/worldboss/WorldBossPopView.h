#pragma once
// "WorldBossPopView": the forced pop-up of an announced world boss: its name, a line of text, its skeleton and
// the time left to fight; confirm leads to the world boss screen, or to the PVE hub while the player may not
// enter it.

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/ui/ButtonBindings.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "player/records/ForcePopRecords.h"
#include "ui/framework/AbstractUiViewBase.h"

class CommonLoadSkeletonComponent;
class ShowTimeText;

class WorldBossPopModelView : public ModelViewBase {
public:
    std::shared_ptr<ForcePopWorldBoss> Record;
    std::string BossName;
    std::string BossBaseId;
    int64_t LeftTime = 0;

    void SetData(std::shared_ptr<ForcePopWorldBoss> record);
    // A boss the design data cannot resolve keeps the name and id as they are.
    void UpdateInternalData() override;
};

class WorldBossPopView : public AbstractUiViewBase<WorldBossPopModelView> {
public:
    static constexpr const char* Name = "WorldBossPopView";

    engine::Ref<engine::Text> BossNameText;
    engine::Ref<engine::Text> ContentText;
    engine::Ref<ShowTimeText> CountDownTime;
    engine::Ref<engine::Button> ConfirmButton;
    engine::Ref<CommonLoadSkeletonComponent> BossSkeletonComponent;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // The record's world boss part; any other parameter is ignored.
    void SetData(const std::any& param) override;

    void ConfirmClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    ButtonBindings _buttons;
};
