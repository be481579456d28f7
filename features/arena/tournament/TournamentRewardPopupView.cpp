/*
 * Lists the tournament's ranking levels with a looping preview of the random rewards of each. The
 * pop-up's Refresh sorts the levels, takes rows from the pool and gives each row its display and
 * the player's level. A row then runs a routine that draws a set of rewards, fades its cells in
 * and out one after another and starts over with a new draw. Hiding a row stops the routine and
 * its tweens, and showing it again begins afresh. The pop-up closes when the season-end command
 * succeeds.
 */
#include "features/arena/tournament/TournamentRewardPopupView.h"

#include <algorithm>
#include <optional>

#include "features/arena/ArenaAutoCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "gamedata/rules/WeightedRewards.h"
#include "gamedata/rules/YieldItem.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/tween/Tweens.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"
#include "ui/widgets/UiYieldItem.h"
#include "ui/widgets/UiYieldItemWithCanvasGroup.h"

using PlinthUtils::Utility;

namespace tournament_reward_popup {

// Null without a user or without settings, so each caller checks the result. The pointer is not
// owned here.
const GdsTournamentSetting* Setting() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    return user ? user->GdsTournamentSetting : nullptr;
}

std::string LevelName(int32_t level) {
    const GdsTournamentSetting* setting = Setting();
    if (!setting) return std::string();
    std::optional<std::string> name;
    // The same call MyLevel makes with a rank. Here the level goes in as the rank and only the
    // name is used, which relies on a level, taken as a rank, giving its own name.
    setting->GetTournamentRankLevel(level, name);
    return name.value_or(std::string());
}

// Whether any draw of the display can hold a cell.
bool CanShowCells(const TournamentRewardDisplay& display) {
    // One reward with a value other than 0 is enough; null groups and null rewards are skipped.
    // Draw depends on this answer to know that its loop can end.
    for (const auto& group : display.YieldList)
        if (group)
            for (const auto& reward : group->YieldItems)
                if (reward && reward->Value != 0) return true;
    return false;
}

}  // namespace tournament_reward_popup

using namespace tournament_reward_popup;

// ---- Row.

void TournamentRewardDisplayItem::SetData(int32_t level, std::shared_ptr<TournamentRewardDisplay> display,
                                          int32_t myLevel) {
    // Rows are reused, so the routine of the earlier content has to stop before _display is
    // replaced.
    StopDisplay();
    _level = level;
    _display = std::move(display);
    _startWhenShown = false;
    // Level -1 marks the empty row. With _level at -1, StartDisplay and ShowTip return at once, so
    // no other check for this state is needed there.
    if (level == -1) {
        _levelName.clear();
        Utility::SetTextContent(LevelText, "-");
        Utility::SetActive(InfoContent, false);
        Utility::SetActive(EmptyContent, true);
        Utility::SetActive(MyLevelMark, false);
        return;
    }
    Utility::SetActive(InfoContent, true);
    Utility::SetActive(EmptyContent, false);
    _levelName = LevelName(level);
    Utility::SetTextContent(LevelText, _levelName);
    const int32_t min = _display ? _display->MinDropCount : 0;
    const int32_t max = _display ? _display->MaxDropCount : 0;
    // A fixed count is written once and a range with a dash: 3 and 3 give "3", 2 and 5 give "2-5".
    // A missing display gives "0".
    const std::string count = min == max ? std::to_string(max) : std::to_string(min) + "-" + std::to_string(max);
    Utility::SetTextContent(TitleText, I18N::GetString("ui_tournament_random_reward", {count}));
    StartDisplay();
    Utility::SetActive(MyLevelMark, myLevel == level);
}

void TournamentRewardDisplayItem::StartDisplay() {
    if (_level == -1 || !_display) return;
    // A row filled while hidden starts when it is shown.
    if (!GetNode()->ActiveInHierarchy()) {
        // OnEnable reads this mark and starts the display then.
        _startWhenShown = true;
        return;
    }
    _startWhenShown = false;
    // The handle is kept because the routine normally loops without end, and StopDisplay is what
    // ends it.
    _routine = StartRoutine(DisplayRoutine());
}

