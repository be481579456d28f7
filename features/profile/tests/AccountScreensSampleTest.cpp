// The sample content's templates of the account screens open on the engine harness with every control bound:
// the binding pop-up with its two cards, the reminder, the two deletion notices and the server switch list.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/profile/BindingAccountPopupView.h"
#include "features/profile/LogoutPopupViews.h"
#include "features/profile/ProfileTypes.h"
#include "features/profile/SwitchServerPopupView.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "player/AccountData.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/TestData.h"
#include "testsupport/UiFixture.h"
#include "ui/UiStartupHooks.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

// Loads the sample templates from the test files, so a reference lost in a template shows up here
// as an unbound control. The player is on server k1 and the account has only an email, which
// decides which provider card appears bound.
class AccountScreensSample : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiWidgetTypes();
        RegisterProfileTypes();
        InstallUiStartupHooks();
        // Find's result is dereferenced directly, so the screens have to be registered before this
        // loop runs.
        for (const char* screen : {"BindingAccountPopupView", "BindingRemindPopup", "LogoutLicensePopupView",
                                   "LogoutLastNoticePopupView", "SwitchServerPopupView"})
            Put(std::string(ScreenRegistry::Find(screen)->path));
        // The cards are templates of their own, not screens, so they are named by address and not
        // looked up in the registry.
        for (const char* card :
             {"PlayerInfo/Templates/BindingAccountGoogleCard", "PlayerInfo/Templates/BindingAccountFacebookCard"})
            Put(card);
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 9, "kingdom_id": "k1", "nickname": "Me"})");
        UserDataUpdateManager::UserDataInstance = user;
        account = std::make_shared<AccountData>();
        account->GEmail = "me@mail.test";
        UserDataUpdateManager::AccountDataInstance = account;
        h.Step();
    }
    // The player, the account and the hooks are static and would otherwise carry over into the
    // next test.
    void TearDown() override {
        UserDataUpdateManager::UserDataInstance = nullptr;
        UserDataUpdateManager::AccountDataInstance = nullptr;
        StartupHooks::Clear();
    }
    // The address serves both as the content key and as the file's path below the sample
    // catalogue.
    void Put(const std::string& address) {
        h.Content().Put(address, testsupport::ReadTestFile("content/sample/catalogue/" + address + ".json"));
    }
    // Opens a screen and returns its view component. The wait is bounded and its outcome is not
    // checked here; a screen that is not in the popup layer, or lacks the component, gives null,
    // which the caller asserts on. The extra frames let the opened view settle before it is
    // inspected.
    template <class T>
    T* Show(const char* name, std::any param = {}) {
        ui.Manager().ShowUi(name, std::move(param));
        h.RunUntil([&] { return ui.Manager().CheckUiExistInStack(name); }, 30);
        h.StepFrames(4);
        engine::Node* node = ui.Layer(UiLayerEnum::Popup)->Find(name);
        return node ? node->GetComponent<T>() : nullptr;
    }

    testsupport::EngineHarness h;
    // Built from the harness, so it has to be declared after it; destruction then runs in the
    // reverse order.
    testsupport::UiFixture ui{h};
    std::shared_ptr<UserData> user;
    std::shared_ptr<AccountData> account;
};

// The screens are opened one after another without closing the earlier ones, so each is looked up
// by its own name.
TEST_F(AccountScreensSample, TheAccountScreensOpenWithTheirControlsBound) {
    auto* binding = Show<BindingAccountPopupView>("BindingAccountPopupView");
    ASSERT_NE(binding, nullptr);
    EXPECT_FALSE(binding->WaitPanel.Get()->ActiveSelf());
    for (ChannelAccount provider : {ChannelAccount::Google, ChannelAccount::Facebook}) {
        engine::Node* card = binding->Card(provider);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->Parent(), binding->Content.Get());
        auto* item = card->GetComponent<BindingAccountItemCard>();
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->Button.Get() && item->AccountInfoText.Get() && item->NoBindingContentText.Get());
        // Only GEmail is set on the account, so the Google card shows its bound panel and the
        // Facebook card does not.
        EXPECT_EQ(item->IsBindingPanel.Get()->ActiveSelf(), provider == ChannelAccount::Google);
    }
    EXPECT_EQ(
        binding->Card(ChannelAccount::Google)->GetComponent<BindingAccountItemCard>()->AccountInfoText.Get()->text,
        "me@mail.test");

    auto* remind = Show<BindingRemindPopupView>("BindingRemindPopup");
    ASSERT_NE(remind, nullptr);
    EXPECT_NE(remind->GoBindBtn.Get(), nullptr);

    auto* terms = Show<LogoutLicensePopupView>("LogoutLicensePopupView");
    ASSERT_NE(terms, nullptr);
    ASSERT_NE(terms->LicenseScrollRect.Get(), nullptr);
    EXPECT_FALSE(terms->ConfirmButton.Get()->interactable) << "the sample terms are longer than their view";

    auto* notice = Show<LogoutLastNoticePopupView>("LogoutLastNoticePopupView");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->CancelButton.Get() && notice->ConfirmButton.Get() && notice->ConfirmText.Get());

    // Both servers have a protection time but only k1 has a character, so k1 belongs to the first
    // group and k2 to the second.
    user->KingdomProtectTime = Dict<int64_t>{{"k1", 10}, {"k2", 20}};
    user->SwitchServerData = Dict<SwitchServerData>{{"k1", SwitchServerData{}}};
    // The true parameter says the characters are already in the player state, so nothing is
    // fetched and the wait mask stays off.
    auto* switcher = Show<SwitchServerPopupView>("SwitchServerPopupView", std::any(true));
    ASSERT_NE(switcher, nullptr);
    EXPECT_FALSE(switcher->WaitMask.Get()->ActiveSelf());
    engine::LoopListView* list = switcher->ListView.Get();
    ASSERT_NE(list, nullptr);
    // Two groups of one server each, with a title row apiece: 2 + 2 = 4.
    ASSERT_EQ(list->ItemTotalCount(), 4);
    std::vector<std::string> rows;
    for (int i = 0; i < 4; ++i) {
        engine::Node* item = list->ShownItemByIndex(i);
        ASSERT_NE(item, nullptr) << i;
        // A row is told apart by its component: server rows carry the item view, and a row without
        // it must carry the title view.
        if (auto* row = item->GetComponent<SwitchServerItemView>()) {
            // One marker for each state: the current server, protection passed and protection not
            // yet passed.
            EXPECT_EQ(row->TipNode.size(), 3u);
            EXPECT_NE(row->SelectButton.Get(), nullptr);
            rows.push_back(row->KingdomId());
        } else {
            EXPECT_NE(item->GetComponent<SwitchServerItemNameView>(), nullptr) << i;
            rows.push_back("title");
        }
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"title", "k1", "title", "k2"}));
}

}  // namespace
