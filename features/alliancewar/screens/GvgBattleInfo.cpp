/*
 * Turns the alliance's war state into plain display values and paints them on the panel. The
 * view's RefreshView stores the buff form and passes the request to the model, which raises a flag
 * and signals a data change. UpdateInternalData lowers that flag, reads status and schedule for
 * one moment of server time, and picks by phase between a blank opponent and the real one. Refresh
 * then paints from those values, with three show flags deciding which panels appear. Clicks and
 * buff tips read the same model; they are wired in OnEnable and unhooked in OnDisable.
 */
#include "features/alliancewar/screens/GvgBattleInfo.h"

#include <algorithm>
#include <stdexcept>

#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "startup/boot/StartupHooks.h"
#include "ui/cards/HeroUtil.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"
#include "ui/widgets/ShowTimeText.h"

using AllianceSettingsText::HoldClick;
using PlinthUtils::Utility;
using Status = AllianceWarStatus;

namespace {

// An empty id means "no skill" and skips the dictionary lookup, so callers have just one null case
// to handle.
const GdsSkill* Skill(const std::string& id) {
    return id.empty() ? nullptr : OptionalRecord(GdsManager::IdSkillDictionary, id);
}

}  // namespace

float GvgBattleInfoModelView::ScoreBar(int32_t own, int32_t enemy) {
    if (own == 0 && enemy == 0) return 0.5f;
    // Both scores are converted before the addition, so two large int32_t scores cannot overflow
    // the sum.
    const float sum = static_cast<float>(own) + static_cast<float>(enemy);
    // Scores are not negative; a sum of 0 from opposite signs would divide by zero, so it counts as even.
    const float value = sum == 0.0f ? 0.5f : static_cast<float>(own) / sum;
    // The clamp keeps a strip of both sides visible: 300 against 100 gives 0.75 as it is, while
    // 1000 against 0 gives 1.0 and is cut to 0.8.
    return std::clamp(value, 0.2f, 0.8f);
}

// Loaded alliance data is not enough: a refresh must also have been requested since the last
// UpdateInternalData, which clears the flag.
bool GvgBattleInfoModelView::DataReady() const {
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    return _refreshView && alliance && alliance->GetData;
}

void GvgBattleInfoModelView::RefreshView() {
    // Set before the event is raised, because DataReady reports false while the flag is down.
    _refreshView = true;
    InvokeDataChangeEvent();
}

// Blanks the opponent and both scores for phases or alliances without a match. The energies and
// the war result keep their last values, which Refresh does not paint while ShowEnergyInfo and
// ShowResult are false.
void GvgBattleInfoModelView::DefaultShow(bool base) {
    MyAllianceScore = 0;
    OtherAllianceScore = 0;
    ShowResult = false;
    ShowBaseInfo = base;
    OtherAllianceName.clear();
    OtherAllianceFrame.clear();
    OtherAllianceIcon.clear();
    OtherAllianceId.clear();
    ShowEnergyInfo = false;
}

// Copies the match data and sets the three show flags. Without war info the copied fields keep
// their earlier values, but the flags are still set.
void GvgBattleInfoModelView::AllianceShow(bool result, bool base, bool energy) {
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    if (const std::shared_ptr<::AllianceWarInfo> info = alliance ? alliance->AllianceWarInfo : nullptr) {
        MyAllianceScore = info->MyAllianceScore;
        OtherAllianceName = info->OtherAllianceName;
        OtherAllianceFrame = info->OtherAllianceFrame;
        OtherAllianceIcon = info->OtherAllianceIcon;
        OtherAllianceScore = info->OtherAllianceScore;
        OtherAllianceId = info->OtherAllianceId;
        MyAllianceEnergy = info->MyAllianceEnergy;
        OtherAllianceEnergy = info->OtherAllianceEnergy;
    }
    ShowResult = result;
    ShowBaseInfo = base;
    ShowEnergyInfo = energy;
}

