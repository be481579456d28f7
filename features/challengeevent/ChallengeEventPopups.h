#pragma once
// The challenge event's preview pop-up (offered by the forced pop-up queue, with content of the event's own),
// its top banner on the event screen with the phase countdown, and the rule pop-up.

#include <any>
#include <functional>
#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/forcepopup/ScreenPopInfo.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class ShowTimeText;

class ChallengeEventPreViewPopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "ChallengeEventPreviewPopup";
    explicit ChallengeEventPreViewPopInfo(std::string challengeEventId);

protected:
    std::any ScreenParam() const override { return _challengeEventId; }

private:
    std::string _challengeEventId;
};

// The event's own content of the preview pop-up: the phase's texts and countdown, and the go and close buttons.
class ChallengeEventPreviewPopupTemplate : public engine::Component {
public:
    // Plain device keys followed by the player id, holding the id of the event last previewed or announced.
    static constexpr const char* PreviewKey = "ChallengeEventPreview";
    static constexpr const char* OngoingKey = "ChallengeEventOngoing";

    engine::Ref<engine::Text> ContentText;
    engine::Ref<engine::Text> StatusText;
    engine::Ref<ShowTimeText> CountDownTime;
    engine::Ref<engine::Button> GoButton;
    engine::Ref<engine::Button> CloseButton;
    // Set by the pop-up; dropped when the content is disabled.
    std::function<void()> GoAction;
    std::function<void()> CloseAction;

    void SetData(const std::string& challengeEventId);

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EventToken goToken_ = 0;
    EventToken closeToken_ = 0;
};

class ChallengeEventPreviewPopupModelView : public ModelViewBase {
public:
    std::string Id;
    std::string PopupTemplatePath;

    void SetData(const std::string& challengeEventId);
    bool DataReady() const override { return !Id.empty(); }
    void UpdateInternalData() override;
    void Activate() override;
    void Deactivate() override;
};

class ChallengeEventPreviewPopupView : public AbstractUiViewBase<ChallengeEventPreviewPopupModelView> {
public:
    static constexpr const char* Name = "ChallengeEventPreviewPopup";

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // The event id (a string).
    void SetData(const std::any& param) override;

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnDisable() override;

private:
    // Closes the queue's pass, opens the event screen and closes the pop-up.
    void Go();
    void PlaceContent(const engine::Template& content);

    std::string loadedPath_;
    engine::NodeRef content_;
};

// The event's banner on the event screen: its name, the countdown to the fight window's start or end, and the
// rule button.
class ChallengeEventTopBannerView : public engine::Component {
public:
    static constexpr const char* PreviewLabelKey = "ui_event_preview_cd";
    static constexpr const char* EndLabelKey = "ui_event_ended_cd";
    // Raised when the banner's countdown ends; the event screen asks for the player's score again.
    static inline Event<> TimeEndCallBack;

    engine::Ref<engine::Text> TitleText;
    engine::NodeRef CountDownGroup;
    engine::Ref<engine::Text> CountDownLabel;
    engine::Ref<ShowTimeText> CountDownTime;
    engine::Ref<engine::Button> RuleButton;

    void SetData(const std::string& challengeEventId);

    static void ResetStaticFields() { TimeEndCallBack.Clear(); }
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool countDownSet_ = false;  // since the banner was enabled
    EventToken ruleToken_ = 0;
};

// The rules of the event: the template's static content.
class ChallengeEventRulePopupView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "ChallengeEventRulePopupView";

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    static void Register();

protected:
    void Refresh() override {}
};

// Adds the kind "ChallengeEventPreViewPopInfo" to ForcePopupKinds.
void RegisterChallengeEventPopupKinds();
// The pop-up kind, the two pop-ups, the banner and their static resets.
void RegisterChallengeEventPopups();
