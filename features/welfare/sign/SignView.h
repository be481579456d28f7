#pragma once
// The sign-in page: one card per day of a sign-in, placed in the slot of its day, with the countdown to the
// sign-in's end and its close button. It is a component of the sign-in's event-hub tab and of its pop-up page.
// Its static events: the pop-up's close, the event hub's close (the sign-in ended), and the newbie sign-in's
// first-day reward collected (the HUD listens).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

class ShowTimeText;

class SignModelView : public ModelViewBase {
public:
    // Day indices 0 .. count of the design's rewards - 1.
    std::vector<int32_t> IndexList;
    // The days shown with the special card.
    std::vector<int32_t> SpecialSignRewardIndex;
    // The design ends the sign-in at one common time and has a positive duration.
    bool EndAlTogether = false;
    int64_t Duration = 0;
    // The player's end of the sign-in.
    int64_t EndTime = 0;

    // Keeps the id, asks the server for the current record once and recomputes.
    void SetData(const std::string& signId);
    // Sends one refresh for the id unless one went since the page was shown or last recomputed.
    void RefreshCommand();
    void RefreshData() { InvokeDataChangeEvent(); }
    const std::string& SignId() const { return _signId; }

    bool DataReady() const override { return !_signId.empty(); }
    void UpdateInternalData() override;

private:
    std::string _signId;
    bool _haveSent = false;
};

class SignView : public ViewBase<SignModelView> {
public:
    static constexpr const char* TypeName = "SignView";

    static inline Event<> ClosePopUpEvent;
    static inline Event<> CollectNewbieFirstDayReward;
    static inline Event<> CloseEventView;
    static void ResetStaticFields() {
        ClosePopUpEvent.Clear();
        CollectNewbieFirstDayReward.Clear();
        CloseEventView.Clear();
    }

    // One slot per day position.
    std::vector<engine::NodeRef> RewardContent;
    // The card prototypes of normal and special days.
    engine::NodeRef SignItemView;
    engine::NodeRef SpecialSignItemView;
    engine::Ref<engine::Button> ClosePopUp;
    engine::Ref<::ShowTimeText> EndTime;
    engine::NodeRef AllHaveSignText;

    void SetData(const std::string& signId);
    // The card placed for a day (normal or special), or null.
    engine::Node* Card(int32_t index) const;

    void ClosePopUpFun();
    void JudgeNewbieSignFirstDay(bool isFirstDayReward) { _isFirstDayReward = isFirstDayReward; }
    void ExpirationTime();

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void DestroyCards();

    std::map<std::string, engine::NodeRef> _signItemView;
    std::map<std::string, engine::NodeRef> _specialSignItemView;
    std::string _signId;
    bool _isFirstDayReward = false;
    EventToken collectToken_ = 0;
    EventToken refreshToken_ = 0;
    EventToken firstDayToken_ = 0;
    EventToken closeToken_ = 0;
};