void GvgBattleInfoModelView::UpdateInternalData() {
    // The request is used up before the alliance check, so an update without an alliance also
    // consumes it.
    _refreshView = false;
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    if (!alliance) return;
    // One time stamp serves the status, the schedule and the bye check, so they cannot disagree
    // when a phase changes between two calls.
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    const auto [status, seconds] = alliance->GetAllianceWarStatus(now);
    const std::shared_ptr<WarScheduleTime> schedule = GdsAllianceWarSetting::GetAllianceWarTime(now);
    AllianceWarStatus = status;
    NextTimeDownTime = seconds;
    IsBye = alliance->IsBye(now);
    // Seconds until the results close, cut at 0 once that moment has passed: an end 90 seconds
    // ahead gives 90, one 10 seconds ago gives 0. The maximum is taken in 64 bits, before the
    // value is narrowed.
    AllianceWarEndTime = static_cast<int32_t>(std::max<int64_t>(0, schedule->ResultEndTime - now));
    const std::shared_ptr<::AllianceWarInfo> info = alliance->AllianceWarInfo;
    const bool signed_ = alliance->GetAllianceWarSignUp();
    // A signed-up alliance with a bye has no opponent, so it takes the DefaultShow path in the
    // phases below, just like one that did not sign up.
    const bool playing = signed_ && !IsBye;
    // Each case sets the show flags, and with them what Refresh displays. DefaultShow(signed_)
    // gives a signed-up alliance the phase text, while one that is not signed up gets the
    // countdown to the end of the round.
    switch (status) {
        case Status::GapPeriod:
            DefaultShow(false);
            break;
        case Status::SignUp:
            // During sign-up the flag comes from AllianceWarApply; the later phases use the
            // sign-up state instead. The base information shows here whether or not the alliance
            // has applied.
            AllianceWarSettingApply = alliance->AllianceWarApply;
            DefaultShow(true);
            break;
        case Status::Matching:
            AllianceWarSettingApply = signed_;
            DefaultShow(signed_);
            break;
        case Status::PreparationBeforeWar:
            AllianceWarSettingApply = signed_;
            if (playing)
                AllianceShow(false, true, false);
            else
                DefaultShow(signed_);
            break;
        case Status::Fighting:
            AllianceWarSettingApply = signed_;
            if (playing)
                AllianceShow(false, true, true);
            else
                DefaultShow(signed_);
            break;
        case Status::Settlement:
        case Status::End:
            AllianceWarSettingApply = signed_;
            if (playing) {
                // The leading :: is needed because the model has a field named AllianceWarResult
                // that hides the enum inside its methods. Missing war info counts as Null, meaning
                // no result yet.
                const ::AllianceWarResult result = info ? info->AllianceWarResult : ::AllianceWarResult::Null;
                // A Null result keeps the result panel hidden. Settlement then shows the
                // accounting text, while End clears the base flag, so Refresh falls through to the
                // round-end countdown.
                AllianceShow(result != ::AllianceWarResult::Null, status == Status::Settlement, true);
                AllianceWarResult = result;
            } else {
                DefaultShow(signed_);
            }
            break;
        default:
            // An unknown status stops the update here, so a new enum value needs its own case
            // above.
            throw std::out_of_range("AllianceWarStatus");
    }
    // A schedule without a stage skill yields an empty id, which Skill turns into null and
    // ShowBuff into an empty slot.
    StageSkillId = schedule->GetStageSkillId().value_or(std::string());
    IsSuper = info && info->IsSuper;
    SuperStageSkillId = schedule->GetSuperStageSkillId().value_or(std::vector<std::string>());
    MyAllianceId = alliance->Id;
    MyAllianceName = alliance->AllianceName;
    MyAllianceFrame = alliance->AllianceFlag;
    MyAllianceIcon = alliance->AllianceIcon;
    // Must come after the switch, since DefaultShow and AllianceShow set the two scores it reads.
    ScoreProgress = ScoreBar(MyAllianceScore, OtherAllianceScore);
}

void GvgBattleInfo::RefreshView(bool showBuffInAllianceView) {
    // Stored before the model is asked to refresh, because Refresh reads it to choose the buff
    // layout.
    _showBuffInAllianceView = showBuffInAllianceView;
    ModelView().RefreshView();
}

std::string GvgBattleInfo::PhaseTextKey(const GvgBattleInfoModelView& m) {
    switch (m.AllianceWarStatus) {
        case Status::SignUp:
            return "gvg_register_end_cd";
        case Status::Matching:
            return "gvg_matching_end_cd";
        case Status::PreparationBeforeWar:
            return "gvg_war_start_cd";
        case Status::Fighting:
            return "gvg_war_end_cd";
        case Status::Settlement:
            return "gvg_accounting";
        case Status::End:
            // A bye alliance that signed up still has base information in the End phase and gets
            // the round-end text. GapPeriod has no text and falls to the default.
            return m.IsBye && m.AllianceWarSettingApply ? "gvg_round_end_cd" : "";
        default:
            return "";
    }
}

