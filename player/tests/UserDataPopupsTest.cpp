// Pop-up mails asked for by the player state, and the forced pop-up records it keeps one per kind.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/mail/MailCommands.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "net/records/RecordJson.h"
#include "player/UserData.h"
#include "testsupport/Mails.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;

// The fixture plays the server: the send event stores outgoing commands in sent, and a test
// answers one later by calling ResponseProcess on it with a reply text.
class PopupMailsTest : public ::testing::Test {
protected:
    // Reset runs first because the command catalogue, the events, the asked-for ids and the mail
    // table are static and shared by the tests in this process.
    void SetUp() override {
        Reset();
        data.Load();
        RegisterMailCommands();
        // Sent to a server that does not answer here; the test answers the commands it keeps.
        AbstractUserCommand::ServerIp = "127.0.0.1";
        // The shared pointer keeps the command alive after the call that sent it, so a test can
        // still answer it.
        AbstractCommand::RequestSendOutEvent.Add([this](AbstractCommand& c) { sent.push_back(c.shared_from_this()); });
        AbstractCommand::ExecuteFailEvent.Add(
            [this](AbstractCommand&, Kind, int32_t code) { failures.push_back(code); });
        // CreatePopupMails asks in the order these mails are added, and the expected id lists
        // below rely on that order.
        testsupport::AddPopupMail("held");
        // This requirement is unmet at the user's starting level 1 and met at level 5.
        testsupport::AddPopupMail("level5", Json::parse(R"([["b", ["p-level", 5, -1]]])"));
        testsupport::AddPopupMail("free");
        testsupport::AddPopupMail("second");
        // The held mail starts collected and with a parameter, so a reply that replaces it must
        // visibly change both.
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100, "level": 1,
            "popup_mail_ids": {"held": {"id": "held", "is_collected": true, "params": {"0": "x"}}}})");
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        CommandCatalogue::Clear();
        AbstractCommand::ResetStaticFields();
        AbstractUserCommand::ResetStaticFields();
        CommonData::ResetStaticFields();
        GdsManager::IdPopupMail.clear();
    }

    // The mail ids asked for since the last call, in send order.
    std::vector<std::string> Asked() {
        std::vector<std::string> ids;
        // The mail id is read from the second element of the request data.
        for (const auto& command : sent) ids.push_back(command->RequestData()[1]["mail_id"].get<std::string>());
        // Commands move to asked before sent is emptied, so each id is returned once while the
        // command stays available for a reply.
        asked.insert(asked.end(), sent.begin(), sent.end());
        sent.clear();
        return ids;
    }

    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::vector<std::shared_ptr<AbstractCommand>> sent;
    // Grows over the whole test and is not cleared, so an index is the position in send order
    // across several calls of Asked.
    std::vector<std::shared_ptr<AbstractCommand>> asked;
    std::vector<int32_t> failures;
};

}  // namespace

TEST_F(PopupMailsTest, EachMailIsAskedForOnceWhenItsRequirementsAreMetAndNeverWhenHeld) {
    user->CreatePopupMails(100);
    EXPECT_EQ(Asked(), (std::vector<std::string>{"free", "second"})) << "table order; the held mail never";
    // The ids are recorded when the request goes out, before any reply has arrived. This list is
    // what stops a second request.
    EXPECT_EQ(CommonData::HaveCreatePopupMailId, (std::vector<std::string>{"free", "second"}));

    // Both replies refused: the ids stay asked for.
    for (const auto& command : asked) command->ResponseProcess(R"(["create_popup_mail", {"status": 7}])");
    // The status in the reply becomes the failure code, once per command.
    EXPECT_EQ(failures, (std::vector<int32_t>{7, 7}));
    user->CreatePopupMails(101);
    EXPECT_TRUE(Asked().empty()) << "no second request after a failed reply";

    // The requirement becomes true during play: the next call asks, once.
    user->Level = 5;
    user->CreatePopupMails(102);
    EXPECT_EQ(Asked(), std::vector<std::string>{"level5"});
    user->CreatePopupMails(103);
    EXPECT_TRUE(Asked().empty());
    EXPECT_FALSE(user->PopupMailIds->contains("level5")) << "held only once the server has created it";

    // A soft reload forgets the requests.
    CommonData::ResetStaticFields();
    user->CreatePopupMails(104);
    // "level5" comes first now because the table order decides, not the order of the earlier
    // requests. The held mail is still left out, since that rests on the user's own record and not
    // on the forgotten list.
    EXPECT_EQ(Asked(), (std::vector<std::string>{"level5", "free", "second"}));
}

