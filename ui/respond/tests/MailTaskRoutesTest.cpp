// The mail, mission, activity-task and guide-task rows, dispatched by the response listener on the real command
// pipeline against the loopback server: the screens' events, the common mask and the reward list.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/I18N.h"
#include "gamedata/rules/Yield.h"
#include "net/PushCommands.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "player/records/TaskRecords.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/CommonReceiveIps.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/MailTaskRoutes.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/respond/tests/RespondServerFixture.h"

namespace mail_task_routes_test {

namespace {

using respond_test::Json;
using respond_test::Kind;
using L = ViewRespondListener;
using Names = std::vector<std::string>;

// Sends mail, mission, activity and guide commands and checks what the player would notice: raised
// events, the blocking mask and the reward popup. SetUp registers the rows and puts a
// ViewRespondListener in the scene, so a test body has only to run a command and compare. Events
// and tips are written to one shared trace, which makes their order part of the expectation. Rows,
// subscribers and dictionary are static state, so TearDown clears them before the next test.
class MailTaskRoutesTest : public respond_test::RespondServerFixture {
protected:
    void SetUp() override {
        RespondServerFixture::SetUp();
        ui.AddScreenTemplate("CommonReceivePopupView");
        mask = ui.Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask");
        // The next statement dereferences the node. A fatal failure here leaves SetUp, and gtest
        // then skips the test body.
        ASSERT_TRUE(mask);
        ui.Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
        // Tips go into the same trace with the prefix "tip ", so the text "refused" is recorded as
        // "tip refused" and cannot be mistaken for an event name.
        tips = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { trace.push_back("tip " + text); });
        RegisterMailTaskRoutes();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<L>();
    }
    void TearDown() override {
        RespondRoutes::Clear();
        L::ResetStaticFields();
        AnyDataChangeListener::ResetStaticFields();
        I18N::Dictionary().clear();
        RespondServerFixture::TearDown();
    }

    // The handle is kept in the fixture so the subscription lasts beyond this call, and the label
    // is copied into the lambda because the argument may be a temporary.
    void Hear(Event<>& event, const std::string& what) {
        subscriptions.push_back(event.Subscribe([this, what] { trace.push_back(what); }));
    }
    std::string MaskState() const { return mask->ActiveSelf() ? "shown" : "hidden"; }
    // The yield of the open reward list, or null when none is open.
    std::shared_ptr<Yield> RewardList() {
        // Asking the stack first makes a closed popup count as no list, whatever parameter its
        // screen was last given.
        if (!ui.Manager().CheckUiExistInStack("CommonReceivePopupView")) return nullptr;
        const std::any& param = ui.Screen("CommonReceivePopupView")->LastParam;
        // The popup's parameter can have two shapes: a bare yield, or a view record whose real
        // type is CommonReceiveIps. The pointer form of any_cast returns null on a mismatch
        // instead of throwing, and it matches the stored type exactly, so the record has to be
        // asked for by its base type first.
        if (const auto* yield = std::any_cast<std::shared_ptr<Yield>>(&param)) return *yield;
        if (const auto* record = std::any_cast<std::shared_ptr<UiViewParam>>(&param))
            if (auto receive = std::dynamic_pointer_cast<CommonReceiveIps>(*record)) return receive->Yield;
        return nullptr;
    }
    // The frames after the close let it finish before a test asks the stack again.
    void CloseRewardList() {
        ui.Manager().CloseUi("CommonReceivePopupView");
        h.StepFrames(3);
    }
    // Holds the same item and amount as the plain Yield("1001", 7) used in the counter-cases, so
    // the difference in outcome comes from the type alone.
    static std::shared_ptr<YieldResult> Rewards() { return std::make_shared<YieldResult>(Yield("1001", 7)); }


    testsupport::UiFixture ui{h};
    engine::Node* mask = nullptr;
    Event<const std::string&, bool>::Subscription tips;
    std::vector<Event<>::Subscription> subscriptions;
    Names trace;
};

}  // namespace

