#pragma once
// The PVE hub's banner of a running challenge event: its name, the countdown of its current phase and the
// look of that phase. A tap opens the event, after its opening story the first time the player enters its
// fight window with no stage passed.

#include <string>

#include "base/Event.h"
#include "features/quest/hub/PveListModelViews.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"

class ShowTimeText;

class PveChallengeEventItemView : public ViewBase<PveChallengeEventItemModelView> {
public:
    static constexpr const char* ChallengeEventView = "ChallengeEventView";
    // Per player, followed by the event id: the opening story was shown from the banner.
    static constexpr const char* ChallengeEventKey = "challenge_event_";

    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Text> CountDownKeyText;
    engine::Ref<ShowTimeText> CountDownTime;
    engine::NodeRef CountDownContent;
    engine::NodeRef EndBanner;
    engine::NodeRef Content;
    engine::NodeRef OpenSoonText;
    engine::NodeRef OpeningText;
    engine::Ref<engine::Image> BackGroundImage;
    engine::Ref<engine::Image> StatusBg;
    engine::Ref<engine::Button> ChallengeEventButton;

    void SetData(const std::string& id) { ModelView().SetId(id); }
    // The banner's tap: nothing once the event's view window is over, else the event (maybe after its story).
    void TriggerEvent() { TriggerEvent(ModelView()); }
    // The tap rule of every entry of an event (this banner, the quest map's entry) over its model view.
    static void TriggerEvent(const PveChallengeEventItemModelView& model);

    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Refresh() override;

private:
    // A phase ends: the model reads the event again.
    void OnCountDownEnd();

    EventToken buttonToken_ = 0;
};
