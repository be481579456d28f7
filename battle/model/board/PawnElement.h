#pragma once
// One pawn. Cells hold shared references to these objects, so a swap moves the objects and a rearrangement
// is followed by identity. Kind and state stay writable fields for the change rules and skill effects; the
// colour reads as a field but changes only through SetPawnElement (or an assignment of a whole pawn), which
// counts the change so that a board can keep its colour masks between changes.

#include <atomic>
#include <concepts>
#include <cstdint>

#include "battle/model/board/PawnEnums.h"
#include "gamedata/board/IPawnChangeTarget.h"

class PawnsData;

class PawnElement : public IPawnChangeTarget {
public:
    // A pawn's colour as a read-only value: it converts to the enum (and explicitly to an integer).
    class Colour {
    public:
        constexpr operator ::ElementEnum() const { return _value; }
        template <std::integral I>
        constexpr explicit operator I() const {
            return static_cast<I>(_value);
        }
        Colour(const Colour&) = default;

    private:
        friend class PawnElement;
        constexpr explicit Colour(::ElementEnum value) : _value(value) {}
        Colour& operator=(const Colour&) = default;
        ::ElementEnum _value;
    };

    PawnElement(::GdsEnumPawnType type, ::ElementEnum element, ::GdsEnumPawnStatus status)
        : GdsEnumPawnType(type), ElementEnum(element), GdsEnumPawnStatus(status) {}
    PawnElement(const PawnElement&) = default;
    PawnElement& operator=(const PawnElement& other) {
        if (other.ElementEnum != ElementEnum) CountColourChange();
        CopyFields(other);
        return *this;
    }

    void SetPawnElement(::ElementEnum element) override {
        if (element == ElementEnum) return;
        CountColourChange();
        ElementEnum._value = element;
    }
    void SetPawnType(::GdsEnumPawnType type) override { GdsEnumPawnType = type; }
    void SetPawnStatus(::GdsEnumPawnStatus status) override { GdsEnumPawnStatus = status; }

    // Rises with every change of any pawn's colour (on any thread); a board's cached masks hold while it stays.
    static uint64_t ColourRevision() { return _colourRevision.load(std::memory_order_relaxed); }

    ::GdsEnumPawnType GdsEnumPawnType;
    Colour ElementEnum;
    ::GdsEnumPawnStatus GdsEnumPawnStatus;

private:
    // A board copying its pawns into its own objects changes only its own colours and renews its masks itself.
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
    // A pawn that no board holds, made over as a new one: no board's masks can hold its colour, so none changes.
    void Renew(::GdsEnumPawnType type, ::ElementEnum element, ::GdsEnumPawnStatus status) {
        GdsEnumPawnType = type;
        ElementEnum = Colour(element);
        GdsEnumPawnStatus = status;
    }
    static void CountColourChange() { _colourRevision.fetch_add(1, std::memory_order_relaxed); }

    static inline std::atomic<uint64_t> _colourRevision{0};
};