TEST_F(PopupMailsTest, TheReplyStoresTheCreatedMailNotCollectedWithItsParameters) {
    user->Level = 5;
    user->CreatePopupMails(100);
    // Asked also fills asked, here with "level5", "free" and "second". The assertion guards the
    // indexes 0 to 2 used below.
    ASSERT_EQ(Asked().size(), 3u);
    asked[0]->ResponseProcess(R"(["create_popup_mail", {"status": 0, "mail_id": "level5",
        "params": {"0": "Ada", "1": "7"}}])");
    // The server may name a mail the client holds: the new record replaces it.
    asked[1]->ResponseProcess(R"(["create_popup_mail", {"status": 0, "mail_id": "held"}])");
    EXPECT_TRUE(failures.empty());
    const PopupMailData& created = user->PopupMailIds->at("level5");
    EXPECT_EQ(created.PopupMailDataId, "level5");
    EXPECT_FALSE(created.IsCollected);
    EXPECT_EQ(*created.ParamsPopupMail, (Dict<std::string>{{"0", "Ada"}, {"1", "7"}}));
    // This reply answered the request for "free" but named "held", so the id in the reply decides
    // where the record goes. The old collected mark and the parameter "x" are both gone.
    const PopupMailData& replaced = user->PopupMailIds->at("held");
    EXPECT_FALSE(replaced.IsCollected);
    ASSERT_TRUE(replaced.ParamsPopupMail.has_value());
    EXPECT_TRUE(replaced.ParamsPopupMail->empty()) << "a reply without parameters has none";

    // Replies that do not read store nothing and fail.
    for (const char* reply :
         {R"(["create_popup_mail", {"status": 0}])", R"(["create_popup_mail", {"status": 0, "mail_id": 5}])",
          R"(["create_popup_mail", {"status": 0, "mail_id": "free", "params": {"0": 1}}])",
          R"(["create_popup_mail", {"status": 0, "mail_id": "free", "params": [1]}])"}) {
        // Cleared for each reply, so exactly one failure with code -1 must come from each: a
        // missing id, a numeric id, a numeric parameter value, and parameters given as an array.
        failures.clear();
        asked[2]->ResponseProcess(reply);
        EXPECT_EQ(failures, std::vector<int32_t>{-1}) << reply;
        EXPECT_FALSE(user->PopupMailIds->contains("free")) << reply;
    }
    // Only "level5" and "held" remain, so no partly read record was left behind.
    EXPECT_EQ(user->PopupMailIds->size(), 2u);
}

// Forced pop-ups are kept in a dictionary under their type number, so a later record of the same
// type takes the place of the earlier one. The reward result is accepted from JSON but left out
// when a record is written back.
TEST(ForcePopRecords, OneRecordPerKindAndTheRewardResultIsReadButNeverWritten) {
    auto user = UserData::GetUserDataFromJson(R"({"id": "p1", "force_pops": {"0": {"type": 0, "titan": {
        "stage_id": "old", "yield_result": [["u", ["p-gem", 3]]]}}}})");
    const ForcePop& loaded = *user->ForcePopDic->get(0);
    ASSERT_NE(loaded.Titan->YieldResult, nullptr);
    EXPECT_EQ(loaded.Titan->YieldResult->Items.size(), 1u);
    EXPECT_FALSE(Json::parse(user->ToString())["force_pops"]["0"]["titan"].contains("yield_result"));

    // Reads one record on its own, without a user. ReadChecked reports bad input by throwing a
    // JsonReadError, which the last loop depends on.
    const auto read = [](const char* text) {
        ForcePop record;
        record_json::ReadChecked(Json::parse(text), record);
        return record;
    };
    ForcePop titan = read(R"({"type": 0, "titan": {"stage_id": "new", "level": 4}})");
    EXPECT_EQ(titan.Titan->YieldResult, nullptr) << "no \"yield_result\": an empty reward result";
    ForcePop war = read(R"({"type": 2, "alliance_war": {"alliance_score": 9, "alliance_chest_score": 40,
        "yield_result": [["u", ["p-food", 5]], ["u", ["p-iron", 6]]]}})");
    ASSERT_NE(war.AllianceWar->YieldResult, nullptr);
    EXPECT_EQ(war.AllianceWar->YieldResult->Items.size(), 2u);
    // The chest score checked below shows that the rest of the alliance war part is still written.
    const Json written = war;
    EXPECT_FALSE(written["alliance_war"].contains("yield_result"));
    EXPECT_EQ(written["alliance_war"]["alliance_chest_score"], 40);

    user->SetForcePop(titan);
    user->SetForcePop(read(R"({"type": 5, "kingdom_boss": {"boss_stage_id": "b1", "fight_end_time": 99}})"));
    user->SetForcePop(war);
    // Type 0 was already present and is overwritten, while types 5 and 2 are added, which makes
    // three.
    ASSERT_EQ(user->ForcePopDic->size(), 3u);
    EXPECT_EQ(user->ForcePopDic->get(0)->Titan->StageId, "new") << "the second titan result replaced the first";
    // Some JSON keys differ from the member they fill: "kingdom_boss" is read into WorldBoss and
    // "alliance_score" into MyAllianceScore.
    EXPECT_EQ(user->ForcePopDic->get(5)->WorldBoss->BossStageId, "b1") << "beside the titan result";
    EXPECT_EQ(user->ForcePopDic->get(2)->AllianceWar->MyAllianceScore, 9);

    // A reward result that does not read names its path.
    for (const char* bad : {R"({"titan": {"yield_result": "[]"}})", R"({"titan": {"yield_result": [5]}})"}) {
        try {
            read(bad);
            ADD_FAILURE() << bad << " read";
        } catch (const record_json::JsonReadError& e) {
            // The path stops at the field, even when the bad value is an element inside the array,
            // as in the second input.
            EXPECT_EQ(e.Path(), "titan.yield_result") << e.what();
        }
    }
}
