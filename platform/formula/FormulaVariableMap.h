#pragma once
// The named values a formula reads: a string-keyed map of doubles that also tells a bound program (FormulaBinding.h)
// whether the addresses of its values may still be used. Each map has an id of its own, never reused by another
// map of the process, and a version that changes whenever a name is added or removed or the map's contents are
// replaced: a value's address stays valid while both are unchanged (a map's values only move or go when a name
// is erased, the map is cleared, assigned or moved from, or the map itself is destroyed, and a new map at the
// same address has another id). Changing a value keeps both.
//
// A map made with a table of slot names (FormulaSlotNames) keeps those names' values in slots of its own, each with a
// mark of whether it is set: setting an unset slot or emptying one changes the version as adding or erasing a name
// does, and a slot's value stays at its address while the map lives and is not assigned or moved from. A second
// version, of the entries, changes as the version does except when only a slot is set or emptied: while it holds,
// a binding stays valid if the slots it read are set as they were (a table emptied and filled again with the same
// slot names, as each skill application's is, keeps its formulas' bindings).
//
// A name's entry that leaves a map (erased, cleared or destroyed with it) is kept by its thread, up to a bound, and
// the next name a map of that thread adds takes it, text buffer and all: tables that are filled and emptied over
// and over (the variables of each skill application) then go to the heap only while the thread's spare entries
// grow. An entry taken again is filled exactly as a new one, so the names, values and order a map shows are those
// it would show with new entries.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/StringHash.h"

namespace platform {

class FormulaSlotNames;

// A variable name whose hash is worked out once: a caller that sets the same names over and over looks them up
// without hashing them again. Holds a view: the text (a literal, as a rule) must outlive the name. A name handed
// out by a FormulaSlotNames also knows its slot there.
class FormulaName {
public:
    explicit FormulaName(std::string_view text) : text_(text), hash_(StringHash{}(text)) {}
    std::string_view Text() const { return text_; }
    size_t Hash() const { return hash_; }

private:
    friend class FormulaSlotNames;
    friend class FormulaVariableMap;
    std::string_view text_;
    size_t hash_;
    const FormulaSlotNames* table_ = nullptr;
    uint32_t slot_ = 0;
};

// A fixed list of names, up to 64, that a map made with it keeps in slots of its own rather than in entries:
// setting one is a store and a mark, emptying the map clears the marks. A slot not set is absent, as a name the
// map does not hold. The table must outlive the maps made with it.
class FormulaSlotNames {
public:
    static constexpr size_t kMaxNames = 64;
    // Raises std::invalid_argument for a repeated name or more than kMaxNames.
    explicit FormulaSlotNames(std::initializer_list<std::string_view> names);
    FormulaSlotNames(const FormulaSlotNames&) = delete;
    FormulaSlotNames& operator=(const FormulaSlotNames&) = delete;

    size_t size() const { return names_.size(); }
    const FormulaName& operator[](size_t slot) const { return names_[slot]; }
    // The name of that text, which raises std::invalid_argument when the table does not list it.
    const FormulaName& Name(std::string_view text) const;
    // The first of the texts, which the table must list one after another in that order (a run of slots that
    // FormulaVariableMap::AssignSlots sets at once); raises std::invalid_argument otherwise.
    const FormulaName& Run(std::initializer_list<std::string_view> texts) const;
    // The slot of the text whose hash is given, or -1.
    int32_t Find(std::string_view text, size_t hash) const {
        for (size_t at = hash & kBucketMask;; at = (at + 1) & kBucketMask) {
            const int8_t slot = buckets_[at];
            if (slot < 0) return -1;
            const FormulaName& name = names_[static_cast<size_t>(slot)];
            if (name.hash_ == hash && name.text_ == text) return slot;
        }
    }

private:
    static constexpr size_t kBucketMask = 2 * kMaxNames - 1;
    std::vector<FormulaName> names_;
    std::array<int8_t, 2 * kMaxNames> buckets_;
};

class FormulaVariableMap {
    // The string hash for texts (so the buckets are those of a StringMap), the kept one for a FormulaName. Not
    // noexcept on purpose: for such a hasher the standard library (libstdc++) keeps each entry's hash beside it, so
    // growing the table and comparing entries never hash a stored name again.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return StringHash{}(text); }
        size_t operator()(const std::string& text) const {
            return &text == insertingKey ? insertingHash : StringHash{}(text);
        }
        size_t operator()(const char* text) const { return StringHash{}(text); }
        size_t operator()(const FormulaName& name) const { return name.Hash(); }
    };
    struct Equal {
        using is_transparent = void;
        static std::string_view Text(std::string_view text) { return text; }
        static std::string_view Text(const FormulaName& name) { return name.Text(); }
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return Text(a) == Text(b);
        }
    };