// Shows one buff slot. The panel is switched on even without a skill; then the icon is hidden and
// the name blanked, so the slot stays visible but empty. A missing id and an empty id are treated
// alike.
void GvgBattleInfo::ShowBuff(const engine::NodeRef& panel, const engine::Ref<engine::Image>& icon,
                             const engine::Ref<engine::Text>& name, const std::optional<std::string>& skillId) {
    if (!panel.Get()) return;
    Utility::SetActive(panel, true);
    const GdsSkill* skill = skillId ? Skill(*skillId) : nullptr;
    if (engine::Image* image = icon.Get()) image->GetNode()->SetActive(skill != nullptr);
    if (!skill) {
        Utility::SetTextContent(name, "");
        return;
    }
    AllianceSettingsText::SetSprite(icon, skill->Icon, this);
    Utility::SetTextContent(name, I18N::GetString(skill->DisplayName));
}

void GvgBattleInfo::Refresh() {
    const GvgBattleInfoModelView& m = ModelView();
    Utility::SetSlider(ScoreSlider, m.ScoreProgress);
    Utility::SetTextContent(MyAllianceScoreText, std::to_string(m.MyAllianceScore));
    Utility::SetTextContent(MyAllianceNameText, m.MyAllianceName);
    Utility::SetTextContent(OtherAllianceScoreText, std::to_string(m.OtherAllianceScore));
    AllianceSettingsText::SetSprite(MyAllianceIconImage, AllianceSettingsText::IconSprite(m.MyAllianceIcon), this);
    AllianceSettingsText::SetSprite(MyAllianceFlagImage, AllianceSettingsText::FlagSprite(m.MyAllianceFrame), this);

    // The opponent's name is empty after DefaultShow, so the placeholder name and the default flag
    // stand in for it.
    Utility::SetTextContent(OtherAllianceNameText, m.OtherAllianceName.empty() ? UnknownName : m.OtherAllianceName);
    AllianceSettingsText::SetSprite(OtherAllianceFlagImage,
                                    m.OtherAllianceFrame.empty()
                                        ? std::optional<std::string>(DefaultFlagPath)
                                        : AllianceSettingsText::FlagSprite(m.OtherAllianceFrame),
                                    this);
    if (engine::Image* icon = OtherAllianceIconImage.Get()) {
        // The icon has no placeholder, so its node is hidden when there is no opponent icon and
        // shown again once there is one.
        icon->GetNode()->SetActive(!m.OtherAllianceIcon.empty());
        if (!m.OtherAllianceIcon.empty())
            AllianceSettingsText::SetSprite(OtherAllianceIconImage, AllianceSettingsText::IconSprite(m.OtherAllianceIcon),
                                            this);
    }

    // Returns nullopt past the end of the list. With one super skill, index 0 gives its id and
    // index 1 leaves the second slot empty.
    auto superSkill = [&m](size_t index) -> std::optional<std::string> {
        if (index < m.SuperStageSkillId.size()) return m.SuperStageSkillId[index];
        return std::nullopt;
    };
    // There are three layouts: the hall form shows both super slots and the stage buff, a super
    // war on the map shows the super slots alone, and a normal war on the map shows the stage buff
    // alone.
    if (_showBuffInAllianceView || m.IsSuper) {
        // Hidden first because ShowBuff activates its panel: in the hall form the call below turns
        // it back on, so the order matters.
        Utility::SetActive(BuffPanel, false);
        ShowBuff(SuperBuff1Panel, SuperBuff1Icon, SuperBuff1NameText, superSkill(0));
        ShowBuff(SuperBuff2Panel, SuperBuff2Icon, SuperBuff2NameText, superSkill(1));
        if (_showBuffInAllianceView) ShowBuff(BuffPanel, BattleBuffIcon, BattleBuffNameText, m.StageSkillId);
    } else {
        Utility::SetActive(SuperBuff1Panel, false);
        Utility::SetActive(SuperBuff2Panel, false);
        ShowBuff(BuffPanel, BattleBuffIcon, BattleBuffNameText, m.StageSkillId);
    }

    Utility::SetActive(ResultPanel, m.ShowResult);
    Utility::SetActive(WinPanel, m.ShowResult && m.AllianceWarResult == AllianceWarResult::Win);
    Utility::SetActive(FailPanel, m.ShowResult && m.AllianceWarResult == AllianceWarResult::Fail);
    Utility::SetActive(DownTimePanel, m.ShowResult && m.AllianceWarResult == AllianceWarResult::Draw);

    // Base and result panels exclude each other. While a result shows, the text and countdown
    // below are left untouched.
    Utility::SetActive(BaseInfoPanel, !m.ShowResult);
    if (!m.ShowResult) {
        if (m.ShowBaseInfo) {
            const std::string key = PhaseTextKey(m);
            Utility::SetActive(InfoPanel, !key.empty());
            if (!key.empty()) Utility::SetTextContent(TipText, I18N::GetString(key));
            if (ShowTimeText* countDown = CountDown.Get()) countDown->SetTime(m.NextTimeDownTime, !key.empty(), nullptr, false);
        } else if (m.AllianceWarStatus == Status::GapPeriod) {
            Utility::SetActive(InfoPanel, false);
        } else {
            Utility::SetActive(InfoPanel, true);
            Utility::SetTextContent(TipText, I18N::GetString("gvg_round_end_cd"));
            // Uses AllianceWarEndTime, not the time to the next phase, because the text above
            // speaks of the whole round.
            if (ShowTimeText* countDown = CountDown.Get()) countDown->SetTime(m.AllianceWarEndTime, true, nullptr, false);
        }
    }

    Utility::SetActive(MyAllianceEnergyPanel, m.ShowEnergyInfo);
    Utility::SetActive(OtherAllianceEnergyPanel, m.ShowEnergyInfo);
    if (m.ShowEnergyInfo) {
        Utility::SetTextContent(MyAllianceEnergyText, std::to_string(m.MyAllianceEnergy));
        Utility::SetTextContent(OtherAllianceEnergyText, std::to_string(m.OtherAllianceEnergy));
    }
}

