#pragma once
// Declarative record layouts. One specialisation per record type lists its stored members as (key, member)
// pairs; the reader (and the test table writer) derive everything from it, so a record type needs no
// hand-written reader code:
//
//   template <> struct RecordLayout<GdsBaseSound> {
//       using Base = GdsAbstractBase;  // inherited keys come first (optional)
//       using Fields = FieldList<Field<3, &GdsBaseSound::Path>, Field<4, &GdsBaseSound::ClipPath>,
//                                Field<5, &GdsBaseSound::Type>>;
//   };
//
// Optional members of a layout: `static constexpr RecordForm Form` (Filled when absent) and, for the
// Constructor form, `static constexpr int32_t ConstructorParameters`. A record type with an
// `OnAfterDeserialize()` member receives it after its elements are stored.
//
// Polymorphic base types declare their kinds the same way:
//
//   template <> struct UnionLayout<CostItem> {
//       static constexpr std::string_view FullName = UnionTypeNames::CostItem;
//       using Kinds = UnionKinds<UnionKind<0, CostItemConsume>, UnionKind<1, CostItemBetween>>;
//   };

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>

// How a record is stored and built.
enum class RecordForm {
    Filled,       // array, element i into the member with key i; empty constructor first; nil gives null
    Constructor,  // array; the first ConstructorParameters keys go to a constructor, later keys are assigned
    Value,        // array into a zero-initialised value; nil is an error; returned by value
    Map,          // map with one-character string keys "0".."9"
    NoMembers,    // nothing stored: the whole value is skipped and a new record returned
};

template <int32_t K, auto Member>
struct Field {
    static_assert(std::is_member_object_pointer_v<decltype(Member)>, "a field names a data member");
    static constexpr int32_t Key = K;
    static constexpr auto Pointer = Member;
};

template <class... F>
struct FieldList {};

template <class T>
struct RecordLayout;  // specialised per record type

template <int32_t K, class Kind>
struct UnionKind {
    static constexpr int32_t Key = K;
    using Type = Kind;
};

template <class... K>
struct UnionKinds {};

template <class Base>
struct UnionLayout;  // specialised per polymorphic base type

template <class T>
concept HasRecordLayout = requires {
    typename RecordLayout<T>::Fields;
};

template <class T>
concept HasUnionLayout = requires {
    typename UnionLayout<T>::Kinds;
    UnionLayout<T>::FullName;
};

namespace layout_detail {

template <class P>
struct MemberPointerTraits;
template <class C, class M>
struct MemberPointerTraits<M C::*> {
    using Class = C;
    using Member = M;
};

template <class A, class B>
struct Concat;
template <class... A, class... B>
struct Concat<FieldList<A...>, FieldList<B...>> {
    using Type = FieldList<A..., B...>;
};

template <class T>
struct AllFields {
    using Own = typename RecordLayout<T>::Fields;
    using Type = Own;
};
template <class T>
requires requires { typename RecordLayout<T>::Base; }
struct AllFields<T> {
    using Type = typename Concat<typename AllFields<typename RecordLayout<T>::Base>::Type,
                                 typename RecordLayout<T>::Fields>::Type;
};

template <class... F>
constexpr bool KeysValid(FieldList<F...>) {
    std::array<int32_t, sizeof...(F)> keys{F::Key...};
    std::sort(keys.begin(), keys.end());
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] < 0) return false;
        if (i > 0 && keys[i] == keys[i - 1]) return false;
    }
    return true;
}

template <class... F>
constexpr bool KeysAscending(FieldList<F...>) {
    std::array<int32_t, sizeof...(F)> keys{F::Key...};
    return std::is_sorted(keys.begin(), keys.end());
}

}  // namespace layout_detail

// Every stored field of T, base keys included.
template <class T>
using AllFieldsOf = typename layout_detail::AllFields<T>::Type;

template <auto Pointer>
using FieldMemberType = typename layout_detail::MemberPointerTraits<std::remove_cv_t<decltype(Pointer)>>::Member;

template <class T>
constexpr RecordForm RecordFormOf() {
    if constexpr (requires { RecordLayout<T>::Form; }) {
        return RecordLayout<T>::Form;
    } else {
        return RecordForm::Filled;
    }
}

template <class T>
constexpr int32_t ConstructorParametersOf() {
    if constexpr (requires { RecordLayout<T>::ConstructorParameters; }) {
        return RecordLayout<T>::ConstructorParameters;
    } else {
        return 0;
    }
}

// Calls f.template operator()<Field>() for each stored field of T (base fields first, as declared).
template <class T, class F>
constexpr void ForEachField(F&& f) {
    [&]<class... Fs>(FieldList<Fs...>) { (f.template operator()<Fs>(), ...); }(AllFieldsOf<T>{});
}

// Calls f.template operator()<Kind>() for each kind of the polymorphic base B.
template <class B, class F>
constexpr void ForEachUnionKind(F&& f) {
    [&]<class... Ks>(UnionKinds<Ks...>) { (f.template operator()<Ks>(), ...); }(typename UnionLayout<B>::Kinds{});
}

// The largest stored key of T, or -1 for a record without fields.
template <class T>
constexpr int32_t MaxKeyOf() {
    int32_t max = -1;
    ForEachField<T>([&]<class F>() { max = std::max(max, F::Key); });
    return max;
}

// Full names of the polymorphic base types, as the invalid-union error names them.
namespace UnionTypeNames {
inline constexpr std::string_view CostItem = "CustomAssets.Scripts.Model.Common.Gds.Costs.CostItem";
inline constexpr std::string_view YieldItem = "CustomAssets.Scripts.Model.Common.Gds.Yields.YieldItem";
inline constexpr std::string_view UnifiedAttr = "CustomAssets.Scripts.Model.Common.Gds.UnifiedAttrs.UnifiedAttr";
inline constexpr std::string_view ConstraintItem =
    "CustomAssets.Scripts.Model.Common.Gds.PropertyConstraint.ConstraintItem";
inline constexpr std::string_view PawnConditionItem = "CustomAssets.Scripts.Model.Common.Gds.Unions.PawnConditionItem";
inline constexpr std::string_view PawnChangeActionItem =
    "CustomAssets.Scripts.Model.Common.Gds.Unions.PawnChangeActionItem";
inline constexpr std::string_view GdsSkillCondition =
    "CustomAssets.Scripts.Model.Common.Gds.SkillEffects.GdsSkillCondition";
inline constexpr std::string_view GdsSkillItemData =
    "CustomAssets.Scripts.Model.Common.Gds.SkillEffects.GdsSkillItemData";
inline constexpr std::string_view BaseTriggerEventItem =
    "CustomAssets.Scripts.Model.Common.Gds.TriggerEvent.BaseTriggerEventItem";
inline constexpr std::string_view GdsAbstractFighter = "CustomAssets.Scripts.Model.Common.Gds.GdsAbstractFighter";
inline constexpr std::string_view WeightRandomObject =
    "CustomAssets.Scripts.Model.Common.Gds.Struct.WeightRandomObject";
}  // namespace UnionTypeNames
