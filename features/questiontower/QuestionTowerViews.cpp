/*
 * Runs the quiz from opening to reward. Opening the screen requests the question, the reply fills
 * the model, and Refresh builds one row per choice. A tap on a row goes out through a static event
 * heard by the rows and the screen; the confirm button sends the remembered choice, and the
 * reply's event marks the rows and restarts the wait. Whether the player may answer depends on
 * server time against NextAnswerTime in the player's record, which the screen and the bubble look
 * up at each use.
 */
#include "features/questiontower/QuestionTowerViews.h"

#include <algorithm>

#include "features/buildings/city/BuildingView.h"
#include "features/questiontower/QuestionTowerCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/tween/Tweens.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

namespace question_tower_views {

int64_t ServerNow() { return Foundation::Utility::GetServerTimeStamp(); }

// Null until there is a user with a record. The raw pointer does not keep the record alive, so
// each method fetches it again and none stores it.
const QuestionTowerData* PlayerRecord() {
    const UserData* user = UserDataUpdateManager::UserDataInstance.get();
    return user ? user->QuestionTowerData.get() : nullptr;
}

// Without a record this gives 0, which the current server time has long passed, so the screen
// treats the player as free to answer.
int64_t NextAnswerTime() {
    const QuestionTowerData* record = PlayerRecord();
    return record ? record->NextAnswerTime : 0;
}

void Toast(const char* key) { CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(key), false); }

void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
    if (engine::Button* b = button.Get()) b->interactable = on;
}

// Takes what a Ref's Get() returns, so an unbound field is simply skipped.
void ShowNode(const engine::Component* component, bool show) {
    if (component) component->GetNode()->SetActive(show);
}

}  // namespace question_tower_views

// ---- a choice row ----

void QuestionTowerItemView::SetData(const QuestionTowerItemData& data) {
    // Stored first, since Wrap builds the text from _data.Choice.
    _data = data;
    Wrap(NormalColor);
}

// Rebuilds the whole string from the choice key, so a new colour replaces the earlier one and
// never nests inside it.
void QuestionTowerItemView::Wrap(const char* color) {
    Utility::SetTextContent(ChoiceText, std::string(color) + I18N::GetString(_data.Choice) + "</color>");
}

// The stored state decides, and no clock is read here: a row built during the wait keeps refusing
// until Refresh replaces it. An answered row ignores taps, so the marks of the result stay in
// place.
void QuestionTowerItemView::OnClick() {
    switch (_data.State) {
        case QuestionTowerState::Questing:
            QuestionTowerItemChange.Invoke(_data.Index);
            break;
        case QuestionTowerState::CanNotQuest:
            question_tower_views::Toast("ui_no_question_now");
            break;
        case QuestionTowerState::HaveQuested:
            break;
    }
}

// Each enabled row runs this for each pick, because the event is shared. That keeps the selection
// single: with index 1, row 1 takes the select colour and mark while rows 0 and 2 fall back to
// normal.
void QuestionTowerItemView::Picked(int32_t index) {
    Utility::SetActive(TrueNode, false);
    Utility::SetActive(FalseNode, false);
    const bool mine = index == _data.Index;
    Wrap(mine ? SelectColor : NormalColor);
    Utility::SetActive(SelectNode, mine);
}

// Locks the row, then marks it from the player's choice and the right one. With self q_blue and
// correct q_green, the q_blue row shows FalseNode and the q_green row TrueNode; when both are
// q_blue, that row alone shows TrueNode. The text keeps the colour it had from the pick.
void QuestionTowerItemView::Answered(const std::string& self, const std::string& correct) {
    _data.State = QuestionTowerState::HaveQuested;
    Utility::SetActive(SelectNode, false);
    if (self == correct) {
        if (_data.Choice == self) Utility::SetActive(TrueNode, true);
        return;
    }
    if (_data.Choice == correct) Utility::SetActive(TrueNode, true);
    if (_data.Choice == self) Utility::SetActive(FalseNode, true);
}

