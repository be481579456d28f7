#pragma once
// Sends the bag's item commands so that a refusal never leaves the common waiting mask up: when the command's
// rule check or the server refuses it, the mask is hidden. A success leaves the mask to the screen that
// handles the success (the bag hides it on the item-use event).

#include <memory>

class AbstractCommand;

class BagCommandMask {
public:
    static void Execute(const std::shared_ptr<AbstractCommand>& command);
    static void ResetStaticFields();
};
