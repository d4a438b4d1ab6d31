#include "engine/core/Registration.h"

#include <cstring>
#include <mutex>
#include <unordered_set>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct LibraryEntry {
  const char* name;
  LibraryRegistration fn;
  bool ran = false;
};
struct RegistrationData {
  std::recursive_mutex mutex;
  std::vector<LibraryEntry> libraries;
  std::vector<TypeInfo*> declared;  // registration blocks inside libraries
  std::unordered_set<const TypeInfo*> reported;
};
RegistrationData& Data() {
  static RegistrationData* d = new RegistrationData();  // used from static initializers
  return *d;
}
bool SameLibrary(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }
}  // namespace

namespace detail {
bool DeclareType(const TypeInfo& type, const char* library, const char* source) {
  auto& t = const_cast<TypeInfo&>(type);
  t.source = source;
  if (library) {
    t.library = library;
    std::lock_guard lock(Data().mutex);
    Data().declared.push_back(&t);
  }
  return true;
}
}  // namespace detail

void LibraryTypes::Claim(const TypeInfo& type) {
  auto& t = const_cast<TypeInfo&>(type);
  if (t.library && !SameLibrary(t.library, library_)) {
    Debug::LogError("Type registration: " + t.name + " is registered in " + t.library + " but listed by " +
                    library_);
    return;
  }
  t.listed = true;
}

// Out of line, so that the caller's reference to the anchor stays in its
// object file for the linker to see.
LibraryTypes& LibraryTypes::Unit(const void* anchor) {
  static const void* volatile last = nullptr;
  last = anchor;
  (void)last;
  return *this;
}

void AddLibraryRegistration(const char* library, LibraryRegistration fn) {
  std::lock_guard lock(Data().mutex);
  for (auto& e : Data().libraries)
    if (SameLibrary(e.name, library)) return;
  Data().libraries.push_back({library, fn});
}

std::vector<UnlistedType> RegisterLibraries() {
  auto& d = Data();
  std::lock_guard lock(d.mutex);
  // By index: a registration function may load nothing new, but stay safe
  // against the list growing while it runs.
  for (size_t i = 0; i < d.libraries.size(); ++i) {
    if (d.libraries[i].ran) continue;
    d.libraries[i].ran = true;
    LibraryTypes r(d.libraries[i].name);
    d.libraries[i].fn(r);
  }
  std::vector<UnlistedType> unlisted;
  for (TypeInfo* t : d.declared) {
    if (t->listed) continue;
    unlisted.push_back({t->name, t->library, t->source ? t->source : ""});
    if (!d.reported.insert(t).second) continue;  // once per type, not at every start
    Debug::LogError("Type registration: " + t->name + " (" + unlisted.back().source +
                    ") is missing from the registration function of " + t->library);
  }
  return unlisted;
}

std::vector<std::string> RegisteredLibraries() {
  std::lock_guard lock(Data().mutex);
  std::vector<std::string> out;
  for (auto& e : Data().libraries) out.push_back(e.name);
  return out;
}

}  // namespace engine
