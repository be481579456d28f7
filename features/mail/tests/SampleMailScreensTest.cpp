// The sample content's inbox, mail pop-up and pop-up mail templates, as the running client loads them, driven on
// the engine harness against the loopback game server: a mail is listed, opened, claimed; a pop-up mail's body is
// placed in its container and collected; a battle report's detail shows both players and both teams.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "battle/model/BattleData.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/fight/FightData.h"
#include "battle/model/fight/FightType.h"
#include "features/battlelog/BattleLogRegistration.h"
#include "features/mail/inbox/InboxPopUpViews.h"
#include "features/mail/inbox/InboxSocialItemView.h"
#include "features/mail/inbox/InboxView.h"
#include "features/mail/popup/PopupMailView.h"
#include "features/mail/tests/MailScreenFixture.h"
#include "foundation/Utility.h"
#include "gamedata/records/social/GdsMail.h"
#include "gamedata/settings/SettingSections.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "net/CommandCatalogue.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "net/records/BattleLog.h"
#include "net/records/RecordJson.h"
#include "net/records/StageEnemyInfo.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/MailAnswers.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/SampleContent.h"
#include "testsupport/StageRows.h"
#include "testsupport/TestData.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/params/PlayerInfoPopupViewParam.h"

namespace {

using Json = nlohmann::ordered_json;

// The four tests share this setup. The base fixture supplies the harness, the UI, the server and
// the user; this class adds the sample templates and the design data. The tests also write to
// statics that outlive a single test, namely the pop-up mail table, PopupMailView's fields and the
// battle model, so each one is put back in TearDown.
class SampleMailScreensTest : public mail_test::MailScreenFixture {
protected:
    // The base SetUp runs first because the lines after it already use the harness content and the
    // UI. Screens are sampled by their registered path, so a screen has to be registered before
    // its template can be found here.
    void SetUp() override {
        MailScreenFixture::SetUp();
        RegisterBattleLog();  // the report list's rows
        for (const char* screen : {InboxView::Name, InboxGainPopUpView::Name, InboxRemindUpdateDialog::Name,
                                   ClientNotMatchDialog::Name, ContentPopupMailView::Name})
            Sample(RegisteredViewPath(screen));
        // These are parts that screens load by address, not registered screens, so they are named
        // directly instead of going through RegisteredViewPath.
        for (const char* asset : {InboxView::MailItemTemplate, kBody, "Hud/Prefabs/HudYieldCell"}) Sample(asset);
        ui->AddScreenTemplate("CommonReceivePopupView");
        // The Mail settings section is created here with just these two values set, and it is
        // complete before Load runs.
        data.Setting.Mail = std::make_shared<Mail>();
        data.Setting.Mail->RemindTipTime = 3600;
        data.Setting.Mail->RemindRedTextTime = 600;
        data.Load();
        // The time is read once and kept, so the mail served in a test and the player state's
        // clock agree on the same instant.
        now = Foundation::Utility::GetServerTimeStamp();
        UserDataUpdateManager::Time = now;  // the player state's clock, as its tick keeps it
    }
    // The pop-up test inserts "pm1" into a static table; without the clear, a later test in the
    // same process would still find it. The base TearDown comes last, mirroring SetUp.
    void TearDown() override {
        GdsManager::IdPopupMail.clear();
        PopupMailView::ResetStaticFields();
        testsupport::BattleFixture::Reset();  // the report detail's teams are rebuilt on the battle model
        MailScreenFixture::TearDown();
    }
    // Copies one sample file into the harness content under the address the client asks for. For
    // kBody the file is catalogue/PopupMail/Templates/PopupMailBody.json, and the stored address
    // stays without the ".json".
    void Sample(const std::string& address) {
        const std::filesystem::path file = testsupport::CompiledSampleContent() / "catalogue" / (address + ".json");
        h.Content().Put(address, testsupport::ReadTestFile(file));
    }
    // Paths start below the layer, as in "InboxView/Root/Mail/NoMail". Tap takes the full path
    // instead, which is why the tests put "UiCanvas/Normal/" or "UiCanvas/Popup/" in front of the
    // same string.
    engine::Node* At(UiLayerEnum layer, const std::string& path) const { return ui->Layer(layer)->Find(path); }
    // A node that does not exist counts as not shown, so this can be polled while a screen is
    // still loading. A false result therefore covers both an absent node and a hidden one.
    bool Shown(UiLayerEnum layer, const std::string& path) const {
        engine::Node* node = At(layer, path);
        return node && node->ActiveInHierarchy();
    }
    // The node must exist and carry a Text component, since neither is checked here. The tests
    // first wait until the screen is shown and read texts after that.
    std::string TextOf(UiLayerEnum layer, const std::string& path) const {
        return At(layer, path)->GetComponent<engine::Text>()->text;
    }

