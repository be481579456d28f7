// The game-entered flag and the force-refresh hook that the player-state holder raises.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "net/AbstractCommand.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Scene.h"
#include "startup/boot/GameController.h"
#include "testsupport/EngineHarness.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiFrameworkTypes.h"
#include "ui/respond/AnyDataChangeListener.h"

namespace {

// Tests the listener that turns command successes into data-change notices. The first tests work
// on a bare engine harness and cover its game-entered flag, the force-refresh hook and the
// handlers it leaves behind. The later ones send named commands through a server fixture, or raise
// the success event directly, and record which kinds come out and in what order. The flag and the
// events are statics shared by the whole process, so each fixture resets them before and after a
// test. No notice is expected until the game-entered action has been invoked with an enabled
// listener.
struct AnyDataChangeListenerTest : ::testing::Test {
    testsupport::EngineHarness h;
    void SetUp() override {
        GameController::ResetStaticFields();
        AnyDataChangeListener::ResetStaticFields();
        ModelViewBase::ResetStaticFields();
    }
    void TearDown() override {
        GameController::ResetStaticFields();
        AnyDataChangeListener::ResetStaticFields();
        ModelViewBase::ResetStaticFields();
        // The hook is a static function pointer or functor that one test installs; it is cleared
        // here so that the next test does not start with it set.
        UserDataUpdateManager::Hooks::ForcePostDataChange = nullptr;
    }
};

TEST_F(AnyDataChangeListenerTest, TheGameEnteredFlagIsSetByTheGameEnteredActionAndClearedByActivationAndReset) {
    engine::Node* node = h.Engine().CreateScene("UI")->CreateRoot("Listener");
    node->AddComponent<AnyDataChangeListener>();
    EXPECT_FALSE(AnyDataChangeListener::EnterGameBefore);
    GameController::EnterGameAction.Invoke();
    EXPECT_TRUE(AnyDataChangeListener::EnterGameBefore);

    // Switching the node off and on runs the activation again. The second invoke below then shows
    // two things: the flag was cleared, and the re-enabled listener still hears the action.
    node->SetActive(false);
    node->SetActive(true);
    EXPECT_FALSE(AnyDataChangeListener::EnterGameBefore) << "activation clears it";
    GameController::EnterGameAction.Invoke();
    EXPECT_TRUE(AnyDataChangeListener::EnterGameBefore);

    // The handler does nothing. It is there so that the event is not empty before the reset,
    // otherwise the Empty check at the end would prove nothing.
    AnyDataChangeListener::AnyDataChangeEvent.Add([](UserDataChangeTypeEnum, const CommandChangeInfo&) {});
    AnyDataChangeListener::ResetStaticFields();
    EXPECT_FALSE(AnyDataChangeListener::EnterGameBefore);
    EXPECT_TRUE(AnyDataChangeListener::AnyDataChangeEvent.Empty());
}

TEST_F(AnyDataChangeListenerTest, TheInstalledHookRaisesTheForceRefreshOfActiveModelViews) {
    InstallForcePostDataChangeHook();
    ModelViewBase model;
    int raised = 0;
    model.DataChangeEvent.Add([&] { ++raised; });
    model.Activate();
    // Drops whatever Activate raised itself, so that the 1 expected below counts the hook's
    // refresh alone.
    raised = 0;
    UserDataUpdateManager::Hooks::ForcePostDataChange();
    EXPECT_EQ(raised, 1);
    // After deactivation the same hook call must leave the count at 1: the refresh reaches a model
    // view only while it is active.
    model.Deactivate();
    UserDataUpdateManager::Hooks::ForcePostDataChange();
    EXPECT_EQ(raised, 1);
}

// A command of a mapped wire name, enough for the success event's handlers.
class NamedCommand : public AbstractCommand {
public:
    // The test hands this command to the success event itself and never executes it, so 0 and a
    // null pointer do for the base and the update method below stays empty.
    explicit NamedCommand(std::string name) : AbstractCommand(0, nullptr), name_(std::move(name)) {}
    std::optional<std::string> Name() const override { return name_; }
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}

private:
    std::string name_;
};