void QuestionTowerItemView::OnEnable() {
    // Unbinding first keeps a repeated enable from leaving two sets of listeners, which would
    // handle each tap twice.
    Unbind();
    Utility::AddButtonClickListener(Button, [this] { OnClick(); });
    _picked = QuestionTowerItemChange.Add([this](int32_t index) { Picked(index); });
    _answered = ViewRespondListener::GetQuestionTowerRewardEvent.Add(
        [this](const std::string& self, const std::string& correct) { Answered(self, correct); });
}

void QuestionTowerItemView::OnDisable() { Unbind(); }

void QuestionTowerItemView::Unbind() {
    // This drops every listener on the button, so code outside the row should not attach its own
    // here.
    if (engine::Button* button = Button.Get()) button->onClick.RemoveAllListeners();
    QuestionTowerItemChange.Remove(_picked);
    ViewRespondListener::GetQuestionTowerRewardEvent.Remove(_answered);
    _picked = _answered = 0;
}

void QuestionTowerItemView::RegisterType() {
    using engine::AddField;
    using T = QuestionTowerItemView;
    auto& registry = engine::ComponentRegistry::Instance();
    // A second call finds the name and returns, leaving the first entry as it is.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName, engine::PhaseNone);
    // These strings are the names by which templates bind their nodes, so renaming one breaks each
    // template that uses it.
    AddField(type, "ChoiceText", &T::ChoiceText);
    AddField(type, "Button", &T::Button);
    AddField(type, "TrueNode", &T::TrueNode);
    AddField(type, "FalseNode", &T::FalseNode);
    AddField(type, "SelectNode", &T::SelectNode);
}

// ---- the screen's state ----

void QuestionTowerMainModelView::UpdateInternalData() {
    ModelViewBase::UpdateInternalData();
    const UserData* user = UserDataUpdateManager::UserDataInstance.get();
    // The pointer is shared with the user, so counters that a reply writes into the record are
    // visible here too.
    QuestionTowerData = user ? user->QuestionTowerData : nullptr;
}

void QuestionTowerMainModelView::SetData(const QuestionTowerInfo& info) {
    // Info has to be in place before the event goes out, as a refresh reads the question back from
    // the model.
    Info = info;
    InvokeDataChangeEvent();
}

// ---- the screen ----

const QuestionTowerData* QuestionTowerMainView::Record() const { return question_tower_views::PlayerRecord(); }

// The parameter is ignored and no row is built here. The reply returns through
// GetQuestionTowerInfoEvent, whose handler passes the question to the model.
void QuestionTowerMainView::SetData(const std::any&) {
    _state = QuestionTowerState::Questing;
    std::make_shared<GetQuestionTowerInfoCommand>(question_tower_views::ServerNow(),
                                                  UserDataUpdateManager::UserDataInstance)
        ->Execute();
}

void QuestionTowerMainView::OnStart() {
    // This is an assignment and not an added listener, so it needs no token and no entry in
    // Unbind.
    if (::FloatTarget* target = FloatTargetDesc.Get())
        target->ClickDownEvent = [this](FloatViewAlignmentType a, float x, float y) { ShowRulesTip(a, x, y); };
}

// Each listener attached here has its token released in Unbind; a new one needs both places, or it
// outlives the closed screen.
void QuestionTowerMainView::AfterBaseOnEnable() {
    Unbind();
    _confirm = Utility::AddButtonClickListener(ConfirmButton, [this] { ConfirmClick(); });
    _box = Utility::AddButtonClickListener(CollectProcessButton, [this] { CollectProcess(); });
    _picked = QuestionTowerItemView::QuestionTowerItemChange.Add([this](int32_t index) {
        // Turns the row's index into the choice key, which is what the command sends. An index
        // without a row in the present list is dropped.
        if (index >= 0 && static_cast<size_t>(index) < _rows.size()) _currentSelectIndex = _rows[index].Choice;
    });
    using V = ViewRespondListener;
    _info = V::GetQuestionTowerInfoEvent.Add([this](const std::shared_ptr<QuestionTowerInfo>& info) {
        if (info) ModelView().SetData(*info);
    });
    _reward = V::GetQuestionTowerRewardEvent.Add(
        [this](const std::string& self, const std::string& correct) { Answered(self, correct); });
    _process = V::GetQuestionTowerProcessRewardEvent.Add([this] { RefreshProgress(); });
    // CollectProcess checks the counts itself, so an event that comes before the box is full sends
    // nothing.
    _adjust = V::AdjustQuestionTowerProcessRewardEvent.Add([this] { CollectProcess(); });
}

