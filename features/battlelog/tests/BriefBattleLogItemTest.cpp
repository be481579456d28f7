// The battle-log row on the engine harness, with logs the battle model records in the test: the marks and
// flags from the owner's side, the fight-kind texts, both teams rebuilt from the log, the opponent's name, the
// click that marks the log read and hands a replayable log on, and the cancel button of the collection, tapped
// by path against the loopback game server.

#include "features/battlelog/BriefBattleLogItem.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/model/BattleData.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/fight/FightType.h"
#include "features/battlelog/BattleLogRegistration.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "net/NetCommands.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/UiFixture.h"
#include "ui/cards/BriefHeroCardView.h"
#include "ui/dialogues/CommonNoticeTip.h"

namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

// Where UiFixture's canvas holds the row; the tests append a button's name to tap it.
constexpr const char* kRow = "UiCanvas/Normal/Row";

template <class C>
C* Child(engine::Node* parent, const std::string& name) {
    return parent->CreateChild(name)->AddComponent<C>();
}

// Size and position are set explicitly because the buttons are tapped on the laid-out canvas,
// where one lies over the other.
engine::Button* ButtonAt(engine::Node* parent, const std::string& name, engine::Vector2 size, engine::Vector2 at) {
    engine::Node* node = parent->CreateChild(name);
    node->Rect().sizeDelta = size;
    node->Rect().anchoredPosition = at;
    node->AddComponent<engine::Image>();
    return node->AddComponent<engine::Button>();
}

// Five cards a side are more than either recorded team fills, so each rebuilt side also shows its
// empty cards.
std::vector<engine::Ref<BriefHeroCardView>> Cards(engine::Node* parent, const std::string& name) {
    engine::Node* team = parent->CreateChild(name);
    std::vector<engine::Ref<BriefHeroCardView>> cards;
    for (int i = 0; i < 5; ++i) {
        engine::Node* node = team->CreateChild(std::to_string(i));
        auto* card = node->AddComponent<BriefHeroCardView>();
        card->EmptyContent = node->CreateChild("Empty");
        card->InfoContent = node->CreateChild("Info");
        card->Avatar = Child<engine::Image>(card->InfoContent.Get(), "Avatar");
        cards.emplace_back(card);
    }
    return cards;
}

// "+" for a filled card, "-" for an empty one.
std::string Filled(const std::vector<engine::Ref<BriefHeroCardView>>& cards) {
    // Reads only whether the Info node is switched on: two heroes on five cards give "++---".
    std::string marks;
    for (const auto& card : cards) marks += card->InfoContent.Get()->ActiveSelf() ? '+' : '-';
    return marks;
}

