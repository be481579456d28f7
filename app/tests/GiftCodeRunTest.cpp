// The gift code in the running client: the profile's settings tab opens the gift code pop-up, whose sample code
// (typed with a space, which the pop-up drops) is claimed once for its gems and shown in the rewards pop-up; a
// wrong code and the same code again are refused by the development server, each told in the error dialogue.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/profile/PlayerInfoView.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "testsupport/GiftCodeAnswers.h"
#include "testsupport/StartupAnswers.h"
#include "ui/dialogues/CommonDialogue.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/GiftCodeView.h"

namespace gift_code_run_test {
namespace {

using startuptest::Hud;
using startuptest::PathOf;
using startuptest::ShownIn;
using startuptest::TextOf;
using Names = std::vector<std::string>;

// Drives the pop-up through three claims in one run of the client, then compares the requests
// sent, the codes the server received, the texts the player was told and the gems held by the
// client and the store. The screens are worked inside the inCity callback, which fills variables
// declared outside it, and the expectations read those once RunStartup has returned. The claims
// must keep their order, since the last refusal rests on the first claim having succeeded. This
// list names the request that goes into the sent record.
constexpr const char* kWatched[] = {"claim_gift_code"};

class GiftCodeRunTest : public startuptest::SessionServerRun {};

TEST_F(GiftCodeRunTest, TheSampleCodeIsClaimedOnceFromTheProfileAndAWrongOneIsRefused) {
    Names sent, fails, dialogues, codes;
    // Starting at -1 keeps a run that stopped early from passing the payment check: -1 is not -1 +
    // 100.
    int64_t gemsBefore = -1, gemsAfter = -1, gemsLater = -1;
    std::string failed;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        auto sending = startuptest::RecordSent(sent, kWatched);
        // The handler writes to a vector outside the callback, and the subscription is held in a
        // local so that it covers all three claims.
        auto failing = ViewRespondListener::GetGiftCodeFailEvent.Subscribe(
            [&](const std::string& text) { fails.push_back(text); });
        // The three lookups search afresh on each call, so a polled condition follows the screens
        // as they open and close and no pointer to a closed one is kept.
        const auto profile = [] { return ShownIn<PlayerInfoView>(PlayerInfoView::Name); };
        const auto giftCode = [] { return ShownIn<GiftCodeView>("GiftCodeView"); };
        const auto dialogue = [] { return ShownIn<CommonDialogue>("CommonDialogue"); };
        bool done = city.Tap([] { return Hud() ? PathOf(Hud()->PlayerInfoButton.Get()) : std::string(); },
                             "the player button") &&
                    city.Tap([&] { return profile() ? PathOf(profile()->PageSignButtons[1].Get()) : std::string(); },
                             "the settings tab");
        // Opens the pop-up from the settings tab, types the code and claims it.
        const auto claim = [&](const std::string& code) {
            // The path is empty while an earlier pop-up is still up, so a new claim starts only
            // from the uncovered settings tab.
            if (!city.Tap([&] { return profile() && !giftCode() ? PathOf(profile()->GiftCodeButton.Get()) : ""; },
                          "the gift code button") ||
                !city.Until([&] { return giftCode() != nullptr; }))
                return false;
            engine::InputField* input = giftCode()->InputField.Get();
            // The text is injected as input to the field, and one step runs before the claim
            // button is tapped.
            engine.GetInput().InjectText(input->GetNode(), code);
            step();
            return city.Tap([&] { return giftCode() ? PathOf(giftCode()->GetButton.Get()) : std::string(); },
                            "the claim button");
        };
        // The error dialogue's text once it shows; then its button closes it.
        const auto refused = [&] {
            // Waiting for the pop-up to go as well lets the next claim open it again from the
            // settings tab.
            if (!city.Until([&] { return dialogue() && !giftCode(); })) return false;
            // The text is copied before the button is tapped, as the dialogue is gone afterwards.
            dialogues.push_back(TextOf(dialogue()->ContentsText));
            return city.Tap([&] { return dialogue() ? PathOf(dialogue()->Button.Get()) : std::string(); },
                            "the dialogue's button") &&
                   city.Until([&] { return !dialogue(); });
        };
        if (done) gemsBefore = UserDataUpdateManager::UserDataInstance->GetGem();
        // The chain stops at the first step that fails, so the gems are read only after the
        // rewards and the pop-up have closed.
        done = done && claim("PAWNLINE 2030") && city.CloseRewards() && city.Until([&] { return !giftCode(); });
        if (done) gemsAfter = UserDataUpdateManager::UserDataInstance->GetGem();
        // The used code goes last: it is valid, so only the earlier claim can have it refused.
        done = done && claim("WRONG1") && refused() && claim(testsupport::GiftCodeAnswers::SampleCode) && refused();
        if (done) gemsLater = UserDataUpdateManager::UserDataInstance->GetGem();
        // These codes come from the requests the server received, so the typed "PAWNLINE 2030"
        // counts here as "PAWNLINE2030".
        for (const auto& request : server.Requests())
            if (request.name == "claim_gift_code") codes.push_back(request.parameters.value("gift_code", ""));
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(sent, (Names{"claim_gift_code", "claim_gift_code", "claim_gift_code"}));
    EXPECT_EQ(codes, (Names{"PAWNLINE2030", "WRONG1", "PAWNLINE2030"}));
    EXPECT_EQ(gemsAfter, gemsBefore + 100);
    EXPECT_EQ(gemsLater, gemsAfter);
    const Names texts{"This gift code is not valid.", "This gift code has been claimed already."};
    EXPECT_EQ(fails, texts);
    // The fail event and the dialogue must tell the same two texts in the same order, one for each
    // refusal.
    EXPECT_EQ(dialogues, texts);
    const std::optional<nlohmann::ordered_json> player =
        store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId));
    ASSERT_TRUE(player);
    EXPECT_EQ((*player)["claimed_gift_code"], nlohmann::ordered_json::array({"PAWNLINE2030"}));
    // The wallet keeps gems under separate channels, and one that is absent counts as 0; their sum
    // must match the client's own count after the claim.
    const nlohmann::ordered_json& wallet = (*player)["channel_gem"];
    EXPECT_EQ(wallet.value("free", int64_t{0}) + wallet.value("google", int64_t{0}), gemsAfter) << "paid once";
}

}  // namespace
}  // namespace gift_code_run_test