TEST_F(AnyDataChangeListenerTest, AListenerDestroyedWithItsEngineLeavesNoHandlerOnTheCommandEvents) {
    std::vector<UserDataChangeTypeEnum> heard;
    // Declared after the vector its handler writes to, so it is destroyed before that vector.
    auto recorder = AnyDataChangeListener::AnyDataChangeEvent.Subscribe(
        [&](UserDataChangeTypeEnum kind, const CommandChangeInfo&) { heard.push_back(kind); });
    NamedCommand command("troop_level_up");
    {
        // The engine goes without disabling its components.
        testsupport::EngineHarness other;
        // The listener lives in a second engine, which dies at the end of this block while the
        // fixture's own engine goes on. That puts the destruction in the middle of the test, where
        // its effects can still be checked.
        other.Engine().CreateScene("UI")->CreateRoot("Listener")->AddComponent<AnyDataChangeListener>();
        GameController::EnterGameAction.Invoke();
        AbstractCommand::ExecuteSuccessEvent.Invoke(command, AbstractCommand::CommandExecuteEnum::Response,
                                                    CommandChangeInfo());
        // Proves that the listener was working before its engine went; without this the silence
        // checked afterwards could have another cause.
        EXPECT_EQ(heard, std::vector<UserDataChangeTypeEnum>{UserDataChangeTypeEnum::TroopChange});
    }
    heard.clear();
    // The same event and command again, now that the listener is gone. A handler left behind would
    // run on a destroyed component.
    AbstractCommand::ExecuteSuccessEvent.Invoke(command, AbstractCommand::CommandExecuteEnum::Response,
                                                CommandChangeInfo());
    EXPECT_TRUE(heard.empty());
    // Silence alone could also come from a cleared flag, so both events are asked directly whether
    // a handler remains.
    EXPECT_TRUE(AbstractCommand::ExecuteSuccessEvent.Empty());
    EXPECT_TRUE(GameController::EnterGameAction.Empty());
}

}  // namespace

// ---- The mapping of wire names to data-change kinds, on the real command pipeline.

#include <map>
#include <set>
#include <vector>

#include "platform/engine/Node.h"
#include "ui/respond/tests/RespondServerFixture.h"

namespace {

using respond_test::Json;
using respond_test::Kind;
using K = UserDataChangeTypeEnum;

// A change information record that says where it came from.
struct Marker {
    // Set to "local" or "reply" by Marked, so that a notice shows which of the command's two
    // results raised it.
    std::string from;
};

struct Notice {
    K kind;
    std::string from;  // the marker's text; "" without one
    // Lets whole vectors of notices be compared, which checks kind, origin and order in one step.
    bool operator==(const Notice&) const = default;
};

// Keeps two records of a run. The notices hold what was raised and from which result; the trace
// holds only the order of notices relative to the command successes.
class DataChangeKindsTest : public respond_test::RespondServerFixture {
protected:
    void SetUp() override {
        RespondServerFixture::SetUp();
        GameController::ResetStaticFields();
        // Has to come before the handler is added below, because this reset empties
        // AnyDataChangeEvent.
        AnyDataChangeListener::ResetStaticFields();
        listener = h.Engine().CreateScene("UI")->CreateRoot("Listener");
        listener->AddComponent<AnyDataChangeListener>();
        AnyDataChangeListener::AnyDataChangeEvent.Add([this](K kind, const CommandChangeInfo& info) {
            // The marker is null when the info carries no Marker, as with the empty infos of the
            // table test; such a notice gets an empty origin.
            auto marker = info.As<Marker>();
            notices.push_back({kind, marker ? marker->from : ""});
            trace.push_back("notice");
        });
        // Added after the listener: it hears each success after the notices that the success raised.
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand&, Kind kind, const CommandChangeInfo&) {
            // Any kind other than Response is written as "local check", so the trace cannot tell a
            // Server result from a local one.
            trace.push_back(kind == Kind::Response ? "reply" : "local check");
        });
    }
    void TearDown() override {
        GameController::ResetStaticFields();
        AnyDataChangeListener::ResetStaticFields();
        RespondServerFixture::TearDown();
    }
    // Gives the two results of one command different infos. A reaction that passed on the wrong
    // info would then show up as a notice with the wrong origin.
    std::shared_ptr<respond_test::WireCommand> Marked(const std::string& name) {
        auto command = Wire(name);
        command->localInfo = std::make_shared<Marker>(Marker{"local"});
        command->replyInfo = std::make_shared<Marker>(Marker{"reply"});
        return command;
    }

    // The node, not the component: tests enable and disable the listener through SetActive on it.
    engine::Node* listener = nullptr;
    std::vector<Notice> notices;
    std::vector<std::string> trace;
};

