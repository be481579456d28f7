#pragma once
// One pass the player bought (its id is the pass id) and its time window.

#include <cstdint>

#include "foundation/BaseModelObject.h"

class PassData : public BaseModelObject {
public:
    int64_t EndTime = 0;       // "end_time"
    int64_t BeginTime = 0;     // "begin_time"
    int64_t CollectTime = 0;   // "collect_time"
    int64_t RenewPopTime = 0;  // "renew_pop_time"
    bool ExpiredHint = false;  // "expired_hint"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("update_time", r.UpdateTime);
        field("id", r.Id);
        field("end_time", r.EndTime);
        field("begin_time", r.BeginTime);
        field("collect_time", r.CollectTime);
        field("renew_pop_time", r.RenewPopTime);
        field("expired_hint", r.ExpiredHint);
    }
};
