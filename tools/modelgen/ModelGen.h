#pragma once
// The game's models, built in code from boxes, cylinders and wedges and
// written as .glb into the models folder. Models of templates (the truck, the
// loader, the trash can, the station, the landfill) take the pivots of their
// moving parts from the template files, and name those nodes as the template
// names the parts, so the template's joint items move the model's parts.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/Model.h"

namespace modelgen {

struct ModelSpec {
  std::string name;      // file name without .glb
  std::string templ;     // the template it belongs to (under resources/), empty for none
};

std::vector<ModelSpec> Catalogue();

// Builds one model; templates are read from `assetRoot`/resources. Null with
// `error` set when a template cannot be read or lacks a part.
std::unique_ptr<engine::Model> Build(const std::string& name, const std::filesystem::path& assetRoot,
                                     std::string& error);

// Writes every model into `outDir`.
bool Generate(const std::filesystem::path& assetRoot, const std::filesystem::path& outDir, std::string& error);

}  // namespace modelgen
