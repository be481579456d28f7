#pragma once
// A thread's spare objects of one kind, kept up to a bound: what one use gives back, the same thread's next use
// takes, so storage that is filled and emptied over and over stops going to the heap. Each thread's list frees
// its objects when the thread ends; an object given back after that (by a static destroyed at exit) is freed
// by its owner instead. One list per Tag.

#include <cstddef>
#include <utility>
#include <vector>

namespace base {

template <typename T, std::size_t Limit, typename Tag = T>
class ThreadSpares {
public:
    // Moves a spare object into out; false when the thread has none.
    static bool Take(T& out) noexcept {
        if (gone_ || spares_.items.empty()) return false;
        out = std::move(spares_.items.back());
        spares_.items.pop_back();
        return true;
    }
    // Moves into out the last kept object that pred accepts, else the last one; false when the thread has none.
    template <typename Pred>
    static bool TakePreferring(T& out, Pred&& pred) noexcept {
        if (gone_ || spares_.items.empty()) return false;
        auto& items = spares_.items;
        std::size_t at = items.size() - 1;
        for (std::size_t i = items.size(); i-- > 0;) {
            if (pred(static_cast<const T&>(items[i]))) {
                at = i;
                break;
            }
        }
        out = std::move(items[at]);
        if (at + 1 != items.size()) items[at] = std::move(items.back());
        items.pop_back();
        return true;
    }
    // Whether an object given back now would be dropped.
    static bool Full() noexcept { return gone_ || spares_.items.size() >= Limit; }
    // Keeps item for the thread, unless the list is full or gone (then item stays with the caller).
    static void Keep(T&& item) noexcept {
        if (Full()) return;
        auto& items = spares_.items;
        if (items.capacity() == 0) {
            try {
                items.reserve(Limit);
            } catch (...) {
                return;
            }
        }
        items.push_back(std::move(item));
    }
    static std::size_t Count() noexcept { return gone_ ? 0 : spares_.items.size(); }

private:
    struct List {
        std::vector<T> items;
        ~List() { gone_ = true; }
    };
    // Trivially destructible, so it can still be read once the list is gone.
    static inline thread_local bool gone_ = false;
    static inline thread_local List spares_;
};

// A list lent from its thread's spares for one scope (a new empty one when there is none) and given back empty at
// the scope's end: it keeps its storage from use to use but holds nothing in between, and a use nested in another
// gets a list of its own.
template <typename List, std::size_t Limit = 4>
class LentList {
public:
    LentList() {
        ThreadSpares<List, Limit>::Take(list_);
        list_.clear();
    }
    ~LentList() {
        list_.clear();
        ThreadSpares<List, Limit>::Keep(std::move(list_));
    }
    LentList(const LentList&) = delete;
    LentList& operator=(const LentList&) = delete;

    List& operator*() noexcept { return list_; }
    List* operator->() noexcept { return &list_; }

private:
    List list_;
};

}  // namespace base
