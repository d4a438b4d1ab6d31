#pragma once
// The one "call and log what it throws" of the engine. Every callback that
// game code hands to a facility (behaviour callbacks, coroutines, delayed
// calls, tween callbacks, frame hooks) runs inside it: an exception is logged
// as "<where>: <what>" (an Exception line, with the object as context) and
// the caller goes on.
#include <functional>
#include <string_view>

namespace engine {

class Object;

void Guarded(std::string_view where, const Object* context, const std::function<void()>& fn);
// Guarded with "<Type>.<callback>" as the place: a callback of an object
// (these two are of engine_core, which knows the types).
void GuardCallback(const Object* context, const char* callback, const std::function<void()>& fn);
// The registered type name of o ("Object" when unregistered, "" for null).
const char* TypeNameOf(const Object* o);
// The line Guarded logs; for hot loops that catch in place (what: null for
// an exception that is not a std::exception).
void LogGuarded(std::string_view where, const Object* context, const char* what);

}  // namespace engine
