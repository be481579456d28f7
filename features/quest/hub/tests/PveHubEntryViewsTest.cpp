// The PVE hub's challenge-event banner, challenge-battle entry and daily-quest entry, each on a small template
// built in code under the base layer, over design rows and a player built in the test. "Drama",
// "ChallengeEventView", the challenge-battle screens and "DailyQuestListView" are recording screens; the
// server clock and the engine clock move together by whole seconds.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "features/quest/hub/PveChallengeBattleItemView.h"
#include "features/quest/hub/PveChallengeEventItemView.h"
#include "features/quest/hub/PveDailyQuestView.h"
#include "features/quest/hub/PveListModelViews.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/PlayerPrefsUtil.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Template.h"
#include "player/UserData.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/StoryParams.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiEffectHelper.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using Json = nlohmann::ordered_json;
using Names = std::vector<std::string>;

// Builds one node in the template's JSON form. The defaults are empty arrays, so a node with
// neither components nor children still has both keys.
Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
    return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}
// One component of a node: its registered type name and the fields the template sets on it, none
// by default.
Json Type(const std::string& type, Json fields = Json::object()) { return {{"type", type}, {"fields", fields}}; }
// A path names a node below the template's root. A suffix after "#" picks a component on it, as in
// "Content/Name#engine::Text", and a path that starts with "#" means a component on the root
// itself.
Json Ref(const std::string& path) { return {{"ref", path}}; }
Json Text() { return Type("engine::Text"); }
Json Image() { return Type("engine::Image"); }

// A cost met from the player level on.
Json LevelCost(int32_t level) { return Json::array({Json::array({"b", Json::array({"p-level", level, -1})})}); }

// The event "ce1" shows from 1000, fights from 1100 to 1200 and shows until 1300.
const char* const kScreens[] = {"Drama", "ChallengeEventView", "ChallengeBattleMainView",
                                "ChallengeBattleRefreshingPopupView", "DailyQuestListView"};

// The edges lie 100 seconds apart, so a countdown read exactly at the start of the preview or of
// the fights must show 100.
constexpr int64_t ViewBegin = 1000, FightBegin = 1100, FightEnd = 1200, ViewEnd = 1300;

