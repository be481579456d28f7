/*
 * Copies the player's mission record, the user and the alliance's activity into a model, then
 * draws the page from that model and the current time. The model holds facts such as scores,
 * window times and claim eligibility, while the phase is worked out from the clock at each draw or
 * click, so the same model gives different pages as time passes. Refresh draws the whole page and
 * calls CountDownTips, which then redraws the phase-dependent parts by itself when its countdowns
 * end. Server data is asked for again when a start time is reached or a chest has been claimed.
 * Click and claim handlers live only between OnEnable and OnDisable.
 */
#include "features/alliance/missions/AllianceMissionActivityView.h"

#include <algorithm>

#include "features/alliance/missions/AllianceMissionCommands.h"
#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "features/ranking/LeaderBoardItemCardView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/alliance/GdsAllianceMission.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "player/records/ModeRecords.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"

using AllianceSettingsText::Hold;
using AllianceSettingsText::HoldClick;
using PlinthUtils::Utility;

void AllianceMissionActivityModelView::UpdateInternalData() {
    const UserAllianceMissionData* mission = alliance_mission::PlayerMission();
    const std::shared_ptr<UserData> user = alliance_mission::User();
    const std::shared_ptr<AllianceData> alliance = alliance_mission::Alliance();
    ChestGroupId = mission ? mission->ChestGroupId : std::string();
    JoinAllianceTime = user ? user->JoinAllianceTime : 0;
    NextStartTimeOnUser = mission ? mission->NextStartTime : 0;
    // Without a chest group the fields below keep whatever an earlier call gave them. Refresh
    // tests ChestGroupId before reading them, and NextStartTimeOnUser is set above this return
    // because the not-in-activity panel still needs it.
    if (ChestGroupId.empty()) return;

    const std::shared_ptr<::AllianceMissionData> activity = alliance ? alliance->AllianceMissionData : nullptr;
    ViewStartTime = activity ? activity->ViewStartTime : 0;
    ViewEndTime = activity ? activity->ViewEndTime : 0;
    EndTime = activity ? activity->EndTime : 0;
    NextTime = activity ? activity->NextTime : 0;
    Score = activity ? activity->Score : 0;
    const GdsAllianceMissionSetting* setting = alliance_mission::Setting();
    KeyNeedScore = setting ? setting->GetKeyCost : 0;
    SelfPoint = alliance ? alliance->PlayerAllianceMissionPoint : 0;

    // An empty chest group names no chest.
    const std::vector<std::string> chests = alliance_mission::ChestList(ChestGroupId);
    const int32_t level = user ? user->GetAllianceMissionBoxLevel(SelfPoint) : 0;
    // Levels count from 1 and the list from 0: level 3 reads chests[2]. Level 0, no chest reached
    // yet, is clamped and also reads chests[0], so the current chest is then the first one. A
    // level beyond the list gives no chest, and the icon and name stay empty.
    const size_t index = static_cast<size_t>(std::max(0, level - 1));
    const GdsAllianceChest* current = index < chests.size() ? alliance_mission::Chest(chests[index]) : nullptr;
    const GdsAllianceChest* first = chests.empty() ? nullptr : alliance_mission::Chest(chests.front());
    BoxLevelIcon = current ? current->IconPath : std::string();
    BoxName = current ? current->DisplayName : std::string();
    FirstLevelIcon = first ? first->IconPath : std::string();
    FirstBoxName = first ? first->DisplayName : std::string();

    CurrentMemberNum = alliance ? alliance->CurrentMemberNum : 0;
    MaxMemberNum = MaxMemberNumber;
    BoxStatus = mission ? mission->BoxState : ScheduledTaskStatus::Unaccepted;
    // Holds the conditions that do not depend on the clock; Refresh, MayOpenChest and ChestClick
    // add the time checks. The player needs the first chest's points, and the alliance needs the
    // key: with 120 own points against 100 required, but an alliance score of 5000 against a key
    // cost of 6000, this is false. A collected chest also makes it false, which is what stops a
    // second claim from the page.
    CanClaim = first && SelfPoint >= first->PointRequirement && Score >= KeyNeedScore &&
               BoxStatus != ScheduledTaskStatus::Collected;

    // Members who left keep their points in the record but are not listed.
    std::vector<std::pair<std::string, int32_t>> ranked;
    if (activity && alliance)
        for (const auto& [id, points] : activity->MemberScore)
            if (alliance->AllianceMemberData.get(id)) ranked.emplace_back(id, points);
    // Highest points first. The stable sort leaves members with equal points in the order
    // MemberScore yields them, so 50, 80, 50 becomes 80, then the first 50, then the second, and
    // ties do not swap between redraws of the same data.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    AllianceMemberRankingList.clear();
    for (auto& [id, points] : ranked) AllianceMemberRankingList.push_back(std::move(id));
    WorldRank = alliance ? alliance->AllianceMissionWorldRank : 0;
}

