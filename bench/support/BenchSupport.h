#pragma once
// Shared by the benchmark programs.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace benchsupport {

// A fresh folder under the system's temporary folder, removed at the end.
struct BenchDir {
  std::filesystem::path path;
  explicit BenchDir(const char* prefix) {
    std::string t = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(t.data())) {
      std::fprintf(stderr, "%s: cannot make a temporary folder\n", prefix);
      std::abort();
    }
    path = t;
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;
};

// Interleaves the repetitions of every benchmark unless the command line says
// otherwise, so that a busy spell of a shared machine does not land on one
// side of a ratio only.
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
