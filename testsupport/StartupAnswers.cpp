#include "testsupport/StartupAnswers.h"

#include <memory>
#include <mutex>
#include <string_view>

#include "testsupport/AccountAnswers.h"
#include "testsupport/AllianceAnswers.h"
#include "testsupport/AllianceMissionAnswers.h"
#include "testsupport/AllianceWarAnswers.h"
#include "testsupport/ArmsRaceAnswers.h"
#include "testsupport/LuckyDrawAnswers.h"
#include "testsupport/ChallengeBattleAnswers.h"
#include "testsupport/ChatAnswers.h"
#include "testsupport/BattlePassAnswers.h"
#include "testsupport/SignAnswers.h"
#include "testsupport/LuckyBagAnswers.h"
#include "testsupport/MailAnswers.h"
#include "testsupport/NewcomerAnswers.h"
#include "testsupport/ExchangeShopAnswers.h"
#include "testsupport/FundAnswers.h"
#include "testsupport/ChoicePackageAnswers.h"
#include "testsupport/GemDealAnswers.h"
#include "testsupport/PassAnswers.h"
#include "testsupport/ToadAnswers.h"
#include "testsupport/GveMapAnswers.h"
#include "testsupport/EventTowerAnswers.h"
#include "testsupport/InviteAnswers.h"
#include "testsupport/RankArenaAnswers.h"
#include "testsupport/RankingAnswers.h"
#include "testsupport/RecentActivityAnswers.h"
#include "testsupport/ScheduledTaskAnswers.h"
#include "testsupport/CyclePackageAnswers.h"
#include "testsupport/OneTimePackageAnswers.h"
#include "testsupport/MallAnswers.h"
#include "testsupport/OnlineTreasureAnswers.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoginAnswers.h"

#include "testsupport/HopscotchAnswers.h"
#include "testsupport/TitanAnswers.h"
#include "testsupport/TournamentAnswers.h"
#include "testsupport/WorldBossAnswers.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

const char* const StartupAnswers::OtpTagMembers[7] = {"otp_md5", "otp_ui_md5",     "sku_md5", "yield_mail_md5",
                                                      "cyp_md5", "popup_mail_md5", "acp_md5"};
const char* const StartupAnswers::OtpTextMembers[7] = {"otp_str", "otp_ui_str",     "sku_str", "yield_mail_str",
                                                       "cyp_str", "popup_mail_str", "acp_str"};

namespace {

// The store products of the sample's cycle packages, one-time packages, gem store and battle pass tiers.
std::string SampleSkuTable() {
    Json skus = Json::parse(CyclePackageAnswers::SkuTable());
    skus.update(OneTimePackageAnswers::SkuRows());
    skus.update(MallAnswers::SkuRows());
    skus.update(BattlePassAnswers::SkuRows());
    return skus.dump();
}

}  // namespace

Json StartupAnswers::OtpTableMembers(const Json& parameters, bool sampleOffers, bool popupMails) {
    const char* sample = sampleOffers ? SampleOtpTag : OtpTag;
    Json members = Json::object();
    for (int i = 0; i < 7; ++i) {
        const bool mails = popupMails && std::string_view(OtpTextMembers[i]) == "popup_mail_str";
        const char* served = mails ? PopupMailTag : sample;
        const auto tag = parameters.is_object() ? parameters.find(OtpTagMembers[i]) : parameters.end();
        const bool current = tag != parameters.end() && tag->is_string() && *tag == served;
        members[OtpTagMembers[i]] = current ? "" : served;
    }
    for (int i = 0; i < 7; ++i) {
        if (members[OtpTagMembers[i]].get_ref<const std::string&>().empty()) continue;
        const std::string text = OtpTextMembers[i];
        if (sampleOffers && text == "cyp_str")
            members[text] = CyclePackageAnswers::PackageTable();
        else if (sampleOffers && text == "sku_str")
            members[text] = SampleSkuTable();
        else if (sampleOffers && text == "otp_str")
            members[text] = OneTimePackageAnswers::PackageTable();
        else if (sampleOffers && text == "otp_ui_str")
            members[text] = OneTimePackageAnswers::UiTable();
        else if (popupMails && text == "popup_mail_str")
            members[text] = NewcomerAnswers::PopupMailTable();
        else
            members[text] = "{}";
    }
    return members;
}

std::shared_ptr<const StartupAnswers::Registrations> StartupAnswers::Serve(GameServer& server, int64_t serverTime,
                                                                           bool sampleOffers) {
    server.Reply("get_otp_table",
                 [sampleOffers](const GameServer::Request& r) { return OtpTableMembers(r.parameters, sampleOffers); });
    // The server's thread answers; the players it made are the only state it keeps.
    auto players = std::make_shared<Registrations>();
    const auto player = [serverTime, sampleOffers](const std::string& id) {
        Json json = LoginPlayerJson(id, serverTime);
        if (sampleOffers) {
            ToadAnswers::AddSamplePackage(json, serverTime);
            CyclePackageAnswers::AddSamplePackages(json, serverTime);
            OneTimePackageAnswers::AddSamplePackage(json, serverTime);
        }
        return json;
    };
    server.Reply("register", [players, serverTime, player](const GameServer::Request& r) {
        const auto loading = r.parameters.find("loading_id");
        const std::string id = players->Register(
            loading != r.parameters.end() && loading->is_string() ? loading->get<std::string>() : std::string());
        return LoginReplyMembers(player(id), serverTime, LoginToken);
    });

    server.Reply("login", [serverTime, player](const GameServer::Request& r) {
        const auto stored = r.parameters.find("player_id");
        const std::string id = stored != r.parameters.end() && stored->is_string() ? stored->get<std::string>()
                                                                                   : std::to_string(FirstPlayerId);
        return LoginReplyMembers(player(id), serverTime, LoginToken);
    });
    server.Reply("check_af", Json{{"should_send", false}});
    server.Reply("get_mail", Json{{"mails", Json::object()}});
    server.Reply("refresh_is_pre", Json{{"delete_hero_ids", Json::array()}, {"delete_troop_ids", Json::array()}});
    server.Reply("read_chat", Json{{"chat_messages", Json::array()}});
    server.Reply("heart_beat", Json{{"md5", ""}, {"refresh_table", false}});
    return players;
}