public:
    using Map = std::unordered_map<std::string, double, Hash, Equal>;
    using value_type = Map::value_type;

    // Walks the slots that are set, then the entries.
    template <bool Const>
    class BasicIterator {
        using Owner = std::conditional_t<Const, const FormulaVariableMap, FormulaVariableMap>;
        using Entry = std::conditional_t<Const, Map::const_iterator, Map::iterator>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Map::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;

        BasicIterator() = default;
        template <bool Other>
        requires(Const && !Other) BasicIterator(const BasicIterator<Other>& other)
            : owner_(other.owner_), slot_(other.slot_), entry_(other.entry_) {}

        reference operator*() const { return slot_ < kNoSlot ? owner_->slotValues_[slot_] : *entry_; }
        pointer operator->() const { return &**this; }
        BasicIterator& operator++() {
            if (slot_ >= kNoSlot) {
                ++entry_;
            } else if ((slot_ = owner_->NextSlot(slot_ + 1)) == kNoSlot) {
                entry_ = owner_->values_.begin();
            }
            return *this;
        }
        BasicIterator operator++(int) {
            BasicIterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const BasicIterator& other) const { return slot_ == other.slot_ && entry_ == other.entry_; }

    private:
        friend class FormulaVariableMap;
        friend class BasicIterator<!Const>;
        BasicIterator(Owner* owner, uint32_t slot, Entry entry) : owner_(owner), slot_(slot), entry_(entry) {}

        Owner* owner_ = nullptr;
        uint32_t slot_ = kNoSlot;  // kNoSlot once among the entries
        Entry entry_{};
    };
    using iterator = BasicIterator<false>;
    using const_iterator = BasicIterator<true>;

    FormulaVariableMap() : id_(NextId()) {}
    FormulaVariableMap(std::initializer_list<value_type> values) : values_(values), id_(NextId()) {}
    // A map that keeps the names of the table in slots.
    explicit FormulaVariableMap(const FormulaSlotNames& slots);
    FormulaVariableMap(const FormulaVariableMap& other)
        : values_(other.values_),
          slots_(other.slots_),
          slotValues_(other.slotValues_),
          present_(other.present_),
          id_(NextId()) {}
    ~FormulaVariableMap() { Recycle(); }
    // The other map is left empty and without slots.
    FormulaVariableMap(FormulaVariableMap&& other) noexcept
        : values_(std::move(other.values_)),
          slots_(std::exchange(other.slots_, nullptr)),
          slotValues_(std::move(other.slotValues_)),
          present_(std::exchange(other.present_, 0)),
          id_(NextId()) {
        other.Changed();
    }
    FormulaVariableMap& operator=(const FormulaVariableMap& other) {
        if (this != &other) {
            values_ = other.values_;
            CopySlots(other);
            Changed();
        }
        return *this;
    }
    FormulaVariableMap& operator=(FormulaVariableMap&& other) noexcept {
        if (this != &other) {
            Recycle();
            values_ = std::move(other.values_);
            slots_ = std::exchange(other.slots_, nullptr);
            slotValues_ = std::move(other.slotValues_);
            present_ = std::exchange(other.present_, 0);
            Changed();
            other.Changed();
        }
        return *this;
    }

    // The value of the name, added as 0 when absent.
    double& operator[](std::string_view name) {
        const FormulaName hashed(name);
        if (const int32_t slot = SlotOf(hashed); slot >= 0) return Mark(static_cast<uint32_t>(slot), 0.0).second;
        auto it = values_.find(hashed);
        if (it != values_.end()) return it->second;
        Changed();
        return Insert(hashed, 0.0)->second;
    }
    // Adds the name with the value when absent.
    template <typename Key>
    std::pair<iterator, bool> emplace(Key&& key, double value) {
        const FormulaName hashed{std::string_view(key)};
        if (const int32_t slot = SlotOf(hashed); slot >= 0) {
            const bool added = !Present(static_cast<uint32_t>(slot));
            if (added) Mark(static_cast<uint32_t>(slot), value);
            return {SlotIterator(static_cast<uint32_t>(slot)), added};
        }
        auto inserted = values_.emplace(std::forward<Key>(key), value);
        if (inserted.second) Changed();
        return {EntryIterator(inserted.first), inserted.second};
    }
    std::pair<iterator, bool> insert_or_assign(std::string_view name, double value) {
        const FormulaName hashed(name);
        if (const int32_t slot = SlotOf(hashed); slot >= 0) {
            const bool added = !Present(static_cast<uint32_t>(slot));
            Mark(static_cast<uint32_t>(slot), value).second = value;
            return {SlotIterator(static_cast<uint32_t>(slot)), added};
        }
        auto it = values_.find(hashed);
        if (it != values_.end()) {
            it->second = value;
            return {EntryIterator(it), false};
        }
        Changed();
        return {EntryIterator(Insert(hashed, value)), true};
    }
    size_t erase(std::string_view name) {
        const FormulaName hashed(name);
        if (const int32_t slot = SlotOf(hashed); slot >= 0) {
            if (!Present(static_cast<uint32_t>(slot))) return 0;
            Unmark(static_cast<uint32_t>(slot));
            return 1;
        }
        auto it = values_.find(hashed);
        if (it == values_.end()) return 0;
        KeepSpare(values_.extract(it));
        Changed();
        return 1;
    }
    iterator erase(const_iterator at) {
        if (at.slot_ < kNoSlot) {
            Unmark(at.slot_);
            const uint32_t next = NextSlot(at.slot_ + 1);
            return next < kNoSlot ? SlotIterator(next) : EntryIterator(values_.begin());
        }
        Changed();
        const Map::iterator next = std::next(values_.erase(at.entry_, at.entry_));
        KeepSpare(values_.extract(at.entry_));
        return EntryIterator(next);
    }
    void clear() {
        const bool entries = !values_.empty();
        Recycle();
        present_ = 0;
        if (entries)
            Changed();
        else
            ++version_;
    }

    // Sets the name's value, adding the name when absent. A name handed out by this map's table is a store and
    // a mark, small enough to be inlined where names are set over and over.
    void Assign(const FormulaName& name, double value) {
        if (slots_ && name.table_ == slots_) {
            Mark(name.slot_, value).second = value;
            return;
        }
        AssignOther(name, value);
    }
    // The same for a name given as text.
    void Assign(std::string_view name, double value) { Assign(FormulaName(name), value); }
    // Assigns the values, in order, to the slot names of first's table from first's slot on (fewer than 64
    // names, all in the table): stores and one mark when the map keeps that table's slots.
    void AssignSlots(const FormulaName& first, std::span<const double> values) {
        if (!slots_ || first.table_ != slots_) {
            for (size_t i = 0; i < values.size(); ++i) AssignOther((*first.table_)[first.slot_ + i], values[i]);
            return;
        }
        value_type* slot = slotValues_.data() + first.slot_;
        for (const double value : values) (slot++)->second = value;
        const uint64_t mask = ((uint64_t{1} << values.size()) - 1) << first.slot_;
        if ((present_ & mask) == mask) return;
        present_ |= mask;
        ++version_;
    }

    // The value of a name the map holds; throws std::out_of_range for another.
    double& at(std::string_view name) { return Found(find(name)); }
    const double& at(std::string_view name) const { return const_cast<FormulaVariableMap&>(*this).at(name); }
    iterator find(std::string_view name) { return find(FormulaName(name)); }
    const_iterator find(std::string_view name) const { return find(FormulaName(name)); }
    iterator find(const FormulaName& name) {
        if (const int32_t slot = SlotOf(name); slot >= 0)
            return Present(static_cast<uint32_t>(slot)) ? SlotIterator(static_cast<uint32_t>(slot)) : end();
        return EntryIterator(values_.find(name));
    }
    const_iterator find(const FormulaName& name) const { return const_cast<FormulaVariableMap&>(*this).find(name); }
    bool contains(std::string_view name) const { return find(name) != end(); }
    size_t count(std::string_view name) const { return contains(name) ? 1 : 0; }
    size_t size() const { return static_cast<size_t>(std::popcount(present_)) + values_.size(); }
    bool empty() const { return present_ == 0 && values_.empty(); }
    iterator begin() {
        const uint32_t first = NextSlot(0);
        return first < kNoSlot ? SlotIterator(first) : EntryIterator(values_.begin());
    }
    iterator end() { return EntryIterator(values_.end()); }
    const_iterator begin() const { return const_cast<FormulaVariableMap&>(*this).begin(); }
    const_iterator end() const { return const_cast<FormulaVariableMap&>(*this).end(); }

    // This map's id, unique in the process, and the version of its names.
    uint64_t Id() const { return id_; }
    uint64_t Version() const { return version_; }
    // The version of its entries and of where its slots' values are: Version() but for slots set or emptied.
    uint64_t EntriesVersion() const { return entriesVersion_; }
    // The slots that are set, one bit a slot.
    uint64_t SlotsSet() const { return present_; }
    // The name's slot in this map, or -1.
    int32_t SlotOf(const FormulaName& name) const {
        if (!slots_) return -1;
        if (name.table_ == slots_) return static_cast<int32_t>(name.slot_);
        return slots_->Find(name.text_, name.hash_);
    }

    // The spare entries this thread keeps for the maps it fills.
    static size_t SpareEntries() noexcept;

