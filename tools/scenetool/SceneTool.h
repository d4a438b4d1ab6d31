#pragma once
// The scene tool: selects objects of scene and template files by component
// type, name pattern, parent, tag and layer, and renames them, replaces their
// materials or exports their meshes as OBJ. Files are parsed before anything
// is written; a file that does not parse, a selection that matches nothing or
// a path outside the project ends the command with one error and exit code 1,
// nothing written. Changed files are written atomically (a temporary file
// renamed over the old one) after the old one is kept as FILE.bak.
#include <ostream>
#include <string>
#include <vector>

int RunSceneTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
