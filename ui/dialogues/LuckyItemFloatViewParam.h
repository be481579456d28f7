#pragma once
// The parameter of the lucky-item float ("LuckyItemFloatView"): the item whose possible rewards are listed, whether
// the player chooses one of them on use, and the tapped element the box is placed beside (null: centred).

#include <string>
#include <utility>

#include "platform/engine/Node.h"
#include "ui/params/ParamRecord.h"

struct LuckyItemFloatViewParam : ParamRecord {
    std::string ItemId;
    bool IsChoiceItem = false;
    engine::NodeRef Transform;

    LuckyItemFloatViewParam(std::string itemId, bool isChoiceItem, engine::Node* anchor)
        : ItemId(std::move(itemId)), IsChoiceItem(isChoiceItem), Transform(anchor) {}
};
