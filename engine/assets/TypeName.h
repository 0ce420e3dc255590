#pragma once
// Readable names of C++ types for log lines: "Key", not a mangled symbol.
#include <string>
#include <typeinfo>

namespace engine {

// The demangled name without its namespaces and enclosing classes ("PrefabManagement::Foo" -> "Foo";
// template arguments keep theirs).
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace engine
