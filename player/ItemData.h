#pragma once
// One item kind the player holds: its id and count.

#include <cstdint>
#include <string>

#include "foundation/BaseModelObject.h"

class ItemData : public BaseModelObject {
public:
    std::string itemId;   // "id"
    int32_t itemNum = 0;  // "num"
    int32_t flag = 0;     // "flag"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("update_time", r.UpdateTime);
        field("id", r.itemId);
        field("num", r.itemNum);
        field("flag", r.flag);
    }
};
