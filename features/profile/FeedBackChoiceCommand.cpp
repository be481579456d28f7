/*
 * Turns one accept-or-decline answer into a "feedback_choice" request and registers two ways to
 * build the command. One builder reads JSON parameters, the other takes typed arguments.
 * RequestData writes the same keys the JSON builder looks up, so the two must change together.
 */
#include "features/profile/FeedBackChoiceCommand.h"

#include "net/CommandCatalogue.h"

FeedBackChoiceCommand::FeedBackChoiceCommand(int64_t time, std::shared_ptr<::Data> data, bool accept,
                                             std::string feedbackId)
    : AbstractUserCommand(time, std::move(data)), _accept(accept), _feedbackId(std::move(feedbackId)) {}

// Gives a two-element array, the command name and then its parameters, such as ["feedback_choice",
// {common fields, "is_accept": true, "feedback_id": "f1"}]. The ordered JSON type keeps insertion
// order.
nlohmann::ordered_json FeedBackChoiceCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["is_accept"] = _accept;
    parameters["feedback_id"] = _feedbackId;
    return nlohmann::ordered_json::array({std::string(Command), std::move(parameters)});
}

void RegisterFeedBackChoiceCommand() {
    using Json = nlohmann::ordered_json;
    CommandCatalogue::Add(
        {std::string(FeedBackChoiceCommand::Command), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             const auto accept = parameters.find("is_accept");
             const auto id = parameters.find("feedback_id");
             // Presence and type are tested before get(), which throws on a wrong type; unfit
             // parameters give a null command instead.
             if (accept == parameters.end() || !accept->is_boolean() || id == parameters.end() || !id->is_string())
                 return nullptr;
             return std::make_shared<FeedBackChoiceCommand>(time, std::move(data), accept->get<bool>(),
                                                            id->get<std::string>());
         }});
    // The template arguments must keep the order and types of the lambda's parameters.
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, bool, std::string>(
        std::string(FeedBackChoiceCommand::Command),
        [](int64_t time, std::shared_ptr<Data> data, bool accept, std::string id) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<FeedBackChoiceCommand>(time, std::move(data), accept, std::move(id));
        });
}