// Holds what the tests below share: an engine with its UI layers, design rows, a held player, the
// one entry under test and a record of tips. A test holds a player first, then makes the entry,
// then reads or taps it. The player, the clock and the texts are static state outside the fixture,
// so SetUp installs them and TearDown puts them back.
class PveHubEntryViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The component types are registered before a template that names them is parsed and
        // instantiated.
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        PveChallengeEventItemView::Register();
        PveChallengeBattleItemView::Register();
        PveDailyQuestView::Register();
        for (const char* screen : kScreens) ui.AddScreenTemplate(screen);
        // Grey() recognises a grey image by its having a material, so the grey material must be
        // loadable here.
        h.Content().Put(UiEffectHelper::UiGrayMaterialPath, R"({"name": "UiGray"})");
        data.Add("ChallengeEvent", Json::parse(R"({"id": "ce1", "name": "e", "display_name": "ce_name",
            "event_position": 1, "entry_prefab": "entry", "begin_drama": "drama1", "op_area": [], "requirement": [],
            "challenge_modes": []})"));
        // The challenge battle opens at level 5; its stage levels 1 and 2 cost level 1 and level 99.
        data.Add("ChallengeBattleSetting", Json{{"id", "1"},
                                                {"name", "s"},
                                                {"boss_stage_index", Json::array()},
                                                {"elite_stage_index", Json::array()},
                                                {"fight_cost", Json::array({LevelCost(1), LevelCost(99)})},
                                                {"unlock_cost", LevelCost(5)}});
        // The quests open at level 10; a daily province with one stage.
        data.Setting.QuestRequirement = 10;
        // The single stage "d1" is never recorded as beaten in these tests, which keeps the daily
        // red point's rule true.
        data.Add("Province", testsupport::ProvinceRow("daily1", {"d1"}));
        // The rows and the quest requirement above are all in place before the tables are loaded.
        data.Load();
        for (const char* icon : {"Icons/a", "Icons/b", "Icons/c", "Icons/d", "Icons/e", "Icons/f"})
            h.Content().Put(icon, "sprite");
        // The texts differ from their keys, so an expectation such as "Opens in" also proves that
        // the key was looked up. The two unlock cases share one pattern and differ in the number
        // put in.
        testsupport::LoadLanguage(
            {"ce_name=Storm Pass\nui_event_preview_cd=Opens in\nui_event_ended_cd=Ends in\n"
             "ui_ce_ended_info=Over\nunlock_at_level=Unlock at {0}\nhero_level_n=Lv {0}\n"
             "ui_not_available=N/A\nweekday_1=Monday\nweekday_2=Tuesday\nweekday_8=Weekend\n"});
        // The harness owns the clock, so the shared pointer gets a deleter that does nothing. With
        // a delta of 0, server time and clock time are the same.
        Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
        Foundation::Utility::SetLocalServerDeltaTime(0);
        // The lambda captures the fixture, so the subscription is kept in a member and released
        // first thing in TearDown.
        tips_ = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { tips.push_back(text); });
    }
    void TearDown() override {
        tips_.Reset();
        // The entry is destroyed, and a frame is run to finish that, while the player and the
        // clock it may still read are in place.
        if (entry) h.Engine().Destroy(entry);
        h.StepFrames(1);
        UserDataUpdateManager::UserDataInstance.reset();
        UserDataUpdateManager::Time = 0;
        Foundation::Utility::ResetStaticFields();
        // The clock belongs to the harness, which goes away with this fixture, so the static
        // pointer to it must not stay behind.
        Foundation::Utility::SetClock(nullptr);
        I18N::ResetStaticFields();
        // The flag lasts for the whole process. Without this reset, a later test could not see the
        // first-update red point.
        PveDailyQuestModelView::FirstShow = true;
    }

    // Holds player `id` at `now` with further members of its JSON form.
    void Hold(const std::string& id, int64_t now, const Json& members = Json::object()) {
        Json player{{"id", id}, {"update_time", now}, {"level", 10}};
        // Members given by the test override the defaults: HoldBattle(4, ...) passes a level of 4,
        // which replaces the 10 above.
        player.update(members);
        // The held player is replaced as a whole, so references taken to the earlier one are no
        // longer valid after this call.
        UserDataUpdateManager::UserDataInstance = UserData::GetUserDataFromJson(player.dump());
        SetNow(now);
    }
    // The player's record of "ce1", with one passed stage or none.
    static Json EventRecord(bool passed = false) {
        // The key of a stage in the record is what makes the event count as having a passed stage.
        // An empty object stands for a player who has passed none.
        Json stages = passed ? Json{{"s1", {{"id", "s1"}}}} : Json::object();
        return Json{{"challenge_events",
                     {{"ce1",
                       {{"view_start_time", ViewBegin},
                        {"fight_start_time", FightBegin},
                        {"fight_end_time", FightEnd},
                        {"view_end_time", ViewEnd},
                        {"stages", stages}}}}}};
    }
    void SetNow(int64_t now) {
        // Both clocks are set together, since the code under test may read either. The engine
        // clock takes milliseconds, so 1100 here becomes 1,100,000 there.
        UserDataUpdateManager::Time = now;
        h.Clock().SetUnixMillis(now * 1000);
    }
    // Server time and the clock move on by whole seconds, a frame each.
    void Pass(int64_t seconds) {
        // Time moves in steps of one second with a frame after each, so a countdown passes through
        // each value down to 0 instead of jumping over its end.
        for (int64_t i = 0; i < seconds; ++i) {
            SetNow(UserDataUpdateManager::Time + 1);
            h.StepFrames(1);
        }
    }

    // Places a template under the base layer, its root tappable, and steps a frame.
    engine::Node* Place(const std::string& name, Json root) {
        // The root gets an area of 200 by 200 so that a tap has something to hit.
        root["rect"] = {{"sizeDelta", {200, 200}}};
        const auto parsed = engine::Template::Parse(Json{{"format", "template/1"}, {"root", root}}.dump(), name);
        // The name given here is also the last part of the path that Tap() uses under the base
        // layer.
        entry = h.Engine().Instantiate(*parsed, ui.Layer(UiLayerEnum::Base), name);
        h.StepFrames(1);
        return entry;
    }
    // The banner, given the event id.
    PveChallengeEventItemView* MakeBanner(const std::string& id = "ce1") {
        // The fields tie the view to the nodes built below. A node renamed there has to be renamed
        // here, and in the paths the tests read.
        Json fields = {{"Name", Ref("Content/Name#engine::Text")},
                       {"CountDownKeyText", Ref("Content/CountDown/Key#engine::Text")},
                       {"CountDownTime", Ref("Content/CountDown/Time#ShowTimeText")},
                       {"CountDownContent", Ref("Content/CountDown")},
                       {"EndBanner", Ref("Content/End")},
                       {"Content", Ref("Content")},
                       {"OpenSoonText", Ref("Content/Soon")},
                       {"OpeningText", Ref("Content/Opening")},
                       {"BackGroundImage", Ref("Content/Bg#engine::Image")},
                       {"StatusBg", Ref("Content/Status#engine::Image")},
                       {"ChallengeEventButton", Ref("#engine::Button")}};
        Json content = Node("Content", Json::array(),
                            {Node("Name", Json::array({Text()})), Node("Bg", Json::array({Image()})),
                             Node("Status", Json::array({Image()})), Node("End"), Node("Soon"), Node("Opening"),
                             Node("CountDown", Json::array(),
                                  {Node("Key", Json::array({Text()})), Node("Time", {Text(), Type("ShowTimeText")})})});
        // The root carries the image and the button, and everything the view shows or hides sits
        // under "Content". That is why the button can still be tapped when the content is hidden.
        engine::Node* node =
            Place("Banner", Node("Banner", {Image(), Type("engine::Button"), Type("PveChallengeEventItemView", fields)},
                                 Json::array({content})));
        auto* banner = node->GetComponent<PveChallengeEventItemView>();
        // The banner learns its event only here, after it has been placed. The two frames that
        // follow let the change reach its texts and images before a test reads them.
        banner->SetData(id);
        h.StepFrames(2);
        return banner;
    }

    // Player "p1" of a level at ladder level 3, with or without a challenge battle that fights from 2000 to
    // 3000 and shows until 4000, its one stage of level 1 in progress.
    void HoldBattle(int32_t level, int64_t now, bool battle = true) {
        // The ladder level 3 is what the entry prints as "Lv 3". It is separate from the player's
        // level, which decides the lock and the costs.
        Json members{{"level", level}, {"challenge_battle_level", 3}};
        if (battle)
            members["challenge_battle"] = Json::parse(R"({"id": "c", "fight_begin_time": 2000, "fight_end_time": 3000,
                "view_end_time": 4000, "stages": {"s1": {"id": "s1", "stage_level": 1}}})");
        Hold("p1", now, members);
        // The JSON above gives the stage no status, so it is set on the parsed object. The red
        // point looks for a stage in progress and would not find one otherwise.
        if (battle)
            UserDataUpdateManager::UserDataInstance->ChallengeBattle->Stages->begin()->second.Status =
                PvePlotOpenEnum::InProgress;
    }
    // The challenge-battle entry.
    PveChallengeBattleItemView* MakeBattleEntry() {
        Json fields = {{"ChallengeBattleLevel", Ref("Level#engine::Text")},
                       {"LockedText", Ref("Locked#engine::Text")},
                       {"RedPointObject", Ref("RedPoint")},
                       {"EndKeyTextObject", Ref("EndKey")},
                       {"RefreshTextObject", Ref("RefreshKey")},
                       {"CountDownTime", Ref("Count/Time#ShowTimeText")},
                       {"ItemButton", Ref("#engine::Button")}};
        // The countdown text sits one level down, so "Count" can be shown or hidden as a whole,
        // and the tests check that node for visibility.
        engine::Node* node =
            Place("Battle",
                  Node("Battle", {Image(), Type("engine::Button"), Type("PveChallengeBattleItemView", fields)},
                       {Node("Level", Json::array({Text()})), Node("Locked", Json::array({Text()})), Node("RedPoint"),
                        Node("EndKey"), Node("RefreshKey"),
                        Node("Count", Json::array(), Json::array({Node("Time", {Text(), Type("ShowTimeText")})}))}));
        h.StepFrames(1);
        return node->GetComponent<PveChallengeBattleItemView>();
    }
    // The daily-quest entry; its icon template is an inactive image outside the icon holder.
    PveDailyQuestView* MakeDailyEntry() {
        Json fields = {{"progressText", Ref("Progress#engine::Text")},
                       {"lockedText", Ref("Locked#engine::Text")},
                       {"itemButton", Ref("#engine::Button")},
                       {"redPointObject", Ref("RedPoint")},
                       {"yieldImageRoot", Ref("Icons")},
                       {"yieldImageTemplate", Ref("IconTemplate#engine::Image")}};
        Json iconTemplate = Node("IconTemplate", Json::array({Image()}));
        // The template image starts inactive and lies outside "Icons", so it is not counted when
        // the icons are listed.
        iconTemplate["active"] = false;
        engine::Node* node =
            Place("Daily", Node("Daily", {Image(), Type("engine::Button"), Type("PveDailyQuestView", fields)},
                                {Node("Progress", Json::array({Text()})), Node("Locked", Json::array({Text()})),
                                 Node("RedPoint"), Node("Icons"), iconTemplate}));
        h.StepFrames(1);
        return node->GetComponent<PveDailyQuestView>();
    }
    // Holds player "p1" of a level with daily quests in the week, each week type's reward icons given.
    UserData& HoldDaily(int32_t level, WeekEnum week, std::vector<std::vector<std::string>> icons) {
        // The player is parsed first, and the weekly data is then set on the object directly,
        // since it is not part of the JSON given here.
        Hold("p1", 1000, Json{{"level", level}});
        UserData& user = *UserDataUpdateManager::UserDataInstance;
        user.HasDailyQuest = true;
        user.CurrWeekEnum = week;
        user.WeekRewardIcons = std::move(icons);
        // A daily set without stage records, this week's province not yet beaten: the red point's rule holds.
        daily_ = PlayerQuestSetDaily{};
        daily_.Stages.emplace();
        // The player holds a plain pointer into the fixture, so daily_ has to outlive it. TearDown
        // drops the player before the members of the fixture are destroyed.
        user.CurrPlayerQuestSetDaily = &daily_;
        // Six entries, one for each week type, so that Weekends at index 5 finds a province as
        // well.
        user.WeekProvinces.assign(6, {OptionalRecord(GdsManager::IdProvinceDictionary, "daily1")});
        return user;
    }
    // The icons under the holder, shown ones by sprite address, hidden ones as "-".
    Names Icons() {
        Names icons;
        engine::Node* holder = entry->Find("Icons");
        // Walks the children in their order, so a comparison checks the order of the icons as well
        // as their addresses, and hidden leftovers show up as "-".
        for (size_t i = 0; i < holder->ChildCount(); ++i) {
            engine::Node* icon = holder->Child(i);
            icons.push_back(icon->ActiveSelf() ? icon->GetComponent<engine::Image>()->sprite.address : "-");
        }
        return icons;
    }

    // Nodes of the placed entry by path below its root; "" is the root.
    engine::Node* At(const std::string& path) { return path.empty() ? entry : entry->Find(path); }
    bool Active(const std::string& path) { return At(path)->ActiveSelf(); }
    std::string TextAt(const std::string& path) { return At(path)->GetComponent<engine::Text>()->text; }
    // Any material counts as grey. That works because the templates built here give their images
    // none.
    bool Grey(const std::string& path) { return At(path)->GetComponent<engine::Image>()->material != nullptr; }
    int64_t Count(const std::string& path) { return entry->Find(path)->GetComponent<ShowTimeText>()->Seconds(); }
    // What the banner's content shows, of Soon, Opening, End and the countdown, in that order.
    std::string BannerShows() {
        // A hidden content node hides its children whatever their own flags say, so those are not
        // looked at in that case.
        if (!Active("Content")) return "hidden";
        std::string shown;
        for (const char* child : {"Soon", "Opening", "End", "CountDown/Time"})
            if (Active(std::string("Content/") + child)) shown += std::string(shown.empty() ? "" : " ") + child;
        return shown;
    }

    // Screens opened since the last call, by name.
    Names Opened() {
        Names opened;
        // Taking the records also empties the recorder. Tests therefore call this once and drop
        // the result to forget earlier openings. A record such as "Drama:SetData" is cut at the
        // colon to leave "Drama".
        for (const std::string& call : testsupport::LifecycleRecorder::Take())
            if (call.find(":SetData") != std::string::npos) opened.push_back(call.substr(0, call.find(':')));
        return opened;
    }
    // The parameter the open screen of that name was given.
    template <class T>
    std::optional<T> ParamOf(const std::string& screen) {
        // No value is returned when the screen is not there, when it was given no parameter, and
        // when the parameter has another type. Comparing with an expected value therefore fails in
        // all three cases.
        testsupport::TestScreen* shown = ui.Screen(screen);
        if (!shown || !shown->LastParam.has_value()) return std::nullopt;
        const T* value = std::any_cast<T>(&shown->LastParam);
        return value ? std::optional<T>(*value) : std::nullopt;
    }
    std::shared_ptr<StoryLineViewParam> Story() {
        testsupport::TestScreen* drama = ui.Screen("Drama");
        // Null when the drama screen has not been opened, so a test asserts on it before using the
        // callback inside.
        return drama ? UiViewParam::ParamAs<StoryLineViewParam>(drama->LastParam) : nullptr;
    }
    // Closes the screens a tap opened, so they no longer cover the entry, then taps the entry.
    void Tap() {
        for (const char* screen : kScreens) {
            testsupport::TestScreen* shown = ui.Screen(screen);
            if (shown && shown->GetNode()->ActiveInHierarchy()) {
                h.Tap(ui.ClosePath(screen));
                h.StepFrames(2);
            }
        }
        // Drops what was recorded while closing the screens, so that Opened() afterwards reports
        // what this tap caused.
        testsupport::LifecycleRecorder::Take();
        h.Tap("UiCanvas/Base/" + entry->Name());
        // A few frames pass so that a screen opened by the tap has received its parameter before
        // the test reads it.
        h.StepFrames(3);
    }

    // The declaration order matters: the UI fixture is built on the harness, so the harness comes
    // first and is destroyed last.
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    testsupport::PlayerDesignData data;
    engine::Node* entry = nullptr;
    Names tips;