// Plays a battle once per test and keeps its recording, so the rows are filled from logs whose
// teams can really be rebuilt. The row is wired by hand to bare widgets and talks to the loopback
// server as player "p1".
class BriefBattleLogItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        battle.Load();
        testsupport::BattleFixture::Install(testsupport::BattleFixture::Param(4242));
        testsupport::BattleFixture::PlayLineSwaps(2);
        // The recorded commands and the enemy waves are copied out before Reset clears the battle.
        // From then on the row has only the log to rebuild the teams from.
        played = testsupport::BattleFixture::Battle().CommandsRecorder->ToString();
        waves = testsupport::BattleFixture::Fight().StageEnemyInfo->OriginalEnemyInfo;
        testsupport::BattleFixture::Reset();

        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        server = std::make_unique<testsupport::GameServer>(testsupport::GameServer::WakingHarness(h));
        network = std::make_unique<testsupport::LoopbackNetwork>(h, true);
        ASSERT_TRUE(network->Connect(*server));
        RegisterNetCommands();
        // Registers the row's component type, so it has to come before BuildRow.
        RegisterBattleLog();
        // {0} takes the tower level. With it in the text, the tests can see the exact number the
        // row passes on.
        testsupport::LoadLanguage(
            {"ui_arena=Arena\nui_trial_tower=Trial tower\nui_rank_arena=Ranked\nui_tournament=Tournament\n"
             "gvg_tab=War\ntitle_event_tower=Event tower\nui_train_tower_defender=Trial guard {0}\n"
             "ui_event_tower_defender=Tower guard {0}\nui_now=just now\nui_battle_log_cannot_replay=No replay\n"
             "ui_cancel_collect_success=Dropped"});
        tips_ = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { tips.push_back(text); });
        // Keeps only the id of each log handed on, which is enough to count clicks and tell logs
        // apart.
        clicks_ =
            BriefBattleLogItem::ClickEvent.Subscribe([this](const BattleReplayLog& log) { clicked.push_back(log.Id); });
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100})");
        UserDataUpdateManager::UserDataInstance = user;
        BuildRow();
    }
    void TearDown() override {
        // Both handlers capture the fixture, so they end before anything else is torn down.
        tips_.Reset();
        clicks_.Reset();
        BriefBattleLogItem::ResetStaticFields();
        // Destroys the row's nodes, after which the row pointer must not be used.
        ui.reset();
        network.reset();
        server.reset();
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::ResetStaticFields();
        I18N::ResetStaticFields();
        testsupport::BattleFixture::Reset();
    }

    void BuildRow() {
        engine::Node* root = ui->Layer(UiLayerEnum::Normal)->CreateChild("Row");
        // The root stays inactive while the fields are filled. OnEnable runs once it is activated
        // and finds both buttons set; otherwise it would try to connect buttons that are not there
        // yet.
        root->SetActive(false);
        root->Rect().sizeDelta = {800, 200};
        row = root->AddComponent<BriefBattleLogItem>();
        // Each name becomes a child node kept in the field beside it, so a test reads a mark
        // through the row's own field.
        for (auto [field, name] : {std::pair{&row->WinMark, "Win"},
                                   {&row->LoseMark, "Lose"},
                                   {&row->OwnerAttackFlag, "OwnerAttack"},
                                   {&row->OwnerDefenceFlag, "OwnerDefence"},
                                   {&row->EnemyAttackFlag, "EnemyAttack"},
                                   {&row->EnemyDefenceFlag, "EnemyDefence"},
                                   {&row->RedPoint, "RedPoint"}})
            *field = root->CreateChild(name);
        row->OwnerName = Child<engine::Text>(root, "OwnerName");
        row->EnemyName = Child<engine::Text>(root, "EnemyName");
        row->TimeText = Child<engine::Text>(root, "Time");
        row->LogTypeText = Child<engine::Text>(root, "Kind");
        row->OwnerTeam = Cards(root, "OwnerTeam");
        row->EnemyTeam = Cards(root, "EnemyTeam");
        // Over the row's widgets, as the template lays them out.
        row->ClickButton = ButtonAt(root, "Click", {800, 200}, {0, 0});
        // Made after the click button. At 80 wide and x 340 it lies within the other's 800 width,
        // so tapping it also shows that the row's own click is not raised.
        row->CancelCollectButton = ButtonAt(root, "Cancel", {80, 80}, {340, 0});
        root->SetActive(true);
        h.StepFrames(1);
    }

    // A log of the recorded battle: fought by attacker, won or not, of a fight kind.
    BattleReplayLog Log(const std::string& id, const std::string& attacker, bool won, FightType kind,
                        int32_t flag = -1) const {
        // A new battle for each call, so a test may change one log's battle without touching
        // another's.
        auto battleLog = std::make_shared<BattleLog>();
        // The commands, the stage and the waves belong to the same recorded battle, and rebuilding
        // the teams depends on their fitting together.
        battleLog->Log = played;
        battleLog->StageId = testsupport::kStage;
        battleLog->GenerateEnemies = waves;
        for (int32_t slot = 0; slot < 5; ++slot) battleLog->HeroLeftHp.push_back({"", 90, 100});
        // One wave of three entries, matching the three enemies of the recorded first wave.
        battleLog->EnemyLeftHp = {{HpInfo{"", 50, 60}, HpInfo{"", 40, 60}, HpInfo{"", 0, 60}}};
        // The owner is always "p1" here, so "p1" as attacker makes the log an attack and "e1"
        // makes it a defence.
        battleLog->AttackerId = attacker;
        battleLog->IsWin = won;
        battleLog->FightType = static_cast<int32_t>(kind);
        // Both players are entered, because the row looks up the owner's name and the opponent's
        // by id.
        battleLog->PlayerInfoDic.insert_or_assign("p1", PlayerBaseInfo{});
        battleLog->PlayerInfoDic.get("p1")->Name = "Pat";
        battleLog->PlayerInfoDic.insert_or_assign("e1", PlayerBaseInfo{});
        battleLog->PlayerInfoDic.get("e1")->Name = "Eve";
        BattleReplayLog log;
        log.Id = id;
        log.BattleLog = battleLog;
        log.OwnerPlayerId = "p1";
        log.EnemyPlayerId = "e1";
        // Set relative to the server's clock, so the age is about 30 whenever the test runs, and
        // the row reads "just now".
        log.HappenTime = Foundation::Utility::GetServerTimeStamp() - 30;
        log.Flag = flag;
        return log;
    }
    // Reads the node's own switch, which is what the row sets, whether or not a parent is hidden.
    bool Shown(const engine::NodeRef& node) const { return node.Get()->ActiveSelf(); }
    std::string Text(const engine::Ref<engine::Text>& text) const { return text->text; }
    // The requests the server received, without their time, heartbeats left out.
    std::vector<std::string> Requests() const {
        std::vector<std::string> lines;
        // Each request is copied, since its time is removed below and the server's record must
        // stay as it was.
        for (auto request : server->Requests()) {
            if (request.name == "heart_beat") continue;
            // The row stamps its commands with the current server time, which no fixed text could
            // match.
            request.parameters.erase("time");
            lines.push_back(request.name + " " + request.parameters.dump());
        }
        return lines;
    }

    testsupport::BattleFixture battle;
    std::string played;
    std::string waves;
    testsupport::EngineHarness h;
    std::unique_ptr<testsupport::GameServer> server;
    std::unique_ptr<testsupport::LoopbackNetwork> network;
    // Built from h as the fixture is constructed, so it has to be declared after h.
    std::unique_ptr<testsupport::UiFixture> ui = std::make_unique<testsupport::UiFixture>(h);
    std::shared_ptr<UserData> user;
    // Points into the nodes under ui and owns nothing.
    BriefBattleLogItem* row = nullptr;
    std::vector<std::string> tips;
    std::vector<std::string> clicked;

