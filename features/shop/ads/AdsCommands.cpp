#include "features/shop/ads/AdsCommands.h"

#include <memory>
#include <optional>
#include <string>

#include "features/shop/ads/AdsStateResetCommand.h"
#include "features/shop/ads/BeforeWatchAdCommand.h"
#include "features/shop/ads/ChangeAdViewFlagCommand.h"
#include "features/shop/ads/ClaimAdBoxCommand.h"
#include "features/shop/ads/PushAdsRewardCommand.h"
#include "net/CommandCatalogue.h"

namespace {

using Json = nlohmann::ordered_json;

// The slot kind of a stashed "ad_type": a decimal text of a known kind; none otherwise.
std::optional<AdViewTypeEnum> KindOf(const Json& parameters) {
    auto it = parameters.find("ad_type");
    if (it == parameters.end() || !it->is_string()) return std::nullopt;
    const std::string& text = it->get_ref<const std::string&>();
    for (AdViewTypeEnum kind : {AdViewTypeEnum::Ad_Tower, AdViewTypeEnum::World_Energy, AdViewTypeEnum::Watch_Tower})
        if (text == std::to_string(static_cast<int32_t>(kind))) return kind;
    return std::nullopt;
}

// A text member of a stashed request; none when absent or of another kind.
std::optional<std::string> TextOf(const Json& parameters, const char* key) {
    auto it = parameters.find(key);
    if (it == parameters.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

void RegisterAdsCommands() {
    // The prize push, built at the player's clock from the whole push object.
    CommandCatalogue::Add(
        {std::string(PushAdsRewardCommand::WireName), CommandFamily::Player, false, true, true,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             return std::make_shared<PushAdsRewardCommand>(time, std::move(data), parameters);
         },
         true});
    // Stashed until answered, so a stashed one is rebuilt from its "ad_type" and "is_show"; null for any other
    // shape.
    CommandCatalogue::Add(
        {std::string(ChangeAdViewFlagCommand::WireName), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             const std::optional<AdViewTypeEnum> kind = KindOf(parameters);
             auto show = parameters.find("is_show");
             if (!kind || show == parameters.end() || !show->is_boolean()) return nullptr;
             return std::make_shared<ChangeAdViewFlagCommand>(time, std::move(data), *kind, show->get<bool>());
         }});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, AdViewTypeEnum, bool>(
        std::string(ChangeAdViewFlagCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, AdViewTypeEnum kind,
           bool isShow) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<ChangeAdViewFlagCommand>(time, std::move(data), kind, isShow);
        });
    // The token request and the chest, stashed until answered and rebuilt from their own request keys; null for
    // any other shape.
    CommandCatalogue::Add(
        {std::string(BeforeWatchAdCommand::WireName), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             const std::optional<AdViewTypeEnum> kind = KindOf(parameters);
             const std::optional<std::string> price = TextOf(parameters, "price");
             const std::optional<std::string> channel = TextOf(parameters, "ad_channel");
             if (!kind || !price || !channel) return nullptr;
             return std::make_shared<BeforeWatchAdCommand>(time, std::move(data), *kind, *price, *channel);
         }});
    CommandCatalogue::Add(
        {std::string(ClaimAdBoxCommand::WireName), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             const std::optional<AdViewTypeEnum> kind = KindOf(parameters);
             if (!kind) return nullptr;
             return std::make_shared<ClaimAdBoxCommand>(time, std::move(data), *kind);
         }});
    // The refill, issued by the player state's tick.
    CommandCatalogue::AddIssued<AdsStateResetCommand>(AdsStateResetCommand::WireName, true);
}
