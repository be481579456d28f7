#pragma once
// The container shapes of the player state's records: text-keyed maps in document order, which may be none.

#include <optional>
#include <string>

#include "base/OrderedMap.h"

template <class V>
using Dict = OrderedMap<std::string, V>;
// A map the JSON may set to null.
template <class K, class V>
using OptMap = std::optional<OrderedMap<K, V>>;
template <class V>
using OptDict = std::optional<Dict<V>>;