private:
    static constexpr size_t kNameCapacity = 31;
    static constexpr uint32_t kNoSlot = FormulaSlotNames::kMaxNames;
    // The text of the spare entry being inserted and its hash, for the hasher; null outside an insertion.
    static inline thread_local const std::string* insertingKey = nullptr;
    static inline thread_local size_t insertingHash = 0;

    static uint64_t NextId();
    // Assign for a name that is not one of this map's table's own.
    void AssignOther(const FormulaName& name, double value);
    // A spare entry of this thread (empty when there is none), and one given to the thread to keep.
    static Map::node_type TakeSpare() noexcept;
    static void KeepSpare(Map::node_type&& entry) noexcept;
    // Adds a name the map does not hold, in a spare entry when the thread has one. A new entry's text buffer
    // has room for any ordinary name, so that the entry, once spare, takes every later name without growing.
    // A spare entry goes in with the name's hash already worked out: the hasher gives it for that entry's text.
    Map::iterator Insert(const FormulaName& name, double value) {
        Map::node_type entry = TakeSpare();
        if (entry.empty()) {
            std::string key;
            key.reserve(std::max(name.Text().size(), kNameCapacity));
            key.assign(name.Text());
            return values_.emplace(std::move(key), value).first;
        }
        entry.key().assign(name.Text());
        entry.mapped() = value;
        struct Hinted {
            Hinted(const std::string& key, size_t hash) {
                insertingKey = &key;
                insertingHash = hash;
            }
            ~Hinted() { insertingKey = nullptr; }
        } hinted(entry.key(), name.Hash());
        return values_.insert(std::move(entry)).position;
    }
    // Empties the map, keeping its entries for the thread; the buckets stay.
    void Recycle() noexcept {
        while (!values_.empty()) KeepSpare(values_.extract(values_.begin()));
    }
    double& Found(iterator it) {
        if (it == end()) throw std::out_of_range("No formula variable of that name");
        return it->second;
    }
    void Changed() {
        ++version_;
        ++entriesVersion_;
    }
    bool Present(uint32_t slot) const { return (present_ >> slot & 1) != 0; }
    // The slot, set to the value when it was not set.
    value_type& Mark(uint32_t slot, double value) {
        value_type& entry = slotValues_[slot];
        if (!Present(slot)) {
            present_ |= uint64_t{1} << slot;
            entry.second = value;
            ++version_;
        }
        return entry;
    }
    void Unmark(uint32_t slot) {
        present_ &= ~(uint64_t{1} << slot);
        ++version_;
    }
    // The first set slot from `from` on, or kNoSlot.
    uint32_t NextSlot(uint32_t from) const {
        if (from >= slotValues_.size()) return kNoSlot;
        const uint64_t rest = present_ & (~uint64_t{0} << from);
        return rest ? static_cast<uint32_t>(std::countr_zero(rest)) : kNoSlot;
    }
    iterator SlotIterator(uint32_t slot) { return iterator(this, slot, Map::iterator{}); }
    iterator EntryIterator(Map::iterator entry) { return iterator(this, kNoSlot, entry); }
    void CopySlots(const FormulaVariableMap& other) {
        slots_ = other.slots_;
        slotValues_ = std::vector<value_type>(other.slotValues_);
        present_ = other.present_;
    }

    Map values_;
    const FormulaSlotNames* slots_ = nullptr;
    // One entry a slot, its name and value; the value counts only while the slot's bit in present_ is set.
    std::vector<value_type> slotValues_;
    uint64_t present_ = 0;
    uint64_t id_;
    uint64_t version_ = 0;
    uint64_t entriesVersion_ = 0;
};

}  // namespace platform
