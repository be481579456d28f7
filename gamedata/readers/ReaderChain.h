#pragma once
// The reader chain: the reader of a member type is the first answer of
//   1. CustomFormatterResolver (hand-written records, every enumeration),
//   2. GeneratedResolver (records and unions with a layout),
//   3. the standard readers (primitives, texts, untyped values, nullable wrappers, lists, sets, dictionaries,
//      pairs, and records that name their own reader through a nested `Formatter` type).
// The standard set that may also fill non-public members needs no member of its own here: layouts name
// members directly and a layout specialisation may be befriended.
//
// Resolution happens at compile time, once per type, so the first answer is kept for good; a type that no
// resolver knows is a compile error ("is not registered in resolver") rather than a run-time one.
//
// Members map to C++ types as follows: a record or polymorphic value held by reference is
// std::shared_ptr<T> (nil gives null); a value record is T; a nullable text or collection is
// std::optional<...>; std::string and plain collections read nil as empty.

#include <memory>
#include <type_traits>

#include "gamedata/readers/CustomFormatterResolver.h"
#include "gamedata/readers/FormatterTraits.h"
#include "gamedata/readers/GeneratedResolver.h"
#include "gamedata/readers/StandardFormatters.h"

struct StandardResolver {
    template <class M>
    struct Resolve {
        using Type = NoFormatter;
    };
    template <class M>
    requires PrimitiveMember<M>
    struct Resolve<M> {
        using Type = PrimitiveFormatter<M>;
    };
    template <class X>
    struct Resolve<std::optional<X>> {
        using Type = OptionalFormatter<X>;
    };
    template <class M>
    requires formatter_traits::IsVector<M>::value struct Resolve<M> {
        using Type = ListFormatter<M>;
    };
    template <class M>
    requires formatter_traits::IsSet<M>::value struct Resolve<M> {
        using Type = SetFormatter<M>;
    };
    template <class M>
    requires formatter_traits::IsMap<M>::value struct Resolve<M> {
        using Type = DictionaryFormatter<M>;
    };
    template <class M>
    requires formatter_traits::IsPair<M>::value struct Resolve<M> {
        using Type = PairFormatter<M>;
    };
    // A record class that names its own reader.
    template <class T>
    requires requires { typename T::Formatter; }
    struct Resolve<std::shared_ptr<T>> {
        using Type = typename T::Formatter;
    };

    static const StandardResolver Instance;
};

inline const StandardResolver StandardResolver::Instance{};

// Which member of the chain answers for a type.
enum class ResolverStep { Custom, Generated, Standard, None };

namespace chain_detail {
template <class M>
constexpr ResolverStep StepOf() {
    if constexpr (!std::is_same_v<typename CustomFormatterResolver::Resolve<M>::Type, NoFormatter>) {
        return ResolverStep::Custom;
    } else if constexpr (!std::is_same_v<typename GeneratedResolver::Resolve<M>::Type, NoFormatter>) {
        return ResolverStep::Generated;
    } else if constexpr (!std::is_same_v<typename StandardResolver::Resolve<M>::Type, NoFormatter>) {
        return ResolverStep::Standard;
    } else {
        return ResolverStep::None;
    }
}

template <class M, ResolverStep Step = StepOf<M>()>
struct Pick;
template <class M>
struct Pick<M, ResolverStep::Custom> {
    using Type = typename CustomFormatterResolver::Resolve<M>::Type;
};
template <class M>
struct Pick<M, ResolverStep::Generated> {
    using Type = typename GeneratedResolver::Resolve<M>::Type;
};
template <class M>
struct Pick<M, ResolverStep::Standard> {
    using Type = typename StandardResolver::Resolve<M>::Type;
};
template <class M>
struct Pick<M, ResolverStep::None> {
    static_assert(sizeof(M) == 0,
                  "type is not registered in resolver: CustomFormatterResolver, "
                  "GeneratedResolver, StandardResolver");
    using Type = NoFormatter;
};
}  // namespace chain_detail

struct ReaderChain {
    template <class M>
    static constexpr ResolverStep ResolvedBy() {
        return chain_detail::StepOf<M>();
    }
    template <class M>
    using FormatterOf = typename chain_detail::Pick<M>::Type;
};

template <class M>
struct Formatter : ReaderChain::FormatterOf<M> {};