void GvgBattleInfo::ShowBuffTip(int32_t index, FloatViewAlignmentType alignment, float disX, float disY) {
    const GvgBattleInfoModelView& m = ModelView();
    std::string id;
    // Index 0 is the stage buff and index n is super skill n - 1. With one super skill, index 2
    // fails the test 1 < 1, the id stays empty and no tip opens.
    if (index == 0)
        id = m.StageSkillId;
    else if (static_cast<size_t>(index - 1) < m.SuperStageSkillId.size())
        id = m.SuperStageSkillId[static_cast<size_t>(index - 1)];
    const GdsSkill* skill = Skill(id);
    if (!skill) return;
    const std::string title = I18N::GetString(skill->DisplayName);
    const std::string desc = HeroUtil::GetSkillDescription(*skill, 1, 0, 0);
    const FloatTarget* target = index == 0 ? BuffFloatTarget.Get()
                                           : (index == 1 ? SuperBuff1FloatTarget.Get() : SuperBuff2FloatTarget.Get());
    // Without the matching float target, the tip is placed at the view's own node.
    const engine::NodeRef place(target ? target->GetNode() : GetNode());
    // The callback captures copies and a node reference instead of this, so it does not depend on
    // the model or the view when it runs.
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [=](FloatView* view) {
        if (view) view->NormalSetData(place.Get(), title, desc, alignment, disX, disY);
    });
}

void GvgBattleInfo::MyAllianceClick() {
    StartupHooks::PlayBaseSound("NormalButtonClick");
    const GvgBattleInfoModelView& m = ModelView();
    ViewHelper::ShowAllianceInfoPopupView(m.MyAllianceId, true, true, m.MyAllianceEnergy);
}

void GvgBattleInfo::OtherAllianceClick() {
    StartupHooks::PlayBaseSound("NormalButtonClick");
    const GvgBattleInfoModelView& m = ModelView();
    // After DefaultShow there is no opponent id, so the tap makes its sound but opens nothing.
    if (m.OtherAllianceId.empty()) return;
    ViewHelper::ShowAllianceInfoPopupView(m.OtherAllianceId, true, true, m.OtherAllianceEnergy);
}