std::vector<std::shared_ptr<YieldItem>> TournamentRewardDisplayItem::Draw() const {
    // Without this check the loop below would never end for a display that can only draw nothing.
    if (!_display || !CanShowCells(*_display)) return {};
    // A single draw may come out empty by chance, so it is repeated until it holds something.
    std::vector<std::shared_ptr<YieldItem>> drawn = _display->GetRandomDisplayList();
    while (drawn.empty()) drawn = _display->GetRandomDisplayList();
    return drawn;
}

UiYieldItemWithCanvasGroup* TournamentRewardDisplayItem::Cell(size_t index) {
    // Cells are made on demand and kept for later draws. The caller counts up from 0, so a new
    // index is always the next free place and matches the cell added at the back.
    if (index < _cells.size()) return _cells[index].Get();
    UiYieldItemWithCanvasGroup* prototype = YieldItemTemplate.Get();
    engine::ObjectPool* pool = ViewHelper::Pool();
    if (!prototype || !pool) return nullptr;
    UiYieldItemWithCanvasGroup* cell = pool->Take(*prototype, RewardContent.Get());
    if (!cell) return nullptr;
    // A cell from the pool may still carry the scale of its last use.
    cell->SetScale(1.0f);
    _cells.emplace_back(cell);
    return cell;
}

// Each pass of the loop shows one cell. A draw is never empty inside the loop: Draw repeats until
// it has something, and SetData stops the routine before it changes the display.
engine::Routine TournamentRewardDisplayItem::DisplayRoutine() {
    std::vector<std::shared_ptr<YieldItem>> drawn = Draw();
    // Only empty draws: no cells, and the routine ends.
    if (drawn.empty()) co_return;
    size_t index = 0;
    while (true) {
        // The routine can run for as long as the pop-up is open, so finished tweens are removed
        // here to keep the list from growing.
        std::erase_if(_tweens, [](const engine::TweenPtr& tween) { return !tween || !tween->IsActive(); });
        // 2.
        UiYieldItemWithCanvasGroup* cell = Cell(index);
        // Without a template, a pool or a living cell the display simply ends.
        if (!cell) co_return;
        if (UiYieldItem* yield = cell->YieldItem.Get()) yield->Init(drawn[index]);
        engine::Node* node = cell->GetNode();
        // The cell may have been hidden after a smaller draw. It is made transparent next, so that
        // it does not appear at full strength before its fade.
        node->SetActive(true);
        cell->SetAlpha(0.0f);
        // 3.
        cell->SetScale(StartScale);
        engine::TweenPtr shrink = engine::TweenScale(*node, 1.0f, Alpha0To1Interval);
        // The tweens ignore the time scale because the waits between cells run in real time;
        // otherwise the two would drift apart when the game's speed changes.
        shrink->SetIgnoreTimeScale(true);
        _tweens.push_back(shrink);
        if (engine::CanvasGroup* group = cell->CanvasGroup.Get()) {
            // The fade runs beside the scaling: in, a stay, then out. Adding it to the list lets
            // StopDisplay end it halfway.
            engine::SequencePtr fade = engine::Tweens::NewSequence();
            fade->Append(engine::TweenFade(*group, 1.0f, Alpha0To1Interval))
                .AppendInterval(StayInterval)
                .Append(engine::TweenFade(*group, 0.0f, Alpha1To0Interval));
            fade->SetIgnoreTimeScale(true);
            _tweens.push_back(fade);
        }
        // 4.
        if (index + 1 < drawn.size()) {
            // The next cell starts a fixed time after this one started, whether or not this one
            // has faded out, so cells can overlap.
            co_await engine::WaitForSecondsRealtime(CreateInterval);
            ++index;
            continue;
        }
        // 5. The cells of a larger earlier draw go; the pause keeps the last cells of two draws a fixed time apart.
        for (size_t i = drawn.size(); i < _cells.size(); ++i)
            if (UiYieldItemWithCanvasGroup* extra = _cells[i].Get()) extra->GetNode()->SetActive(false);
        // Drawn before the pause, because the size of the new draw decides how long the pause is.
        drawn = Draw();
        // If PaceCells were 6, a new draw of 4 would wait 2 intervals here, 1 below and 3 more
        // until its last cell, which makes 6. A draw of 2 gives 4, 1 and 1, again 6, so
        // WholeCycleInterval plus that sum stays the same.
        co_await engine::WaitForSecondsRealtime(
            WholeCycleInterval + CreateInterval * static_cast<float>(PaceCells - static_cast<int32_t>(drawn.size())));
        co_await engine::WaitForSecondsRealtime(CreateInterval);
        index = 0;
    }
}