// Builds the expected notices of one result. From("local", {ItemChange, ResourceChange}) gives two
// notices in that order, both with the origin "local".
std::vector<Notice> From(const std::string& from, std::initializer_list<K> kinds) {
    std::vector<Notice> out;
    for (K kind : kinds) out.push_back({kind, from});
    return out;
}

}  // namespace

TEST_F(DataChangeKindsTest, ASentCommandRaisesTheKindsOfEachResultAtOnceInTheRowsOrder) {
    struct Case {
        const char* name;
        std::vector<Notice> local;
        std::vector<Notice> reply;
    };
    const std::vector<Case> cases = {
        {"stage_fight",
         {},
         From("reply", {K::ResourceChange, K::ItemChange, K::StageChange, K::HeroChange, K::WantedChange})},
        {"troop_level_up", {}, From("reply", {K::TroopChange})},
        {"mission_collect", From("local", {K::ItemChange, K::ResourceChange, K::TaskChange}),
         From("reply", {K::ItemChange, K::ResourceChange, K::TaskChange})},
        {"buy_shop_item", From("local", {K::ItemChange, K::ResourceChange}), {}},
        {"not_a_mapped_name", {}, {}},
    };
    // Once is enough for the whole loop, since no case disables the listener and so nothing clears
    // the flag.
    GameController::EnterGameAction.Invoke();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notices.clear();
        trace.clear();
        Send(Marked(c.name));
        // The local check comes before the reply, so its notices come first. For mission_collect
        // that makes six notices: three "local", then three "reply".
        std::vector<Notice> expected = c.local;
        expected.insert(expected.end(), c.reply.begin(), c.reply.end());
        EXPECT_EQ(notices, expected);
        // Raised inside the success event: before the later subscriber hears the same success.
        std::vector<std::string> expectedTrace(c.local.size(), "notice");
        // For mission_collect the full trace is three times "notice", "local check", three times
        // "notice", "reply". An unmapped name still leaves "local check" and "reply", which shows
        // that the command ran.
        expectedTrace.push_back("local check");
        expectedTrace.insert(expectedTrace.end(), c.reply.size(), "notice");
        expectedTrace.push_back("reply");
        EXPECT_EQ(trace, expectedTrace);
    }
}

TEST_F(DataChangeKindsTest, NothingIsRaisedWhileLoadingForFailuresOrAfterReenablingUntilTheNextNotice) {
    // "troop_level_up" and "buy_shop_item" raise notices on a success of their reply and local check.
    Send(Marked("troop_level_up"));
    Send(Marked("buy_shop_item"));
    EXPECT_TRUE(notices.empty()) << "before the game-entered notice";

    GameController::EnterGameAction.Invoke();
    // The scripted status makes the reply a failure, so the success event is not raised for it and
    // a mapped name stays silent.
    server.Reply("troop_level_up", Json{{"status", 705}});
    Send(Marked("troop_level_up"));
    auto refused = Marked("buy_shop_item");
    // This result code makes the local check refuse the command, which covers a failure on the
    // client side.
    refused->resultCode = 3;
    refused->Execute();
    EXPECT_TRUE(notices.empty()) << "a server failure and a refused local check";

    // Enabling clears the flag again, so the command that follows is as silent as one sent while
    // loading, until the action is invoked once more.
    listener->SetActive(false);
    listener->SetActive(true);
    Send(Marked("buy_shop_item"));
    EXPECT_TRUE(notices.empty()) << "re-enabled";
    GameController::EnterGameAction.Invoke();
    Send(Marked("buy_shop_item"));
    EXPECT_EQ(notices, From("local", {K::ItemChange, K::ResourceChange}));

    listener->SetActive(false);
    // Empties the notices of the successful send above; otherwise the next check would find them.
    notices.clear();
    Send(Marked("buy_shop_item"));
    EXPECT_TRUE(notices.empty()) << "disabled: the flag stays, the subscription goes";
    EXPECT_TRUE(AnyDataChangeListener::EnterGameBefore);
}

