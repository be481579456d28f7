/*
 * Demangles a type's name through the C++ ABI and shortens the standard string type, keeping the
 * raw name when demangling fails.
 */
#include "foundation/TypeNames.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // The ABI allocates the buffer with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? std::string(name.get()) : std::string(type.name());
    // The library's spelled-out string type reads as what the code wrote.
    static const std::string longString =
        "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >";
    for (size_t at = text.find(longString); at != std::string::npos; at = text.find(longString, at))
        text.replace(at, longString.size(), "std::string");
    return text;
}
