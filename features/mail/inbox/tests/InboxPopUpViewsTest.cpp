// The mail pop-up and the two version dialogues on the engine harness against the loopback game server: which
// parts show for a mail, the claim and its countdown on the manual clock, the update reminder, links in the body
// and the expiry warning.

#include "features/mail/inbox/InboxPopUpViews.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/mail/tests/MailScreenFixture.h"
#include "foundation/Utility.h"
#include "foundation/ui/HyperText.h"
#include "gamedata/settings/SettingSections.h"
#include "net/connection/GameConfig.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/facade/GoNow.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"

namespace inbox_pop_up_views_test {

namespace {

using Json = nlohmann::json;
using mail_test::Button;
using mail_test::Node;
using mail_test::Ref;
using mail_test::Text;
using namespace std::chrono_literals;

// Only red varies between the colours made here, so reading color.r is enough to tell the normal
// colour (0.5) from the critical one (1).
Json Color(float red) { return Json{{"r", red}, {"g", 0}, {"b", 0}, {"a", 1}}; }

class InboxPopUpViewsTest : public mail_test::MailScreenFixture {
protected:
    static constexpr const char* kPopUp = "UiCanvas/Popup/InboxGainPopUpView";

    void SetUp() override {
        MailScreenFixture::SetUp();
        // These texts come out as their own key, which is why the tests compare labels with the
        // key names.
        MapTexts({"ui_update_to_get", "ui_you_reward"});
        // Each pattern's {0} is filled in by the view under test, so "needs {0}" with version
        // 2.4.0 has to read "needs 2.4.0".
        I18N::Dictionary()["ui_mail_expire_days"] = "ends in {0}";
        I18N::Dictionary()["client_version_not_match"] = "needs {0}";
        ui->AddScreenTemplate("CommonReceivePopupView");
        PutTemplates();
        // Expiry and countdowns run on the harness's manual clock.
        Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
        // Read after the clock has been swapped, so that every end time built from it is on the
        // same manual clock.
        now = Foundation::Utility::GetServerTimeStamp();
        // The expiry warning reads the mail section of the global settings.
        data.Setting.Mail = std::make_shared<Mail>();
        // The two limits in seconds. They lie far below the default lifetime given by Hold, so a
        // mail shows no warning unless a test sets its own end time.
        data.Setting.Mail->RemindTipTime = 3600;
        data.Setting.Mail->RemindRedTextTime = 600;
        data.Load();
    }

    // The base fixture is taken down first, while the manual clock is still set, and the clock is
    // released last.
    void TearDown() override {
        MailScreenFixture::TearDown();
        // The shared pointer handed over in SetUp has a deleter that does nothing, so it does not
        // keep the harness clock alive. The static clock has to be cleared before the harness
        // goes, or it would point at a dead object.
        Foundation::Utility::SetClock(nullptr);
    }

