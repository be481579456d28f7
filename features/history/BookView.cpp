/*
 * Drives the history book screen: a cover, a page-curl book holding one page per chapter, and a
 * time axis that jumps between chapters. BookView::Refresh fills the cover texts, then builds or
 * reuses the papers and puts a BookPageView on each front face. A page never moves itself: it
 * raises PageTurningEvent with a step, and BookView answers by flipping the book or, before the
 * first paper, closing the cover. Handlers added on enable are removed on disable through stored
 * tokens and ButtonBindings. Papers can only be made once the templates are loaded, so an opening
 * request that comes too early waits in _openingPaper for the next page refresh.
 */
#include "features/history/BookView.h"

#include <cmath>
#include <cstdlib>
#include <exception>

#include "battle/flow/PveFightCommand.h"
#include "features/history/HistoryBookWidgets.h"
#include "features/history/HistoryStageItemModelView.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsSeason.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/PageCurlBook.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/CommonLoadSkeletonComponent.h"

namespace {

using PlinthUtils::Utility;

// Without a UI manager nothing opens and the callback in shown never runs; the failure is only
// logged.
void Open(const std::string& name, const std::any& param = {}, UiManager::ShowAction shown = nullptr) {
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(name, param, true, false, nullptr, std::move(shown));
    else
        engine::Log::Error("BookView: no UI manager; " + name + " is not opened");
}

// A missing manager counts as "not in the stack".
bool InStack(std::string_view name) {
    UiManager* manager = UiManager::Instance();
    return manager && manager->CheckUiExistInStack(name);
}

template <class T>
void Show(const engine::Ref<T>& component, bool show) {
    if (T* c = component.Get()) c->GetNode()->SetActive(show);
}

bool Shown(const engine::NodeRef& node) { return node.Get() && node.Get()->ActiveSelf(); }

// The image sits on the same node as the inner button; null comes back when either is absent, so
// callers check before touching the sprite.
engine::Image* ImageOf(const HistoryBookTimeAxisButton& button) {
    const engine::Button* target = button.TimeAxisButton.Get();
    return target ? target->GetNode()->GetComponent<engine::Image>() : nullptr;
}

// The toggle's rotation about z, over the toggle's time.
void RotateToggle(engine::Node& toggle, float z, float seconds) {
    // A quick second press would otherwise leave two tweens writing the same angle. Setting the
    // node as target below is what lets this call, and the one in BeforeBaseOnDisable, find the
    // running tween.
    engine::Tweens::Kill(&toggle);
    engine::Node* node = &toggle;
    engine::Tweens::To<engine::Vector3>([node] { return node->Rect().localEulerAngles; },
                                        [node](const engine::Vector3& v) { node->Rect().localEulerAngles = v; },
                                        engine::Vector3{0, 0, z}, seconds)
        ->SetTarget(node);
}

}  // namespace

// ---- BookPageView

void BookPageView::SetData(const std::string& romanceId, int32_t chapterIndex) {
    // The index is stored before the romance id is set, so whatever SetRomanceId sets off already
    // sees the new chapter. The change event is raised here only when the index differs, while
    // SetRomanceId runs on every call.
    BookPageModelView& model = ModelView();
    if (model.ChapterIndex != chapterIndex) {
        model.ChapterIndex = chapterIndex;
        model.InvokeDataChangeEvent();
    }
    model.SetRomanceId(romanceId);
}

void BookPageView::OnEnable() {
    ViewBase::OnEnable();
    _buttons.Bind(LeftButton, [this] { OnLeftButtonClick(); });
    _buttons.Bind(RightButton, [this] { OnRightButtonClick(); });
}

void BookPageView::OnDisable() {
    // Undoes the bindings of OnEnable, so enabling the page again does not stack a second pair of
    // click handlers.
    _buttons.Clear();
    ViewBase::OnDisable();
}

void BookPageView::OnLeftButtonClick() {
    StartupHooks::PlayBaseSound(TurnPageSound);
    // The page only announces the turn. BookView::OnPageTurning decides whether it becomes a flip
    // or closes the cover.
    PageTurningEvent.Invoke(-1);
}

void BookPageView::OnRightButtonClick() {
    StartupHooks::PlayBaseSound(TurnPageSound);
    PageTurningEvent.Invoke(1);
}

