#pragma once
// The challenge battle's pop-ups: the refreshing pop-up while a season's results are out (it closes itself at
// the season's view end and leads to the exchange shop), the notice shown once per open type when a season
// starts fighting, and the story pop-up that types the season's theme story.

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tween/Tween.h"
#include "player/PlayerEnums.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class ShowTimeText;

// The enum name of an open type: "Trial", "Open" or "Closed".
std::string ChallengeBattleOpenTypeName(GdsEnumOpenType type);

class ChallengeBattleRefreshingPopupModelView : public ModelViewBase {
public:
    int64_t LeftTime = 0;
    std::string ExchangeShopId;
    void UpdateInternalData() override;
};

class ChallengeBattleRefreshingPopupView : public AbstractUiViewBase<ChallengeBattleRefreshingPopupModelView> {
public:
    static constexpr const char* Name = "ChallengeBattleRefreshingPopupView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;

    engine::Ref<ShowTimeText> CountDownTime;
    engine::Ref<engine::Button> GotoExchangeButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }

    void OnGotoExchangeClick();

    static void Register();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    EventToken _goto = 0;
};

class ChallengeBattleNoticePopupModelView : public ModelViewBase {
public:
    GdsEnumOpenType OpenType = GdsEnumOpenType::Closed;
    void UpdateInternalData() override;
};

class ChallengeBattleNoticePopupView : public AbstractUiViewBase<ChallengeBattleNoticePopupModelView> {
public:
    static constexpr const char* Name = "ChallengeBattleNoticePopupView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;
    // The stored mark, followed by the open type's name.
    static constexpr const char* MarkPrefix = "ChallengeBattle";

    engine::NodeRef TrailKeyText;
    engine::Ref<engine::Button> JumpBtn;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }

    // The main screen during the fight phase, else the tip that it has ended; the pop-up closes either way.
    void OnJumpClick();

    static void Register();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    EventToken _jump = 0;
};

class ChallengeBattleStoryPopupModelView : public ModelViewBase {
public:
    std::string Id;
    std::string BgPath;
    std::string Name;
    std::string Story;

    // Announces only a change of id.
    void SetId(std::string id);
    bool DataReady() const override { return !Id.empty(); }
    void Deactivate() override;
    void UpdateInternalData() override;
};

class ChallengeBattleStoryPopupView : public AbstractUiViewBase<ChallengeBattleStoryPopupModelView> {
public:
    static constexpr const char* Name = "ChallengeBattleStoryPopupView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;

    engine::Ref<engine::Image> TopImg;
    engine::Ref<engine::Text> DisplayNameText;
    engine::Ref<engine::Text> StoryText;
    float TextShow = 10;  // seconds the story takes to type

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // The season's design record id: its text form.
    void SetData(const std::any& param) override;

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnDisable() override;

private:
    engine::TweenPtr _typing;
};
