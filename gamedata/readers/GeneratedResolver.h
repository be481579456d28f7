#pragma once
// Second member of the reader chain: the readers derived from record and union layouts. Types without a
// layout, the hand-read records among them, get no answer here. A base type with both a union layout and a
// record layout (for its kinds to inherit) is read as a union.

#include <memory>

#include "gamedata/readers/CustomFormatterResolver.h"
#include "gamedata/readers/RecordFormatter.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/UnionFormatter.h"

struct GeneratedResolver {
    template <class M>
    struct Resolve {
        using Type = NoFormatter;
    };
    template <class T>
    requires(HasRecordLayout<T> && !HasUnionLayout<T> &&
             RecordFormOf<T>() != RecordForm::Value) struct Resolve<std::shared_ptr<T>> {
        using Type = RecordFormatter<T>;
    };
    template <class T>
    requires HasUnionLayout<T>
    struct Resolve<std::shared_ptr<T>> {
        using Type = UnionFormatter<T>;
    };
    template <class T>
    requires(HasRecordLayout<T>&& RecordFormOf<T>() == RecordForm::Value) struct Resolve<T> {
        using Type = ValueRecordFormatter<T>;
    };

    static const GeneratedResolver Instance;
};

inline const GeneratedResolver GeneratedResolver::Instance{};