// Three cases: a loaded template is handed over at once, inside this call; a load under way only
// queues the callback; otherwise the callback is queued and the load starts. Two refreshes before
// the load ends therefore give two queued callbacks but one load.
void BookPageView::StageItemTemplateAsync(std::function<void(const engine::Template*)> callback) {
    if (_stageItemTemplate) {
        if (callback) callback(_stageItemTemplate);
        return;
    }
    if (callback) _waitingForTemplate.push_back(std::move(callback));
    if (_stageItemTemplateRequested) return;
    _stageItemTemplateRequested = true;
    // The load belongs to the page: released when the page is gone.
    AssetBundleManager::LoadAsync<engine::Template>(
        StageItemTemplate,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<BookPageView>(this)](const std::string&,
                                                     AssetBundleManager::AssetPtr<engine::Template> loaded) {
                // The load can finish after the page is destroyed, so the page is reached through
                // a Ref and checked first.
                BookPageView* page = self.Get();
                if (!page) return;
                page->_stageItemTemplate = loaded;
                // A failed load may be asked again.
                if (!loaded) page->_stageItemTemplateRequested = false;
                // The queue is emptied before the callbacks run. After a failed load a callback
                // may ask again, which pushes into _waitingForTemplate; iterating that vector
                // directly would then be invalid.
                std::vector<std::function<void(const engine::Template*)>> waiting;
                waiting.swap(page->_waitingForTemplate);
                for (auto& action : waiting) action(loaded);
            }),
        this, AssetBundleManager::UnloadEnum::WithDelegator);
}

void BookPageView::Refresh() {
    const BookPageModelView& model = ModelView();
    // 1.
    Utility::SetTextContent(ChapterTitle, model.ChapterTitle);
    Utility::SetTextContent(ChapterName, model.ChapterName);
    Utility::SetTextContent(ChapterContent, model.ChapterContent);
    // With no next page exactly one of the two marks shows: index 2 against a count of 5 gives
    // UnlockedNextPage, index 5 gives LastPage.
    const bool last = model.ChapterIndex == model.ChapterCount;
    Show(RightButton, model.HasNextPage);
    Utility::SetActive(UnlockedNextPage, !model.HasNextPage && !last);
    Utility::SetActive(LastPage, last);
    // 2.
    StageItemTemplateAsync([self = engine::Ref<BookPageView>(this)](const engine::Template* loaded) {
        // This may run long after Refresh returned, so page, container and model are looked up
        // again here. If the page was given another chapter meanwhile, the entries built are those
        // of the newer chapter.
        BookPageView* page = self.Get();
        engine::Node* parent = page ? page->StageContainer.Get() : nullptr;
        if (!loaded || !parent) return;
        const BookPageModelView& data = page->ModelView();
        // Copies, so the list being walked and the ids handed to the items stay the same even if
        // the model changes during the loop.
        const std::vector<std::string> stages = data.Stages;
        const std::string romance = data.RomanceId;
        const int32_t chapter = data.ChapterIndex;
        RefreshItemList<HistoryStageItemView, std::string>(
            page->_stageItems, &stages, nullptr,
            [&stages, &romance, chapter](HistoryStageItemView* item, const std::string& stageId) {
                // Clears any tilt about z, on reused entries as well as new ones.
                engine::Vector3& angles = item->GetNode()->Rect().localEulerAngles;
                angles.z = 0;
                // The callback receives only the stage id, so its position is searched for. In
                // {"a", "b", "c"} the id "c" gives 2; a repeated id gives its first position.
                int32_t index = 0;
                for (size_t i = 0; i < stages.size(); ++i)
                    if (stages[i] == stageId) {
                        index = static_cast<int32_t>(i);
                        break;
                    }
                item->SetData(romance, chapter, index);
            },
            parent,
            [loaded, parent]() -> HistoryStageItemView* {
                engine::Node* made = ViewHelper::InstantiateTemplate(*loaded, parent);
                return made ? made->GetComponent<HistoryStageItemView>() : nullptr;
            });
    });
    // 3. The page before a newly opened chapter turns on to it by itself.
    if (model.ShowRedPoint) PageTurningEvent.Invoke(1);
}