    // Builds the three screens as JSON templates. The field names must match those the views bind,
    // and a reference is a node path from the screen's root, followed by "#" and the component
    // type where a component is wanted.
    void PutTemplates() {
        const Json fields = {{"TitleText", Ref("Title#engine::Text")},
                             {"ContentText", Ref("Content#HyperText")},
                             {"SenderText", Ref("Sender#engine::Text")},
                             {"SendTimeText", Ref("SendTime#engine::Text")},
                             {"SubTitleText", Ref("SubTitle#engine::Text")},
                             {"DeleteButton", Ref("Delete#engine::Button")},
                             {"MoreButton", Ref("More#engine::Button")},
                             {"GainButton", Ref("Gain#engine::Button")},
                             {"RewardArea", Ref("Rewards")},
                             {"CollectedStamp", Ref("Rewards/Stamp")},
                             {"ExpirePanel", Ref("Expire")},
                             {"ExpireText", Ref("Expire/Text#engine::Text")},
                             {"NormalColor", Color(0.5f)},
                             {"CriticalColor", Color(1)},
                             {"CountDownText", Ref("CountDown#ShowTimeText")}};
        // The stamp is a child of the reward area, so hiding the area hides the stamp as well. The
        // three buttons stand 300 apart on one row, which keeps their tap positions distinct.
        Put(InboxGainPopUpView::Name,
            Node(InboxGainPopUpView::Name, Json::array({{{"type", "InboxGainPopUpView"}, {"fields", fields}}}),
                 Json::array(
                     {Node("Title", Json::array({Text()})), Node("Content", Json::array({{{"type", "HyperText"}}})),
                      Node("Sender", Json::array({Text()})), Node("SendTime", Json::array({Text()})),
                      Node("SubTitle", Json::array({Text()})),
                      Node("Rewards", Json::array(), Json::array({Node("Stamp")})),
                      Node("Expire", Json::array(), Json::array({Node("Text", Json::array({Text()}))})),
                      Node("CountDown", Json::array({Text(), {{"type", "ShowTimeText"}}})),
                      Button("Delete", {-300, -400}), Button("More", {0, -400}), Button("Gain", {300, -400})})));
        Put(InboxRemindUpdateDialog::Name, Node(InboxRemindUpdateDialog::Name,
                                                Json::array({{{"type", "InboxRemindUpdateDialog"},
                                                              {"fields", {{"Button", Ref("Go#engine::Button")}}}}}),
                                                Json::array({Button("Go", {0, -200})})));
        Put(ClientNotMatchDialog::Name,
            Node(ClientNotMatchDialog::Name,
                 Json::array({{{"type", "ClientNotMatchDialog"},
                               {"fields",
                                {{"UpdateButton", Ref("Update#engine::Button")},
                                 {"ContentText", Ref("Content#engine::Text")}}}}}),
                 Json::array({Node("Content", Json::array({Text()})), Button("Update", {0, -200})})));
    }
    // Stores a template at the path the screen is registered under. The registry entry is
    // dereferenced unchecked, so the name must already be registered.
    void Put(const std::string& name, Json root) {
        h.Content().Put(std::string(ScreenRegistry::Find(name)->path),
                        mail_test::TemplateText(mail_test::ScreenRoot(std::move(root))));
    }

    // A held mail read from its record form; "id" and a far "end_time" are added.
    void Hold(const std::string& id, Json members = Json::object()) {
        members["id"] = id;
        // Added only when the test gave none, because the expiry test passes its own. 100000
        // seconds is well above the 3600 of the reminder, so other mails stay without a warning.
        if (!members.contains("end_time")) members["end_time"] = now + 100000;
        ProtocolMail mail;
        // The members go through text to become the ordered JSON type and are then read by the
        // record reader, so a mail is filled from field names such as "is_collected" and not by
        // setting the struct directly.
        record_json::ReadChecked(nlohmann::ordered_json::parse(members.dump()), mail);
        // Replaces a mail already held under the id, which lets the table tests use one id for all
        // their cases.
        user->MailDictionary.insert_or_assign(id, mail);
    }
    static Json Rewards() { return Json::parse(R"([[0, 0, ["u", ["p-food", 5]]]])"); }

