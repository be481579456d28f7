#pragma once
// The change actions of a pawn change rule: each sets one of a pawn's colour, kind or state. JSON form
// [kind name, {value key: integer}]; binary form a union by kind key.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "gamedata/board/IPawnChangeTarget.h"
#include "gamedata/board/PawnEnums.h"
#include "gamedata/store/GdsSharedEnums.h"

using PawnChangeValue = std::variant<ElementEnum, GdsEnumPawnType, GdsEnumPawnStatus>;

class PawnChangeActionItem {
public:
    virtual ~PawnChangeActionItem() = default;

    std::string Type;  // the kind name; not stored

    virtual void DoChange(IPawnChangeTarget& pawn) const = 0;
    virtual PawnChangeValue GetValue() const = 0;
    virtual void Init(const nlohmann::ordered_json& array) = 0;

    // The action of the kind named by element 0, initialised from the array.
    static std::shared_ptr<PawnChangeActionItem> Create(const nlohmann::ordered_json& array);

protected:
    explicit PawnChangeActionItem(std::string type) : Type(std::move(type)) {}
};

class PawnElementChangeActionItem : public PawnChangeActionItem {
public:
    static constexpr const char* Kind = "change_element";
    static constexpr const char* ValueKey = "change_color";
    PawnElementChangeActionItem() : PawnChangeActionItem(Kind) {}
    ElementEnum Element = ElementEnum::None;  // key 0

    void DoChange(IPawnChangeTarget& pawn) const override { pawn.SetPawnElement(Element); }
    PawnChangeValue GetValue() const override { return Element; }
    void Init(const nlohmann::ordered_json& array) override;
};

class PawnTypeChangeActionItem : public PawnChangeActionItem {
public:
    static constexpr const char* Kind = "change_type";
    static constexpr const char* ValueKey = "change_type";
    PawnTypeChangeActionItem() : PawnChangeActionItem(Kind) {}
    GdsEnumPawnType PawnType = GdsEnumPawnType::Normal;  // key 0

    void DoChange(IPawnChangeTarget& pawn) const override { pawn.SetPawnType(PawnType); }
    PawnChangeValue GetValue() const override { return PawnType; }
    void Init(const nlohmann::ordered_json& array) override;
};

class PawnStatusChangeActionItem : public PawnChangeActionItem {
public:
    static constexpr const char* Kind = "change_status";
    static constexpr const char* ValueKey = "change_status";
    PawnStatusChangeActionItem() : PawnChangeActionItem(Kind) {}
    GdsEnumPawnStatus PawnStatus = GdsEnumPawnStatus::Normal;  // key 0

    void DoChange(IPawnChangeTarget& pawn) const override { pawn.SetPawnStatus(PawnStatus); }
    PawnChangeValue GetValue() const override { return PawnStatus; }
    void Init(const nlohmann::ordered_json& array) override;
};
