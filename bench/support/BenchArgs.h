#pragma once
// Shared by the benchmark programs: interleave the repetitions of every
// benchmark unless the command line says otherwise, so that a busy spell of a
// shared machine does not land on one side of a ratio only.
#include <string>
#include <vector>

namespace benchsupport {

// Rewrites argc/argv (backed by storage, which must outlive their use).
inline void InterleaveByDefault(int& argc, char**& argv, std::vector<char*>& storage) {
  storage.assign(argv, argv + argc);
  bool given = false;
  for (char* a : storage) given |= std::string(a).rfind("--benchmark_enable_random_interleaving", 0) == 0;
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  if (!given) storage.insert(storage.begin() + 1, interleave);
  argc = static_cast<int>(storage.size());
  storage.push_back(nullptr);
  argv = storage.data();
}

}  // namespace benchsupport