void BookPageView::RegisterType() {
    using engine::AddField;
    using V = BookPageView;
    // Makes repeated calls harmless: the type and its fields are registered once.
    if (engine::ComponentRegistry::Instance().Find(TypeName)) return;
    auto& type = engine::ComponentRegistry::Instance().Register<V>(TypeName, engine::PhaseEndOfFrame);
    AddField(type, "ChapterTitle", &V::ChapterTitle);
    AddField(type, "ChapterName", &V::ChapterName);
    AddField(type, "ChapterContent", &V::ChapterContent);
    AddField(type, "StageContainer", &V::StageContainer);
    AddField(type, "LeftButton", &V::LeftButton);
    AddField(type, "RightButton", &V::RightButton);
    AddField(type, "UnlockedNextPage", &V::UnlockedNextPage);
    AddField(type, "LastPage", &V::LastPage);
}

// ---- BookView

void BookView::OnCreate() {
    // The unselected sprite is taken from the first time axis button here, before
    // UpdateTimeAxisPanel can replace it with a SelectedSprite. That one sprite later serves as
    // the normal look of every button on the axis.
    AbstractUiViewBase::OnCreate();
    if (!TimeAxisButtons.empty())
        if (const HistoryBookTimeAxisButton* first = TimeAxisButtons.front().Get())
            if (const engine::Image* image = ImageOf(*first)) _normalSprite = image->sprite;
}

void BookView::BeforeBaseOnEnable() {
    _buttons.Bind(BackButton, [this] { OnBackButtonClick(); });
    _buttons.Bind(TopRightCloseButton, [this] { OnBackButtonClick(); });
    _buttons.Bind(SwitchLetterViewButton, [this] { OnSwitchLetterViewButtonClick(); });
    _buttons.Bind(SwitchHeroButton, [this] { OnSwitchHeroButtonClick(); });
    _buttons.Bind(OpenBookButton, [this] { OnOpenBookButtonClick(); });
    _buttons.Bind(TimeAxisButton, [this] { OnTimeAxisButtonClick(); });
    // The token is kept because BeforeBaseOnDisable needs it to remove exactly this handler, which
    // captures the raw view pointer.
    if (HistoryGestureUtil* gesture = GestureUtil.Get())
        dragToken_ = gesture->OnFingerMove.Add([this](DragDirection direction) { OnPointerDrag(direction); });
    // The switch is announced before the model view has rebuilt for the new romance: the voice waits for
    // the refresh, so it is the new hero who speaks.
    switchHeroToken_ = ModelView().SwitchHeroEvent.Add([this] { _speakAfterRefresh = true; });
}

void BookView::BeforeBaseOnDisable() {
    // A page request still waiting must not turn the book the next time the screen is enabled.
    _openingPaper = -1;
    _buttons.Clear();
    if (HistoryGestureUtil* gesture = GestureUtil.Get()) gesture->OnFingerMove.Remove(dragToken_);
    dragToken_ = 0;
    ModelView().SwitchHeroEvent.Remove(switchHeroToken_);
    switchHeroToken_ = 0;
    if (engine::Button* toggle = TimeAxisButton.Get()) {
        // The tween is stopped before the angle is reset; a running one would write its own value
        // over the zero on its next step.
        engine::Tweens::Kill(toggle->GetNode());
        toggle->GetNode()->Rect().localEulerAngles = {};
    }
    // Hidden together with the angle reset, because UpdateTimeAxisPanel decides between opening
    // and closing by whether this node is shown. Angle and visibility have to start out in
    // agreement.
    Utility::SetActive(TimeAxisRootNode, false);
}

void BookView::PreparePreLoadResources() {
    AbstractUiViewBase::PreparePreLoadResources();
    AddPreloadTemplate(PageTemplate);
    // back() is read right after each add and relies on the new unit being last. Another add in
    // between would store the wrong template here.
    _pageTemplate = PreloadResourceUnits.back();
    AddPreloadTemplate(FrontFaceTemplate);
    _frontFaceTemplate = PreloadResourceUnits.back();
    AddPreloadTemplate(BackFaceTemplate);
    _backFaceTemplate = PreloadResourceUnits.back();
    // The stage detail is likely next: its template loads in the background, not waited for.
    if (!_stageDetailTemplate) {
        _stageDetailTemplate = std::make_shared<TemplateUnit>(RegisteredViewPath(StageDetailPage), this,
                                                              AssetBundleManager::UnloadEnum::WithDelegator);
        // Goes into AllLoadResourceUnit directly instead of through AddPreloadTemplate, and so has
        // to be started by hand on the next line.
        AllLoadResourceUnit.push_back(_stageDetailTemplate);
        _stageDetailTemplate->Load();
    }
}