void QuestionTowerMainView::BeforeBaseOnDisable() { Unbind(); }

void QuestionTowerMainView::Unbind() {
    Utility::RemoveButtonClickListener(ConfirmButton, _confirm);
    Utility::RemoveButtonClickListener(CollectProcessButton, _box);
    QuestionTowerItemView::QuestionTowerItemChange.Remove(_picked);
    using V = ViewRespondListener;
    V::GetQuestionTowerInfoEvent.Remove(_info);
    V::GetQuestionTowerRewardEvent.Remove(_reward);
    V::GetQuestionTowerProcessRewardEvent.Remove(_process);
    V::AdjustQuestionTowerProcessRewardEvent.Remove(_adjust);
    _confirm = _box = _picked = _info = _reward = _process = _adjust = 0;
}

// Rebuilds the screen from the model and the player's record. A single reading of the clock
// decides both the row state and the cover, so the two agree. Progress is drawn before the closing
// CollectProcess, whose claim zeroes the counter, so a full box is still seen as full.
void QuestionTowerMainView::Refresh() {
    const QuestionTowerMainModelView& model = ModelView();
    const int64_t now = question_tower_views::ServerNow();
    const int64_t next = question_tower_views::NextAnswerTime();
    _state = now >= next ? QuestionTowerState::Questing : QuestionTowerState::CanNotQuest;
    // The old pick belongs to rows about to be destroyed; keeping it would let the confirm button
    // send a choice from the previous question.
    _currentSelectIndex.clear();
    if (engine::Node* content = AnswerContent.Get()) Utility::DestroyAllChildren(*content);
    Utility::SetTextContent(InfoText, I18N::GetString(model.Info.Title));
    _rows.clear();
    for (size_t i = 0; i < model.Info.Choices.size(); ++i)
        _rows.push_back({static_cast<int32_t>(i), model.Info.Choices[i], _state});
    _items.clear();
    if (QuestionTowerItemView* row = QuestionTowerItemTemplate.Get(); row && AnswerContent.Get())
        for (const QuestionTowerItemData& data : _rows) {
            // The index is added to the template's name, so a template called Row yields Row0,
            // Row1 and Row2.
            engine::Node* node = GetEngine()->Instantiate(*row->GetNode(), AnswerContent.Get(),
                                                          row->GetNode()->Name() + std::to_string(data.Index));
            // The template may be inactive, and its copy hears picks and answers only once it is
            // enabled.
            node->SetActive(true);
            if (auto* item = node->GetComponent<QuestionTowerItemView>()) {
                item->SetData(data);
                _items.emplace_back(item);
            }
        }
    RefreshProgress();
    for (const engine::NodeRef* tip : {&BaseRewardCollectedTip, &HighTrueTip, &HighFalseTip})
        Utility::SetActive(*tip, false);
    const QuestionTowerData* record = Record();
    // The cover needs both conditions: 4 answers with 30 seconds to wait show it, while 3 answers,
    // or 4 with the wait over, do not.
    Utility::SetActive(Mask, record && record->AnswerTimes > 3 && now < next);
    if (::UiYield* base = BaseReward.Get()) {
        base->ClearList();
        base->Init(model.Info.YieldResult, false, nullptr, true);
    }
    if (::UiYield* high = HighReward.Get()) {
        high->ClearList();
        high->Init(model.Info.CorrectYieldResult, false, nullptr, true);
    }
    ApplyAnswerState();
    CollectProcess();
}

// The nodes are limited to those the screen has, while the text shows the raw numbers: with 5
// nodes, a count of 9 out of 7 lights all 5 and reads 9/7. Clamping in signed 64 bits turns a
// negative count into 0 before the cast to size_t.
void QuestionTowerMainView::RefreshProgress() {
    const QuestionTowerData* record = Record();
    const int32_t current = record ? record->CurrentBoxTimes : 0;
    const int32_t max = record ? record->MaxBoxTimes : 0;
    const size_t shown =
        static_cast<size_t>(std::clamp<int64_t>(current, 0, static_cast<int64_t>(ProcessNodes.size())));
    for (size_t i = 0; i < ProcessNodes.size(); ++i) Utility::SetActive(ProcessNodes[i], i < shown);
    Utility::SetTextContent(ProcessText, std::to_string(current) + "/" + std::to_string(max));
}

