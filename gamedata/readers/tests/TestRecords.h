/*
 * Each type here is paired with a RecordLayout specialization in the global namespace that binds
 * integer keys to its members, and each polymorphic base also has a UnionLayout that binds kind
 * keys to derived types. Members left out of a layout are filled by constructors or by
 * OnAfterDeserialize, which lets tests observe that those steps ran. Several defaults are
 * deliberately unusual values, so a member that was never decoded can be told from one decoded as
 * zero or null. A key changed in a layout changes the bytes the tests must supply.
 */
#pragma once
// Small record and union types that exercise every record form of the readers.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/readers/MessagePackErrors.h"
#include "gamedata/readers/RecordLayout.h"

namespace readers_test {

// The decoder's error text of a run, or "no error".
template <class Run>
std::string ErrorOf(Run&& run) {
    // Only the decoder's own exception becomes text; another type of exception passes through to
    // the test framework and fails the test there.
    try {
        run();
    } catch (const MessagePackSerializationException& error) {
        return error.what();
    }
    return "no error";
}

enum class Colour : int32_t { None = 0, Yellow = 1, Purple = 2, Red = 3, Blue = 4, Green = 5 };

struct BaseRecord {
    std::optional<std::string> Id;
    std::optional<std::string> Name;
    std::optional<std::string> ABGroup;
    // Has no key in the layout, so it counts callback runs on this object and is never part of the
    // data.
    int32_t AfterDeserializeCalls = 0;
    void OnAfterDeserialize() { ++AfterDeserializeCalls; }
};

struct StageLike {
    int32_t Count = 0;
    std::string Stage;
};

// Inherits keys 0 to 2, leaves a gap at 4, and holds one of every member form.
struct HeroLike : BaseRecord {
    // Differs from zero, so a record too short to reach key 3 is distinguishable from a stored 0.
    int32_t Level = -1;                                             // key 3
    int64_t Power = 0;                                              // key 5
    bool Enabled = false;                                           // key 6
    float Scale = 1.5f;                                             // key 7
    double Ratio = 0;                                               // key 8
    Colour Element = Colour::None;                                  // key 9
    // The optional keeps null apart from an empty list; Stats below has no such distinction.
    std::optional<std::vector<int32_t>> Levels;                     // key 10
    std::map<std::string, int32_t> Stats;                           // key 11
    std::pair<int32_t, int32_t> Range{0, 0};                        // key 12
    std::shared_ptr<StageLike> Stage;                               // key 13
    std::optional<std::vector<std::shared_ptr<StageLike>>> Stages;  // key 14
};

// Has no member initializers, so it must be created with braces, as Holder does, to start at zero.
struct TimeWindow {  // a value record
    int64_t Start;
    int64_t End;
};

struct Jump {  // a constructor record: (kind, value), then Data assigned when stored
    // The added 100 makes a constructor call visible: a stored kind of 3 ends up as 103.
    Jump(int32_t kind, std::optional<std::string> value) : Kind(kind + 100), Value(std::move(value)) {}
    int32_t Kind;
    std::optional<std::string> Value;
    // Stays "ctor" until something assigns it, which separates a Data that was not stored from one
    // stored as null.
    std::optional<std::string> Data = std::string("ctor");
};

struct PlotLike {  // a map record
    int32_t Plot = 0;
    std::optional<std::string> Icon;
};

struct Empty {};  // a record without stored members

// A polymorphic base with three kinds.
struct Item {
    // Makes the type polymorphic, which the tests' dynamic_cast needs, and allows deletion through
    // the base.
    virtual ~Item() = default;
    std::optional<std::string> Type;
    int64_t RequireValue = 0;
    std::string Id;
    // Id is derived and has no key. A missing Type gives an empty Id.
    virtual void OnAfterDeserialize() { Id = Type.value_or(""); }
};
struct ItemConsume : Item {};
struct ItemStage : Item {
    std::optional<std::string> StageId;
    // Replaces the base step instead of extending it: Type "s" with StageId "stage_7" gives
    // "s-stage_7", and a missing StageId leaves "s-".
    void OnAfterDeserialize() override { Id = Type.value_or("") + "-" + StageId.value_or(""); }
};
struct ItemLabel : Item {
    int32_t Label = 0;
};

struct Holder {
    std::shared_ptr<Item> One;
    std::optional<std::vector<std::shared_ptr<Item>>> Many;
    TimeWindow Window{};
    std::shared_ptr<Jump> Target;
    std::shared_ptr<PlotLike> Plot;
    std::shared_ptr<Empty> Nothing;
};

}  // namespace readers_test