void GvgBattleInfo::OnEnable() {
    ViewBase<GvgBattleInfoModelView>::OnEnable();
    // The position in this array is the index handed to ShowBuffTip, so the order must stay stage
    // buff, first super buff, second super buff.
    FloatTarget* targets[] = {BuffFloatTarget.Get(), SuperBuff1FloatTarget.Get(), SuperBuff2FloatTarget.Get()};
    for (int32_t i = 0; i < 3; ++i)
        if (targets[i])
            targets[i]->ClickDownEvent = [this, i](FloatViewAlignmentType alignment, float x, float y) {
                ShowBuffTip(i, alignment, x, y);
            };
    // The click handles are kept in _subscriptions until OnDisable clears them; a button that is
    // not set is skipped.
    if (MyAllianceButton.Get()) _subscriptions.push_back(HoldClick(MyAllianceButton, [this] { MyAllianceClick(); }));
    if (OtherAllianceButton.Get())
        _subscriptions.push_back(HoldClick(OtherAllianceButton, [this] { OtherAllianceClick(); }));
}

// Undoes OnEnable in reverse, with the base call last. The handlers hold a raw this pointer, so
// they must not stay attached past this point.
void GvgBattleInfo::OnDisable() {
    for (FloatTarget* target : {BuffFloatTarget.Get(), SuperBuff1FloatTarget.Get(), SuperBuff2FloatTarget.Get()})
        if (target) target->ClickDownEvent = nullptr;
    _subscriptions.clear();
    ViewBase<GvgBattleInfoModelView>::OnDisable();
}

void GvgBattleInfo::RegisterType() {
    using engine::AddField;
    using V = GvgBattleInfo;
    auto& registry = engine::ComponentRegistry::Instance();
    // A second call finds the type and returns, so the fields are added once.
    if (registry.Find("GvgBattleInfo")) return;
    auto& type = registry.Register<V>("GvgBattleInfo", engine::PhaseEndOfFrame);
    // The registered name is a string separate from the member pointer: renaming a member here
    // does not rename its field, and a new widget needs its own line.
    AddField(type, "ScoreSlider", &V::ScoreSlider);
    AddField(type, "MyAllianceScoreText", &V::MyAllianceScoreText);
    AddField(type, "MyAllianceNameText", &V::MyAllianceNameText);
    AddField(type, "MyAllianceFlagImage", &V::MyAllianceFlagImage);
    AddField(type, "MyAllianceIconImage", &V::MyAllianceIconImage);
    AddField(type, "MyAllianceButton", &V::MyAllianceButton);
    AddField(type, "OtherAllianceScoreText", &V::OtherAllianceScoreText);
    AddField(type, "OtherAllianceNameText", &V::OtherAllianceNameText);
    AddField(type, "OtherAllianceFlagImage", &V::OtherAllianceFlagImage);
    AddField(type, "OtherAllianceIconImage", &V::OtherAllianceIconImage);
    AddField(type, "OtherAllianceButton", &V::OtherAllianceButton);
    AddField(type, "MyAllianceEnergyPanel", &V::MyAllianceEnergyPanel);
    AddField(type, "MyAllianceEnergyText", &V::MyAllianceEnergyText);
    AddField(type, "OtherAllianceEnergyPanel", &V::OtherAllianceEnergyPanel);
    AddField(type, "OtherAllianceEnergyText", &V::OtherAllianceEnergyText);
    AddField(type, "BuffPanel", &V::BuffPanel);
    AddField(type, "BattleBuffIcon", &V::BattleBuffIcon);
    AddField(type, "BattleBuffNameText", &V::BattleBuffNameText);
    AddField(type, "BuffFloatTarget", &V::BuffFloatTarget);
    AddField(type, "SuperBuff1Panel", &V::SuperBuff1Panel);
    AddField(type, "SuperBuff1Icon", &V::SuperBuff1Icon);
    AddField(type, "SuperBuff1NameText", &V::SuperBuff1NameText);
    AddField(type, "SuperBuff1FloatTarget", &V::SuperBuff1FloatTarget);
    AddField(type, "SuperBuff2Panel", &V::SuperBuff2Panel);
    AddField(type, "SuperBuff2Icon", &V::SuperBuff2Icon);
    AddField(type, "SuperBuff2NameText", &V::SuperBuff2NameText);
    AddField(type, "SuperBuff2FloatTarget", &V::SuperBuff2FloatTarget);
    AddField(type, "BaseInfoPanel", &V::BaseInfoPanel);
    AddField(type, "InfoPanel", &V::InfoPanel);
    AddField(type, "TipText", &V::TipText);
    AddField(type, "CountDown", &V::CountDown);
    AddField(type, "ResultPanel", &V::ResultPanel);
    AddField(type, "WinPanel", &V::WinPanel);
    AddField(type, "FailPanel", &V::FailPanel);
    AddField(type, "DownTimePanel", &V::DownTimePanel);
}