void AllianceMissionActivityView::SetData() {
    ModelView().SetData();
    alliance_mission::StoreText(alliance_mission::ActivityNewKey, "1");
}

void AllianceMissionActivityView::ShowChest(bool current) {
    const AllianceMissionActivityModelView& model = ModelView();
    alliance_mission::ShowIcon(ChestImage, current ? model.BoxLevelIcon : model.FirstLevelIcon, this);
    const std::string& name = current ? model.BoxName : model.FirstBoxName;
    // An empty name means there is no chest record, so the label is blanked instead of looking up
    // an empty key.
    Utility::SetTextContent(ChestNameText, name.empty() ? std::string() : I18N::GetString(name));
}

// Hides the not-in-activity panel first and then takes one of two paths: without a chest group
// just the panel and its countdown are set, otherwise the whole activity is drawn. Both paths read
// the model as it stands and do not reload it.
void AllianceMissionActivityView::Refresh() {
    const AllianceMissionActivityModelView& model = ModelView();
    const int64_t now = alliance_mission::Now();
    Utility::SetActive(NotInActivityPanel, false);
    if (model.ChestGroupId.empty()) {
        Utility::SetActive(NotInActivityPanel, true);
        // A start time already reached gets no countdown. Otherwise the wait is the time left plus
        // StartDelay: with a start at 1000 and now at 940 it is 62. The callback reaches the page
        // through a Ref and checks it, because the page may be gone when the countdown ends.
        if (now < model.NextStartTimeOnUser) {
            engine::Ref<AllianceMissionActivityView> self(this);
            alliance_mission::CountDown(NotInActivityCountDown, model.NextStartTimeOnUser - now + StartDelay, [self] {
                if (AllianceMissionActivityView* page = self.Get()) page->StartActivity();
            });
        }
        return;
    }
    Utility::SetSlider(KeySlider, alliance_mission::Ratio(model.Score, model.KeyNeedScore));
    Utility::SetTextContent(TotalPointsText, model.Score);
    // The chest of the level reached is shown while the activity runs, and after its end to a
    // player who can claim and joined before that end. Everyone else sees the first chest.
    ShowChest((model.ViewStartTime < now && now < model.EndTime) ||
              (model.CanClaim && model.EndTime < now && model.JoinAllianceTime < model.EndTime));
    // Must follow ShowChest, because one branch in here replaces the picture with the first chest
    // again.
    CountDownTips();
    Utility::SetTextContent(MemberCountText, alliance_mission::Fraction(model.CurrentMemberNum, model.MaxMemberNum));
    Utility::SetTextContent(MemberPointsText, model.Score);

    // Cards are processed in list order, so the count is the card's rank.
    int32_t rank = 0;
    if (MemberTemplate.Get())
        RefreshItemList<LeaderBoardItemCardView, std::string>(
            _members, &model.AllianceMemberRankingList, MemberTemplate.Get(),
            [&rank](LeaderBoardItemCardView* card, const std::string& id) {
                card->SetAllianceMissionPlayerData(id, ++rank);
            },
            MemberParent.Get());
    // The stored rank counts from 0, so 0 is shown as 1; a negative rank leaves the text blank.
    Utility::SetTextContent(WorldRankText, model.WorldRank < 0 ? std::string() : std::to_string(model.WorldRank + 1));
    if (LeaderBoardItemCardView* own = OwnCard.Get()) {
        const std::shared_ptr<UserData> user = alliance_mission::User();
        const std::string id = user ? user->Id : std::string();
        const auto& list = model.AllianceMemberRankingList;
        const auto found = std::find(list.begin(), list.end(), id);
        own->SetAllianceMissionPlayerData(id, found == list.end() ? 1 : static_cast<int32_t>(found - list.begin() + 1));
    }
    AllianceMissionActivityRedRefresh.Invoke();
}