template <>
struct RecordLayout<readers_test::BaseRecord> {
    using T = readers_test::BaseRecord;
    using Fields = FieldList<Field<0, &T::Id>, Field<1, &T::Name>, Field<2, &T::ABGroup>>;
};
template <>
struct RecordLayout<readers_test::StageLike> {
    using T = readers_test::StageLike;
    using Fields = FieldList<Field<0, &T::Count>, Field<1, &T::Stage>>;
};
// Base brings in keys 0 to 2, so they are not listed again. The key comments beside the members
// repeat this list and must change together with it.
template <>
struct RecordLayout<readers_test::HeroLike> {
    using T = readers_test::HeroLike;
    using Base = readers_test::BaseRecord;
    using Fields = FieldList<Field<3, &T::Level>, Field<5, &T::Power>, Field<6, &T::Enabled>, Field<7, &T::Scale>,
                             Field<8, &T::Ratio>, Field<9, &T::Element>, Field<10, &T::Levels>, Field<11, &T::Stats>,
                             Field<12, &T::Range>, Field<13, &T::Stage>, Field<14, &T::Stages>>;
};
template <>
struct RecordLayout<readers_test::TimeWindow> {
    using T = readers_test::TimeWindow;
    static constexpr RecordForm Form = RecordForm::Value;
    using Fields = FieldList<Field<0, &T::Start>, Field<1, &T::End>>;
};
template <>
struct RecordLayout<readers_test::Jump> {
    using T = readers_test::Jump;
    static constexpr RecordForm Form = RecordForm::Constructor;
    // The first two fields supply the constructor arguments, so their order must match its
    // parameters; Data, the third, is left for assignment.
    static constexpr int32_t ConstructorParameters = 2;
    using Fields = FieldList<Field<0, &T::Kind>, Field<1, &T::Value>, Field<2, &T::Data>>;
};
template <>
struct RecordLayout<readers_test::PlotLike> {
    using T = readers_test::PlotLike;
    static constexpr RecordForm Form = RecordForm::Map;
    using Fields = FieldList<Field<0, &T::Plot>, Field<1, &T::Icon>>;
};
template <>
struct RecordLayout<readers_test::Empty> {
    static constexpr RecordForm Form = RecordForm::NoMembers;
    using Fields = FieldList<>;
};
// Key 2 is bound neither here nor in a derived kind, whose own keys start at 3.
template <>
struct RecordLayout<readers_test::Item> {
    using T = readers_test::Item;
    using Fields = FieldList<Field<0, &T::Type>, Field<1, &T::RequireValue>>;
};
template <>
struct RecordLayout<readers_test::ItemConsume> {
    using Base = readers_test::Item;
    using Fields = FieldList<>;
};
// The array ["s", 3, nil, "stage_7"] fills Type, RequireValue, nothing, and StageId.
template <>
struct RecordLayout<readers_test::ItemStage> {
    using Base = readers_test::Item;
    using Fields = FieldList<Field<3, &readers_test::ItemStage::StageId>>;
};
// Key 3 is an integer here but a string in ItemStage, so the kind must be known before the record
// can be decoded.
template <>
struct RecordLayout<readers_test::ItemLabel> {
    using Base = readers_test::Item;
    using Fields = FieldList<Field<3, &readers_test::ItemLabel::Label>>;
};
// The kind keys have gaps, which leaves numbers such as 16 free for testing unknown kinds.
template <>
struct UnionLayout<readers_test::Item> {
    static constexpr std::string_view FullName = UnionTypeNames::CostItem;
    using Kinds = UnionKinds<UnionKind<0, readers_test::ItemConsume>, UnionKind<5, readers_test::ItemStage>,
                             UnionKind<12, readers_test::ItemLabel>>;
};
template <>
struct RecordLayout<readers_test::Holder> {
    using T = readers_test::Holder;
    using Fields = FieldList<Field<0, &T::One>, Field<1, &T::Many>, Field<2, &T::Window>, Field<3, &T::Target>,
                             Field<4, &T::Plot>, Field<5, &T::Nothing>>;
};

namespace readers_test {
struct Reward {
    virtual ~Reward() = default;
    int32_t Value = 0;
};
struct RewardAttr : Reward {};
}  // namespace readers_test
// Value is inherited from Reward but bound directly, without a Base layout. Key 0 is unbound.
template <>
struct RecordLayout<readers_test::RewardAttr> {
    using Fields = FieldList<Field<1, &readers_test::RewardAttr::Value>>;
};
// A second union with its own FullName, so tests can check that an error names the right base
// type.
template <>
struct UnionLayout<readers_test::Reward> {
    static constexpr std::string_view FullName = UnionTypeNames::YieldItem;
    using Kinds = UnionKinds<UnionKind<0, readers_test::RewardAttr>>;
};
