/*
 * Sorts member types at compile time by partial specialisation: a primary template answers false,
 * and a matching container form answers true and names its parts. The nested names (Inner,
 * Element, Key and so on) exist only on a match, so test the value before using them. Matching is
 * on the exact type: a const or reference-qualified container falls to the primary template.
 */
#pragma once
// Shape traits of the member types the readers know, shared by the readers and the table writer.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/OrderedMap.h"
#include "gamedata/readers/InlineList.h"

namespace formatter_traits {

template <class M>
struct IsOptional : std::false_type {};
template <class X>
struct IsOptional<std::optional<X>> : std::true_type {
    using Inner = X;
};

template <class M>
struct IsSharedPtr : std::false_type {};
template <class X>
struct IsSharedPtr<std::shared_ptr<X>> : std::true_type {
    using Inner = X;
};

template <class M>
struct IsVector : std::false_type {};
template <class X, class A>
struct IsVector<std::vector<X, A>> : std::true_type {
    using Element = X;
};
// InlineList counts as a vector, so code that asks IsVector treats both list types alike.
template <class X, size_t N>
struct IsVector<InlineList<X, N>> : std::true_type {
    using Element = X;
};

template <class M>
struct IsSet : std::false_type {};
template <class X, class C, class A>
struct IsSet<std::set<X, C, A>> : std::true_type {
    using Element = X;
};
// Ordered and hashed sets give the same answer; the trait does not tell them apart.
template <class X, class H, class E, class A>
struct IsSet<std::unordered_set<X, H, E, A>> : std::true_type {
    using Element = X;
};

template <class M>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {
    using Key = K;
    using Value = V;
};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {
    using Key = K;
    using Value = V;
};
// OrderedMap takes two parameters and needs its own match beside the standard maps.
template <class K, class V>
struct IsMap<OrderedMap<K, V>> : std::true_type {
    using Key = K;
    using Value = V;
};

template <class M>
struct IsPair : std::false_type {};
template <class A, class B>
struct IsPair<std::pair<A, B>> : std::true_type {
    using First = A;
    using Second = B;
};

}  // namespace formatter_traits