// Compares the two tables with what the listener really raises. The counts fit together: 44 names
// on the local check plus 51 on the reply, less the 6 in both, give 89 different names.
TEST_F(DataChangeKindsTest, BothTablesHold89NamesOfWhichSixRaiseOnTheLocalCheckAndTheReply) {
    GameController::EnterGameAction.Invoke();
    std::set<std::string> names;
    for (const auto* table : {&AnyDataChangeListener::LocalCheckTable(), &AnyDataChangeListener::ResponseTable()})
        for (const auto& [name, kinds] : *table) names.insert(name);

    // Each name's success raised as the pipeline raises it, for every result kind.
    std::map<Kind, std::map<std::string, std::vector<K>>> raised;
    // An entry in the map is made only when a notice is pushed, so the sizes checked below count
    // names that really raise something, not names that merely stand in a table.
    for (const std::string& name : names) {
        auto command = Wire(name);
        for (Kind kind : {Kind::LocalCheckSuccess, Kind::Response, Kind::Server}) {
            notices.clear();
            // Raises the event directly instead of sending, so 89 names with 3 result kinds each
            // need no server exchange.
            AbstractCommand::ExecuteSuccessEvent.Invoke(*command, kind, CommandChangeInfo());
            for (const Notice& n : notices) raised[kind][name].push_back(n.kind);
        }
    }
    EXPECT_EQ(raised[Kind::LocalCheckSuccess].size(), 44u);
    EXPECT_EQ(raised[Kind::Response].size(), 51u);
    EXPECT_EQ(names.size(), 89u);
    EXPECT_TRUE(raised[Kind::Server].empty());
    std::vector<std::string> both;
    // The map is ordered by name, so the names in both tables come out alphabetically and the
    // expected list has to be kept in that order.
    for (const auto& [name, kinds] : raised[Kind::LocalCheckSuccess])
        if (raised[Kind::Response].contains(name)) both.push_back(name);
    EXPECT_EQ(both, (std::vector<std::string>{"collect_building", "hero_grow_star", "hero_level_up", "mission_collect",
                                              "open_lucky_bag", "use_item"}));

    // Names per kind, local check and reply; no row raises Reload or AdsTowerChange, and no row a kind twice.
    std::map<K, std::pair<int, int>> perKind;
    for (auto [kind, slot] : {std::pair{Kind::LocalCheckSuccess, 0}, std::pair{Kind::Response, 1}})
        for (const auto& [name, kinds] : raised[kind]) {
            // A set drops duplicates, so a smaller set means that one row raised a kind twice.
            EXPECT_EQ(std::set<K>(kinds.begin(), kinds.end()).size(), kinds.size()) << name;
            for (K k : kinds) (slot == 0 ? perKind[k].first : perKind[k].second)++;
        }
    // The whole maps are compared, so a kind missing here fails the test as well. A new or changed
    // row needs its counts adjusted here: a reply row raising ItemChange, for example, turns {9,
    // 11} into {9, 12}.
    const std::map<K, std::pair<int, int>> expectedPerKind = {
        {K::ResourceChange, {25, 42}}, {K::HeroChange, {7, 11}},       {K::ItemChange, {9, 11}},
        {K::BuildingChange, {6, 0}},   {K::TaskChange, {1, 1}},        {K::StageChange, {1, 2}},
        {K::UserInfoChange, {1, 1}},   {K::WantedChange, {0, 4}},      {K::ChatInfoChange, {1, 0}},
        {K::RedPointChange, {3, 0}},   {K::TroopChange, {3, 7}},       {K::ChatDataGet, {0, 1}},
        {K::FundStateChange, {0, 1}},  {K::SeasonEventChange, {3, 0}}, {K::PassChange, {1, 0}},
        {K::EquipmentChange, {2, 3}},
    };
    EXPECT_EQ(perKind, expectedPerKind);

    // The rows with several kinds, in their stated orders.
    struct Row {
        const char* name;
        Kind kind;
        std::vector<K> kinds;
    };
    const std::vector<K> fight = {K::ResourceChange, K::ItemChange, K::StageChange, K::HeroChange, K::WantedChange};
    const std::vector<K> purchase = {K::ResourceChange, K::ItemChange, K::HeroChange, K::TroopChange};
    const std::vector<K> talent = {K::ItemChange, K::ResourceChange, K::HeroChange};
    const std::vector<K> task = {K::BuildingChange, K::ResourceChange, K::ItemChange};
    const std::vector<K> hero = {K::HeroChange, K::ResourceChange};
    const std::vector<K> mission = {K::ItemChange, K::ResourceChange, K::TaskChange};
    // Holds 26 rows, 12 for the local check and 14 for the reply. mission_collect stands here
    // twice because it has several kinds in both.
    const std::vector<Row> rows = {
        {"activate_talent", Kind::LocalCheckSuccess, talent},
        {"reset_hero_talent", Kind::LocalCheckSuccess, talent},
        {"begin_task", Kind::LocalCheckSuccess, task},
        {"cancel_task", Kind::LocalCheckSuccess, task},
        {"skip_task", Kind::LocalCheckSuccess, task},
        {"collect_building", Kind::LocalCheckSuccess, task},
        {"buy_shop_item", Kind::LocalCheckSuccess, {K::ItemChange, K::ResourceChange}},
        {"hero_level_up", Kind::LocalCheckSuccess, hero},
        {"hero_ascension_level_up", Kind::LocalCheckSuccess, hero},
        {"hero_break_through", Kind::LocalCheckSuccess, hero},
        {"hero_grow_star", Kind::LocalCheckSuccess, hero},
        {"mission_collect", Kind::LocalCheckSuccess, mission},
        {"mission_collect", Kind::Response, mission},
        {"stage_fight", Kind::Response, fight},
        {"challenge_battle_end", Kind::Response, fight},
        {"raid", Kind::Response, purchase},
        {"buy_gem_deal", Kind::Response, purchase},
        {"google_charge", Kind::Response, purchase},
        {"claim_battle_pass_reward", Kind::Response, purchase},
        {"open_summon_loot", Kind::Response, purchase},
        {"summon", Kind::Response, {K::ResourceChange, K::HeroChange, K::TroopChange}},
        {"collect_wanted", Kind::Response, {K::ItemChange, K::ResourceChange, K::WantedChange}},
        {"skip_wanted", Kind::Response, {K::ResourceChange, K::WantedChange}},
        {"change_nickname", Kind::Response, {K::UserInfoChange, K::ResourceChange}},
        {"collect_pass_reward", Kind::Response, {K::ResourceChange, K::ItemChange}},
        {"collect_train_tower_reward", Kind::Response, {K::ResourceChange, K::ItemChange}},
    };
    size_t several = 0;
    for (Kind kind : {Kind::LocalCheckSuccess, Kind::Response})
        for (const auto& [name, kinds] : raised[kind]) several += kinds.size() > 1;
    EXPECT_EQ(several, rows.size()) << "every row with several kinds is listed here";
    // A name that raised nothing gives an empty list here, so a misspelt row fails by comparison.
    for (const Row& row : rows) EXPECT_EQ(raised[row.kind][row.name], row.kinds) << row.name;
}
