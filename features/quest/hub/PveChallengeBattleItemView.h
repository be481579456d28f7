#pragma once
// The PVE hub's challenge-battle entry: the ladder level and the countdown of the battle's phase, or the
// unlock text while it is locked. A tap opens the battle's screen of the phase or explains why not.

#include "base/Event.h"
#include "features/quest/hub/PveListModelViews.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"

class ShowTimeText;

class PveChallengeBattleItemView : public ViewBase<PveChallengeBattleItemModelView> {
public:
    static constexpr const char* ChallengeBattleMainView = "ChallengeBattleMainView";
    static constexpr const char* ChallengeBattleRefreshingPopupView = "ChallengeBattleRefreshingPopupView";

    engine::Ref<engine::Text> ChallengeBattleLevel;
    engine::Ref<engine::Text> LockedText;
    engine::NodeRef RedPointObject;
    engine::NodeRef EndKeyTextObject;
    engine::NodeRef RefreshTextObject;
    engine::Ref<ShowTimeText> CountDownTime;
    engine::Ref<engine::Button> ItemButton;

    void OnButtonClick();

    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Refresh() override;

private:
    EventToken buttonToken_ = 0;
};
