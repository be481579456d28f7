/*
 * Keeps the items in a linked list, which gives the order, and a hash index from key to list
 * iterator, which gives the lookup. Each change updates both, so they hold the same keys. List
 * nodes stay at their address until erased, so iterators and pointers to values survive the
 * insertion or erasure of other items, and string keys can be indexed by a view of the text in the
 * node.
 */
#pragma once
// Insertion-ordered map: iteration in insertion order, O(1) lookup, erase that keeps the order of the rest.
// String keys can be looked up by std::string_view.

#include <initializer_list>
#include <list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "base/StringHash.h"

template <typename K, typename V>
class OrderedMap {
public:
    using value_type = std::pair<const K, V>;
    using List = std::list<value_type>;
    using iterator = typename List::iterator;
    using const_iterator = typename List::const_iterator;

private:
    // Only std::string gets the view treatment; other key types are copied into the index and
    // hashed with std::hash.
    static constexpr bool kStringKey = std::is_same_v<K, std::string>;
    // String keys are indexed by a view into the list node, which never moves.
    using IndexKey = std::conditional_t<kStringKey, std::string_view, K>;
    using Hash = std::conditional_t<kStringKey, StringHash, std::hash<K>>;
    using Index = std::unordered_map<IndexKey, iterator, Hash>;
    using LookupKey = std::conditional_t<kStringKey, std::string_view, const K&>;

public:
    OrderedMap() = default;
    // For a repeated key the last value wins but the first position is kept.
    OrderedMap(std::initializer_list<value_type> items) {
        for (const auto& item : items) insert_or_assign(item.first, item.second);
    }
    // Rebuilds the index item by item, since copied iterators and views would point into the other
    // map's nodes.
    OrderedMap(const OrderedMap& other) {
        for (const auto& item : other) emplace(item.first, item.second);
    }
    // A map holding the same keys in the same order takes the other's values in place, keeping its nodes and
    // index (a battle copied into for trial after trial allocates nothing here); otherwise copy and swap.
    OrderedMap& operator=(const OrderedMap& other) {
        if (this == &other) return *this;
        if constexpr (std::is_copy_assignable_v<V>) {
            // With equal keys in equal order the two lists can be walked side by side, without any
            // lookup.
            if (SameKeys(other)) {
                auto from = other.items_.begin();
                for (auto& item : items_) item.second = (from++)->second;
                return *this;
            }
        }
        // The copy is complete before anything here changes, so a copy that throws leaves this map
        // as it was.
        OrderedMap copy(other);
        swap(copy);
        return *this;
    }
    // Swaps with the empty map just constructed, so the source ends up empty and usable.
    OrderedMap(OrderedMap&& other) noexcept { swap(other); }
    OrderedMap& operator=(OrderedMap&& other) noexcept {
        if (this != &other) {
            // Cleared first, so the swap hands the source an empty map and not the old items.
            clear();
            swap(other);
        }
        return *this;
    }
    void swap(OrderedMap& other) noexcept {
        items_.swap(other.items_);  // list nodes stay where they are, so the index views stay valid
        index_.swap(other.index_);
    }

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    value_type& front() { return items_.front(); }
    value_type& back() { return items_.back(); }
    const value_type& front() const { return items_.front(); }
    const value_type& back() const { return items_.back(); }

    iterator find(LookupKey key) {
        auto it = index_.find(key);
        return it == index_.end() ? items_.end() : it->second;
    }
    const_iterator find(LookupKey key) const {
        auto it = index_.find(key);
        return it == index_.end() ? items_.end() : const_iterator(it->second);
    }
    bool contains(LookupKey key) const { return index_.find(key) != index_.end(); }
    size_t count(LookupKey key) const { return contains(key) ? 1 : 0; }

    V& at(LookupKey key) {
        auto it = index_.find(key);
        if (it == index_.end()) throw std::out_of_range("OrderedMap: key not found");
        return it->second->second;
    }
    // Shares the lookup with the non-const form, which does not modify the map; the cast does not
    // leak, as the result is const again.
    const V& at(LookupKey key) const { return const_cast<OrderedMap*>(this)->at(key); }

    // Pointer to the value, or nullptr.
    V* get(LookupKey key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    const V* get(LookupKey key) const { return const_cast<OrderedMap*>(this)->get(key); }

    template <typename... A>
    std::pair<iterator, bool> emplace(const K& key, A&&... args) {
        // An existing key returns its item with false, and the arguments are left unused.
        if (auto it = index_.find(key); it != index_.end()) return {it->second, false};
        items_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                            std::forward_as_tuple(std::forward<A>(args)...));
        auto node = std::prev(items_.end());
        // The index key is made from the key inside the node, not from the caller's argument,
        // which may be gone while a view is still held.
        index_.emplace(IndexKey(node->first), node);
        return {node, true};
    }
    std::pair<iterator, bool> insert(const value_type& item) { return emplace(item.first, item.second); }
    template <typename T>
    std::pair<iterator, bool> insert_or_assign(const K& key, T&& value) {
        auto [it, added] = emplace(key, std::forward<T>(value));
        // Forwarding the value a second time is sound because emplace does not touch it when the
        // key exists. The item keeps its position.
        if (!added) it->second = std::forward<T>(value);
        return {it, added};
    }
    // A missing key is added at the end with a value-initialized V, so numbers start at zero.
    V& operator[](const K& key) { return emplace(key).first->second; }

    size_t erase(LookupKey key) {
        auto it = index_.find(key);
        if (it == index_.end()) return 0;
        auto node = it->second;
        // The index entry goes first: for string keys it views text in the node, which must still
        // exist while the entry is hashed or compared.
        index_.erase(it);
        items_.erase(node);
        return 1;
    }
    iterator erase(const_iterator pos) {
        // Same order as above. The position must refer to an item, not to end(); the returned
        // iterator is the next item, so a loop can erase as it goes.
        index_.erase(IndexKey(pos->first));
        return items_.erase(pos);
    }
    void clear() {
        index_.clear();
        items_.clear();
    }

    // Order counts: equal items inserted in a different order make unequal maps.
    bool operator==(const OrderedMap& other) const { return items_ == other.items_; }

private:
    // Both hold the same keys in the same order.
    bool SameKeys(const OrderedMap& other) const {
        // Equal sizes let the loop below step the second iterator without checking for its end.
        if (items_.size() != other.items_.size()) return false;
        auto from = other.items_.begin();
        for (const auto& item : items_)
            if (!(item.first == (from++)->first)) return false;
        return true;
    }

    List items_;
    Index index_;
};