// Switches the confirm area between ready and waiting. Refresh calls it for a new question, and
// Answered calls it once the record holds the next answer time.
void QuestionTowerMainView::ApplyAnswerState() {
    using namespace question_tower_views;
    const int64_t now = ServerNow();
    const int64_t next = NextAnswerTime();
    if (now >= next) {
        SetInteractable(ConfirmButton, true);
        Utility::SetActive(ConfirmText, true);
        Utility::SetActive(ShowTimeNode, false);
        Utility::SetActive(Mask, false);
        return;
    }
    ::ShowTimeText* countDown = ShowTimeText.Get();
    // Without a countdown nothing is switched here, but ConfirmClick still compares the time for
    // itself.
    if (!countDown) return;
    Utility::SetActive(ShowTimeNode, true);
    SetInteractable(ConfirmButton, false);
    Utility::SetActive(ConfirmText, false);
    // The extra second lets the count end after the answer time is reached: 3 seconds to go are
    // counted from 4. At the end the question is requested again, because the rows on show were
    // built as CanNotQuest. The callback holds a Ref, as the screen may be gone by then.
    countDown->SetTime(
        next - now + 1, true,
        [self = engine::Ref<QuestionTowerMainView>(this)] {
            QuestionTowerMainView* view = self.Get();
            if (!view) return;
            SetInteractable(view->ConfirmButton, true);
            Utility::SetActive(view->ConfirmText, true);
            Utility::SetActive(view->ShowTimeNode, false);
            std::make_shared<GetQuestionTowerInfoCommand>(ServerNow(), UserDataUpdateManager::UserDataInstance)
                ->Execute();
        },
        false);
}

void QuestionTowerMainView::ConfirmClick() {
    using namespace question_tower_views;
    // The wait is checked before the choice, so a waiting player is told there is no question and
    // is not asked to pick an answer.
    if (ServerNow() < NextAnswerTime()) {
        Toast("ui_no_question_now");
        return;
    }
    if (_currentSelectIndex.empty()) {
        Toast("ui_please_chose_answer");
        return;
    }
    // The choice is taken out before sending, so a second press finds nothing to send. A
    // moved-from string has no guaranteed content, hence the clear() after it.
    const std::string choice = std::move(_currentSelectIndex);
    _currentSelectIndex.clear();
    ViewHelper::ShowCommonMask(true);
    std::make_shared<GetQuestionTowerRewardCommand>(ServerNow(), UserDataUpdateManager::UserDataInstance,
                                                    ModelView().Info.QuestionId, choice)
        ->Execute();
}

void QuestionTowerMainView::CollectProcess() {
    const QuestionTowerData* record = Record();
    // A box needs some progress: a record without a box size never claims.
    if (!record || record->MaxBoxTimes <= 0 || record->CurrentBoxTimes < record->MaxBoxTimes) return;
    // Executing the command zeroes the progress before the reply comes, so another call made in
    // the meantime stops at the count check above.
    std::make_shared<GetQuestionTowerProcessRewardCommand>(question_tower_views::ServerNow(),
                                                           UserDataUpdateManager::UserDataInstance)
        ->Execute();
}

// Relies on the command having written the reply into the record before the event: the new box
// count and the new wait are both read from there. The rows hear the same event and mark
// themselves.
void QuestionTowerMainView::Answered(const std::string& self, const std::string& correct) {
    Utility::SetActive(BaseRewardCollectedTip, true);
    // A right answer shows the node bound to HighFalseTip.
    Utility::SetActive(self == correct ? HighFalseTip : HighTrueTip, true);
    RefreshProgress();
    ApplyAnswerState();
}