std::string StartupAnswers::Registrations::Register(const std::string& loadingId) {
    std::lock_guard lock(mutex_);
    if (!loadingId.empty()) {
        auto it = byLoadingId_.find(loadingId);
        if (it != byLoadingId_.end()) return it->second;
    }
    const std::string id = std::to_string(FirstPlayerId + count_++);
    if (!loadingId.empty()) byLoadingId_.emplace(loadingId, id);
    return id;
}

size_t StartupAnswers::Registrations::Count() const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(count_);
}

std::shared_ptr<const StartupAnswers::Registrations> StartupAnswers::ServeDevelopmentServer(GameServer& server,
                                                                                            const std::string& self,
                                                                                            int64_t timeMilliseconds) {
    GameServer::Config config;
    config.versionInfo = GameServer::VersionInfoWith({self});
    (*config.versionInfo)["android"]["oldest_version"] = PAWNLINE_VERSION;
    (*config.versionInfo)["android"]["latest_version"] = PAWNLINE_VERSION;
    config.timeMilliseconds = timeMilliseconds;
    // ---- The analytics upload: the address of the configuration reply, taken on the server's own HTTP side
    // (every pack answered 200, the body unread), and the client's address as the server sees it.
    config.extra["client_log_url"] = server.Loopback().HttpAddress(std::string(ClientLogPath));
    config.extra["ip"] = "127.0.0.1";
    server.Loopback().Route(std::string(ClientLogPath), {200, "ok", "text/plain", false});
    // ----
    server.ServeConfig(config);
    auto registrations = Serve(server, timeMilliseconds / 1000, true);
    // The alliance commands; the sample alliance's titan and co-op map are kept between their fights.
    const auto titans = std::make_shared<TitanAnswers::Lair>(timeMilliseconds / 1000);
    const auto coop = AllianceAnswers::SampleCoopMap(timeMilliseconds / 1000);
    AllianceAnswers::Serve(server, timeMilliseconds / 1000, titans, coop);
    AllianceWarAnswers::Serve(server);
    // The exchange shops.
    ExchangeShopAnswers::Serve(server);
    // The leaderboard commands.
    RankingAnswers::Serve(server);
    // The account binding and server switch commands.
    AccountAnswers::Serve(server, timeMilliseconds / 1000);
    // The arms race commands.
    ArmsRaceAnswers::Serve(server);
    // The daily sign-in and login reward commands.
    SignAnswers::Serve(server);
    // The lucky bag commands.
    LuckyBagAnswers::Serve(server);
    // The lucky draw commands.
    LuckyDrawAnswers::Serve(server);
    // The dice board commands.
    HopscotchAnswers::Serve(server);
    // The scheduled event commands.
    ScheduledTaskAnswers::Serve(server);
    // The online-time treasure commands.
    OnlineTreasureAnswers::Serve(server);
    // The mail commands, with a welcome mail for each player.
    MailAnswers::Serve(server, timeMilliseconds / 1000);
    // The gem deal commands.
    GemDealAnswers::Serve(server);
    // The choice package commands.
    ChoicePackageAnswers::Serve(server);
    // The cycle packages' purchase check.
    CyclePackageAnswers::Serve(server);
    // The one-time package commands.
    OneTimePackageAnswers::Serve(server);
    // The item shop's purchases (the gem products' orders are granted with the one-time packages' ones).
    MallAnswers::Serve(server);
    // The chat: messages sent are pushed back to every open connection and kept for the channel's pages.
    ChatAnswers::Serve(server, timeMilliseconds / 1000);
    // The time passes' daily reward.
    PassAnswers::Serve(server);
    // The alliance mission commands.
    AllianceMissionAnswers::Serve(server);
    // The co-op map commands, on the sample alliance's kept map.
    GveMapAnswers::Serve(server, coop);
    // The event tower commands.
    EventTowerAnswers::Serve(server);
    // The friend invitation commands.
    InviteAnswers::Serve(server);
    // The battle pass commands.
    BattlePassAnswers::Serve(server);
    // The recent-activity log.
    RecentActivityAnswers::Serve(server);
    // The ranked arena's standing, fight purchase and fight end.
    RankArenaAnswers::Serve(server);
    // The tournament's standing, sign-up and standings.
    TournamentAnswers::Serve(server);
    // The fund commands.
    FundAnswers::Serve(server);
    // The challenge battle's fight commands.
    ChallengeBattleAnswers::Serve(server, timeMilliseconds / 1000);
    // The toad package commands.
    ToadAnswers::Serve(server);
    // The world boss's standings, purchases, damage rewards and rankings.
    WorldBossAnswers::Serve(server);
    // The alliance titan's fights, pushes, final result and damage list.
    TitanAnswers::Serve(server, titans);
    return registrations;
}

}  // namespace testsupport
