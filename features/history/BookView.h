#pragma once
// The history book screen: a cover with the hero's figure and names, and behind it one page per opened chapter
// of the romance on a page-curl book. Pages turn by their buttons, by swipes and from the time axis; a page
// just before a newly opened chapter turns on by itself once. The hero speaks when the book opens, closes or
// the romance changes.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/history/BookModelView.h"
#include "features/history/BookPageModelView.h"
#include "features/tutorial/GestureUtil.h"
#include "foundation/ui/ButtonBindings.h"
#include "platform/engine/NameHash.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/engine/SerializedTypes.h"
#include "platform/engine/Widgets.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ViewBase.h"

class CommonLoadSkeletonComponent;
class HistoryBookTimeAxisButton;
class HistoryGestureUtil;
class HistoryStageItemView;
namespace engine {
class Animator;
class PageCurlBook;
class PageCurlFlipper;
class Template;
}  // namespace engine

// One page of the book: a chapter's texts and stage entries, and the buttons that turn back or on.
class BookPageView : public ViewBase<BookPageModelView> {
public:
    static constexpr const char* TypeName = "BookPageView";
    static constexpr const char* StageItemTemplate = "History/Templates/HistoryStageItem";
    static constexpr const char* TurnPageSound = "TurnPage";

    engine::Ref<engine::Text> ChapterTitle;
    engine::Ref<engine::Text> ChapterName;
    engine::Ref<engine::Text> ChapterContent;
    engine::NodeRef StageContainer;
    engine::Ref<engine::Button> LeftButton;
    engine::Ref<engine::Button> RightButton;
    engine::NodeRef UnlockedNextPage;
    engine::NodeRef LastPage;
    // A turn by a step: -1 back, +1 on.
    Event<int32_t> PageTurningEvent;

    void SetData(const std::string& romanceId, int32_t chapterIndex);
    void OnLeftButtonClick();
    void OnRightButtonClick();
    // Hands the stage entry template to the callback (null when it cannot load), loading it on first use.
    void StageItemTemplateAsync(std::function<void(const engine::Template*)> callback);
    const std::vector<engine::Ref<HistoryStageItemView>>& StageItems() const { return _stageItems; }

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Ref<HistoryStageItemView>> _stageItems;
    AssetBundleManager::AssetPtr<engine::Template> _stageItemTemplate = nullptr;
    bool _stageItemTemplateRequested = false;
    std::vector<std::function<void(const engine::Template*)>> _waitingForTemplate;
    ButtonBindings _buttons;
};

class BookView : public AbstractUiViewBase<BookModelView> {
public:
    static constexpr const char* Name = "BookView";
    static constexpr const char* PageTemplate = "History/Templates/BookPage";
    static constexpr const char* FrontFaceTemplate = "History/Templates/BookPageFront";
    static constexpr const char* BackFaceTemplate = "History/Templates/BookPageBack";
    static constexpr const char* StageDetailPage = "StageDetailPage";
    static constexpr const char* PageNamePrefix = "BookPage";
    static constexpr const char* BookDownSound = "BookDown";
    static constexpr const char* CoverOpenState = "BookCoverRoot_ani";
    static constexpr const char* CoverCloseState = "BookCoverRootBack_ani";
    static constexpr const char* EnterState = "BookViewEnter";
    static constexpr float TimeAxisToggleSeconds = 0.5f;

    engine::Ref<engine::Button> BackButton;
    engine::Ref<engine::Button> TopRightCloseButton;
    engine::Ref<engine::Button> SwitchLetterViewButton;
    engine::Ref<engine::Button> SwitchHeroButton;
    engine::Ref<engine::Button> OpenBookButton;
    engine::Ref<engine::Button> AdsWorldEnergyButton;
    engine::Ref<engine::Text> HeroNameText;
    engine::Ref<engine::Text> BookNameText;
    engine::NodeRef PassedFlagObject;
    engine::Ref<engine::Button> TimeAxisButton;
    engine::NodeRef TimeAxisRootNode;
    engine::Ref<engine::Animator> BookCoverAnimator;
    engine::Ref<engine::Animator> BookViewAnimator;
    std::vector<engine::Ref<HistoryBookTimeAxisButton>> TimeAxisButtons;
    engine::Ref<engine::PageCurlBook> BookObject;
    engine::Ref<engine::PageCurlFlipper> BookFlipper;
    engine::Ref<HistoryGestureUtil> GestureUtil;
    engine::NodeRef LetterRedPoint;
    engine::NodeRef RomanceRedPoint;
    engine::Ref<::CommonLoadSkeletonComponent> CommonLoadSkeletonComponent;
    std::vector<engine::NodeRef> EventGoingMarks;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // An integer parameter is the page to open on; the screen refreshes in every case.
    void SetData(const std::any& param) override;

    void OnOpenBookButtonClick();
    void OnPageTurning(int32_t step);
    void FlipPages(int32_t pages);
    void OnPointerDrag(DragDirection direction);
    void OnTimeAxisButtonClick();
    void UpdateTimeAxisPanel();
    void OnTimeAxisProvinceButtonClick(int32_t index);
    void OnSwitchLetterViewButtonClick();
    void ResetBookViewState();
    void OnSwitchHeroButtonClick();
    void OnBackButtonClick();
    void PlayHeroSound();
    // Animation events of the screen's template.
    void PlayBookViewSound();
    void OnBookEnterAnimComplete();

    bool CoverClosing() const { return _coverClosing; }
    const std::vector<engine::Ref<BookPageView>>& PageViews() const { return _pageViews; }

    static void RegisterType();

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void Refresh() override;
    void PreparePreLoadResources() override;
    void ClearPreloadResources() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void RefreshPages();
    void CreateBookPageView(engine::Node& parent, const std::string& romanceId, int32_t index);
    void ShowSelectPage();
    void ShowBook(bool shown);
    void PlayCover(int32_t stateHash, float normalizedTime);
    engine::Node* MakeFace(const std::shared_ptr<TemplateUnit>& unit, bool front, int32_t index);

    const int32_t _coverOpenHash = engine::NameHash(CoverOpenState);
    const int32_t _coverCloseHash = engine::NameHash(CoverCloseState);
    const int32_t _enterHash = engine::NameHash(EnterState);
    bool _coverClosing = false;
    bool _speakAfterRefresh = false;
    // The paper the open button asked for while the pages were not built yet; -1 when none is waiting.
    int32_t _openingPaper = -1;
    engine::AssetRef _normalSprite;
    std::shared_ptr<TemplateUnit> _pageTemplate;
    std::shared_ptr<TemplateUnit> _frontFaceTemplate;
    std::shared_ptr<TemplateUnit> _backFaceTemplate;
    std::shared_ptr<TemplateUnit> _stageDetailTemplate;
    std::vector<engine::Ref<BookPageView>> _pageViews;
    std::vector<EventToken> _timeAxisTokens;
    engine::Random _voiceRandom;
    ButtonBindings _buttons;
    EventToken dragToken_ = 0;
    EventToken switchHeroToken_ = 0;
};
