#pragma once
// The entry of a challenge event on the quest map: its name, the countdown of the current phase and the marks
// of that phase. A tap on its scene button opens the event, after the opening story on the player's first
// visit inside the fight window. The scene hands it the event id.

#include <string>

#include "base/Event.h"
#include "features/quest/hub/PveListModelViews.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"

class Clickable;
class ShowTimeText;

// The entry reads the event as the PVE hub's row does: the same record, windows and tap rule.
class ChallengeEventEntryModelView : public PveChallengeEventItemModelView {};

class ChallengeEventEntryView : public ViewBase<ChallengeEventEntryModelView> {
public:
    engine::NodeRef Content;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Image> BackGroundImage;
    engine::NodeRef EndBanner;
    engine::NodeRef CountDownContent;
    engine::Ref<ShowTimeText> CountDownTime;
    engine::NodeRef OpenSoonMark;
    engine::NodeRef OpeningMark;
    engine::Ref<Clickable> EntryButton;

    void SetData(const std::string& challengeEventId) { ModelView().SetId(challengeEventId); }

    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Refresh() override;

private:
    void OnSceneClick(Clickable* clicked);

    Event<Clickable*>::Subscription clickSubscription_;
};