    // Shows the pop-up for a held mail, so Hold must come first. A failed assertion in here leaves
    // this helper only, and the calling test goes on.
    void Open(const std::string& id) {
        ui->Manager().ShowUi(InboxGainPopUpView::Name, id);
        ASSERT_TRUE(h.RunUntil([&] { return Shown(""); }, 60));
        // Two further frames after the pop-up becomes active, so that its parts are settled before
        // a test reads them.
        h.StepFrames(2);
    }
    // Gives null when the node is not there. An empty child name stands for the screen itself.
    engine::Node* Find(const std::string& screen, const std::string& child) const {
        return ui->Layer(UiLayerEnum::Popup)->Find(screen + "/" + child);
    }
    // A missing node counts as hidden, so this also works before a screen has loaded and after it
    // has closed. The whole chain of parents must be active, not just the node.
    bool Shown(const std::string& child, const std::string& screen = InboxGainPopUpView::Name) const {
        engine::Node* node = Find(screen, child);
        return node && node->ActiveInHierarchy();
    }
    // Needs the node and its text component to exist, as neither is checked; call it after the
    // screen is open.
    std::string TextOf(const std::string& child, const std::string& screen = InboxGainPopUpView::Name) const {
        return Find(screen, child)->GetComponent<engine::Text>()->text;
    }
    // Which of reward area, stamp, delete, claim and more show, as "RSDGM" with "-" for a hidden part.
    std::string Parts() const {
        std::string out;
        // The order of the pairs fixes the position of each letter: a collected mail with rewards
        // gives "RSD--", an uncollected one "R--G-".
        for (auto [child, mark] :
             {std::pair{"Rewards", 'R'}, {"Rewards/Stamp", 'S'}, {"Delete", 'D'}, {"Gain", 'G'}, {"More", 'M'}})
            out += Shown(child) ? mark : '-';
        return out;
    }
    // Separate from being shown: a claim in its cooldown is still visible but cannot be pressed.
    bool GainClickable() const {
        return Find(InboxGainPopUpView::Name, "Gain")->GetComponent<engine::Button>()->interactable;
    }
    const std::vector<std::string>& Opened() { return h.Engine().GetApplication().OpenedAddresses(); }

