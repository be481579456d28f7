#pragma once
// A member declared as the fighter base is stored as a union: 0 a hero, 1 a monster. Include this wherever
// such a member is decoded.

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsMonster.h"

template <>
struct UnionLayout<GdsAbstractFighter> {
    static constexpr std::string_view FullName = UnionTypeNames::GdsAbstractFighter;
    using Kinds = UnionKinds<UnionKind<0, GdsHero>, UnionKind<1, GdsMonster>>;
};