private:
    Event<const std::string&, bool>::Subscription tips_;
    Event<const BattleReplayLog&>::Subscription clicks_;
};

}  // namespace

TEST_F(BriefBattleLogItemTest, TheRowShowsTheBattleFromTheOwnersSide) {
    struct Case {
        // Names the case in failure messages. Below it, won is the attacker's result as the log
        // stores it, and ownerWon is what the row should make of it.
        const char* what;
        std::string attacker;
        bool won;
        bool ownerWon;
    };
    // The recorded battle has two attacking heroes and a first wave of three enemies.
    for (const Case& c :
         {Case{"a defence the owner lost", "e1", true, false}, Case{"a defence whose attacker lost", "e1", false, true},
          Case{"an attack the owner won", "p1", true, true}, Case{"an attack the owner lost", "p1", false, false}}) {
        // One row is filled four times in turn, so marks and flags must be switched off as well as
        // on. With "e1" attacking and winning, the owner is not the attacker and false == true
        // gives a loss.
        row->SetData(Log("L1", c.attacker, c.won, FightType::EventTower), BattleLogTypeEnum::All);
        const bool attacked = c.attacker == "p1";
        EXPECT_EQ(row->OwnerIsAttacker(), attacked) << c.what;
        EXPECT_EQ(Shown(row->WinMark), c.ownerWon) << c.what;
        EXPECT_EQ(Shown(row->LoseMark), !c.ownerWon) << c.what;
        EXPECT_EQ(Shown(row->OwnerAttackFlag), attacked) << c.what;
        EXPECT_EQ(Shown(row->EnemyDefenceFlag), attacked) << c.what;
        EXPECT_EQ(Shown(row->OwnerDefenceFlag), !attacked) << c.what;
        EXPECT_EQ(Shown(row->EnemyAttackFlag), !attacked) << c.what;
        // The two attacking heroes give "++---" and the three defending enemies "+++--", so a swap
        // of the two sides shows at once.
        EXPECT_EQ(Filled(row->OwnerTeam), attacked ? "++---" : "+++--") << c.what << ": the owner's own side";
        EXPECT_EQ(Filled(row->EnemyTeam), attacked ? "+++--" : "++---") << c.what;
        EXPECT_EQ(Text(row->OwnerName), "Pat");
        EXPECT_EQ(Text(row->TimeText), "just now");
        EXPECT_TRUE(Shown(row->RedPoint)) << "unread";
        EXPECT_FALSE(row->CancelCollectButton->GetNode()->ActiveSelf()) << "only the collection can drop";
    }
    // Both things change at once: flag 1 hides the red point, and the collection's list brings out
    // the cancel button.
    row->SetData(Log("L1", "p1", true, FightType::EventTower, 1), BattleLogTypeEnum::Collected);
    EXPECT_FALSE(Shown(row->RedPoint));
    EXPECT_TRUE(row->CancelCollectButton->GetNode()->ActiveSelf());
}

