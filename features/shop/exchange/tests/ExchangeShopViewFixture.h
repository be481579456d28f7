#pragma once
// The exchange shop screens' tests: a player against the loopback game server whose "refresh_exchange_shop"
// and "exchange_item" replies the test scripts, design rows built here, the stand-alone screen, the page, the
// goods card and the HUD entries on templates built in code, stand-in screens for the dialogues the page opens,
// and the server clock and the engine clock moving together.

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/Event.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/respond/tests/RespondServerFixture.h"

class ContentAExchangeShopView;
class ExchangeShopItemView;
class ExchangeShopView;

namespace exchange_view_test {

using Json = nlohmann::ordered_json;
using Names = std::vector<std::string>;

// A full hour of the manual clock (2026-01-01T00:00:00Z) plus a day, so the window opens 10 s after an hour.
constexpr int64_t kHour = 1767225600 + 86400;
constexpr int64_t kWindowStart = kHour + 10;
constexpr const char* kScreen = "UiCanvas/Normal/ContentAExchangeShopView";
constexpr const char* kPage = "UiCanvas/Normal/ContentAExchangeShopView/Content/ExchangeShopPage";

// An exchange shop with the page and card templates of the fixture, taking coins, open in one window.
Json ShopRow(const std::string& id, bool limited, int32_t duration, int64_t start, int64_t end);

class ExchangeShopViewFixture : public respond_test::RespondServerFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the design rows added so far and makes the player from these members (id "p1").
    UserData& Hold(const Json& members);
    void SetNow(int64_t now);
    // Seconds of both clocks, one frame per second.
    void Pass(int64_t seconds);
    // Frames until the server has answered every request sent and the replies are handled.
    void Settle();

    // The server's record of a shop: slot -> (shop item, exchanges left), and the paid refreshes of the day.
    void Stock(const std::string& shopId, const std::map<int32_t, std::pair<std::string, int32_t>>& slots,
               int32_t refreshTimes = 0);
    // Opens the stand-alone screen on the shop and settles its first fetch.
    ExchangeShopView* OpenShop(const std::string& shopId);
    ExchangeShopView* Page();
    ContentAExchangeShopView* Screen();
    // The page's cards, renamed "Card<slot>" so each is tapped by its own path.
    std::vector<ExchangeShopItemView*> Cards();
    std::string CardPath(int32_t slot, const std::string& child) const;

    // The wire names and parameters the server received since the last call.
    Names Sent();
    // The stand-in screens opened since the last call, "<screen>" or "<screen> <texts>" for a dialogue.
    Names Opened();
    // The parameter of the stand-in screen last opened under that name.
    template <class P>
    std::shared_ptr<P> Param(const std::string& screen) {
        testsupport::TestScreen* shown = ui->Screen(screen);
        return shown ? UiViewParam::ParamAs<P>(shown->LastParam) : nullptr;
    }

    testsupport::PlayerDesignData data;
    std::unique_ptr<testsupport::UiFixture> ui;
    std::map<std::string, Json> stock;
    std::vector<std::string> tips;
    size_t seen = 0;

private:
    void PutTemplates();
    Event<const std::string&, bool>::Subscription tips_;
};

}  // namespace exchange_view_test