void BookView::ClearPreloadResources() {
    // Once the units are dropped, MakeFace and CreateBookPageView return without building
    // anything. Clearing the stage detail unit also lets the next preload create it afresh.
    AbstractUiViewBase::ClearPreloadResources();
    _pageTemplate.reset();
    _frontFaceTemplate.reset();
    _backFaceTemplate.reset();
    _stageDetailTemplate.reset();
}

void BookView::SetData(const std::any& param) {
    // The pointer form of any_cast yields null for an empty parameter or another type instead of
    // throwing. Only an exact int32_t is taken; otherwise the earlier SelectPageIndex stays.
    if (const auto* page = std::any_cast<int32_t>(&param)) ModelView().SelectPageIndex = *page;
    ModelView().ReadyToRefresh();
}

void BookView::Refresh() {
    // The steps run from cheap to dependent: texts and marks first, then the figure, then the
    // pages. An empty HeroId stops after the first step and leaves figure, pages and event marks
    // as they were.
    const BookModelView& model = ModelView();
    // 1.
    Utility::SetTextContent(HeroNameText, model.HeroName);
    Utility::SetTextContent(BookNameText, model.NickName);
    Utility::SetActive(PassedFlagObject, model.IsPassed);
    Utility::SetActive(LetterRedPoint, model.HasNewLetter);
    Utility::SetActive(RomanceRedPoint, model.HasNewRomance);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Choosing needs an alternative: one visible history hides the button, two show it.
    Show(SwitchHeroButton, user && user->VisibleHistoryList.size() > 1);
    if (_speakAfterRefresh) {
        // Cleared first, so one hero switch gives one voice however many refreshes follow.
        _speakAfterRefresh = false;
        PlayHeroSound();
    }
    // 2.
    if (model.HeroId.empty()) return;
    // 3.
    if (::CommonLoadSkeletonComponent* skeleton = CommonLoadSkeletonComponent.Get()) {
        try {
            skeleton->LoadHeroUiSkeleton(model.HeroId, true);
        } catch (const std::exception& e) {
            // A hero the tables lack shows no figure; the pages still show.
            engine::Log::Warning(std::string("BookView: ") + e.what());
        }
    }
    // 4.
    RefreshPages();
    // Has to follow RefreshPages, since it turns to a paper that must already be in the book.
    ShowSelectPage();
    // 5.
    const bool event = user && user->HaveEffectiveHistorySeasonEvent();
    for (const engine::NodeRef& mark : EventGoingMarks) Utility::SetActive(mark, event);
    Show(AdsWorldEnergyButton, false);
}

// Creates one side of a paper as a child of the book, laid out on the right page for a front and
// on the left for a back. Null means the book or template is not available yet, and the caller
// then leaves that side empty. Front faces are named by index, such as BookPage3 for paper 3.
engine::Node* BookView::MakeFace(const std::shared_ptr<TemplateUnit>& unit, bool front, int32_t index) {
    engine::PageCurlBook* book = BookObject.Get();
    const engine::Template* loaded = unit ? unit->Resource : nullptr;
    if (!book || !loaded) return nullptr;
    engine::Node* face = ViewHelper::InstantiateTemplate(*loaded, book->GetNode());
    if (!face) return nullptr;
    (front ? book->RightPageRect() : book->LeftPageRect()).ApplyTo(*face);
    if (front) face->SetName(PageNamePrefix + std::to_string(index));
    return face;
}

