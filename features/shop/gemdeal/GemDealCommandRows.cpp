/*
 * Enters the gem deal commands in the command catalogue under their wire names. The two stashed
 * ones come with a factory that rebuilds the command from its saved request parameters and returns
 * null when they do not fit. The red point command has no factory.
 */
#include <memory>
#include <string>

#include "features/shop/gemdeal/GemDealCommands.h"
#include "features/shop/gemdeal/GemDealRegistration.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommandCatalogue.h"

void RegisterGemDealCommands() {
    using Json = nlohmann::ordered_json;
    // Stashed until answered: rebuilt from "gem_deal_set_id" and "gem_deal_id"; null for any other shape or a
    // deal the tables no longer hold.
    CommandCatalogue::Add(
        {std::string(BuyGemDealCommand::WireName), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             auto set = parameters.find("gem_deal_set_id");
             auto deal = parameters.find("gem_deal_id");
             // The checks run left to right, so is_string is reached only for a key that was
             // found. The table lookup matters because the BuyGemDealCommand constructor requires
             // the deal's record and throws without it.
             if (set == parameters.end() || !set->is_string() || deal == parameters.end() || !deal->is_string() ||
                 !OptionalRecord(GdsManager::IdGemDealDictionary, deal->get<std::string>()))
                 return nullptr;
             return std::make_shared<BuyGemDealCommand>(time, std::move(data), set->get<std::string>(),
                                                        deal->get<std::string>());
         }});
    // Stashed until answered: rebuilt from its "gem_deal_ids" object of texts.
    CommandCatalogue::Add(
        {std::string(SetGemDealHoldCommand::WireName), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             std::optional<Dict<std::string>> ids = GemDealFlagCommand::ReadIds(parameters);
             if (!ids) return nullptr;
             return std::make_shared<SetGemDealHoldCommand>(time, std::move(data), std::move(*ids));
         }});
    // Not stashed, in line with the class's NeedStash returning false, so there is nothing to
    // rebuild and the factory is null.
    CommandCatalogue::Add(
        {std::string(GemDealRedPointCommand::WireName), CommandFamily::Player, false, false, false, nullptr});
}