TEST_F(BriefBattleLogItemTest, TheFightKindNamesTheKindAndTheOpponent) {
    struct Case {
        FightType kind;
        int32_t trainLevel;
        int32_t eventLevel;
        const char* kindText;
        const char* enemyName;
    };
    // The train tower's level is shown as stored, 4 as 4, while the event tower's 0 is shown as 1.
    // The Pve case sets both levels to 3 to show that neither is used for a kind the row does not
    // name.
    for (const Case& c :
         {Case{FightType::Arena, 0, 0, "Arena", "Eve"}, Case{FightType::RankingArena, 0, 0, "Ranked", "Eve"},
          Case{FightType::Tournament, 0, 0, "Tournament", "Eve"}, Case{FightType::Gvg, 0, 0, "War", "Eve"},
          Case{FightType::TrainTower, 4, 0, "Trial tower", "Trial guard 4"},
          Case{FightType::EventTower, 0, 0, "Event tower", "Tower guard 1"},
          Case{FightType::Pve, 3, 3, "", "(before)"}}) {
        // Set again before each fill, so a name the row leaves alone cannot be mistaken for one
        // from the case before.
        row->EnemyName->text = "(before)";
        BattleReplayLog log = Log("L1", "p1", true, c.kind);
        log.BattleLog->TrainTowerLevel = c.trainLevel;
        log.BattleLog->EventTowerLevel = c.eventLevel;
        row->SetData(log, BattleLogTypeEnum::All);
        EXPECT_EQ(Text(row->LogTypeText), c.kindText) << static_cast<int>(c.kind);
        EXPECT_EQ(Text(row->EnemyName), c.enemyName) << static_cast<int>(c.kind);
        // These logs carry no opponent, so their set-up cannot run: both sides show empty cards.
        const bool player = c.enemyName == std::string("Eve");
        // The recorded battle is an attack by "p1", so a tower log fills the owner's cards with
        // its two heroes.
        EXPECT_EQ(Filled(row->OwnerTeam), player ? "-----" : "++---") << static_cast<int>(c.kind);
    }
    // Without the owner among the log's players the owner's name and cards stay as they were.
    BattleReplayLog stranger = Log("L2", "p1", true, FightType::EventTower);
    // The new id is both owner and attacker, so the log still counts as the owner's attack, but
    // the log's players hold only "p1" and "e1".
    stranger.OwnerPlayerId = "p9";
    stranger.BattleLog->AttackerId = "p9";
    row->OwnerName->text = "(kept)";
    // A defence comes first, leaving three filled cards on the owner's side. The stranger's attack
    // would show two, so cards written by mistake would be noticed.
    row->SetData(Log("L1", "e1", true, FightType::EventTower), BattleLogTypeEnum::All);
    const std::string cards = Filled(row->OwnerTeam);
    // Needed a second time, because the fill above has just written "Pat".
    row->OwnerName->text = "(kept)";
    row->SetData(stranger, BattleLogTypeEnum::All);
    EXPECT_EQ(Text(row->OwnerName), "(kept)");
    EXPECT_EQ(Filled(row->OwnerTeam), cards);
}