void BookView::RefreshPages() {
    // Brings the papers in line with the model while reusing what exists. PageIndex is the newest
    // page and is included: 2 gives papers 0, 1 and 2, while -1 gives none. With two papers built
    // and a PageIndex of 3, papers 0 and 1 get new data and 2 and 3 are appended.
    engine::PageCurlBook* book = BookObject.Get();
    if (!book) return;
    const BookModelView& model = ModelView();
    const std::string romance = model.RomanceId;
    for (int32_t i = 0; i <= model.PageIndex; ++i) {
        // 1.
        const size_t at = static_cast<size_t>(i);
        // A copy is edited and written back in step 5. Since the index grows by one from 0, a
        // paper not yet in the vector is always the next to append, so push_back lands at the
        // right place.
        engine::PageCurlPaper paper = at < book->papers.size() ? book->papers[at] : engine::PageCurlPaper{};
        if (engine::Node* front = paper.Front.Get()) {
            // 2.
            if (BookPageView* page = front->GetComponentInChildren<BookPageView>(true))
                page->SetData(romance, i);
            else
                CreateBookPageView(*front, romance, i);
        } else if (engine::Node* made = MakeFace(_frontFaceTemplate, true, i)) {
            // 3.
            paper.Front = made;
            CreateBookPageView(*made, romance, i);
        }
        // 4.
        if (!paper.Back.Get())
            if (engine::Node* made = MakeFace(_backFaceTemplate, false, i)) paper.Back = made;
        // 5.
        if (at < book->papers.size())
            book->papers[at] = paper;
        else
            book->papers.push_back(paper);
    }
    // Papers of another romance beyond the newest page stay, outside the flippable range.
    book->StartFlippingPaper = 0;
    // The last flippable paper, inclusive. The range is set before UpdatePages and before any
    // waiting turn, so both work with the new limits.
    book->EndFlippingPaper = model.PageIndex;
    book->UpdatePages();
    // Opened before the pages were built: the book turns to the paper the open button asked for.
    if (_openingPaper >= 0) {
        // The request is cleared after use; otherwise each later refresh would throw the reader
        // back to this paper.
        book->SetCurrentPaper(_openingPaper);
        _openingPaper = -1;
    }
}

void BookView::CreateBookPageView(engine::Node& parent, const std::string& romanceId, int32_t index) {
    const engine::Template* loaded = _pageTemplate ? _pageTemplate->Resource : nullptr;
    if (!loaded) return;
    engine::Node* made = ViewHelper::InstantiateTemplate(*loaded, &parent);
    if (!made) return;
    // The new page is centred on its face at full scale and takes over the face's pivot, so it
    // does not keep the placement stored in the template.
    made->Rect().SetLocalPosition({0, 0, 0});
    made->Rect().localScale = {1, 1, 1};
    made->Rect().pivot = parent.Rect().pivot;
    BookPageView* page = made->GetComponent<BookPageView>();
    if (!page) return;
    page->SetData(romanceId, index);
    // A page already listed has its handler. Adding another would make one click turn two pages.
    for (const engine::Ref<BookPageView>& joined : _pageViews)
        if (joined.Get() == page) return;
    _pageViews.emplace_back(page);
    // Holds a Ref rather than a raw pointer, so a page that outlives the screen raises its event
    // without effect.
    page->PageTurningEvent.Add([ref = engine::Ref<BookView>(this)](int32_t step) {
        if (BookView* self = ref.Get()) self->OnPageTurning(step);
    });
}

// The time is normalized: 0 plays the state from its start, 1 puts it straight at its end.
void BookView::PlayCover(int32_t stateHash, float normalizedTime) {
    if (engine::Animator* cover = BookCoverAnimator.Get()) cover->Play(stateHash, 0, normalizedTime);
}

void BookView::ShowBook(bool shown) {
    if (engine::PageCurlBook* book = BookObject.Get()) book->GetNode()->SetActive(shown);
}

void BookView::ShowSelectPage() {
    const BookModelView& model = ModelView();
    // -1 means no page was chosen. A page beyond the newest is ignored too: with PageIndex 4, a
    // request for 5 leaves cover and book as they are.
    if (model.SelectPageIndex == -1 || model.SelectPageIndex > model.PageIndex) return;
    // Both animations at their ends at once: the cover open and the screen in.
    PlayCover(_coverOpenHash, 1);
    if (engine::Animator* screen = BookViewAnimator.Get()) screen->Play(_enterHash, 0, 1);
    ShowBook(true);
    if (engine::PageCurlBook* book = BookObject.Get()) book->SetCurrentPaper(model.SelectPageIndex);
}

