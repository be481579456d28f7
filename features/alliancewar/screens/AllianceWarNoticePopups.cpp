/*
 * Runs four alliance-war pop-ups on a shared cycle: a parameter or a model update sets the state,
 * Refresh writes it into the widgets, and the click handles taken in BeforeBaseOnEnable live until
 * BeforeBaseOnDisable. The first two take the war phase from WarStatus into their model, so the
 * view acts on the value of the last update. The rules pop-up keeps only its current page and
 * works out schedule and skills anew in each Refresh. The chest pop-up sends a claim and finishes
 * once the claim event reaches it.
 */
#include "features/alliancewar/screens/AllianceWarNoticePopups.h"

#include <exception>

#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "features/alliancewar/commands/AllianceWarUserCommands.h"
#include "features/alliancewar/model/AllianceWarInfo.h"
#include "features/alliancewar/screens/AllianceGvgView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/AllianceParams.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"

using AllianceSettingsText::Hold;
using AllianceSettingsText::HoldClick;
using PlinthUtils::Utility;
using IntroPage = AllianceWarIntroducePage;

namespace {

void NoticeButtonSound() { StartupHooks::PlayBaseSound("NormalButtonClick"); }

// Asks the alliance for the war phase at the current server time, paired with the number the start
// pop-up counts down. Without an alliance the answer is the gap period and 0, so callers need no
// null check: the countdown is given 0 and the unlock pop-up behaves as outside sign-up.
std::pair<AllianceWarStatus, int32_t> WarStatus() {
    const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance;
    return alliance ? alliance->GetAllianceWarStatus(Foundation::Utility::GetServerTimeStamp()) : std::pair{AllianceWarStatus::GapPeriod, 0};
}

}  // namespace

// ---- War start pop-up ------------------------------------------------------------------------------------------

void AllianceWarPopupModelView::UpdateInternalData() { NextTimeDownTime = WarStatus().second; }

// Passes on the seconds stored by the last model update; the war status is not asked again here.
void AllianceWarPopupView::Refresh() {
    if (::ShowTimeText* countdown = ShowTimeText.Get())
        countdown->SetTime(ModelView().NextTimeDownTime, true, nullptr, false);
}

void AllianceWarPopupView::GoButtonClick() {
    NoticeButtonSound();
    // Without a UI manager no page is opened, yet the pop-up still closes below.
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(AllianceViewName, std::make_shared<AllianceViewIps>(AllianceViewPageType::GvgPanel, false));
    CloseMethod();
}

void AllianceWarPopupView::BeforeBaseOnEnable() {
    // The callback captures the bare this pointer, so the handle is kept only from enable to
    // disable and must not outlive the view.
    _goClick = HoldClick(GoButton, [this] { GoButtonClick(); });
}
void AllianceWarPopupView::BeforeBaseOnDisable() { _goClick.reset(); }

// The type is registered under the class name, while the view's Name is "GVGStartPopup"; the two
// strings are separate keys and must not be swapped.
void AllianceWarPopupView::RegisterType() {
    auto& type = RegisterScreenType<AllianceWarPopupView>("AllianceWarPopupView");
    engine::AddField(type, "ShowTimeText", &AllianceWarPopupView::ShowTimeText);
    engine::AddField(type, "GoButton", &AllianceWarPopupView::GoButton);
}

// ---- War-unlocked pop-up ---------------------------------------------------------------------------------------

void AllianceWarUnlockPopupModelView::UpdateInternalData() {
    // No alliance counts as the gap period, so the flag is then false.
    IsSignUpTime = WarStatus().first == AllianceWarStatus::SignUp;
}

void AllianceWarUnlockView::Refresh() {
    Utility::SetTextContent(
        ContentText, I18N::GetString(ModelView().IsSignUpTime ? "gvg_unlock_popup_info" : "gvg_unlock_popup_info1"));
}

void AllianceWarUnlockView::ButtonClick() {
    NoticeButtonSound();
    // The flag comes from the last model update, so the click follows the same phase as the text
    // on screen. The limit is inclusive: a defence holding exactly SignUpHeroCount heroes still
    // opens the editor, one hero more only closes the pop-up. The cast makes both sides of the
    // comparison unsigned.
    if (ModelView().IsSignUpTime &&
        AllianceGvgView::DefenceHeroCount() <= static_cast<size_t>(AllianceGvgView::SignUpHeroCount))
        AllianceGvgView::OpenDefenceEditor(true);
    CloseMethod();
}

void AllianceWarUnlockView::BeforeBaseOnEnable() {
    _click = HoldClick(Button, [this] { ButtonClick(); });
}
void AllianceWarUnlockView::BeforeBaseOnDisable() { _click.reset(); }