TEST_F(BriefBattleLogItemTest, AClickMarksTheLogReadAndHandsOnOnlyAReplayableLog) {
    row->SetData(Log("L1", "p1", true, FightType::EventTower), BattleLogTypeEnum::All);
    h.Tap(std::string(kRow) + "/Click");
    // Waits for the answer to the request that marks the log read; the row raises its event during
    // the tap and does not wait for it.
    ASSERT_TRUE(network->UntilAnswered(*server, 1));
    // Only this row's id is sent, with the new flag 1 and is_all false. The red point's type
    // travels as a string.
    EXPECT_EQ(Requests(), (std::vector<std::string>{
                              R"(change_flag {"player_id":"p1","ids":["L1"],"flag":1,"type":"5","is_all":false})"}));
    EXPECT_EQ(clicked, (std::vector<std::string>{"L1"}));
    EXPECT_TRUE(tips.empty());

    // A read log whose commands are refused on replay marks nothing and is not handed on.
    BattleReplayLog broken = Log("L2", "p1", true, FightType::EventTower, 1);
    // The added command makes the recording one that the replay check refuses; the assertion below
    // confirms this before the test relies on it.
    broken.BattleLog->Log += "#S@0@-1";
    ASSERT_FALSE(CommandsRecorder::BattleLogCanReplay(*broken.BattleLog));
    row->SetData(broken, BattleLogTypeEnum::All);
    h.Tap(std::string(kRow) + "/Click");
    // Gives a request sent by mistake some frames to go out before the requests are counted.
    h.StepFrames(3);
    EXPECT_EQ(tips, (std::vector<std::string>{"No replay"}));
    EXPECT_EQ(clicked, (std::vector<std::string>{"L1"}));
    // Still the one request of the first click: a log that is already read sends no second
    // change_flag.
    EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(BriefBattleLogItemTest, TheCancelButtonDropsACollectedLog) {
    user->BattleReplayLogMaxCollectNum = 20;
    user->CollectedBattleLogIds.emplace();
    // The id is needed in the map for the drop to be allowed, and the log in the list for its
    // removal to be seen.
    user->CollectedBattleLogIds->insert_or_assign("L1", "L1");
    user->CachedCollectedBattleLogs.emplace(1, Log("L1", "p1", true, FightType::EventTower, 1));
    // The row keeps its own copy, so it does not depend on the list entry that the drop is about
    // to erase.
    row->SetData(user->CachedCollectedBattleLogs->front(), BattleLogTypeEnum::Collected);
    h.Tap(std::string(kRow) + "/Cancel");
    ASSERT_TRUE(network->UntilAnswered(*server, 1));
    EXPECT_EQ(Requests(),
              (std::vector<std::string>{
                  R"(collect_battle_log {"player_id":"p1","log_id":"L1","collect":false,"log_data":null})"}));
    EXPECT_EQ(tips, (std::vector<std::string>{"Dropped"}));
    // The map and the list lose the log together, without waiting for a new fetch.
    EXPECT_FALSE(user->CollectedBattleLogIds->contains("L1"));
    EXPECT_TRUE(user->CachedCollectedBattleLogs->empty());
    EXPECT_TRUE(clicked.empty()) << "the cancel button is no click on the row";
}
