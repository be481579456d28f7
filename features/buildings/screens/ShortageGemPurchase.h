#pragma once

#include <functional>
#include <memory>

#include "base/Event.h"
#include "features/buildings/screens/NotEnoughResourcesModelView.h"
#include "net/AbstractCommand.h"

class UserData;

// The gem purchase of a shortage pop-up: sends "buy_resource" for the model's shortfall and waits until a request
// leaves (the pop-up's handler decides whether it is the purchase) or the purchase's own check refuses it.
class ShortageGemPurchase {
public:
    void Send(const std::shared_ptr<UserData>& user, const NotEnoughResourcesModelView& model,
              std::function<void(AbstractCommand&)> requestSent);
    void Stop();

private:
    Event<AbstractCommand&>::Subscription _requestSent;
    AbstractCommand::CommandExecuteFailEvent::Subscription _buyFailed;
};
