#pragma once
// The pictures of the level props that their materials name: the trash can
// bodies ("TrashCan_<kind>") and the garbage pieces ("Garbage_<kind>"). They
// are light grey patterns; each material's colour tints them. Written into
// <assets>/textures/<name>.png by `make world`.
#include <filesystem>
#include <string>
#include <vector>

namespace proptextures {

// The files written, relative to the asset folder.
std::vector<std::string> Files();
// False (with the reason) when a file cannot be written.
bool Write(const std::filesystem::path& outputAssets, std::vector<std::string>& errors);

}  // namespace proptextures
