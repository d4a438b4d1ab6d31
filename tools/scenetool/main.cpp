// scenetool: see tools/scenetool/README.md, or run `scenetool --help`.
#include <iostream>

#include "tools/scenetool/SceneTool.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return RunSceneTool(args, std::cout, std::cerr);
}