private:
    PlayerQuestSetDaily daily_;
    Event<const std::string&, bool>::Subscription tips_;
};

// ---- The challenge-event banner.

TEST_F(PveHubEntryViewsTest, TheBannerShowsThePhaseOfItsEventWithItsLabelAndCountdown) {
    // One row is one moment in the event's life. The moments sit on the edges themselves, so the
    // table also proves which phase owns each edge: 1100 already belongs to the fights, 1200 to
    // the end banner and 1300 to no phase.
    struct Case {
        const char* name;
        int64_t now;
        bool hasRecord;
        std::string shows;
        std::string label;
        int64_t count;
        bool grey;
    };
    const Case cases[] = {
        {"preview: counts to the fights", ViewBegin, true, "Soon CountDown/Time", "Opens in", 100, true},
        {"fights: counts to their end", FightBegin, true, "Opening CountDown/Time", "Ends in", 100, false},
        {"fights end: no countdown", FightEnd, true, "End", "Over", 0, true},
        {"view over", ViewEnd, true, "hidden", "", 0, true},
        {"before the view", ViewBegin - 1, true, "hidden", "", 0, true},
        {"no record of the player", FightBegin, false, "hidden", "", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold("p1", c.now, c.hasRecord ? EventRecord() : Json::object());
        // The banner of the previous case is destroyed first, so that the paths read below belong
        // to the new one.
        if (entry) h.Engine().Destroy(entry);
        MakeBanner();
        EXPECT_EQ(BannerShows(), c.shows);
        // A hidden banner has no defined texts or colours to compare, so the label, count and grey
        // columns of those rows are not used.
        if (c.shows == "hidden") continue;
        EXPECT_EQ(TextAt("Content/Name"), "Storm Pass");
        EXPECT_EQ(TextAt("Content/CountDown/Key"), c.label);
        // A count of 0 marks a phase without a countdown, where the time node is hidden and its
        // value says nothing.
        if (c.count) {
            EXPECT_EQ(Count("Content/CountDown/Time"), c.count);
        }
        EXPECT_EQ(Grey("Content/Bg"), c.grey);
        EXPECT_EQ(Grey("Content/Status"), c.grey);
    }
}

TEST_F(PveHubEntryViewsTest, TheBannerMovesToTheNextPhaseWhenItsCountdownEnds) {
    // Two seconds before the fights, at 1098, so that the two passes below land exactly on 1100.
    Hold("p1", FightBegin - 2, EventRecord());
    MakeBanner();
    // The countdown node is shrunk to nothing beforehand. The check for a scale of 1 further down
    // can then only pass if the banner restores it.
    entry->Find("Content/CountDown")->Rect().localScale = {0, 0, 0};
    EXPECT_EQ(BannerShows(), "Soon CountDown/Time");
    Pass(2);
    h.StepFrames(1);
    EXPECT_EQ(BannerShows(), "Opening CountDown/Time");
    EXPECT_EQ(TextAt("Content/CountDown/Key"), "Ends in");
    // 1200 minus 1100: the countdown was started afresh towards the end of the fights, not left at
    // 0.
    EXPECT_EQ(Count("Content/CountDown/Time"), FightEnd - FightBegin);
    EXPECT_FLOAT_EQ(entry->Find("Content/CountDown")->Rect().localScale.x, 1.0f) << "the content scale is restored";
    EXPECT_FALSE(Grey("Content/Bg"));

    // The clock jumps to 1199 without running the countdown down, so the id is handed over again
    // to make the banner recompute. One more second then brings the end at 1200.
    SetNow(FightEnd - 1);
    entry->GetComponent<PveChallengeEventItemView>()->SetData("ce1");
    h.StepFrames(1);
    Pass(1);
    h.StepFrames(1);
    EXPECT_EQ(BannerShows(), "End");
    EXPECT_EQ(TextAt("Content/CountDown/Key"), "Over");
}

TEST_F(PveHubEntryViewsTest, TheFirstTapInTheFightWindowPlaysTheBeginDramaOncePerPlayer) {
    // The player is inside the fight window and has no passed stage, the two conditions under
    // which the drama plays.
    Hold("p1", FightBegin + 10, EventRecord());
    MakeBanner();
    // Forgets anything recorded while the banner was being set up.
    Opened();

    Tap();
    EXPECT_EQ(Opened(), Names({"Drama"}));
    ASSERT_NE(Story(), nullptr);
    EXPECT_EQ(Story()->StoryLineId, "drama1");
    // The mark is the event id behind a fixed prefix, stored as both key and value. It is already
    // there before the drama has completed.
    EXPECT_EQ(PlayerPrefsUtil::GetString("challenge_event_ce1"), "challenge_event_ce1") << "stored as it starts";
    // The event screen is opened by the drama's completion and not by the tap, so the test plays
    // the part of the drama screen here.
    Story()->OnCompleteCallback();
    h.StepFrames(3);
    EXPECT_EQ(Opened(), Names({"ChallengeEventView"}));
    EXPECT_EQ(ParamOf<std::string>("ChallengeEventView"), "ce1");

    // Tap() first closes the event screen left open by the drama, and that closing does not count
    // as an opening.
    Tap();
    EXPECT_EQ(Opened(), Names({"ChallengeEventView"})) << "the second tap opens the event at once";

    // Another player on the same device sees the drama too.
    Hold("p2", FightBegin + 10, EventRecord());
    // The same key is absent for the new player, which shows that the stored marks are kept apart
    // by player.
    EXPECT_FALSE(PlayerPrefsUtil::HasKey("challenge_event_ce1"));
    Tap();
    EXPECT_EQ(Opened(), Names({"Drama"}));
}

TEST_F(PveHubEntryViewsTest, OtherBannerTapsOpenTheEventAtOnceOrNothingOnceItsViewEnds) {
    struct Case {
        const char* name;
        int64_t now;
        bool passed;
        Names opened;
    };
    // The rows cover the ways out of the drama: not yet fighting, a stage already passed, fights
    // over and view over. Just the last one opens nothing.
    const Case cases[] = {
        {"preview", ViewBegin, false, {"ChallengeEventView"}},
        {"fights with a passed stage", FightBegin, true, {"ChallengeEventView"}},
        {"fights over", FightEnd, false, {"ChallengeEventView"}},
        {"view over", ViewEnd, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold("p1", c.now, EventRecord(c.passed));
        if (entry) h.Engine().Destroy(entry);
        MakeBanner();
        // The last case's banner hides its content; the tap still reaches the banner (as a deep link would).
        Opened();
        // The capture starts right before the tap, so lines logged while the banner was being
        // built do not count.
        testsupport::LogCapture log;
        Tap();
        EXPECT_EQ(Opened(), c.opened);
        EXPECT_FALSE(PlayerPrefsUtil::HasKey("challenge_event_ce1")) << "no drama, no mark";
        // The debug line is expected exactly when the tap opens nothing, so both directions are
        // checked for each row.
        EXPECT_EQ(log.Contains(engine::LogLevel::Debug, "CEEnd"), c.opened.empty());
    }
}

// ---- The challenge-battle entry.

TEST_F(PveHubEntryViewsTest, TheChallengeBattleEntryShowsItsPhaseAndItsTapOpensThePhasesScreen) {
    // One row gives the player's level, the battle and the time, then what the entry shows and
    // what its tap does: a screen opened or a tip, not both.
    struct Case {
        const char* name;
        int32_t level;
        bool battle;
        int64_t now;
        std::string shows;
        std::string text;
        int64_t count;
        Names opened;
        Names tips;
    };
    // The battle opens at level 5, so level 4 is locked even inside the fight window. The times
    // 1999, 2000, 3000 and 4000 sit around the edges. The counts are 3000 minus 2000 while
    // fighting and 4000 minus 3000 for the results.
    const Case cases[] = {
        {"locked", 4, true, 2000, "Locked", "Unlock at 5", 0, {}, {"Unlock at 5"}},
        {"no battle", 10, false, 2000, "", "", 0, {}, {"N/A"}},
        {"before the fights", 10, true, 1999, "", "", 0, {}, {"N/A"}},
        {"fighting, the stage payable",
         10,
         true,
         2000,
         "Level Count EndKey RedPoint",
         "Lv 3",
         1000,
         {"ChallengeBattleMainView"},
         {}},
        {"results", 10, true, 3000, "Level Count RefreshKey", "Lv 3", 1000, {"ChallengeBattleRefreshingPopupView"}, {}},
        {"view over", 10, true, 4000, "", "", 0, {}, {"N/A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoldBattle(c.level, c.now, c.battle);
        if (entry) h.Engine().Destroy(entry);
        MakeBattleEntry();
        std::string shown;
        // The names are joined in this fixed order, so the expected strings have to list them in
        // the same order.
        for (const char* child : {"Locked", "Level", "Count", "EndKey", "RefreshKey", "RedPoint"})
            if (Active(child)) shown += std::string(shown.empty() ? "" : " ") + child;
        EXPECT_EQ(shown, c.shows);
        // A locked entry puts its text on another node than an open one. Rows with an empty text
        // show neither, so nothing is read for them.
        if (c.level < 5) {
            EXPECT_EQ(TextAt("Locked"), c.text);
        } else if (!c.text.empty()) {
            EXPECT_EQ(TextAt("Level"), c.text);
            EXPECT_EQ(Count("Count/Time"), c.count);
        }
        EXPECT_EQ(Grey(""), c.level < 5) << "the entry is grey while locked";
        // Tips and screen records from building the entry are dropped, so that what follows
        // belongs to the tap.
        tips.clear();
        Opened();
        Tap();
        EXPECT_EQ(Opened(), c.opened);
        EXPECT_EQ(tips, c.tips);
    }
}

TEST_F(PveHubEntryViewsTest, TheChallengeBattleEntryRecomputesWhenItsCountdownEnds) {
    // Two seconds before the fights end at 3000, so the countdown reads 2 and runs out during the
    // passes below.
    HoldBattle(10, 2998);
    MakeBattleEntry();
    EXPECT_TRUE(Active("EndKey"));
    EXPECT_EQ(Count("Count/Time"), 2);
    Pass(2);
    h.StepFrames(1);
    EXPECT_FALSE(Active("EndKey"));
    EXPECT_TRUE(Active("RefreshKey"));
    // The stage is still in progress and payable, but the results phase has begun, and the red
    // point is bound to the fights.
    EXPECT_FALSE(Active("RedPoint"));
    EXPECT_EQ(Count("Count/Time"), 1000) << "now counting to the view's end";
}

// ---- The daily-quest entry.

TEST_F(PveHubEntryViewsTest, TheDailyEntryNamesTheWeekAndGrowsItsRewardIconsOnDemand) {
    // The outer list is indexed by week type: Monday at 0, Tuesday at 1 and Weekends at 5. The
    // differing lengths of 2, 1 and 3 make the entry create, hide and reuse images.
    HoldDaily(10, WeekEnum::Monday,
              {{"Icons/a", "Icons/b"}, {"Icons/f"}, {}, {}, {}, {"Icons/c", "Icons/d", "Icons/e"}});
    PveDailyQuestView* view = MakeDailyEntry();
    h.StepFrames(2);
    EXPECT_TRUE(Active("Progress"));
    EXPECT_FALSE(Active("Locked"));
    EXPECT_EQ(TextAt("Progress"), "Monday");
    EXPECT_EQ(Icons(), Names({"Icons/a", "Icons/b"}));
    EXPECT_TRUE(Active("RedPoint")) << "the first update shows the rule";
    EXPECT_FALSE(Grey(""));

    // Changes the week on the held player and announces the change, which makes the same view
    // refresh. The view must not be rebuilt, because the test is about the images it keeps.
    auto again = [&](WeekEnum week) {
        UserDataUpdateManager::UserDataInstance->CurrWeekEnum = week;
        view->ModelView().InvokeDataChangeEvent();
        h.StepFrames(3);
    };
    // The weekend before the Monday reset: its own key and three icons, one more image made.
    again(WeekEnum::Weekends);
    // The weekend's text uses the key "weekday_8" and not a number that follows from its index 5,
    // so this catches a key derived from the index alone.
    EXPECT_EQ(TextAt("Progress"), "Weekend");
    EXPECT_EQ(Icons(), Names({"Icons/c", "Icons/d", "Icons/e"}));
    EXPECT_FALSE(Active("RedPoint")) << "only the first update may show it";
    // Remembered so that the next step can tell an image that is reused from one that was made
    // anew.
    engine::Image* first = view->YieldImages().front().Get();

    // Fewer icons reuse the images made and hide the rest.
    again(WeekEnum::Tuesday);
    EXPECT_EQ(TextAt("Progress"), "Tuesday");
    // Tuesday has a single icon, so the first image changes its sprite and the other two are
    // hidden but stay under the holder.
    EXPECT_EQ(Icons(), Names({"Icons/f", "-", "-"}));
    EXPECT_EQ(view->YieldImages().size(), 3u);
    EXPECT_EQ(view->YieldImages().front().Get(), first);

    // A week type the daily set gave no entry for shows no icons.
    UserDataUpdateManager::UserDataInstance->WeekRewardIcons.resize(2);
    // Two entries are left, for Monday and Tuesday, so index 5 lies outside the list. The entry
    // has to treat that as no icons.
    again(WeekEnum::Weekends);
    EXPECT_EQ(Icons(), Names({"-", "-", "-"}));
}

TEST_F(PveHubEntryViewsTest, TheDailyEntryOpensTheWeekdayScreenFromTheQuestLevelAndTipsBelowIt) {
    struct Case {
        int32_t level;
        Names opened;
        Names tips;
    };
    // The quest requirement is 10, so levels 9 and 10 test both sides of the limit: a tip below
    // it, the screen from it on.
    for (const Case& c : {Case{9, {}, {"Unlock at 10"}}, Case{10, {"DailyQuestListView"}, {}}}) {
        SCOPED_TRACE(c.level);
        HoldDaily(c.level, WeekEnum::Monday, {{"Icons/a"}, {}, {}, {}, {}, {}});
        if (entry) h.Engine().Destroy(entry);
        MakeDailyEntry();
        // The states of the entry follow from this one condition: the progress text when open, and
        // the locked text and grey image when not.
        const bool open = c.level >= 10;
        EXPECT_EQ(Active("Progress"), open);
        EXPECT_EQ(Active("Locked"), !open);
        if (!open) {
            EXPECT_EQ(TextAt("Locked"), "Unlock at 10");
        }
        EXPECT_EQ(Grey(""), !open);
        tips.clear();
        // Called for its side effect: it empties the recorder before the tap.
        Opened();
        Tap();
        EXPECT_EQ(Opened(), c.opened);
        EXPECT_EQ(tips, c.tips);
    }
}

}  // namespace
