#pragma once
// The model of the lucky-item float: the item and the rewards it can give. It is never ready by itself, so its
// screen refreshes only after a parameter has been handed to it.

#include <memory>
#include <string>
#include <string_view>

#include "ui/framework/ModelViewBase.h"

class Yield;

class LuckyItemFloatModelView : public ModelViewBase {
public:
    std::string ItemId;
    bool IsChoiceItem = false;
    std::shared_ptr<Yield> YieldResult;  // a choice item's use rewards, else the displayed rewards
    std::string ItemName;                // text keys
    std::string ItemDesc;

    bool DataReady() const override { return false; }
    // Stores both and announces the change to the subscribed screen.
    void SetData(std::string itemId, bool isChoiceItem);
    // An id the item table lacks fails with the table's not-found error.
    void UpdateInternalData() override;
    // Whether the item table holds a readable record of the id.
    static bool HasItem(std::string_view itemId);
};