void BookView::OnOpenBookButtonClick() {
    BookModelView& model = ModelView();
    // 1.
    StartupHooks::PlayBaseSound(BookPageView::TurnPageSound);
    // Opening the book counts as having read the newest page, before it is decided which page is
    // actually shown.
    BookPageModelView::SaveReadNewestPageFlag(model.RomanceId, model.PageIndex);
    // 2. Finished in Easy, not in Normal: the chapter where Normal continues.
    if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
        user && UserData::FinishCurrentRomance(*user, model.RomanceId, GdsEnumStageMode::Easy) &&
        !UserData::FinishCurrentRomance(*user, model.RomanceId, GdsEnumStageMode::Normal)) {
        const SeasonProvinceStageInfo furthest =
            user->RomanceProvinceStageInfo(model.RomanceId, GdsEnumStageMode::Normal);
        // Province counts from 1 and papers from 0, so province 3 selects paper 2. Without a next
        // position the earlier selection stays.
        if (const auto next = BookModelView::NextPosition(*user, furthest, GdsEnumStageMode::Normal))
            model.SelectPageIndex = next->Province - 1;
    }
    // 3.
    ShowBook(true);
    PlayCover(_coverOpenHash, 0);
    if (engine::PageCurlBook* book = BookObject.Get()) {
        // A selected page wins over the newest one: a selection of 2 with PageIndex 6 opens paper
        // 2, and -1 opens paper 6.
        const int32_t paper = model.SelectPageIndex == -1 ? model.PageIndex : model.SelectPageIndex;
        // The paper is read back afterwards to learn whether the turn took effect. If 4 was asked
        // for and the book still reports 0, then 4 is kept for RefreshPages.
        book->SetCurrentPaper(paper);
        // Beyond the papers built so far: the first refresh of the pages turns to it.
        _openingPaper = book->CurrentPaper() == paper ? -1 : paper;
    }
}

void BookView::OnPageTurning(int32_t step) {
    engine::PageCurlBook* book = BookObject.Get();
    if (!book) return;
    // Computed before the flip starts, while CurrentPaper still names the page being left. On
    // paper 0 a step of -1 gives -1, which is below the range and closes the cover.
    const int32_t target = book->CurrentPaper() + step;
    if (target < book->StartFlippingPaper) {
        // Back from the first page: the cover closes, and the hero speaks once it has.
        _coverClosing = true;
        PlayCover(_coverCloseHash, 0);
        return;
    }
    FlipPages(step);
    // Arriving at the newest page marks it as read, as the open button does.
    if (target == ModelView().PageIndex) BookPageModelView::SaveReadNewestPageFlag(ModelView().RomanceId, target);
}

void BookView::FlipPages(int32_t pages) {
    engine::PageCurlFlipper* flipper = BookFlipper.Get();
    if (!flipper) return;
    // The sign only picks the direction and the size gives the count: -3 becomes Back with 3
    // pages.
    flipper->Mode = pages < 0 ? engine::PageCurlFlipper::FlipMode::Back : engine::PageCurlFlipper::FlipMode::Forward;
    flipper->SetEnabled(true);
    flipper->StartFlipping(std::abs(pages));
}

void BookView::OnPointerDrag(DragDirection direction) {
    engine::PageCurlBook* book = BookObject.Get();
    if (!book) return;
    switch (direction) {
        // A swipe to the left turns on and one to the right turns back, as if moving the paper by
        // hand.
        case DragDirection::Left:
            FlipPages(1);
            break;
        case DragDirection::Right:
            // Closing by a swipe leaves the hero silent.
            if (book->CurrentPaper() - 1 < book->StartFlippingPaper)
                PlayCover(_coverCloseHash, 0);
            else
                FlipPages(-1);
            break;
        case DragDirection::Up:
        case DragDirection::Down:
            break;
    }
}

void BookView::OnTimeAxisButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    UpdateTimeAxisPanel();
}