void QuestionTowerMainView::ShowRulesTip(FloatViewAlignmentType alignment, float disX, float disY) {
    const QuestionTowerData* record = Record();
    // With a daily total of 10, 3 answers leave 7, while 12 would give -2 and are shown as 0.
    const int32_t left = record ? std::max(0, record->DayTotalTimes - record->AnswerTimes) : 0;
    const engine::NodeRef place(FloatTargetDesc.Get() ? FloatTargetDesc.Get()->GetNode() : nullptr);
    // Captured by value, so the callback does not depend on this method's locals still being there
    // when the window is ready.
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [=](FloatView* tip) {
        if (tip)
            tip->NormalSetData(place.Get(), I18N::GetString("ui_school"),
                               I18N::GetString("ui_question_tower_rule_info", {left}), alignment, disX, disY);
    });
}

void QuestionTowerMainView::RegisterType() {
    using engine::AddField;
    using T = QuestionTowerMainView;
    auto& type = RegisterScreenType<T>(Name);
    AddField(type, "InfoText", &T::InfoText);
    AddField(type, "ConfirmButton", &T::ConfirmButton);
    AddField(type, "ConfirmText", &T::ConfirmText);
    AddField(type, "BaseReward", &T::BaseReward);
    AddField(type, "HighReward", &T::HighReward);
    AddField(type, "BaseRewardCollectedTip", &T::BaseRewardCollectedTip);
    AddField(type, "HighTrueTip", &T::HighTrueTip);
    AddField(type, "HighFalseTip", &T::HighFalseTip);
    AddField(type, "CollectProcessButton", &T::CollectProcessButton);
    AddField(type, "ProcessNodes", &T::ProcessNodes);
    AddField(type, "ProcessText", &T::ProcessText);
    AddField(type, "ShowTimeText", &T::ShowTimeText);
    AddField(type, "ShowTimeNode", &T::ShowTimeNode);
    AddField(type, "AnswerContent", &T::AnswerContent);
    AddField(type, "QuestionTowerItemTemplate", &T::QuestionTowerItemTemplate);
    AddField(type, "FloatTargetDesc", &T::FloatTargetDesc);
    AddField(type, "Mask", &T::Mask);
}

// ---- the bubble ----

void QuestionTowerBubble::OnEnable() {
    // Draws the present state at once; the subscription below then covers later answers.
    Refresh();
    ViewRespondListener::GetQuestionTowerRewardEvent.Remove(_answered);
    _answered = ViewRespondListener::GetQuestionTowerRewardEvent.Add(
        [this](const std::string&, const std::string&) { Refresh(); });
    Utility::RemoveButtonClickListener(Button, _click);
    _click = Utility::AddButtonClickListener(Button, [] { BuildingView::TryShowQuestionTowerMainView("0"); });
}

void QuestionTowerBubble::OnDisable() {
    ViewRespondListener::GetQuestionTowerRewardEvent.Remove(_answered);
    Utility::RemoveButtonClickListener(Button, _click);
    _answered = _click = 0;
    _beat.Stop();
}

// Ends hidden, counting down or beating. All parts are switched off first, so each branch turns on
// just what it needs and nothing is left over from the previous state.
void QuestionTowerBubble::Refresh() {
    using namespace question_tower_views;
    Utility::SetActive(BgNode, false);
    Utility::SetActive(WaitingIcon, false);
    ShowNode(CountDownText.Get(), false);
    Utility::SetActive(PlayIcon, false);
    const QuestionTowerData* record = PlayerRecord();
    if (!record || record->QuestionId.empty()) {
        _beat.Stop();
        return;
    }
    const int64_t now = ServerNow();
    if (now < record->NextAnswerTime) {
        _beat.Stop();
        if (::ShowTimeText* countDown = CountDownText.Get()) {
            countDown->GetNode()->SetActive(true);
            // At zero the bubble refreshes itself. Should the clock still be short of the answer
            // time, the same branch starts a countdown for the rest.
            countDown->SetTime(
                record->NextAnswerTime - now, true,
                [self = engine::Ref<QuestionTowerBubble>(this)] {
                    if (QuestionTowerBubble* bubble = self.Get()) bubble->Refresh();
                },
                false);
        }
        return;
    }
    Utility::SetActive(BgNode, true);
    Utility::SetActive(PlayIcon, true);
    // A refresh during the beating keeps the running routine; starting another would add a second
    // beat to the same animator.
    if (!_beat.IsRunning()) _beat = StartRoutine(Heartbeat());
}