    // Used twice, as the address sampled in SetUp and as the "popup_prefab" of the pop-up mail's
    // row; both must name the same template for the body to load.
    static constexpr const char* kBody = "PopupMail/Templates/PopupMailBody";
    testsupport::PlayerDesignData data;
    int64_t now = 0;
};

TEST_F(SampleMailScreensTest, TheDevelopmentServersWelcomeMailIsListedOpenedAndClaimedOnTheSampleScreens) {
    testsupport::MailAnswers::Serve(*server, now);
    // The mail is fetched by a command before the inbox opens, so the row comes from the player
    // state. This is also the first entry in the request list checked at the end.
    CommandCatalogue::Create<int64_t, std::shared_ptr<Data>>("get_mail", now, user)->Execute();
    AwaitReplies(1);
    ASSERT_TRUE(user->MailDictionary.contains(testsupport::MailAnswers::WelcomeMailId));
    ui->Manager().ShowUi(InboxView::Name, std::make_shared<InboxView::ViewParam>());
    const std::string row = "InboxView/Root/Mail/Scroll/Rows/InboxSocialItem/";
    // The wait polls for the row's button because the screen need not be ready when ShowUi
    // returns. It is an ASSERT so that the test stops here rather than reading texts from missing
    // nodes.
    ASSERT_TRUE(h.RunUntil([&] { return Shown(UiLayerEnum::Normal, row + "Open"); }, 120));
    h.StepFrames(2);
    EXPECT_FALSE(Shown(UiLayerEnum::Normal, "InboxView/Root/Mail/NoMail"));
    EXPECT_TRUE(Shown(UiLayerEnum::Normal, row + "Dot"));
    EXPECT_EQ(TextOf(UiLayerEnum::Normal, row + "Title"), "Welcome, commander");
    EXPECT_EQ(TextOf(UiLayerEnum::Normal, row + "Content"),
              "Your<size=7>\u3000</size>journey<size=7>\u3000</size>starts<size=7>\u3000</size>here.\nTake"
              "<size=7>\u3000</size>these<size=7>\u3000</size>supplies<size=7>\u3000</size>for<size=7>\u3000</size>"
              "the<size=7>\u3000</size>road.");

    h.Tap("UiCanvas/Normal/" + row + "Open");
    ASSERT_TRUE(h.RunUntil([&] { return Shown(UiLayerEnum::Popup, "InboxGainPopUpView/Panel/Gain"); }, 120));
    h.StepFrames(2);
    // Opening the mail is enough to clear the unread dot; the claim has not been made yet. Until
    // it is, Gain is offered and Delete is hidden, and the checks after the claim expect the
    // reverse.
    EXPECT_FALSE(Shown(UiLayerEnum::Normal, row + "Dot"));
    EXPECT_TRUE(Shown(UiLayerEnum::Popup, "InboxGainPopUpView/Panel/Rewards"));
    EXPECT_FALSE(Shown(UiLayerEnum::Popup, "InboxGainPopUpView/Panel/Delete"));
    h.Tap("UiCanvas/Popup/InboxGainPopUpView/Panel/Gain");
    // The count runs from the start of the test: get_mail is 1, read_mail from opening is 2,
    // claim_mail from the tap is 3.
    AwaitReplies(3);
    // The whole list is compared, so an extra, repeated or reordered request fails the test as
    // well as a missing one.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"get_mail {}", R"(read_mail {"mail_ids":["welcome"]})",
                                                    R"(claim_mail {"mail_ids":["welcome"]})"}));
    EXPECT_EQ(user->Food, 100);
    EXPECT_TRUE(Shown(UiLayerEnum::Popup, "InboxGainPopUpView/Panel/Rewards/Stamp"));
    EXPECT_TRUE(Shown(UiLayerEnum::Popup, "InboxGainPopUpView/Panel/Delete"));
    EXPECT_FALSE(Shown(UiLayerEnum::Popup, "InboxGainPopUpView/Panel/Gain"));
}

