/*
 * Runs one gem purchase and listens for its outcome through two subscriptions that Stop drops
 * together.
 */
#include "features/buildings/screens/ShortageGemPurchase.h"

#include <utility>

#include "foundation/Utility.h"
#include "net/ExchangeResourceWithGemCommand.h"
#include "player/UserData.h"

void ShortageGemPurchase::Send(const std::shared_ptr<UserData>& user, const NotEnoughResourcesModelView& model,
                               std::function<void(AbstractCommand&)> requestSent) {
    auto command = std::make_shared<ExchangeResourceWithGemCommand>(
        Foundation::Utility::GetServerTimeStamp(), user, model.ResourceEnum, model.NeedValue, model.TaskType);
    // Both handlers are in place before Execute, so an event raised during the call is not missed.
    _requestSent = AbstractCommand::RequestSendOutEvent.Subscribe(std::move(requestSent));
    // A purchase its own check refuses sends nothing: the pop-up stays open and stops waiting.
    _buyFailed = AbstractCommand::ExecuteFailEvent.Subscribe(
        [this, target = command.get()](AbstractCommand& failed, AbstractCommand::CommandExecuteEnum, int32_t) {
            // The event is shared by all commands, so the address picks out this purchase.
            if (&failed == target) Stop();
        });
    command->Execute();
}

void ShortageGemPurchase::Stop() {
    _requestSent.Reset();
    _buyFailed.Reset();
}
