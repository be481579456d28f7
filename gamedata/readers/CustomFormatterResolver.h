#pragma once
// First member of the reader chain: the hand-written record readers and the enum reader.
//
// A hand-written reader registers itself beside its record type's declaration, so that every translation unit
// that decodes the record sees it:
//
//   template <> struct HandWrittenReader<GdsStage> { using Formatter = GdsStageFormatter; };
//
// Its Formatter has `static std::shared_ptr<GdsStage> Deserialize(MessagePackReader&)`. The match is on the
// exact type: a derived class does not inherit its base's reader.

#include <memory>
#include <type_traits>

#include "gamedata/readers/FormatterTraits.h"
#include "gamedata/readers/GdsGenericEnumFormatter.h"

template <class T>
struct HandWrittenReader;  // specialised per hand-read record type

template <class T>
concept HasHandWrittenReader = requires {
    typename HandWrittenReader<T>::Formatter;
};

// The answer of a resolver that does not know the type.
struct NoFormatter {};

struct CustomFormatterResolver {
    template <class M>
    struct Resolve {
        using Type = NoFormatter;
    };
    template <class T>
    requires HasHandWrittenReader<T>
    struct Resolve<std::shared_ptr<T>> {
        using Type = typename HandWrittenReader<T>::Formatter;
    };
    template <class T>
    requires HasHandWrittenReader<T>
    struct Resolve<T> {
        using Type = typename HandWrittenReader<T>::Formatter;
    };
    template <class T>
    requires std::is_enum_v<T>
    struct Resolve<T> {
        using Type = GdsGenericEnumFormatter<T>;
    };

    static const CustomFormatterResolver Instance;
};

inline const CustomFormatterResolver CustomFormatterResolver::Instance{};
