// The account-deletion notices driven by taps: the terms lock their confirmation until they are scrolled to
// their end, the last notice replaces them, and both of its buttons only close it.

#include "features/profile/LogoutPopupViews.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/profile/ProfileTypes.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/ScrollRect.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/CommandEvents.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/UiFixture.h"
#include "ui/UiStartupHooks.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace logout_popup_views_test {

namespace {

using dialoguetest::Json;
using dialoguetest::Ref;

// The tests build both notices from small templates written in code, open the terms through
// ShowTerms(), move their scroll position directly and tap the confirm button by its path.
// PutTerms() sets the height of the text, which decides whether there is anything to scroll.
// Whether a notice is open is read from the UI manager's stack, and whether the terms are unlocked
// from the button's interactable flag. The types have to be registered before a template that
// names them is opened.
class LogoutNotices : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiWidgetTypes();
        RegisterProfileTypes();
        InstallUiStartupHooks();
        // The last notice's confirm label must come from this text; a later test compares it with
        // "Delete my account".
        testsupport::LoadLanguage({"ui_logout_service=Delete my account\n"});
        // A text 1200 high in a view 400 high leaves 800 to scroll, so the terms start out locked.
        PutTerms(1200);
        Json notice = {{"CancelButton", Ref("Cancel#engine::Button")},
                       {"ConfirmButton", Ref("Confirm#engine::Button")},
                       {"ConfirmText", Ref("Confirm/Label#engine::Text")}};
        h.Content().Put(LogoutLastNoticePopupView::Path(),
                        dialoguetest::TemplateText("LogoutLastNoticePopupView", "LogoutLastNoticePopupView", notice,
                                                   Json::array({dialoguetest::Button("Cancel", {-200, -300}),
                                                                dialoguetest::Button("Confirm", {200, -300})})));
        h.Step();
    }
    void TearDown() override { StartupHooks::Clear(); }

    // The terms in a 600 by 400 view, their text `height` high.
    void PutTerms(float height) {
        // Putting the template again under the same path replaces the earlier one, so a test that
        // wants another height must call this before it first shows the terms; a reopened screen
        // comes from the cache.
        Json content = dialoguetest::Node("Content");
        content["rect"]["sizeDelta"] = {600, height};
        Json scroll =
            dialoguetest::Node("Scroll",
                               Json::array({{{"type", "engine::Image"}},
                                            {{"type", "engine::ScrollRect"},
                                             {"fields", {{"content", Ref("Scroll/Content")}, {"horizontal", false}}}}}),
                               Json::array({content}));
        scroll["rect"]["sizeDelta"] = {600, 400};
        Json fields = {{"LicenseScrollRect", Ref("Scroll#engine::ScrollRect")},
                       {"ConfirmButton", Ref("Confirm#engine::Button")}};
        h.Content().Put(LogoutLicensePopupView::Path(),
                        dialoguetest::TemplateText("LogoutLicensePopupView", "LogoutLicensePopupView", fields,
                                                   Json::array({scroll, dialoguetest::Button("Confirm", {0, -500})})));
    }
    bool Open(const char* name) { return ui.Manager().CheckUiExistInStack(name); }
    // Gives null when the screen did not open in time, so callers assert on the result. The two
    // extra frames let the opened screen settle before its scroll position is changed.
    LogoutLicensePopupView* ShowTerms() {
        ui.Manager().ShowUi(LogoutLicensePopupView::Name);
        h.RunUntil([&] { return Open(LogoutLicensePopupView::Name); }, 30);
        h.StepFrames(2);
        engine::Node* node = h.Engine().Find("UiCanvas/Popup/LogoutLicensePopupView");
        return node ? node->GetComponent<LogoutLicensePopupView>() : nullptr;
    }
    static bool Unlocked(LogoutLicensePopupView* terms) { return terms->ConfirmButton.Get()->interactable; }
    // The vertical position runs from 1 at the top to 0 at the end of the text, whatever its
    // height.
    static void ScrollTo(LogoutLicensePopupView* terms, float y) {
        terms->LicenseScrollRect.Get()->SetNormalizedPosition({0, y});
    }

    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
};