engine::Routine QuestionTowerBubble::Heartbeat() {
    for (;;) {
        // Waiting comes first, so the icon rests for one interval before its first beat.
        co_await engine::WaitForSeconds(AnimatorInterval);
        if (engine::Animator* animator = Animator.Get()) animator->Play(HeartbeatState, 0, 0);
    }
}

void QuestionTowerBubble::RegisterType() {
    using engine::AddField;
    using T = QuestionTowerBubble;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName, engine::PhaseNone);
    AddField(type, "WaitingIcon", &T::WaitingIcon);
    AddField(type, "Button", &T::Button);
    AddField(type, "CountDownText", &T::CountDownText);
    AddField(type, "BgNode", &T::BgNode);
    AddField(type, "PlayIcon", &T::PlayIcon);
    AddField(type, "Animator", &T::Animator);
    AddField(type, "AnimatorInterval", &T::AnimatorInterval);
}

// ---- the cycling icon ----

void QuestionTowerShuffling::Load(const std::string& path) {
    engine::Image* image = ShufflingIcon.Get();
    if (!image || path.empty()) return;
    // The sprite arrives later, so the callback goes through a Ref and does nothing if the image
    // has been destroyed by then.
    GetSpriteUtil::GetSpriteAsync(
        path,
        [target = engine::Ref<engine::Image>(image)](const engine::AssetRef& sprite, engine::Object*) {
            if (engine::Image* shown = target.Get()) shown->sprite = sprite;
        },
        image);
}

void QuestionTowerShuffling::OnEnable() {
    Utility::SetActive(NormalIcon, true);
    question_tower_views::ShowNode(ShufflingIcon.Get(), false);
    const QuestionTowerData* record = question_tower_views::PlayerRecord();
    if (ShufflingList.empty() || !record || record->QuestionId.empty()) return;
    Utility::SetActive(NormalIcon, false);
    question_tower_views::ShowNode(ShufflingIcon.Get(), true);
    Load(ShufflingList.front());
    // The first picture is already loading, so the next one is 1; a list of one stays at 0, its
    // sole valid index.
    _index = ShufflingList.size() > 1 ? 1 : 0;
    _cycle = StartRoutine(Cycle());
}

void QuestionTowerShuffling::OnDisable() {
    _cycle.Stop();
    // The fade runs apart from the routine, so stopping the routine alone would leave it working
    // on the image.
    if (_fade) _fade->Kill();
    _fade = nullptr;
}

engine::Routine QuestionTowerShuffling::Cycle() {
    for (;;) {
        co_await engine::WaitForSeconds(Interval);
        engine::Image* image = ShufflingIcon.Get();
        // Returns to the wait above, so a missing image costs one check per interval and not a
        // busy loop.
        if (!image) continue;
        if (_fade) _fade->Kill();
        _fade = engine::Tweens::NewSequence();
        _fade->Append(engine::TweenFade(*image, 0.0f, FadeInterval));
        // The swap sits between the two fades, where the image is fully transparent, so the change
        // of picture is not seen.
        _fade->AppendCallback([self = engine::Ref<QuestionTowerShuffling>(this)] {
            QuestionTowerShuffling* icon = self.Get();
            if (!icon || icon->ShufflingList.empty()) return;
            const size_t count = icon->ShufflingList.size();
            icon->Load(icon->ShufflingList[static_cast<size_t>(icon->_index) % count]);
            // With three pictures the index runs 1, 2, 0 and then 1 again.
            icon->_index = static_cast<int32_t>((static_cast<size_t>(icon->_index) + 1) % count);
        });
        _fade->Append(engine::TweenFade(*image, 1.0f, FadeInterval));
    }
}

void QuestionTowerShuffling::RegisterType() {
    using engine::AddField;
    using T = QuestionTowerShuffling;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName, engine::PhaseNone);
    AddField(type, "ShufflingList", &T::ShufflingList);
    AddField(type, "NormalIcon", &T::NormalIcon);
    AddField(type, "ShufflingIcon", &T::ShufflingIcon);
    AddField(type, "Interval", &T::Interval);
    AddField(type, "FadeInterval", &T::FadeInterval);
}