TEST_F(SampleMailScreensTest, APopUpMailBodyIsPlacedInTheSampleContainerAndCollected) {
    // Title and content are lists with an entry per language, here just "999", and the texts
    // expected below come from those entries. Rewards are empty, which matches the empty yield in
    // the reply.
    const Json row = {{"id", "pm1"},
                      {"name", "pm1"},
                      {"requirements", Json::array()},
                      {"rewards", Json::array()},
                      {"title", Json::array({{{"language", "999"}, {"content", "A gift"}}})},
                      {"content", Json::array({{{"language", "999"}, {"content", "For you"}}})},
                      {"popup_prefab", kBody},
                      {"package_name", Json::array()}};
    // Two records are needed, joined by the id: the design row in the static table and the entry
    // in the player's state that says the mail is held. The screen is given only "pm1", so both
    // must be in place before ShowUi.
    GdsManager::IdPopupMail.insert_or_assign("pm1", std::make_shared<GdsPopupMail>(row));
    PopupMailData held;
    held.PopupMailDataId = "pm1";
    user->PopupMailIds->insert_or_assign("pm1", held);
    ui->Manager().ShowUi(ContentPopupMailView::Name, std::string("pm1"));
    // The placed body is found under Content by the last part of its address, PopupMailBody.
    const std::string body = "ContentPopupMailView/Content/PopupMailBody/";
    ASSERT_TRUE(h.RunUntil([&] { return Shown(UiLayerEnum::Popup, body + "Collect"); }, 120));
    h.StepFrames(2);
    EXPECT_EQ(TextOf(UiLayerEnum::Popup, body + "Title"), "A gift");
    EXPECT_EQ(TextOf(UiLayerEnum::Popup, body + "Content"), "For you");
    // The reply is set before the tap that triggers the request. Its "yield_result" is a string
    // that itself contains JSON, so an empty yield is written "[]" in quotes, not as a bare array.
    server->Reply("claim_popup_mail", Json::parse(R"({"yield_result": "[]"})"));
    h.Tap("UiCanvas/Popup/" + body + "Collect");
    AwaitReplies(1);
    // One request in total: showing the pop-up mail sends nothing, only collecting does. The
    // screen then closes by itself, as the next check expects.
    EXPECT_EQ(Requests(), std::vector<std::string>{R"(claim_popup_mail {"mail_id":"pm1"})"});
    EXPECT_FALSE(Shown(UiLayerEnum::Popup, "ContentPopupMailView"));
}

TEST_F(SampleMailScreensTest, TheSampleReportListShowsARowPerReportAndTheRefreshMarkAfterTheLast) {
    // The map is optional and must be created before entries can be put in it; the same goes for
    // CachedBattleLogs below.
    user->FunctionStarted.emplace();
    for (const char* key : {"26", "27", "28", "29", "30"}) user->FunctionStarted->insert_or_assign(key, true);
    // Filling the cache beforehand is what lets the last check demand that no request was sent.
    user->CachedBattleLogs.emplace();
    for (const char* id : {"a1", "a2"}) {
        BattleReplayLog log;
        log.Id = id;
        log.BattleLog = std::make_shared<BattleLog>();
        log.BattleLog->FightType = static_cast<int32_t>(FightType::Arena);
        user->CachedBattleLogs->push_back(log);
    }
    // LogTab opens the inbox straight on the report list; no single report is passed, hence the
    // nullptr.
    ui->Manager().ShowUi(InboxView::Name, std::make_shared<InboxView::ViewParam>(InboxModelView::LogTab,
                                                                                 InboxModelView::BattleLogTypeEnum::All,
                                                                                 std::nullopt, nullptr, false));
    const std::string list = "InboxView/Root/Logs/List/Content";
    ASSERT_TRUE(h.RunUntil([&] { return Shown(UiLayerEnum::Normal, list); }, 120));
    h.StepFrames(2);
    std::vector<std::string> rows;
    engine::Node* content = At(UiLayerEnum::Normal, list);
    // Only children that are themselves switched on are collected, so inactive ones in the
    // container do not count. Two cached reports give three names, with the refresh mark last.
    for (size_t i = 0; i < content->ChildCount(); ++i)
        if (content->Child(i)->ActiveSelf()) rows.push_back(content->Child(i)->Name());
    EXPECT_EQ(rows, (std::vector<std::string>{"BriefBattleLogItem", "BriefBattleLogItem", "RefreshMark"}));
    EXPECT_FALSE(Shown(UiLayerEnum::Normal, "InboxView/Root/Logs/Empty"));
    EXPECT_TRUE(Requests().empty()) << "the cached list is shown as it is";
}