void AllianceWarUnlockView::RegisterType() {
    auto& type = RegisterScreenType<AllianceWarUnlockView>("AllianceWarUnlockView");
    engine::AddField(type, "Button", &AllianceWarUnlockView::Button);
    engine::AddField(type, "ContentText", &AllianceWarUnlockView::ContentText);
}

// ---- Rules pop-up ----------------------------------------------------------------------------------------------

namespace {

// The schedule's skills; a schedule whose rule names a missing stage gives none, with one logged error.
template <class F>
auto SkillsOf(const std::shared_ptr<WarScheduleTime>& schedule, F get) -> decltype(get(*schedule)) {
    // A missing schedule is no error and gives nothing without a log entry. Since this helper
    // returns whatever type the getter returns, the getter has to return an optional for nullopt
    // to fit.
    if (!schedule) return std::nullopt;
    try {
        return get(*schedule);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("GvgIntroducePopupView: the war's stage skills are unreadable: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace

void GvgIntroducePopupView::SetData(const std::any& param) {
    // The pointer form of any_cast gives null for another type instead of throwing. The type must
    // match exactly: a plain int 1 is not an IntroPage and so leads to the rules page, not to
    // SkillRule.
    const IntroPage* page = std::any_cast<IntroPage>(&param);
    _page = page ? *page : IntroPage::Rule;
    ModelView().SetData();
}

// Shared by the three tab buttons. The page is stored before Refresh, which reads it and may turn
// it back to Rule when there is no stage skill.
void GvgIntroducePopupView::ShowPage(IntroPage page) {
    NoticeButtonSound();
    _page = page;
    Refresh();
}

void GvgIntroducePopupView::RuleButtonClick() { ShowPage(IntroPage::Rule); }
void GvgIntroducePopupView::SkillRuleButtonClick() { ShowPage(IntroPage::SkillRule); }
void GvgIntroducePopupView::HistoryButtonClick() { ShowPage(IntroPage::History); }

void GvgIntroducePopupView::ShowSkill(const std::string& skillId, const engine::Ref<engine::Image>& icon,
                                      const engine::Ref<engine::Text>& name,
                                      const engine::Ref<engine::Text>& description) {
    const GdsSkill* skill = OptionalRecord(GdsManager::IdSkillDictionary, skillId);
    // An unknown id leaves the three widgets with whatever they showed before; the rest of the
    // page is still filled.
    if (!skill) {
        engine::Log::Error("GvgIntroducePopupView: no skill \"" + skillId + "\"");
        return;
    }
    AllianceSettingsText::SetSprite(icon, skill->Icon, this);
    Utility::SetTextContent(name, I18N::GetString(skill->DisplayName));
    Utility::SetTextContent(description, I18N::GetString(skill->Description));
}

void GvgIntroducePopupView::Refresh() {
    // Read again on each refresh, so a change of schedule while the pop-up is open shows at the
    // next tab click.
    const std::shared_ptr<WarScheduleTime> schedule = GdsAllianceWarSetting::GetAllianceWarTime(Foundation::Utility::GetServerTimeStamp());
    const std::optional<std::string> skill =
        SkillsOf(schedule, [](const WarScheduleTime& s) { return s.GetStageSkillId(); });
    if (engine::Button* button = SkillRuleButton.Get()) button->GetNode()->SetActive(skill.has_value());
    // Must come before the tabs and panels are set. With SkillRule asked for and no skill, _page
    // becomes Rule, so the rules panel opens and its button is the disabled one. The change is
    // kept: a later refresh that does find a skill stays on Rule until the player picks the tab.
    if (_page == IntroPage::SkillRule && !skill) _page = IntroPage::Rule;
    // The button of the open page is disabled, so exactly one panel is active and its own tab
    // cannot be clicked again.
    Utility::SetInteractable(RuleButton, _page != IntroPage::Rule);
    Utility::SetInteractable(SkillRuleButton, _page != IntroPage::SkillRule);
    Utility::SetInteractable(HistoryButton, _page != IntroPage::History);
    Utility::SetActive(RulePanel, _page == IntroPage::Rule);
    Utility::SetActive(SkillRulePanel, _page == IntroPage::SkillRule);
    Utility::SetActive(HistoryPanel, _page == IntroPage::History);
    // The setting record may be absent; the chest score in the text is then 0.
    const GdsAllianceWarSetting* setting = GdsManager::GdsAllianceWarSetting;
    Utility::SetTextContent(
        RuleText,
        I18N::GetString("gvg_rule_info", {GdsAllianceWarSetting::GetAllianceWarRewardScore(AllianceWarResult::Win),
                                          GdsAllianceWarSetting::GetAllianceWarRewardScore(AllianceWarResult::Draw),
                                          GdsAllianceWarSetting::GetAllianceWarRewardScore(AllianceWarResult::Fail),
                                          setting ? setting->ChestMaxScore : 0}));
    // Past this point skill holds a value, because the fallback above has already moved a page
    // without one to Rule. The dereference below depends on that order.
    if (_page != IntroPage::SkillRule) return;
    ShowSkill(*skill, SkillIconImage, SkillNameText, SkillDescText);
    const std::optional<std::vector<std::string>> super =
        SkillsOf(schedule, [](const WarScheduleTime& s) { return s.GetSuperStageSkillId(); });
    // Both super slots are filled or neither is. With one id nothing is written to them, with
    // three the third is ignored; the ordinary skill above stays shown in either case.
    if (!super || super->size() < 2) return;
    ShowSkill((*super)[0], Skill1IconImage, Skill1NameText, Skill1DescText);
    ShowSkill((*super)[1], Skill2IconImage, Skill2NameText, Skill2DescText);
}

void GvgIntroducePopupView::BeforeBaseOnEnable() {
    // The handles are appended, so the clear on disable is what keeps a second enable from holding
    // two sets and running each click twice.
    _clicks.push_back(HoldClick(RuleButton, [this] { RuleButtonClick(); }));
    _clicks.push_back(HoldClick(SkillRuleButton, [this] { SkillRuleButtonClick(); }));
    _clicks.push_back(HoldClick(HistoryButton, [this] { HistoryButtonClick(); }));
}

void GvgIntroducePopupView::BeforeBaseOnDisable() { _clicks.clear(); }

void GvgIntroducePopupView::RegisterType() {
    using V = GvgIntroducePopupView;
    auto& type = RegisterScreenType<V>("GvgIntroducePopupView");
// Builds the registered key from the member's own name, so renaming a member here changes its key
// too.
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(RuleButton);
    PL_FIELD(SkillRuleButton);
    PL_FIELD(HistoryButton);
    PL_FIELD(RulePanel);
    PL_FIELD(RuleText);
    PL_FIELD(SkillRulePanel);
    PL_FIELD(HistoryPanel);
    PL_FIELD(SkillIconImage);
    PL_FIELD(SkillNameText);
    PL_FIELD(SkillDescText);
    PL_FIELD(Skill1IconImage);
    PL_FIELD(Skill1NameText);
    PL_FIELD(Skill1DescText);
    PL_FIELD(Skill2IconImage);
    PL_FIELD(Skill2NameText);
    PL_FIELD(Skill2DescText);
#undef PL_FIELD
}

// ---- Super chest pop-up ----------------------------------------------------------------------------------------

void SuperAllianceWarChestPopupView::SetData(const std::any& param) {
    // Only a std::string matches; a string literal stored in the any is a const char pointer and
    // is ignored. The early return also skips the model's SetData.
    const std::string* id = std::any_cast<std::string>(&param);
    if (!id) return;
    _id = *id;
    Utility::SetActive(WaitCollect, false);
    ModelView().SetData();
}

void SuperAllianceWarChestPopupView::CollectButtonClick() {
    // The cover goes up before the command runs, so a result that arrives during Execute still
    // finds it up and takes it down.
    Utility::SetActive(WaitCollect, true);
    if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance)
        std::make_shared<ClaimAllianceWarSuperTreasureRewardCommand>(Foundation::Utility::GetServerTimeStamp(), user)->Execute();
}

// Ends the claim: the cover comes down, the yield is shown in its own pop-up, and this one closes
// last.
void SuperAllianceWarChestPopupView::CollectSuccess(const std::shared_ptr<YieldResult>& result) {
    Utility::SetActive(WaitCollect, false);
    ViewHelper::ShowChargeYieldPopup(result);
    CloseMethod();
}

void SuperAllianceWarChestPopupView::BeforeBaseOnEnable() {
    _collectClick = HoldClick(CollectButton, [this] { CollectButtonClick(); });
    // The success arrives through a shared event, not as a return value of the command, so the
    // pop-up can only react while this handle is held.
    _collectSuccess = Hold(ModelViewRespondListener::ClaimAllianceWarSuperRewardEvent,
                           [this](const std::shared_ptr<YieldResult>& result) { CollectSuccess(result); });
}

void SuperAllianceWarChestPopupView::BeforeBaseOnDisable() {
    _collectClick.reset();
    _collectSuccess.reset();
}

void SuperAllianceWarChestPopupView::RegisterType() {
    auto& type = RegisterScreenType<SuperAllianceWarChestPopupView>("SuperAllianceWarChestPopupView");
    engine::AddField(type, "CollectButton", &SuperAllianceWarChestPopupView::CollectButton);
    engine::AddField(type, "WaitCollect", &SuperAllianceWarChestPopupView::WaitCollect);
}
