#include "core/LazySingleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "engine/World.h"

namespace ironpulse::detail {

namespace {

struct WorldMarks {
    std::unordered_map<const eng::World*, std::uint64_t> byWorld;
    std::uint64_t last = 0;
};

// Never destroyed: a world kept in a static may end after other statics.
WorldMarks& Marks() {
    static auto* marks = new WorldMarks;
    return *marks;
}

// Lives exactly as long as its world's routine scheduler.
struct WorldMark {
    const eng::World* world = nullptr;
    WorldMark() = default;
    WorldMark(const WorldMark&) = delete;
    WorldMark& operator=(const WorldMark&) = delete;
    ~WorldMark() { Marks().byWorld.erase(world); }
};

// The world has no number of its own and a new world may take the address of an old one, so the
// mark rides on an owner-less routine: the scheduler destroys the routine, and the mark with it,
// when the world goes away.
eng::Routine HoldMarkUntilWorldEnds(std::unique_ptr<WorldMark> mark) {
    (void)mark;
    for (;;) co_await eng::WaitForSecondsRealtime(86400.f);
}

}  // namespace

std::uint64_t WorldSerial(bool mark) {
    eng::World* world = eng::World::TryGet();
    if (!world) return 0;
    WorldMarks& marks = Marks();
    if (auto it = marks.byWorld.find(world); it != marks.byWorld.end()) return it->second;
    if (!mark) return 0;
    const std::uint64_t serial = ++marks.last;
    marks.byWorld[world] = serial;
    auto holder = std::make_unique<WorldMark>();
    holder->world = world;
    world->routines.Start(nullptr, HoldMarkUntilWorldEnds(std::move(holder)));
    return serial;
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
