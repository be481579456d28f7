#pragma once
// A change listener (sender, old value, new value) and a chain of them called in the order they were added.

#include <functional>
#include <vector>

class BaseModelObject;

template <typename T>
using ValueChange = std::function<void(BaseModelObject* sender, T oldValue, T newValue)>;

template <typename T>
class ValueChangeChain {
public:
    void Append(ValueChange<T> listener) { listeners_.push_back(std::move(listener)); }
    bool Empty() const { return listeners_.empty(); }
    size_t Count() const { return listeners_.size(); }
    // Synchronous; a listener that throws stops the chain and the error reaches the caller.
    void operator()(BaseModelObject* sender, T oldValue, T newValue) const {
        for (const ValueChange<T>& listener : listeners_)
            if (listener) listener(sender, oldValue, newValue);
    }

private:
    std::vector<ValueChange<T>> listeners_;
};