    testsupport::PlayerDesignData data;
    int64_t now = 0;
};

TEST_F(InboxPopUpViewsTest, WhatTheMailShowsFollowsItsRewardsItsCollectedMarkAndItsJump) {
    struct Case {
        const char* name;
        Json members;
        std::string parts;
    };
    // "go_now" is itself JSON held in a string, hence the raw literals, while "rewards" is a real
    // array. The last two rows differ only in that string, so the more button must follow its
    // content and not its mere presence.
    const std::vector<Case> cases = {
        {"no rewards: delete even while not collected", Json::object(), "--D--"},
        {"rewards not collected: the claim", {{"rewards", Rewards()}}, "R--G-"},
        {"rewards collected: stamp and delete", {{"rewards", Rewards()}, {"is_collected", true}}, "RSD--"},
        {"a jump shows the more button", {{"go_now", R"(["Link", {"url": "https://example.org"}])"}}, "--D-M"},
        {"a jump of kind Null hides it", {{"go_now", "[]"}}, "--D--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round overwrites the same mail, then opens the pop-up afresh, so a part left over
        // from the case before would show up in the letters.
        Hold("m", c.members);
        Open("m");
        EXPECT_EQ(Parts(), c.parts);
        EXPECT_EQ(TextOf("SubTitle"), "ui_you_reward");
        ui->Manager().CloseUi(InboxGainPopUpView::Name);
        h.StepFrames(2);
    }
    // Opening and closing the pop-up five times must not talk to the server.
    EXPECT_TRUE(Requests().empty());
}

TEST_F(InboxPopUpViewsTest, AClaimSendsTheOneMailAndItsReplyPutsTheStampAndDeleteInPlaceOfTheClaim) {
    Hold("gift", {{"rewards", Rewards()}});
    Open("gift");
    ASSERT_EQ(Parts(), "R--G-");
    // "yield_result" is a JSON text inside the JSON reply, so its quotes are escaped. It names the
    // same 5 of "p-food" as the mail's rewards.
    server->Reply("claim_mail", Json::parse(R"({"yield_result": "[[\"u\", [\"p-food\", 5]]]"})"));
    // The server keeps back one claim reply, which gives the test time to look at the state
    // between request and answer. It must be set before the tap.
    server->AddFault({testsupport::GameServer::FaultKind::Hold, 1, "claim_mail"});
    h.Tap(std::string(kPopUp) + "/Gain");
    h.Step();
    EXPECT_TRUE(mask->ActiveSelf());
    // The request arrives over a real connection, so this waits on the server's own count for up
    // to ten seconds instead of counting frames.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    EXPECT_EQ(Requests(), std::vector<std::string>{R"(claim_mail {"mail_ids":["gift"]})"});
    server->ReleaseHeld();
    AwaitReplies(1);
    EXPECT_FALSE(mask->ActiveSelf());
    // The mark is checked in the player's own mail store, not only on the screen, as a later
    // opening reads it from there.
    EXPECT_TRUE(user->MailDictionary.get("gift")->IsCollected);
    EXPECT_TRUE(Shown("")) << "claiming keeps the pop-up open";
    EXPECT_EQ(Parts(), "RSD--");

    // Delete: sent for the mail, and the pop-up closes at once.
    h.Tap(std::string(kPopUp) + "/Delete");
    // A single step without waiting for the server: the pop-up must be gone before the delete has
    // been answered.
    h.Step();
    EXPECT_FALSE(Shown(""));
    // The number counts all replies since the start of the test: the claim was the first, the
    // delete is the second.
    AwaitReplies(2);
    EXPECT_EQ(Requests().back(), R"(delete_mail {"mail_ids":["gift"]})");
}

TEST_F(InboxPopUpViewsTest, AMailForANewerClientAsksForTheUpdateInsteadOfClaiming) {
    // Off the device the client's version is "0".
    Hold("newer", {{"rewards", Rewards()}, {"receive_reward_version_min", "0.0.1"}});
    // The templates contain no GoNow, so the test puts one into the active scene itself before the
    // pop-up opens.
    GoNow* goNow = h.Engine().ActiveScene()->CreateRoot("GoNow")->AddComponent<GoNow>();
    ASSERT_TRUE(goNow);
    Open("newer");
    // The subtitle already tells of the update before anything is pressed, in place of the usual
    // "ui_you_reward".
    EXPECT_EQ(TextOf("SubTitle"), "ui_update_to_get");
    h.Tap(std::string(kPopUp) + "/Gain");
    ASSERT_TRUE(h.RunUntil([&] { return Shown("", InboxRemindUpdateDialog::Name); }, 60));
    h.StepFrames(2);
    // The claim path raises the mask, so a mask still down shows that the tap branched off before
    // it.
    EXPECT_FALSE(mask->ActiveSelf());
    EXPECT_TRUE(Requests().empty()) << "no claim is sent";

    h.Tap(std::string("UiCanvas/Popup/") + InboxRemindUpdateDialog::Name + "/Go");
    h.StepFrames(2);
    EXPECT_FALSE(Shown("", InboxRemindUpdateDialog::Name));
    // The store page goes through the link check: only a web address leaves the client.
    const std::vector<std::string> expected = ViewHelper::IsWebAddress(GameConfig::UpdateAddress)
                                                  ? std::vector<std::string>{GameConfig::UpdateAddress}
                                                  : std::vector<std::string>{};
    // The expected list follows the configured address: one entry if it is a web address, none
    // otherwise. The test therefore holds for either kind of configuration.
    EXPECT_EQ(Opened(), expected);
}

TEST_F(InboxPopUpViewsTest, TheClaimStaysLockedForTheMailsCooldownAfterEachOpening) {
    Hold("cd", {{"rewards", Rewards()}, {"collect_cd", 5}});
    // The second round shows that the cooldown belongs to the opening: having waited it out once
    // does not leave the claim free the next time.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        Open("cd");
        EXPECT_FALSE(GainClickable());
        EXPECT_TRUE(Shown("CountDown"));
        // Four frames of one second each bring the wait to a little over 4 seconds, still under 5.
        // The three that follow bring it past 7, so the exact frame of the unlock does not matter.
        h.StepFrames(4, 1.0);
        EXPECT_FALSE(GainClickable()) << "still locked before 5 seconds";
        h.StepFrames(3, 1.0);
        EXPECT_TRUE(GainClickable());
        EXPECT_FALSE(Shown("CountDown"));
        ui->Manager().CloseUi(InboxGainPopUpView::Name);
        h.StepFrames(2);
    }
    // A mail without "collect_cd" is the counterpart: the claim can be pressed at once and no
    // countdown shows.
    Hold("free", {{"rewards", Rewards()}});
    Open("free");
    EXPECT_TRUE(GainClickable());
    EXPECT_FALSE(Shown("CountDown"));
}

TEST_F(InboxPopUpViewsTest, OnlyAWebLinkOfTheBodyIsOpenedWithItsQuotesRemoved) {
    // The body is an object keyed by a number written as text, here {"1": "see"}.
    Hold("link", {{"content", {{std::to_string(1), "see"}}}});
    Open("link");
    auto* body = Find(InboxGainPopUpView::Name, "Content")->GetComponent<HyperText>();
    // The handler is static and shared by all labels; it is set while the pop-up is open.
    // Asserting it first ends the test cleanly instead of calling an empty handler.
    ASSERT_TRUE(HyperText::OnHrefClick);
    // The clicks are sent straight to the handler with the label they come from. The surrounding
    // quotes are part of the address passed in and must be gone when it is opened.
    HyperText::OnHrefClick(body, "\"https://example.org/news\"");
    HyperText::OnHrefClick(body, "javascript:alert(1)");
    HyperText::OnHrefClick(body, "file:///etc/passwd");
    // Only the body's links: another label's click opens nothing.
    HyperText::OnHrefClick(nullptr, "https://example.org/other");
    // Of the four clicks one gets through; the two other schemes and the click with a foreign
    // label leave no entry.
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://example.org/news"});
    ui->Manager().CloseUi(InboxGainPopUpView::Name);
    h.StepFrames(2);
    EXPECT_FALSE(HyperText::OnHrefClick) << "the link handler goes with the pop-up";
}

TEST_F(InboxPopUpViewsTest, TheExpiryWarningShowsFromTheReminderTimeAndTurnsCriticalFromTheRedTime) {
    struct Case {
        int64_t left;
        bool shown;
        bool critical;
    };
    // The cases sit on both sides of each limit. Both limits are inclusive: 3600 already shows the
    // warning and 600 already turns it critical, while 3601 and 601 do not. At 0 the mail has run
    // out and the warning is hidden again.
    for (const Case& c : {Case{3601, false, false}, Case{3600, true, false}, Case{601, true, false},
                          Case{600, true, true}, Case{0, false, false}}) {
        SCOPED_TRACE(c.left);
        Hold("e", {{"end_time", now + c.left}});
        Open("e");
        EXPECT_EQ(Shown("Expire"), c.shown);
        if (c.shown) {
            // Text and colour are read only for a shown warning, since a hidden one promises
            // nothing about them.
            auto* text = Find(InboxGainPopUpView::Name, "Expire/Text")->GetComponent<engine::Text>();
            EXPECT_EQ(text->text, "ends in " + Foundation::Utility::SecondsFormat(c.left, 3));
            // 0.5 and 1 are exact as floats, so a plain comparison will do.
            EXPECT_EQ(text->color.r, c.critical ? 1.0f : 0.5f);
        }
        ui->Manager().CloseUi(InboxGainPopUpView::Name);
        h.StepFrames(2);
    }
}

TEST_F(InboxPopUpViewsTest, TheVersionDialogueNamesTheOtherVersionAndItsButtonCloses) {
    // The version is the screen's argument and ends up in the {0} of the content text.
    ui->Manager().ShowUi(ClientNotMatchDialog::Name, std::string("2.4.0"));
    ASSERT_TRUE(h.RunUntil([&] { return Shown("", ClientNotMatchDialog::Name); }, 60));
    h.StepFrames(2);
    EXPECT_EQ(TextOf("Content", ClientNotMatchDialog::Name), "needs 2.4.0");
    h.Tap(std::string("UiCanvas/Popup/") + ClientNotMatchDialog::Name + "/Update");
    h.StepFrames(2);
    // The button must close the dialogue whether or not the address could be opened.
    EXPECT_FALSE(Shown("", ClientNotMatchDialog::Name));
    const std::vector<std::string> expected = ViewHelper::IsWebAddress(GameConfig::UpdateAddress)
                                                  ? std::vector<std::string>{GameConfig::UpdateAddress}
                                                  : std::vector<std::string>{};
    EXPECT_EQ(Opened(), expected);
}

}  // namespace

}  // namespace inbox_pop_up_views_test