size_t TournamentRewardDisplayItem::RunningTweenCount() const {
    // Finished tweens can still be in the list until the routine's next pass, so only the active
    // ones are counted.
    return static_cast<size_t>(
        std::ranges::count_if(_tweens, [](const engine::TweenPtr& tween) { return tween && tween->IsActive(); }));
}

void TournamentRewardDisplayItem::StopDisplay() {
    // The routine goes first, so that no new tween can follow the ones killed below.
    _routine.Stop();
    for (const engine::TweenPtr& tween : _tweens)
        if (tween && tween->IsActive()) tween->Kill();
    _tweens.clear();
    // A killed fade leaves its cell at whatever alpha it had reached, so the cells are made
    // transparent by hand. They stay in the list for the next display.
    for (const auto& ref : _cells)
        if (UiYieldItemWithCanvasGroup* cell = ref.Get()) cell->SetAlpha(0.0f);
}

void TournamentRewardDisplayItem::ShowTip(FloatViewAlignmentType alignment, float disX, float disY) {
    if (_level == -1 || !_display) return;
    // The window may be filled after this row has been given another level, so it gets copies of
    // the title and text and a reference to the node.
    const engine::NodeRef place(GetNode());
    const std::string title = _levelName;
    const std::string text = I18N::GetString("ui_tournament_drop_desc1") + "\n" + I18N::GetString("ui_appear_rate") +
                             "\n" + _display->GetDescription() + "\n";
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [=](FloatView* view) {
        if (view) view->NormalSetData(place.Get(), title, text, alignment, disX, disY);
    });
}

void TournamentRewardDisplayItem::OnEnable() {
    if (::FloatTarget* target = FloatTarget.Get())
        target->ClickDownEvent = [this](FloatViewAlignmentType alignment, float disX, float disY) {
            ShowTip(alignment, disX, disY);
        };
    // Catches up on a SetData that came while the row was hidden, or on a display that OnDisable
    // cut short.
    if (_startWhenShown) StartDisplay();
}

void TournamentRewardDisplayItem::OnDisable() {
    if (::FloatTarget* target = FloatTarget.Get()) target->ClickDownEvent = nullptr;
    // Shown again, the row starts from a new draw.
    if (_level != -1 && _display) _startWhenShown = true;
    // StopDisplay leaves _startWhenShown alone, so the mark set above survives until OnEnable.
    StopDisplay();
}

