#pragma once
// Base of every model view: a plain object that gathers and derives what a view shows and announces each
// change through DataChangeEvent. While active it also answers the static force-refresh event.

#include <concepts>
#include <map>
#include <memory>
#include <set>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Event.h"

namespace modelview_detail {

template <class T>
struct IsContainer : std::false_type {};
template <class E, class A>
struct IsContainer<std::vector<E, A>> : std::true_type {};
template <class... A>
struct IsContainer<std::map<A...>> : std::true_type {};
template <class... A>
struct IsContainer<std::unordered_map<A...>> : std::true_type {};
template <class... A>
struct IsContainer<std::set<A...>> : std::true_type {};
template <class... A>
struct IsContainer<std::unordered_set<A...>> : std::true_type {};

// Values compare by value and pointers by identity. A collection is an object of its own: a new one never
// equals the field (comparing contents would swallow a notice for a list rebuilt with the same entries), and
// neither does a type that cannot be compared.
template <class T>
bool SameValue(const T& field, const T& value) {
    if constexpr (IsContainer<T>::value || !std::equality_comparable<T>)
        return &field == &value;
    else
        return field == value;
}

}  // namespace modelview_detail

class ModelViewBase {
public:
    ModelViewBase() = default;
    virtual ~ModelViewBase();
    ModelViewBase(const ModelViewBase&) = delete;
    ModelViewBase& operator=(const ModelViewBase&) = delete;

    // Raised when the model view's data changed.
    Event<> DataChangeEvent;
    // Raised after the language changed and after the player data was re-synchronised; every active model
    // view announces a change.
    static inline Event<> ForcePostDataChangeEvent;

    virtual bool DataReady() const { return true; }
    virtual void Activate();
    virtual void Deactivate();
    // Rebuilds the derived data.
    virtual void UpdateInternalData() {}
    // Called once when the view is created.
    virtual void Prepare() {}
    // Drops the data when the screen closes.
    virtual void ClearData() {}
    virtual void ForceInvokeDataChangeEvent();

    void InvokeDataChangeEvent();

    // Stores `value` and announces the change, unless the field already holds an equal value and no notice is
    // forced.
    template <class T, class V>
    void SetValue(T& field, V&& value, bool forcePostChangeEvent = false) {
        if constexpr (std::is_same_v<std::remove_cvref_t<V>, T>) {
            if (!forcePostChangeEvent && modelview_detail::SameValue<T>(field, value)) return;
            field = std::forward<V>(value);
        } else {
            T converted(std::forward<V>(value));
            if (!forcePostChangeEvent && modelview_detail::SameValue<T>(field, converted)) return;
            field = std::move(converted);
        }
        InvokeDataChangeEvent();
    }

    static void ResetStaticFields();

private:
    EventToken forceToken_ = 0;
};