// Called by Refresh and by its own countdowns, so it can cross from one phase to the next without
// new data. The first chain of conditions sets the key text and marks, the second picks the
// countdown. Take EndTime 1000, ViewEndTime 1300 and NextTime 2000 for a player who may open the
// chest: at 900 it counts 100 to the end, at 1000 it redraws and counts 300 to the close of the
// chest window, and at 1300 it counts 700 to the next activity.
void AllianceMissionActivityView::CountDownTips() {
    const AllianceMissionActivityModelView& model = ModelView();
    const int64_t now = alliance_mission::Now();
    Utility::SetActive(NotInActivityPanel, now >= model.NextTime);
    const bool running = model.ViewStartTime < now && now < model.EndTime;
    const bool keyed = model.Score >= model.KeyNeedScore;
    // The alliance lacks the key, so its progress is shown as a fraction until ViewEndTime and as
    // nothing afterwards. This comes before the phase checks, so the later branches can rely on
    // the key being held.
    if (!keyed) {
        Utility::SetTextContent(KeyText,
                                now < model.ViewEndTime ? alliance_mission::Fraction(model.Score, model.KeyNeedScore) : std::string());
        Utility::SetActive(KeyObtainedMark, false);
        Utility::SetActive(PointsIcon, true);
    } else if (running) {
        Utility::SetTextContent(KeyText, I18N::GetString("already_get_key"));
        Utility::SetActive(KeyObtainedMark, true);
        Utility::SetActive(ChestReadyMark, false);
        Utility::SetActive(PointsIcon, false);
    } else if (now < model.NextTime && model.MayOpenChest(now)) {
        Utility::SetTextContent(KeyText, I18N::GetString("dianjilingqubaoxiang"));
        Utility::SetActive(ChestReadyMark, true);
        Utility::SetActive(KeyObtainedMark, false);
        Utility::SetActive(PointsIcon, false);
    } else if (now < model.NextTime) {
        // The key is held but this player cannot open the chest: it is already collected, their
        // points are too few, they joined too late or the window has closed. The picture falls
        // back to the first chest.
        Utility::SetTextContent(KeyText, I18N::GetString("ninyilingqubaoxiang"));
        Utility::SetActive(KeyObtainedMark, false);
        Utility::SetActive(ChestReadyMark, false);
        Utility::SetActive(PointsIcon, false);
        ShowChest(false);
    }

    engine::Ref<AllianceMissionActivityView> self(this);
    auto redraw = [self] {
        if (AllianceMissionActivityView* page = self.Get()) page->CountDownTips();
    };
    if (running) {
        Utility::SetTextContent(CountDownLabelText,
                                I18N::GetString(keyed ? "ui_chest_ended_time" : "ui_event_ended_cd"));
        alliance_mission::CountDown(CountDown, model.EndTime - now, redraw);
    } else if (now >= model.NextTime) {
        // Once NextTime is reached the not-in-activity panel set above is showing, and there is
        // nothing left to count down to.
        return;
    } else if (model.MayOpenChest(now)) {
        Utility::SetTextContent(CountDownLabelText, I18N::GetString("baoxiangshengyushijian"));
        alliance_mission::CountDown(CountDown, model.ViewEndTime - now, redraw);
    } else {
        Utility::SetTextContent(CountDownLabelText, I18N::GetString("ui_seasonevent_start_cd"));
        // Unlike the other countdowns, this one ends in a request instead of a redraw, since the
        // model's times describe the activity that is over and the next one's have to be fetched.
        alliance_mission::CountDown(CountDown, model.NextTime - now, [] { alliance_mission::FetchInfo(); });
    }
}

