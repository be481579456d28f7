#pragma once
// The story screen "Drama": draws the walk of StoryLineModelView (the screen's background, the speaking
// character, the name box and the line), plays the transitions through the animator's integer parameters
// "ScreenState" and "SceneState", advances on taps (or by itself after a scene's delay), offers the skip
// button of skippable stories, writes the tutorial's progress entries while a tutorial guides, and calls the
// opener's callback once at the end. Taps are ignored for SwallowInputDuration seconds from the start of each
// screen transition. The back key does not close it.

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "features/campaign/story/StoryLineModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/anim/Animator.h"
#include "ui/framework/AbstractUiViewBase.h"

class CommonLoadSkeletonComponent;

class StoryLineView : public AbstractUiViewBase<StoryLineModelView> {
public:
    static constexpr const char* Name = "Drama";
    static constexpr const char* TypeName = "StoryLineView";
    static constexpr int32_t ScreenState = engine::Animator::StringToHash("ScreenState");
    static constexpr int32_t SceneState = engine::Animator::StringToHash("SceneState");

    // Template parts.
    engine::Ref<engine::Animator> TransitionAnimator;
    engine::Ref<engine::Text> WorldText;
    engine::Ref<engine::Text> ThinkText;
    // Their parent nodes are the left and right name boxes.
    engine::Ref<engine::Text> LeftNameText;
    engine::Ref<engine::Text> RightNameText;
    engine::Ref<engine::Image> Background;
    engine::NodeRef SkipButton;
    engine::NodeRef WorldBarObject;
    engine::NodeRef ThinkBarObject;
    // Covers the screen until the first screen transition reaches its key frame.
    engine::NodeRef WaitLoadCoverObject;
    engine::Color RoleShadowColor;
    // Seconds before the scene transition of a newly drawn screen.
    int32_t SceneAnimDelayTime = 0;
    float SwallowInputDuration = 0;
    engine::Ref<::CommonLoadSkeletonComponent> CommonLoadSkeletonComponent;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    bool CanBeClosedByEscapeBtn() const override { return false; }

    // Starts the story of a StoryLineViewParam; any other parameter is ignored. An unknown story ends at once.
    void SetData(const std::any& param) override;

    void RefreshScreen(bool loadBg);
    void RefreshScreenBg();
    void RefreshScene(bool isNewScreen);
    void RefreshDialogueBox(bool isNewScene);
    // The key frame of the screen transition.
    void ScreenChangeKeyFrameEvent();
    void OnNextClick();
    void OnSkipClick();
    // The model's completion: the animator back to its default poses, the screen closed (except in a tutorial
    // battle), then the stored callback, once.
    void OnStoryLineComplete();
    // Closes "Drama" on its layer at once, after the close sound; the model keeps its story until disabled.
    void CloseMethod() override;

    bool AnimPlaying() const { return _animPlaying; }

    static void Register();

protected:
    void Refresh() override;
    void OnUpdate() override;
    void AfterBaseOnDisable() override;

private:
    engine::Routine SetAnimatorState(int32_t id, int32_t value, int32_t delay);
    engine::Routine LoadRoleSkeleton();
    engine::Routine AutoNextScene(int32_t delay);
    void UploadLog(bool isSkip);

    bool _animPlaying = false;
    double _screenAnimBeginTime = 0;
    std::function<void()> _onCompleteCallback;
};
