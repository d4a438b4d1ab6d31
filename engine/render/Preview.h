#pragma once
// A developer's look at one template (kelvor --show PATH): an empty world with
// a camera framing the instance, the sun and a ground, or for a UI template a
// screen canvas (1920x1080 reference) holding it.
#include <string_view>

namespace engine {

// Builds the preview in the active scene; false (logged) when the template
// does not load.
bool ShowTemplate(std::string_view path);

}  // namespace engine
