// The type registry of a program that links every library, as the game does:
// every library with a registration function has it run, every class
// registered inside a library is listed by that library's function, and a
// missing line is reported.
#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "engine/runtime/Runtime.h"

namespace {

// The library of the one type registered here as if a library forgot it.
constexpr const char* kProbeLibrary = "kelvor_probe_library";

std::set<std::string> TypeLibraries() {
  std::set<std::string> out;
  std::stringstream in(KELVOR_TYPE_LIBS);
  for (std::string lib; std::getline(in, lib, ',');)
    if (!lib.empty()) out.insert(lib);
  return out;
}

TEST(TypeRegistration, EveryLibraryRegistersAndListsEveryType) {
  const auto libs = TypeLibraries();
  ASSERT_GE(libs.size(), 10u);
  auto unlisted = engine::RegisterLibraries();
  std::string missing;
  for (auto& u : unlisted)
    if (u.library != kProbeLibrary) missing += u.type + " (" + u.library + ", " + u.source + ")\n";
  EXPECT_TRUE(missing.empty()) << "add these to their library's RegisterTypes.cpp:\n" << missing;

  const auto registered = engine::RegisteredLibraries();
  for (auto& lib : libs)
    EXPECT_NE(std::find(registered.begin(), registered.end(), lib), registered.end())
        << lib << " has no registration function in this program";

  // Every type of a library sits in the registry by name, factory included.
  size_t listed = 0;
  for (const engine::TypeInfo* t : engine::Registry::All()) {
    if (!t->library || t->library == std::string(kProbeLibrary)) continue;
    ++listed;
    EXPECT_TRUE(t->listed) << t->name;
    EXPECT_EQ(engine::Registry::Find(t->name), t) << t->name;
  }
  EXPECT_GE(listed, 90u);  // a floor: the registry is not near empty
  for (const char* name : {"Transform", "Canvas", "Rigidbody", "AudioSource", "MeshFilter", "AnimationCurve",
                           "DirectionPad", "TimeManager", "UITween", "JointItem", "ModeInfo",
                           "GarbageStationManager", "VantorSystemManagers"})
    EXPECT_NE(engine::Registry::Find(name), nullptr) << name;
}

class UnlistedProbe : public engine::Behaviour {
  KELVOR_TYPE(UnlistedProbe, engine::Behaviour)
};

}  // namespace

// Registered as if from a library whose function forgot it.
KELVOR_REGISTER(UnlistedProbe) {}

TEST(TypeRegistration, ATypeMissingFromItsLibraryFunctionIsReportedOnce) {
  engine::detail::DeclareType(UnlistedProbe::StaticType(), kProbeLibrary, "probe.cpp");
  engine::LogCapture log;
  auto unlisted = engine::RegisterLibraries();
  auto it = std::find_if(unlisted.begin(), unlisted.end(), [](auto& u) { return u.type == "UnlistedProbe"; });
  ASSERT_NE(it, unlisted.end());
  EXPECT_EQ(it->library, kProbeLibrary);
  auto probeLines = [&] {
    std::vector<std::string> lines;
    for (auto& m : log.Messages(engine::LogType::Error))
      if (m.find("UnlistedProbe") != std::string::npos) lines.push_back(m);
    return lines;
  };
  EXPECT_EQ(probeLines(), std::vector<std::string>{"Type registration: UnlistedProbe (probe.cpp) is missing from "
                                                   "the registration function of kelvor_probe_library"});
  engine::Runtime::Init({});
  engine::Runtime::Shutdown();
  EXPECT_EQ(probeLines().size(), 1u);
}