// Repeats the phase check at the moment of the click, because the page may have been drawn in an
// earlier phase. A running activity switches the hub's tab, an open claim window sends the claim,
// and anything else shows a notice.
void AllianceMissionActivityView::ChestClick() {
    const AllianceMissionActivityModelView& model = ModelView();
    const int64_t now = alliance_mission::Now();
    if (model.ViewStartTime < now && now < model.EndTime) {
        ChangeViewIndex.Invoke(2);
    } else if (model.CanClaim && model.EndTime < now && model.JoinAllianceTime < model.EndTime &&
               now < model.ViewEndTime) {
        if (std::shared_ptr<UserData> user = alliance_mission::User()) {
            // The mask goes up before the command runs, and only when there is a user to claim
            // for, so it is never raised without a claim following.
            ViewHelper::ShowCommonMask(true);
            std::make_shared<ClaimAllianceMissionBoxCommand>(now, user)->Execute();
        }
    } else {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_cannot_open_box"), false);
    }
}

// The claim's result is not written into the model here; the activity info is requested again
// instead.
void AllianceMissionActivityView::ChestOpened() { alliance_mission::FetchInfo(); }

void AllianceMissionActivityView::StartActivity() {
    alliance_mission::FetchTasks();
    alliance_mission::FetchInfo();
}

void AllianceMissionActivityView::WorldRankingClick() {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(RankingViewName, std::string("1"));
}

void AllianceMissionActivityView::OnEnable() {
    ViewBase::OnEnable();
    // The handlers capture a raw this, so their handles are kept in _held and dropped in
    // OnDisable. Clearing them there also keeps a page that is enabled again from handling one
    // click twice.
    _held.push_back(HoldClick(WorldRankingButton, [this] { WorldRankingClick(); }));
    _held.push_back(HoldClick(ChestButton, [this] { ChestClick(); }));
    _held.push_back(Hold(ViewRespondListener::ClaimAllianceMissionBoxSuccessEvent, [this] { ChestOpened(); }));
}

void AllianceMissionActivityView::OnDisable() {
    _held.clear();
    ViewBase::OnDisable();
}

void AllianceMissionActivityView::RegisterType() {
    using V = AllianceMissionActivityView;
    auto& registry = engine::ComponentRegistry::Instance();
    // Registering is done once; later calls find the type and leave. A field added to the class
    // needs its own AddField line below to be known to the registry.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseEndOfFrame);
    engine::AddField(type, "NotInActivityPanel", &V::NotInActivityPanel);
    engine::AddField(type, "NotInActivityCountDown", &V::NotInActivityCountDown);
    engine::AddField(type, "KeySlider", &V::KeySlider);
    engine::AddField(type, "TotalPointsText", &V::TotalPointsText);
    engine::AddField(type, "ChestImage", &V::ChestImage);
    engine::AddField(type, "ChestNameText", &V::ChestNameText);
    engine::AddField(type, "KeyText", &V::KeyText);
    engine::AddField(type, "KeyObtainedMark", &V::KeyObtainedMark);
    engine::AddField(type, "ChestReadyMark", &V::ChestReadyMark);
    engine::AddField(type, "PointsIcon", &V::PointsIcon);
    engine::AddField(type, "CountDownLabelText", &V::CountDownLabelText);
    engine::AddField(type, "CountDown", &V::CountDown);
    engine::AddField(type, "MemberCountText", &V::MemberCountText);
    engine::AddField(type, "MemberPointsText", &V::MemberPointsText);
    engine::AddField(type, "MemberParent", &V::MemberParent);
    engine::AddField(type, "MemberTemplate", &V::MemberTemplate);
    engine::AddField(type, "WorldRankText", &V::WorldRankText);
    engine::AddField(type, "OwnCard", &V::OwnCard);
    engine::AddField(type, "WorldRankingButton", &V::WorldRankingButton);
    engine::AddField(type, "ChestButton", &V::ChestButton);
}