TEST_F(MailTaskRoutesTest, TheInboxRowsTellTheScreensTheMailChangedOnlyWithData) {
    Hear(L::UpdateMail, "mail changed");
    // The automatic flag chooses between running the command locally and sending it for a reply;
    // heard is the number of events expected, 1 with data and 0 without.
    struct Case {
        const char* name;
        bool automatic;
        CommandChangeInfo info;
        size_t heard;
    };
    const Case cases[] = {
        {"get_mail", false, std::make_shared<std::string>("list"), 1},
        {"get_mail", false, {}, 0},
        {"send_yield_mail", false, std::make_shared<bool>(true), 1},
        {"send_yield_mail", false, {}, 0},
        {"read_mail", true, std::make_shared<std::string>("m1"), 1},
        {"read_mail", true, {}, 0},
        {"delete_mail", true, std::make_shared<std::string>("m1"), 1},
        {"push_mail", true, std::make_shared<std::string>("m2"), 1},
        {"push_mail", true, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.info.HasValue() ? " with data" : " without data"));
        trace.clear();
        if (c.automatic)
            Automatic(c.name, c.info);
        else
            Replied(c.name, c.info);
        EXPECT_EQ(trace.size(), c.heard);
    }
    // A read mail raises nothing on its reply: its row is for the local check.
    trace.clear();
    // Only the reply carries data here. The local check has none and so stays silent, as the table
    // showed, which means an event in the trace could only have come from the reply.
    auto read = Wire("read_mail");
    read->replyInfo = std::make_shared<std::string>("m1");
    Send(read);
    EXPECT_EQ(trace, Names{});
}

