#include "features/shop/ads/AdsCommands.h"

#include <memory>
#include <optional>
#include <string>

#include "features/shop/ads/ChangeAdViewFlagCommand.h"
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
}
