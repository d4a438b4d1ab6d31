#pragma once
// The object-data format shared by scenes and templates (see assets/README.md)
// and its two directions: building live objects from a document, and writing
// a live hierarchy back out (used by Instantiate).
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

struct BuildOptions {
  std::string file;            // for error lines
  Scene* scene = nullptr;      // where the roots go (default: the active scene)
  Transform* parent = nullptr; // roots become children of this instead
  bool awake = true;           // run Awake/OnEnable on the built roots
};

// Builds every object of doc; answers the root objects in file order.
// Malformed data loads what it can and logs one error per fault, naming the
// file, the object and the field.
std::vector<GameObject*> BuildObjects(const Json& doc, const BuildOptions& options);

// The most objects one file may make, template instances counted with all
// their objects (templates placing templates multiply): past it an instance
// is not placed, with an error.
inline constexpr size_t kMaxObjectsPerFile = 50000;
// For tests: sets the limit (0: the default) and answers the previous one.
size_t internalSetMaxObjectsPerFile(size_t n);

// Writes a live hierarchy as a document with one root.
Json SerializeHierarchy(const GameObject& root);

}  // namespace engine