TEST_F(MailTaskRoutesTest, AClaimedMailShowsItsRewardsAndThePopupMailDropsTheMaskOnEveryReply) {
    Hear(L::UpdateMail, "mail changed");
    struct Case {
        const char* name;
        CommandChangeInfo info;
        bool rewards;
        std::string mask;
        Names trace;
    };
    const Case cases[] = {
        {"claim_mail", Rewards(), true, "hidden", {"mail changed"}},
        // A plain yield is not a claim's reply: nothing moves.
        {"claim_mail", std::make_shared<Yield>(Yield("1001", 7)), false, "shown", {}},
        {"claim_popup_mail", Rewards(), true, "hidden", {}},
        // Without a reward yield the mask still goes, so the player is not left blocked.
        {"claim_popup_mail", std::make_shared<std::string>("none"), false, "hidden", {}},
        {"claim_popup_mail", {}, false, "hidden", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        // Raised by hand first, so that "hidden" proves the row dropped the mask and "shown"
        // proves it left it alone.
        mask->SetActive(true);
        Replied(c.name, c.info);
        EXPECT_EQ(MaskState(), c.mask);
        EXPECT_EQ(trace, c.trace);
        std::shared_ptr<Yield> shown = RewardList();
        EXPECT_EQ(shown != nullptr, c.rewards);
        if (shown) {
            // Compares pointers, not contents: the popup must hold the very yield object the reply
            // carried.
            EXPECT_EQ(shown, c.info.As<Yield>());
            CloseRewardList();
        }
    }
}

TEST_F(MailTaskRoutesTest, AnActivityClaimRaisesTheMaskOnItsLocalCheckAndDropsItOnTheReplyInsideTheDispatch) {
    // Heard right after the listener's dispatch, before any posted reaction.
    auto after = AbstractCommand::ExecuteSuccessEvent.Subscribe([this](AbstractCommand& c, Kind kind, const CommandChangeInfo&) {
        // This subscriber joins after SetUp created the listener, so it reads the mask as the
        // listener's own handling left it. Reading it after the command would show only the final
        // state.
        trace.push_back(c.Name().value_or("?") + (kind == Kind::Response ? " reply, mask " : " local check, mask ") +
                        MaskState());
    });
    for (const char* name : {"claim_activity_mission_reward", "claim_activity_active_reward"}) {
        for (bool withRewards : {true, false}) {
            SCOPED_TRACE(std::string(name) + (withRewards ? " with rewards" : " with a plain yield"));
            trace.clear();
            // Starting hidden makes "mask shown" at the local check the command's own doing.
            mask->SetActive(false);
            // Both branches are wrapped by hand. Left bare, the conditional would convert the
            // YieldResult pointer to a Yield pointer, and the static type would no longer tell the
            // two apart.
            Replied(name, withRewards ? CommandChangeInfo(Rewards())
                                      : CommandChangeInfo(std::make_shared<Yield>(Yield("1001", 7))));
            EXPECT_EQ(trace, (Names{std::string(name) + " local check, mask shown",
                                    std::string(name) + " reply, mask hidden"}));
            // The reward list follows on the queue, and only for a reward result.
            EXPECT_EQ(RewardList() != nullptr, withRewards);
            if (withRewards) CloseRewardList();
        }
    }
}

TEST_F(MailTaskRoutesTest, ACollectedMissionNamesItsIdThoughTheReplyCarriesNoRewards) {
    std::vector<std::string> finished;
    auto heard = L::TaskFinishEvent.Subscribe([&](const std::string& id) { finished.push_back(id); });
    mask->SetActive(true);
    // The change information is the mission's id as text, not a yield, so the event and the
    // dropped mask are expected but no reward list.
    Replied("mission_collect", std::make_shared<std::string>("m_12"));
    EXPECT_EQ(finished, Names{"m_12"});
    EXPECT_EQ(MaskState(), "hidden");
    EXPECT_EQ(RewardList(), nullptr);
    Replied("mission_collect", std::make_shared<int32_t>(40));
    EXPECT_EQ(finished, (Names{"m_12", "40"})) << "a numeric id in decimal";
}

TEST_F(MailTaskRoutesTest, ThePushedProgressAndTheGuideRowsRaiseTheirEvents) {
    Hear(L::PushTaskEventSuccess, "task progress");
    Hear(L::GetNewGuideTaskEvent, "guide tasks");
    Hear(L::GetNewGuideProgressTaskEvent, "guide progress");
    // Both pushes run without data and must still raise one event each.
    Automatic("push_activity_progress", {});
    Automatic("push_guide_task_progress", {});
    EXPECT_EQ(trace, (Names{"task progress", "guide tasks"}));

    struct Case {
        const char* name;
        CommandChangeInfo info;
        bool rewards;
        Names trace;
    };
    const Case cases[] = {
        {"refresh_guide_task", std::make_shared<NewGuideTask>(), false, {"guide tasks"}},
        {"refresh_guide_task", std::make_shared<std::string>("g"), false, {}},
        {"claim_guide_mission_reward", Rewards(), true, {"guide tasks"}},
        {"claim_guide_mission_reward", std::make_shared<Yield>(Yield("1001", 7)), false, {}},
        // The chapter's event waits for its reward list to close.
        {"claim_guide_chapter_reward", Rewards(), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closing at the start of a pass, not at its end, leaves the last case's list open for the
        // checks after the loop. The chapter reward therefore has to stay the last row.
        if (RewardList()) CloseRewardList();
        trace.clear();
        Replied(c.name, c.info);
        EXPECT_EQ(trace, c.trace);
        EXPECT_EQ(RewardList() != nullptr, c.rewards);
    }
    // The chapter's reward list carries the close callback that raises the progress event.
    const auto* record = std::any_cast<std::shared_ptr<UiViewParam>>(&ui.Screen("CommonReceivePopupView")->LastParam);
    ASSERT_TRUE(record);
    auto receive = std::dynamic_pointer_cast<CommonReceiveIps>(*record);
    ASSERT_TRUE(receive && receive->AfterClosePopupAction);
    trace.clear();
    // Runs the callback by hand with the data the record carries, in place of closing the popup.
    // The trace was cleared just before, so the progress event must come from this call.
    receive->AfterClosePopupAction(receive->AfterCloseData);
    EXPECT_EQ(trace, Names{"guide progress"});
}

TEST_F(MailTaskRoutesTest, AStaleBattleLogPushRaisesItsEventAndReachesNoCommonProcessing) {
    // Gives the error a text, so that a tip would show up in the trace if the failure reached the
    // common processing.
    I18N::Dictionary()["error_1"] = "too old";
    Hear(L::UpdateBattleLog, "battle log");
    AnyDataChangeListener::EnterGameBefore = true;
    // Older than the mirror's last update: its local check fails with code 1.
    std::make_shared<PushNewBattleLogCommand>(500, user)->Execute();
    h.StepFrames(3);
    EXPECT_EQ(trace, Names{"battle log"}) << "no tip";
    EXPECT_EQ(user->UnreadBattleLogNum, 0);
    EXPECT_EQ(MaskState(), "hidden");
    // Further frames give a late request the chance to reach the server before the list is checked
    // for being empty.
    h.StepFrames(3);
    EXPECT_EQ(Received(), Names{}) << "no re-login";
}

TEST_F(MailTaskRoutesTest, TheSilentTaskFailuresShowNothingWhereAnotherNameGetsTheCommonProcessing) {
    I18N::Dictionary()["error_9"] = "refused";
    AnyDataChangeListener::EnterGameBefore = true;
    for (const char* name : {"create_active_task", "change_hint"}) {
        server.Reply(name, Json{{"status", 9}});
        Send(Wire(name));
    }
    h.StepFrames(3);
    EXPECT_EQ(trace, Names{});
    // Both requests did arrive, so the empty trace means the refusals were kept silent, not that
    // nothing was sent.
    EXPECT_EQ(Received(), (Names{"create_active_task", "change_hint"}));
    // A name of these rows without a failure row of its own: the common processing's tip.
    server.Reply("claim_mail", Json{{"status", 9}});
    // The counter-check: the same status 9 on another name does give a tip, which shows that the
    // silence above belongs to those two names.
    Send(Wire("claim_mail"));
    h.StepFrames(3);
    EXPECT_EQ(trace, Names{"tip refused"});
}

}  // namespace mail_task_routes_test
