#pragma once
// One ordered hook of a battle unit: handlers with an order number, raised with a sender and an argument
// record. Handlers run by ascending order; the list is sorted lazily with the battle's comparison sort, whose
// (unstable) order of equal orders decides the order of the handlers' draws and so is part of the replay.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/Wrapping.h"
#include "battle/model/BattlePool.h"
#include "battle/model/BattleSort.h"

class BaseModelObject;

// Handlers registered so far on every hook of every unit: hooks made fresh at one count have had no handler
// registered since while it stays the same.
inline std::atomic<uint64_t> BattleUnitEventRegistrations{0};

template <typename T>
class BattleUnitEvent {
public:
    using Sender = BaseModelObject*;

    // A handler with an identity: the object it belongs to and the operation it calls, so that the same
    // operation on the same object is found again (a std::function alone cannot be compared).
    class BattleUnitEventHandle {
    public:
        BattleUnitEventHandle() = default;
        // operation is any address that stands for the operation (see Bind for member functions).
        BattleUnitEventHandle(const void* object, const void* operation, std::function<void(Sender, T&)> call)
            : _object(object), _operation(operation), _call(std::move(call)) {}

        // The member function Method of object as a handler.
        template <auto Method, typename C>
        static BattleUnitEventHandle Bind(C* object) {
            return BattleUnitEventHandle(object, &OperationTag<Method>,
                                         [object](Sender sender, T& args) { (object->*Method)(sender, args); });
        }

        void operator()(Sender sender, T& args) const {
            if (_call) _call(sender, args);
        }
        bool operator==(const BattleUnitEventHandle& other) const {
            return _object == other._object && _operation == other._operation;
        }

    private:
        template <auto Method>
        static constexpr char OperationTag = 0;

        const void* _object = nullptr;
        const void* _operation = nullptr;
        std::function<void(Sender, T&)> _call;
    };

    struct DelegateObject {
        BattleUnitEventHandle Handler;
        int32_t Order = 0;
    };

    BattleUnitEvent() = default;

    // The first registered entry with an equal handler, or null.
    std::shared_ptr<DelegateObject> Find(const BattleUnitEventHandle& handler) const {
        for (const auto& entry : delegates)
            if (entry && entry->Handler == handler) return entry;
        return nullptr;
    }

    // Registers a handler; one already registered keeps its first order.
    void Add(const BattleUnitEventHandle& handler, int32_t order) {
        if (Find(handler)) return;
        delegates.push_back(MakePooled<DelegateObject>(DelegateObject{handler, order}));
        _peakCount = std::max(_peakCount, delegates.size());
        isNeedSort = true;
        BattleUnitEventRegistrations.fetch_add(1, std::memory_order_relaxed);
    }

    // Unregisters a handler; while the hook is being raised it is taken out when the raising ends.
    void Remove(const BattleUnitEventHandle& handler) {
        auto entry = Find(handler);
        if (!entry) return;
        if (IsIterator) {
            needDeleteDelegates.push_back(entry);
        } else {
            TakeOut(entry);
        }
    }

    // Unregisters every handler; removals waiting for the end of a raising stay waiting.
    void RemoveAll() { delegates.clear(); }

    // Back to what a new hook is, keeping the lists' storage: no handler, nothing waiting, no peak.
    void MakeFresh() {
        delegates.clear();
        needDeleteDelegates.clear();
        _peakCount = 0;
        IsIterator = false;
        isNeedSort = false;
        IsEnable = true;
    }

    // Raising the hook now would run nothing and change nothing: it is disabled, or it has no handler and no
    // raising is under way (whose walk a nested raising would end). Callers may then skip making its argument
    // record; a pending sort of an empty list has nothing to order.
    bool Idle() const { return !IsEnable || (delegates.empty() && !IsIterator); }

    void Invoke(Sender sender, T& eventArgs) {
        if (Idle()) return;
        if (isNeedSort) {
            // The list's storage only grows (0, 4, then doubling) and is what sets the sort's depth budget.
            BattleSort::Sort(delegates, CompareOrders, BattleSort::GrownCapacity(_peakCount));
            isNeedSort = false;
        }
        IsIterator = true;
        // Walks the entries present when the raising began. A handler that adds to this hook (not supported
        // by design) does not run before the next raising; one that empties it ends the walk.
        const size_t count = delegates.size();
        for (size_t i = 0; i < count && i < delegates.size(); ++i) {
            const std::shared_ptr<DelegateObject> entry = delegates[i];
            if (!entry) continue;
            if (!needDeleteDelegates.empty() &&
                std::find(needDeleteDelegates.begin(), needDeleteDelegates.end(), entry) != needDeleteDelegates.end())
                continue;
            entry->Handler(sender, eventArgs);
        }
        IsIterator = false;
        if (!needDeleteDelegates.empty()) {
            for (const auto& entry : needDeleteDelegates) TakeOut(entry);
            needDeleteDelegates.clear();
        }
    }

    // The handlers in their current order (sorted at the next raising after an Add).
    const std::vector<std::shared_ptr<DelegateObject>>& Delegates() const { return delegates; }

    bool IsIterator = false;
    bool isNeedSort = false;
    bool IsEnable = true;

private:
    // Equal orders compare equal; otherwise a comes first when a.Order - b.Order (wrapping) is below 1.
    static int CompareOrders(const std::shared_ptr<DelegateObject>& a, const std::shared_ptr<DelegateObject>& b) {
        if (a->Order == b->Order) return 0;
        return base::WrapSub(a->Order, b->Order) < 1 ? -1 : 1;
    }

    void TakeOut(const std::shared_ptr<DelegateObject>& entry) {
        auto it = std::find(delegates.begin(), delegates.end(), entry);
        if (it != delegates.end()) delegates.erase(it);
    }

    std::vector<std::shared_ptr<DelegateObject>> needDeleteDelegates;
    std::vector<std::shared_ptr<DelegateObject>> delegates;
    // The most entries the list ever held: its storage size follows from it.
    size_t _peakCount = 0;
};
