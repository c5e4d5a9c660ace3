#include "core/LazySingleton.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/World.h"

namespace ironpulse::detail {

// The world's own serial number: a new world may take the address of an old one,
// but never its number, so the destroyed flag of one world never leaks into the next.
std::uint64_t WorldSerial() {
    eng::World* world = eng::World::TryGet();
    return world ? world->serial() : 0;
}

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    if (auto lt = name.find('<'); lt != std::string::npos) name.erase(lt);
    if (auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

bool HasWorld() { return eng::World::TryGet() != nullptr; }

}  // namespace ironpulse::detail
