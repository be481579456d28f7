#pragma once
// Readable names of C++ types (demangled), for node names and error texts.

#include <string>
#include <typeinfo>

std::string DemangledName(const std::type_info& type);

template <typename T>
std::string TypeNameOf() {
    return DemangledName(typeid(T));
}