void BookView::UpdateTimeAxisPanel() {
    // Acts as a switch: closes the panel when it is shown and otherwise builds it from the
    // season's provinces. All buttons are hidden first, so slots the current season does not use
    // stay hidden.
    if (TimeAxisButtons.empty()) return;
    // 1.
    for (const auto& button : TimeAxisButtons) Show(button, false);
    engine::Node* toggle = TimeAxisButton.Get() ? TimeAxisButton.Get()->GetNode() : nullptr;
    // 2.
    if (Shown(TimeAxisRootNode)) {
        Utility::SetActive(TimeAxisRootNode, false);
        if (toggle) RotateToggle(*toggle, 0, TimeAxisToggleSeconds);
        return;
    }
    // 3.
    const BookModelView& model = ModelView();
    const GdsSeason* season = model.HistorySeason;
    // Leaves before the panel or the toggle changes, so a romance without a season never opens an
    // empty axis.
    if (!season) return;
    if (toggle) RotateToggle(*toggle, -180, TimeAxisToggleSeconds);
    Utility::SetActive(TimeAxisRootNode, true);
    // Resizing keeps the tokens from earlier openings, which are needed below to remove the old
    // handlers; only new slots start at 0.
    _timeAxisTokens.resize(TimeAxisButtons.size(), 0);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const engine::PageCurlBook* book = BookObject.Get();
    // -1 matches no province, so without a book nothing is marked as selected.
    const int32_t current = book ? book->CurrentPaper() : -1;
    for (size_t i = 0; i < season->Provinces.size(); ++i) {
        const GdsProvince* province = OptionalRecord(GdsManager::IdProvinceDictionary, season->Provinces[i]);
        if (!province) continue;
        // Slot and index are different numbers: the slot picks the button on the axis, the index
        // is the place in the season's list and also the paper. A third province with slot 5 uses
        // button 5 but belongs to paper 2.
        const int32_t slot = province->RomanceButtonIndex;
        // The slot comes from game data, so it is checked against both ends before it indexes the
        // buttons and tokens.
        if (slot < 0 || static_cast<size_t>(slot) >= TimeAxisButtons.size()) continue;
        HistoryBookTimeAxisButton* button = TimeAxisButtons[slot].Get();
        if (!button) continue;
        const int32_t index = static_cast<int32_t>(i);
        Show(TimeAxisButtons[slot], true);
        button->SetData(model.RomanceId, index);
        // One handler per button, however often the panel opens.
        button->OnClickEvent.Remove(_timeAxisTokens[slot]);
        _timeAxisTokens[slot] =
            button->OnClickEvent.Add([this](int32_t province) { OnTimeAxisProvinceButtonClick(province); });
        engine::Image* image = ImageOf(*button);
        // Buttons keep their sprite between openings. Without this reset the page selected last
        // time would still look selected.
        if (image) image->sprite = _normalSprite;
        // A locked province stays visible but cannot be clicked; the check uses Easy mode. Without
        // user data the buttons are clickable.
        if (engine::Button* target = button->TimeAxisButton.Get())
            target->interactable =
                !user || PveFightCommand::GetHistoryPvePlotOpenEnum(user.get(), model.RomanceId, index,
                                                                    GdsEnumStageMode::Easy) != PvePlotOpenEnum::Locked;
        button->Selected = index == current;
        if (button->Selected && image) image->sprite = button->SelectedSprite;
    }
}

void BookView::OnTimeAxisProvinceButtonClick(int32_t index) {
    StartupHooks::PlayBaseSound(BookPageView::TurnPageSound);
    const engine::PageCurlBook* book = BookObject.Get();
    // Turns the target into a relative step: from paper 1 to index 4 is 3 pages on, from 4 to 1 is
    // 3 back. A missing book counts as paper 0.
    FlipPages(index - (book ? book->CurrentPaper() : 0));
    // The panel is known to be shown here, so the switch can only close it.
    if (Shown(TimeAxisRootNode)) UpdateTimeAxisPanel();
}

void BookView::OnSwitchLetterViewButtonClick() {
    ResetBookViewState();
    StartupHooks::PlayNormalButtonClick();
    // This screen closes from the callback, once the letter view is shown, rather than right away.
    // The Ref covers the case that the book is gone by then.
    Open("LetterView", {}, [ref = engine::Ref<BookView>(this)](IView*) {
        if (BookView* self = ref.Get()) self->CloseMethod();
    });
}

void BookView::ResetBookViewState() {
    _openingPaper = -1;
    PlayCover(_coverOpenHash, 0);
    ShowBook(false);
    // The stage entries keep static state shared between them, which would otherwise carry over to
    // the next visit.
    HistoryStageItemModelView::ResetStaticFields();
}

void BookView::OnSwitchHeroButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    // Hidden on the click itself; the next Refresh sets it again from HasNewRomance.
    Utility::SetActive(RomanceRedPoint, false);
    Open("HistoryChooseHeroView");
}

