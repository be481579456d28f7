#pragma once
// An event payload whose copy inside std::any comes from the battle's pool. std::any keeps only pointer-sized,
// nothrow-movable values in place and makes any other value (a shared pointer, a tuple, an array) with `new T`;
// a payload of this type is the value it derives from in everything but where that copy lives. Readers cast the
// std::any to this type (the payload aliases name it) and use it as the value: `->`, `*`, `std::get`, `.first`
// and structured bindings all work.

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "battle/model/BattlePool.h"

template <typename Value>
class PooledPayload : public Value {
public:
    using Value::Value;
    PooledPayload() = default;
    PooledPayload(const Value& value) : Value(value) {}
    PooledPayload(Value&& value) noexcept(std::is_nothrow_move_constructible_v<Value>) : Value(std::move(value)) {}

    static void* operator new(std::size_t size) { return BattlePool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { BattlePool::Release(block, size); }
};

// A tuple or pair payload binds as its value does.
template <typename Value>
requires requires { std::tuple_size<Value>::value; }
struct std::tuple_size<PooledPayload<Value>> : std::tuple_size<Value> {};

template <std::size_t Index, typename Value>
struct std::tuple_element<Index, PooledPayload<Value>> : std::tuple_element<Index, Value> {};