void TournamentRewardDisplayItem::RegisterType() {
    using engine::AddField;
    using V = TournamentRewardDisplayItem;
    auto& type = engine::ComponentRegistry::Instance().Register<V>("TournamentRewardDisplayItem", engine::PhaseNone);
    AddField(type, "LevelText", &V::LevelText);
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "InfoContent", &V::InfoContent);
    AddField(type, "EmptyContent", &V::EmptyContent);
    AddField(type, "RewardContent", &V::RewardContent);
    AddField(type, "YieldItemTemplate", &V::YieldItemTemplate);
    AddField(type, "FloatTarget", &V::FloatTarget);
    AddField(type, "MyLevelMark", &V::MyLevelMark);
    AddField(type, "InfoBtn", &V::InfoBtn);
    // The timings are registered like the widgets, so they are fields that can be given by name
    // and not fixed constants.
    AddField(type, "CreateInterval", &V::CreateInterval);
    AddField(type, "Alpha0To1Interval", &V::Alpha0To1Interval);
    AddField(type, "StayInterval", &V::StayInterval);
    AddField(type, "Alpha1To0Interval", &V::Alpha1To0Interval);
    AddField(type, "WholeCycleInterval", &V::WholeCycleInterval);
}

// ---- Model view.

int32_t TournamentRewardModelView::MyLevel() const {
    const GdsTournamentSetting* setting = Setting();
    // Refresh treats -1 as having no level and shows the text for an unranked player.
    if (!setting) return -1;
    std::optional<std::string> name;
    // Here the returned level is what counts; the name is filled only because the call asks for
    // it.
    return setting->GetTournamentRankLevel(CommonData::TournamentRank, name);
}

void TournamentRewardModelView::Activate() {
    // Passes the season's end on as an event of the model, so the pop-up itself need not know the
    // command.
    _successSubscription = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo&) {
            if (command.Name() == std::string(TournamentEndAutoCommand::WireName)) TournamentEndEvent.Invoke();
        });
    ModelViewBase::Activate();
}

void TournamentRewardModelView::Deactivate() {
    _successSubscription.Reset();
    ModelViewBase::Deactivate();
}

// ---- Pop-up.

void TournamentRewardPopupView::Refresh() {
    const int32_t myLevel = ModelView().MyLevel();
    // 1.
    Utility::SetTextContent(MyRewardText,
                            myLevel == -1 ? I18N::GetString("ui_damage_ranking_no_user") : LevelName(myLevel));
    // 2.
    const GdsTournamentSetting* setting = Setting();
    // The rows follow the sorted levels, not the dictionary's own order: keys 10, 1 and 4 are
    // listed as 1, 4, 10.
    std::vector<int32_t> levels;
    if (setting)
        for (const auto& [level, display] : setting->RankingLevelRewardDisplay) levels.push_back(level);
    std::ranges::sort(levels);
    TournamentRewardDisplayItem* prototype = RewardTemplate.Get();
    if (!prototype) return;
    engine::Node* parent = RewardContent.Get();
    RefreshItemList<TournamentRewardDisplayItem, int32_t>(
        _rows, &levels, prototype,
        [setting, myLevel](TournamentRewardDisplayItem* row, const int32_t& level) {
            // The setting needs no null check here, because without one levels is empty and no row
            // is filled. A level without a display still gets a row, with a count of 0 and no
            // cells.
            const auto* display = setting->RankingLevelRewardDisplay.get(level);
            row->SetData(level, display ? *display : nullptr, myLevel);
        },
        parent,
        [prototype, parent]() -> TournamentRewardDisplayItem* {
            engine::ObjectPool* pool = ViewHelper::Pool();
            // Without a pool no row can be made, and the helper gets null.
            return pool ? pool->Take(*prototype, parent) : nullptr;
        });
}

void TournamentRewardPopupView::BeforeBaseOnEnable() {
    _endSubscription = ModelView().TournamentEndEvent.Subscribe([this] { CloseMethod(); });
}

// Matches the subscription made on enabling, whose handler captures this.
void TournamentRewardPopupView::BeforeBaseOnDisable() { _endSubscription.Reset(); }

void TournamentRewardPopupView::Register() {
    using engine::AddField;
    using V = TournamentRewardPopupView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "MyRewardText", &V::MyRewardText);
    AddField(type, "RewardTemplate", &V::RewardTemplate);
    AddField(type, "RewardContent", &V::RewardContent);
}