TEST_F(LogoutNotices, TheTermsUnlockOnlyAtTheirEndAndStayUnlockedAlsoAfterAReopening) {
    LogoutLicensePopupView* terms = ShowTerms();
    ASSERT_NE(terms, nullptr);
    // The last value is close to the end but not at it: 0.05 of the 800 to scroll leaves 40
    // unread, and the button must still be locked.
    for (float y : {1.0f, 0.5f, 0.05f}) {
        SCOPED_TRACE(y);
        ScrollTo(terms, y);
        h.StepFrames(3);
        EXPECT_FALSE(terms->IsReadEnd());
        EXPECT_FALSE(Unlocked(terms));
        // The tap goes to the locked button on purpose, since the flag alone would not show that
        // the tap has no effect.
        h.Tap("UiCanvas/Popup/LogoutLicensePopupView/Confirm");
        h.StepFrames(2);
        EXPECT_FALSE(Open(LogoutLastNoticePopupView::Name)) << "a locked button does nothing";
    }
    ScrollTo(terms, 0.0f);
    h.StepFrames(3);
    EXPECT_TRUE(Unlocked(terms));
    ScrollTo(terms, 1.0f);
    h.StepFrames(3);
    EXPECT_TRUE(Unlocked(terms)) << "scrolling back keeps it unlocked";

    terms->CloseMethod();
    h.StepFrames(2);
    LogoutLicensePopupView* again = ShowTerms();
    ASSERT_EQ(again, terms) << "reopened from the cache";
    // Back at the top, the position can no longer explain an unlocked button; the view must have
    // kept that the end was reached.
    ScrollTo(again, 1.0f);
    h.StepFrames(3);
    EXPECT_TRUE(Unlocked(again));
}

TEST_F(LogoutNotices, TermsThatFitTheViewUnlockAtOnce) {
    // A text 100 high fits the 400 high view and cannot be scrolled. If unlocking depended on a
    // scroll movement, these terms could not be confirmed.
    PutTerms(100);
    LogoutLicensePopupView* terms = ShowTerms();
    ASSERT_NE(terms, nullptr);
    h.StepFrames(2);
    EXPECT_TRUE(terms->IsReadEnd());
    EXPECT_TRUE(Unlocked(terms));
}

TEST_F(LogoutNotices, ConfirmingReplacesTheTermsAndEitherButtonOfTheLastNoticeClosesIt) {
    testsupport::CommandEventRecorder commands;
    // Listening starts before the first tap, so a command sent in either round would be recorded.
    commands.Listen();
    for (const char* button : {"Cancel", "Confirm"}) {
        SCOPED_TRACE(button);
        LogoutLicensePopupView* terms = ShowTerms();
        ASSERT_NE(terms, nullptr);
        // The second round gets the terms after an earlier confirmation; scrolling to the end
        // again keeps the steps the same in both rounds.
        ScrollTo(terms, 0.0f);
        h.StepFrames(3);
        h.Tap("UiCanvas/Popup/LogoutLicensePopupView/Confirm");
        // The last notice opens over some frames, so the test waits for it before it checks that
        // the terms have left the stack.
        ASSERT_TRUE(h.RunUntil([&] { return Open(LogoutLastNoticePopupView::Name); }, 30));
        h.StepFrames(2);
        EXPECT_FALSE(Open(LogoutLicensePopupView::Name)) << "the terms are popped";
        engine::Node* notice = h.Engine().Find("UiCanvas/Popup/LogoutLastNoticePopupView");
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->GetComponent<LogoutLastNoticePopupView>()->ConfirmText.Get()->text, "Delete my account");
        h.Tap(std::string("UiCanvas/Popup/LogoutLastNoticePopupView/") + button);
        h.StepFrames(3);
        EXPECT_FALSE(Open(LogoutLastNoticePopupView::Name));
    }
    EXPECT_EQ(commands.sent, std::vector<std::string>{}) << "no deletion request";
    EXPECT_TRUE(commands.successes.empty());
    // The fixture's TearDown clears the startup hooks alone, so the static state of the commands
    // is reset here, before the local recorder goes out of scope.
    AbstractCommand::ResetStaticFields();
}

}  // namespace

}  // namespace logout_popup_views_test