TEST_F(SampleMailScreensTest, AnArenaReportsDetailShowsBothAvatarsAndTeamsAndItsAvatarsOpenThePlayerPopUp) {
    // An arena fight the owner attacked, recorded on the battle model: the owner's two heroes against the
    // opponent's two, each side's health as the log keeps it.
    using testsupport::BattleFixture;
    BattleFixture battle;
    for (const auto& [id, element] :
         {std::pair{testsupport::kRedHero, ElementEnum::Red}, std::pair{testsupport::kBlueHero, ElementEnum::Blue}}) {
        // Heroes stand in an opponent's team as fighters of the type BattleHero.
        auto row = testsupport::HeroRow(id, element);
        row["type"] = std::to_string(static_cast<int32_t>(GdsEnumMonsterType::BattleHero));
        battle.Add("Hero", row);
    }
    // The stage's battle view: one wave, whose boss formation is the three-slot one.
    battle.Add("BattleView", testsupport::BattleViewRow(testsupport::kBattleView, 1, Json::array(), Json::array(),
                                                        {{"formation", testsupport::kFormation},
                                                         {"enemy_id", Json::array({testsupport::kBossMonster})},
                                                         {"weight", 1}}));
    battle.Add("EquipmentSetting", testsupport::EquipmentSettingRow(0));  // the teams' power reads it
    // Loads the design rows, so each Add has to come before it, and the battle is set up only
    // afterwards.
    battle.Load();
    auto opponent = std::make_shared<ArenaPlayerDetailInfo>();
    // Slots "0" and "2" are filled and "1" is left out on purpose: the gap shows whether cards
    // keep their slot or close up. It becomes the "-" between the two "50" entries below.
    ArenaPlayerTeam& team = opponent->Teams["0"];
    team.Heroes["0"] = BattleFixture::HeroSlot(testsupport::kBlueHero, 5);
    team.Troops["0"] = BattleFixture::TroopSlot(testsupport::kBlueTroop);
    team.Heroes["2"] = BattleFixture::HeroSlot(testsupport::kRedHero, 5);
    auto setup = BattleFixture::Param(5150);
    setup.FightType = FightType::Arena;
    setup.EnemyInfo = std::make_shared<StageEnemyInfo>(testsupport::kStage, *opponent);
    // Battle() and Fight() are read from here on, so the install must precede the lines that fill
    // the log. The setup is moved from and not used again.
    BattleFixture::Install(std::move(setup));
    auto report = std::make_shared<BattleReplayLog>();
    report->Id = "r1";
    // The owner "p1" is also the AttackerId set below, so the owner's cards take HeroLeftHp and
    // the enemy's take EnemyLeftHp.
    report->OwnerPlayerId = "p1";
    report->EnemyPlayerId = "e1";
    report->BattleLog = std::make_shared<BattleLog>();
    BattleLog& log = *report->BattleLog;
    // The commands are taken from the installed battle as text, which has to happen before the
    // Reset further down.
    log.Log = BattleFixture::Battle().CommandsRecorder->ToString();
    log.FightType = static_cast<int32_t>(FightType::Arena);
    log.StageId = testsupport::kStage;
    log.GenerateEnemies = BattleFixture::Fight().StageEnemyInfo->OriginalEnemyInfo;
    log.ArenaPlayer = opponent;
    log.AttackerId = "p1";
    log.IsWin = true;
    // The last number of each entry is the one its card shows, so these give "90" and "80"; the
    // other three of the five owner slots stay empty.
    log.HeroLeftHp = {HpInfo{"", 100, 90}, HpInfo{"", 100, 80}};
    std::vector<std::optional<HpInfo>> slots;
    // One entry is written per enemy slot of the first wave, and an empty slot stays an empty
    // optional instead of being skipped. This keeps health aligned with slots: 50, none, 50.
    for (const auto& enemy : BattleFixture::Fight().Enemies.at(0))
        slots.push_back(enemy ? std::optional<HpInfo>(HpInfo{"", 60, 50}) : std::nullopt);
    log.EnemyLeftHp = {slots};
    // The detail reads both players from this map by id; "Pat" and 30 return as the owner's name
    // and avatar level, 31 as the enemy's level.
    log.PlayerInfoDic.insert_or_assign("p1", PlayerBaseInfo{"p1", "Pat", "Lions", "1-2-3", 30, false});
    log.PlayerInfoDic.insert_or_assign("e1", PlayerBaseInfo{"e1", "Eve", "Wolves", "4-5-6", 31, true});
    // The report is complete, so the battle is dropped before the screen opens and the detail has
    // to work from the report alone.
    BattleFixture::Reset();
    // The avatar taps open this pop-up, so its template must be present before the first tap.
    ui->AddScreenTemplate("PlayerInfoPopupView");

    ui->Manager().ShowUi(InboxView::Name, std::make_shared<InboxView::ViewParam>(InboxModelView::LogDetailTeamTab,
                                                                                 InboxModelView::BattleLogTypeEnum::All,
                                                                                 std::nullopt, report, false));
    const std::string detail = "InboxView/Root/Detail/";
    ASSERT_TRUE(h.RunUntil([&] { return Shown(UiLayerEnum::Normal, detail + "Owner/Avatar"); }, 120));
    h.StepFrames(2);
    EXPECT_EQ(TextOf(UiLayerEnum::Normal, detail + "Owner/Name"), "Pat");
    EXPECT_EQ(TextOf(UiLayerEnum::Normal, detail + "Owner/Avatar/Level"), "30");
    ASSERT_TRUE(Shown(UiLayerEnum::Normal, detail + "Enemy/Avatar"));
    EXPECT_EQ(TextOf(UiLayerEnum::Normal, detail + "Enemy/Avatar/Level"), "31");

    // The owner attacked: its cards are the attacking heroes, the opponent's the defenders, slot by slot.
    // Each slot: the health of its card, "-" for an empty slot.
    const auto cards = [&](const std::string& side) {
        std::vector<std::string> shown;
        for (int slot = 0; slot < 5; ++slot) {
            const std::string card = detail + side + "/Card" + std::to_string(slot) + "/";
            const bool filled = Shown(UiLayerEnum::Normal, card + "Info");
            EXPECT_NE(filled, Shown(UiLayerEnum::Normal, card + "Empty")) << side << " " << slot;
            shown.push_back(filled ? TextOf(UiLayerEnum::Normal, card + "Info/Hp") : "-");
        }
        return shown;
    };
    EXPECT_EQ(cards("OwnerCards"), (std::vector<std::string>{"90", "80", "-", "-", "-"}));
    EXPECT_EQ(cards("EnemyCards"), (std::vector<std::string>{"50", "-", "50", "-", "-"}));

    for (const auto& [side, id, name] : {std::tuple{"Owner", "p1", "Pat"}, std::tuple{"Enemy", "e1", "Eve"}}) {
        SCOPED_TRACE(side);
        // The pop-up layer is cleared on each pass, so the second pass does not start with the
        // first player's pop-up still open.
        ui->Manager().ClearUi(UiLayerEnum::Popup);
        h.StepFrames(2);
        h.Tap("UiCanvas/Normal/" + detail + side + "/Avatar");
        h.StepFrames(2);
        testsupport::TestScreen* popup = ui->Screen("PlayerInfoPopupView");
        ASSERT_NE(popup, nullptr);
        // The pop-up is judged by the parameter it was opened with: the id and name of the tapped
        // side, an empty arena id and no special team.
        const auto param = UiViewParam::ParamAs<PlayerInfoPopupViewParam>(popup->LastParam);
        ASSERT_TRUE(param);
        EXPECT_EQ(param->PlayerId, id);
        EXPECT_EQ(param->PlayerName, name);
        EXPECT_EQ(param->ArenaId, "");
        EXPECT_EQ(param->SpecialTeamType, GdsEnumSpecialTeamType::None);
    }
}

}  // namespace
