#pragma once
// The two rating prompts a server feedback request opens. The answer goes back once per prompt with
// "feedback_choice": accepted on the rating path, which opens the request's link a frame later (only an http or
// https address with a host), declined on every other way out. "FeedbackPopupView" asks first, then shows its
// liked or disliked page and records each step for the analytics; "LikeUsPopupView" has the rating button alone.

#include <any>
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

// What both prompts share: the request's link and id, the one answer and the rating path.
class FeedbackPromptView : public AbstractUiViewBase<ModelViewBase> {
public:
    // Only the feedback request's parameter is taken; any other leaves link, id and page as they are.
    void SetData(const std::any& param) override;
    // Closing declines the request unless it was answered already.
    void CloseMethod() override;

    const std::string& Where() const { return _where; }
    const std::string& FeedbackId() const { return _feedbackId; }

protected:
    // Called with a parameter that was taken.
    virtual void Shown() {}
    // Accepts, and a frame later closes without a second answer and opens the link.
    void RateNow();
    void SendChoice(bool accept);

    std::string _where;
    std::string _feedbackId;

private:
    engine::Routine CloseAndOpenLink();
    bool answered_ = false;
};

class FeedbackPopupView : public FeedbackPromptView {
public:
    static constexpr const char* Name = "FeedbackPopupView";
    // The rating steps of the analytics record.
    enum Step : int32_t { Liked = 0, Disliked = 1, Rate = 2, LikedClose = 3, DislikedClose = 4, Support = 5 };
    // The support service's conversation.
    static constexpr int32_t SupportConversation = 0;

    // Pages: 0 the question, 1 after a liking answer, 2 after a disliking one.
    std::vector<engine::NodeRef> Content;
    engine::Ref<engine::Button> LikeButton;
    engine::Ref<engine::Button> LikeUsButton;
    engine::Ref<engine::Button> DislikeUsButton;
    engine::Ref<engine::Button> LikeAndGotoMark;
    engine::Ref<engine::Button> LikeAndClose;
    engine::Ref<engine::Button> DislikeAndClose;
    engine::Ref<engine::Button> DislikeAndHelpShift;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    // The page shown, or -1 before any.
    int32_t Page() const { return page_; }
    void ShowPage(int32_t page);

    void LikeUsButtonClick();
    void DislikeUsButtonClick();
    void RateButtonClick();
    void LikeAndCloseClick();
    void DislikeAndCloseClick();
    void HelpShiftClick();

    static void Register();

protected:
    void Shown() override { ShowPage(0); }
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void Refresh() override {}

private:
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> bound_;
    int32_t page_ = -1;
};

class LikeUsPopupView : public FeedbackPromptView {
public:
    static constexpr const char* Name = "LikeUsPopupView";

    engine::Ref<engine::Button> LikeButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    static void Register();

protected:
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void Refresh() override {}

private:
    EventToken bound_{};
};
