#pragma once
// One pawn. Cells hold shared references to these objects, so a swap moves the objects and a rearrangement
// is followed by identity. The state stays a writable field for the change rules and skill effects; the colour
// and the kind read as fields but change only through SetPawnElement and SetPawnType (or an assignment of a whole
// pawn), which count the change so that a board can keep what it found of its colours and kinds between changes.

#include <atomic>
#include <concepts>
#include <cstdint>

#include "battle/model/board/PawnEnums.h"
#include "gamedata/board/IPawnChangeTarget.h"

class PawnsData;

class PawnElement : public IPawnChangeTarget {
public:
    // A pawn's colour or kind as a read-only value: it converts to the enum (and explicitly to an integer).
    template <typename E>
    class ReadOnly {
    public:
        constexpr operator E() const { return _value; }
        template <std::integral I>
        constexpr explicit operator I() const {
            return static_cast<I>(_value);
        }
        ReadOnly(const ReadOnly&) = default;

    private:
        friend class PawnElement;
        constexpr explicit ReadOnly(E value) : _value(value) {}
        ReadOnly& operator=(const ReadOnly&) = default;
        E _value;
    };
    using Colour = ReadOnly<::ElementEnum>;
    using Kind = ReadOnly<::GdsEnumPawnType>;

    PawnElement(::GdsEnumPawnType type, ::ElementEnum element, ::GdsEnumPawnStatus status)
        : GdsEnumPawnType(type), ElementEnum(element), GdsEnumPawnStatus(status) {}
    PawnElement(const PawnElement&) = default;
    PawnElement& operator=(const PawnElement& other) {
        if (other.ElementEnum != ElementEnum || other.GdsEnumPawnType != GdsEnumPawnType) CountChange();
        CopyFields(other);
        return *this;
    }

    void SetPawnElement(::ElementEnum element) override {
        if (element == ElementEnum) return;
        CountChange();
        ElementEnum._value = element;
    }
    void SetPawnType(::GdsEnumPawnType type) override {
        if (type == GdsEnumPawnType) return;
        CountChange();
        GdsEnumPawnType._value = type;
    }
    void SetPawnStatus(::GdsEnumPawnStatus status) override { GdsEnumPawnStatus = status; }

    // Rises with every change of any pawn's colour or kind (on any thread); a board's cached masks hold while it
    // stays.
    static uint64_t Revision() { return _revision.load(std::memory_order_relaxed); }

    Kind GdsEnumPawnType;
    Colour ElementEnum;
    ::GdsEnumPawnStatus GdsEnumPawnStatus;

private:
    // A board copying its pawns into its own objects changes only its own colours and kinds and renews its masks
    // itself.
    friend class PawnsData;
    void CopyFields(const PawnElement& other) {
        // Every field read before any is written: the compiler may then move the adjacent fields together.
        const auto type = other.GdsEnumPawnType;
        const Colour colour = other.ElementEnum;
        const auto status = other.GdsEnumPawnStatus;
        GdsEnumPawnType = type;
        ElementEnum = colour;
        GdsEnumPawnStatus = status;
    }
    // A pawn that no board holds, made over as a new one: no board's masks can hold its colour or kind, so
    // nothing is counted.
    void Renew(::GdsEnumPawnType type, ::ElementEnum element, ::GdsEnumPawnStatus status) {
        GdsEnumPawnType = Kind(type);
        ElementEnum = Colour(element);
        GdsEnumPawnStatus = status;
    }
    static void CountChange() { _revision.fetch_add(1, std::memory_order_relaxed); }

    static inline std::atomic<uint64_t> _revision{0};
};
