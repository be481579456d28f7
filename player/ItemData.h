#pragma once
// One item kind the player holds: its id and count.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/BaseModelObject.h"

class ItemData : public BaseModelObject {
public:
    std::string itemId;   // "id"
    int32_t itemNum = 0;  // "num"
    int32_t flag = 0;     // "flag": -1 until the bag has shown the item
    // Set when a lucky-loot item was just gained; not stored.
    bool gainLuckyItem = false;

    // "num", "flag" (cut to 32 bits) and "update_time"; any other name reads 0 and is ignored on write.
    int64_t Item(std::string_view attrName) const override {
        if (attrName == "num") return itemNum;
        if (attrName == "flag") return flag;
        if (attrName == "update_time") return UpdateTime;
        return 0;
    }
    void SetItem(std::string_view attrName, int64_t value) override {
        if (attrName == "num")
            itemNum = static_cast<int32_t>(value);
        else if (attrName == "flag")
            flag = static_cast<int32_t>(value);
        else if (attrName == "update_time")
            UpdateTime = value;
    }

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("update_time", r.UpdateTime);
        field("id", r.itemId);
        field("num", r.itemNum);
        field("flag", r.flag);
    }
};
