#pragma once
// The attribute rows of the troop level-up screens: one row (node, value before, gain) per troop attribute kind,
// held in arrays indexed by GdsEnumTroopAttr, and an attribute's bonus before and after a change.

#include "platform/engine/ComponentFields.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/cards/AttributeData.h"

struct AttrChange {
    engine::NodeRef AttrNode;
    engine::Ref<engine::Text> AttrBeforeNumber;
    engine::Ref<engine::Text> AttrAfterNumber;

    static void Describe(engine::RecordDescription<AttrChange>& d) {
        d.Field("AttrNode", &AttrChange::AttrNode)
            .Field("AttrBeforeNumber", &AttrChange::AttrBeforeNumber)
            .Field("AttrAfterNumber", &AttrChange::AttrAfterNumber);
    }
};

struct AttributeUpLevel {
    AttributeData BeforeData;
    AttributeData AfterData;
};
