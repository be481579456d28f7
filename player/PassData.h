#pragma once
// One pass the player bought (its id is the pass id) and its time window. While a pass runs its design
// record's bonus effects are applied to the owning player.

#include <cstdint>

#include "foundation/BaseModelObject.h"

class GdsPass;

class PassData : public BaseModelObject {
public:
    int64_t EndTime = 0;       // "end_time"
    int64_t BeginTime = 0;     // "begin_time"
    int64_t CollectTime = 0;   // "collect_time"
    int64_t RenewPopTime = 0;  // "renew_pop_time"
    bool ExpiredHint = false;  // "expired_hint"

    // Not stored: the design record and the owner, set by Init, and whether the bonus is applied.
    const GdsPass* GdsData = nullptr;
    BaseModelObject* _userData = nullptr;
    bool IsActive = false;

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

    // Seconds left at now; never below 0.
    int64_t RemainTime(int64_t now) const;
    // Binds the owner and the design record (which must exist); a running pass gets its bonus.
    void Init(BaseModelObject* owner);
    // Applies the bonus unless isActive says it is in place already; the pass is then active.
    void Active(bool isActive);
    // Extends the pass by duration seconds at now: a pass that has run out starts a new period.
    void AddTime(int32_t duration, int64_t now);
};