void BookView::OnBackButtonClick() {
    ResetBookViewState();
    CloseMethod();
    // Opened only when the stack does not hold it already, so going back does not put a second one
    // on top.
    if (!InStack("HistoryView")) Open("HistoryView");
}

void BookView::PlayHeroSound() {
    const std::vector<std::string>& voices = ModelView().HeroSoundList;
    if (voices.empty()) return;
    // The book's own generator, so the shared one other screens draw from keeps its sequence.
    const engine::Engine* engine = GetEngine();
    // The seed is the engine time in whole seconds, so 12.7 seeds with 12, and two calls within
    // the same second pick the same voice from the same list.
    _voiceRandom.Seed(static_cast<uint32_t>(engine ? static_cast<int64_t>(std::floor(engine->Time())) : 0));
    // The result indexes the list unchecked, which relies on the upper end being excluded: three
    // voices give 0 to 2.
    const int32_t index = _voiceRandom.Range(0, static_cast<int32_t>(voices.size()));
    StartupHooks::PlayBaseSound(voices[static_cast<size_t>(index)]);
}

void BookView::PlayBookViewSound() { StartupHooks::PlayBaseSound(BookDownSound); }

void BookView::OnBookEnterAnimComplete() {
    const engine::Animator* cover = BookCoverAnimator.Get();
    const engine::Node* node = cover ? cover->GetNode() : nullptr;
    // The greeting depends on the cover's first child being active. The child count is tested
    // first, so Child(0) is not asked of an empty node.
    if (node && node->ChildCount() > 0 && node->Child(0)->ActiveSelf()) PlayHeroSound();
}

void BookView::OnUpdate() {
    if (!_coverClosing) return;
    const engine::Animator* cover = BookCoverAnimator.Get();
    if (!cover) return;
    const engine::AnimatorStateInfo state = cover->GetCurrentAnimatorStateInfo(0);
    // The state is compared as well as the time: just after Play the animator may still report the
    // previous state, whose finished time would pass for a closed cover.
    if (state.shortNameHash != _coverCloseHash || state.normalizedTime < 1) return;
    // Reset before speaking, so the watch ends and the voice plays once per closing.
    _coverClosing = false;
    PlayHeroSound();
}

void BookView::RegisterType() {
    using engine::AddField;
    using V = BookView;
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    // The cover-closing watch runs every frame.
    type.phases |= engine::PhaseUpdate;
    AddField(type, "BackButton", &V::BackButton);
    AddField(type, "TopRightCloseButton", &V::TopRightCloseButton);
    AddField(type, "SwitchLetterViewButton", &V::SwitchLetterViewButton);
    AddField(type, "SwitchHeroButton", &V::SwitchHeroButton);
    AddField(type, "OpenBookButton", &V::OpenBookButton);
    AddField(type, "AdsWorldEnergyButton", &V::AdsWorldEnergyButton);
    AddField(type, "HeroNameText", &V::HeroNameText);
    AddField(type, "BookNameText", &V::BookNameText);
    AddField(type, "PassedFlagObject", &V::PassedFlagObject);
    AddField(type, "TimeAxisButton", &V::TimeAxisButton);
    AddField(type, "TimeAxisRootNode", &V::TimeAxisRootNode);
    AddField(type, "BookCoverAnimator", &V::BookCoverAnimator);
    AddField(type, "BookViewAnimator", &V::BookViewAnimator);
    AddField(type, "TimeAxisButtons", &V::TimeAxisButtons);
    AddField(type, "BookObject", &V::BookObject);
    AddField(type, "BookFlipper", &V::BookFlipper);
    AddField(type, "GestureUtil", &V::GestureUtil);
    AddField(type, "LetterRedPoint", &V::LetterRedPoint);
    AddField(type, "RomanceRedPoint", &V::RomanceRedPoint);
    AddField(type, "CommonLoadSkeletonComponent", &V::CommonLoadSkeletonComponent);
    AddField(type, "EventGoingMarks", &V::EventGoingMarks);
    // These two are registered by name for the template's animation events, so the text has to
    // stay the same as in the animations even if the C++ method is renamed.
    engine::AddMethod(type, "PlayBookViewSound", &V::PlayBookViewSound);
    engine::AddMethod(type, "OnBookEnterAnimComplete", &V::OnBookEnterAnimComplete);
}
