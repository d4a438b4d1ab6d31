#pragma once
// Name lookup for the log's context object, kept apart so that the log does
// not depend on the object model.
#include <string>

namespace engine {
class Object;
// Set by the object model at start-up; answers "" until then.
using ObjectNameFn = std::string (*)(const Object*);
void SetObjectNameFn(ObjectNameFn fn);
std::string ObjectNameOf(const Object* o);
}  // namespace engine
