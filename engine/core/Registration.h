#pragma once
// Per-library type registration. Every library that registers types by name
// has one registration function, in its own file, listing each registered
// class of the library:
//
//   // engine/ui/RegisterTypes.cpp
//   KELVOR_LIBRARY_TYPES(engine_ui) {
//     r.Add<engine::ui::Canvas>();
//     ...
//   }
//
// and names that file in its CMakeLists (kelvor_library(... TYPES file)). The
// function refers to each class's StaticType(), so a static or link-time
// optimised build keeps the object file (and the registration block beside
// the class) even when nothing else refers to it. The runtime calls every
// library's function when it starts (RegisterLibraries); a class registered
// in a library but missing from its function is logged there, and the
// registration test fails on it.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

class LibraryTypes {
 public:
  explicit LibraryTypes(const char* library) : library_(library) {}
  template <class T>
  LibraryTypes& Add() {
    Claim(T::StaticType());
    return *this;
  }
  // Keeps an object file that registers no class but registers something
  // else from a static initializer (enumerations, loaders, start-up hooks):
  // pass the address of any function or object it defines.
  LibraryTypes& Unit(const void* anchor);
  template <class R, class... A>
  LibraryTypes& Unit(R (*fn)(A...)) {
    return Unit(reinterpret_cast<const void*>(fn));
  }
  const char* library() const { return library_; }

 private:
  void Claim(const TypeInfo& type);
  const char* library_;
};

using LibraryRegistration = void (*)(LibraryTypes&);
// Called by KELVOR_LIBRARY_TYPES when the library is loaded.
void AddLibraryRegistration(const char* library, LibraryRegistration fn);

struct UnlistedType {
  std::string type, library, source;
};
// Runs the registration functions not run yet (idempotent) and answers the
// types registered from a library's code that its function does not list
// (each also logged as an error).
std::vector<UnlistedType> RegisterLibraries();
// The libraries whose registration function has been added.
std::vector<std::string> RegisteredLibraries();

}  // namespace engine

// The registration function of library LIB (its CMake target name).
#define KELVOR_LIBRARY_TYPES(LIB)                                                                 \
  extern "C" void kelvor_register_##LIB(::engine::LibraryTypes& r);                                \
  [[maybe_unused]] static const bool kelvor_library_added_##LIB =                                  \
      (::engine::AddLibraryRegistration(#LIB, &kelvor_register_##LIB), true);                      \
  extern "C" void kelvor_register_##LIB(::engine::LibraryTypes& r)
