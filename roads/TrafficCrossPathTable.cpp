/*
 * Works out a route for each ordered pair of crossings and writes it into the navigation's route
 * table. Build makes two graphs, one with lanes in their own direction and one that may also use
 * them in reverse, and runs Dijkstra on both from each start crossing. The forward result is
 * preferred; the other serves targets it cannot reach. Nodes are list positions, but edges name
 * their target by crossIndex, so the two must agree before Build runs.
 */
#include "roads/TrafficCrossPathTable.h"

#include <cfloat>
#include <queue>

#include "engine/core/Log.h"
#include "roads/TrafficNavigation.h"

using engine::Ref;

namespace {

struct Edge {
  int to;
  float length;
};

// Edges of the crossing graph: a -> b weighs the shortest lane from a to b
// (with reverse, also lanes from b to a), as the table's length rule counts it.
std::vector<std::vector<Edge>> Graph(const TrafficNavigation::CrossList& crosses, bool reverse) {
  std::vector<std::vector<Edge>> g(crosses.size());
  for (size_t a = 0; a < crosses.size(); ++a) {
    TrafficCross* ca = crosses[a].get();
    if (!ca) continue;
    for (const auto& nb : ca->connectCrossList) {
      if (!nb || nb->crossIndex < 0 || static_cast<size_t>(nb->crossIndex) >= crosses.size()) continue;
      auto lanes = ca->ConnectedRoads(nb.get(), true);
      // Reverse lanes are asked for only when no forward lane joins the pair, so a short reverse
      // lane never replaces a longer forward one.
      if (lanes.empty() && reverse) lanes = ca->ConnectedRoads(nb.get(), false);
      if (lanes.empty() || !lanes.front()) continue;
      g[a].push_back({nb->crossIndex, lanes.front()->Length()});
    }
  }
  return g;
}

// Shortest routes from one crossing; ties go to the lower crossing number.
std::vector<int> Dijkstra(const std::vector<std::vector<Edge>>& g, int source) {
  std::vector<float> dist(g.size(), FLT_MAX);
  std::vector<int> prev(g.size(), -1);
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> q;
  dist[static_cast<size_t>(source)] = 0.0f;
  q.push({0.0f, source});
  while (!q.empty()) {
    auto [d, u] = q.top();
    q.pop();
    // An improved crossing is queued again rather than updated in place; its older, longer entry
    // is skipped here.
    if (d > dist[static_cast<size_t>(u)]) continue;
    for (const Edge& e : g[static_cast<size_t>(u)]) {
      float nd = d + e.length;
      if (nd < dist[static_cast<size_t>(e.to)]) {
        dist[static_cast<size_t>(e.to)] = nd;
        prev[static_cast<size_t>(e.to)] = u;
        q.push({nd, e.to});
      }
    }
  }
  return prev;
}

}  // namespace

int TrafficCrossPathTable::Build(TrafficNavigation& nav) {
  const auto& crosses = nav.crossList;
  size_t n = crosses.size();
  auto forward = Graph(crosses, false);
  auto both = Graph(crosses, true);
  nav.crossPathList.assign(n * n, TrafficCrossPath());
  int missing = 0;
  for (size_t s = 0; s < n; ++s) {
    auto prevF = Dijkstra(forward, static_cast<int>(s));
    auto prevB = Dijkstra(both, static_cast<int>(s));
    for (size_t t = 0; t < n; ++t) {
      // The start has no predecessor either, so t == s is tested apart from unreached targets.
      const auto& prev = (t == s || prevF[t] >= 0) ? prevF : prevB;
      std::vector<Ref<TrafficCross>> path;
      // Walks back from the target: with prev[5] = 2 and prev[2] = 0, start 0 and target 5 give 0,
      // 2, 5. An unreached target has -1 and stops at once, so its path does not begin at s.
      for (int at = static_cast<int>(t); at >= 0; at = prev[static_cast<size_t>(at)]) {
        path.insert(path.begin(), crosses[static_cast<size_t>(at)]);
        if (static_cast<size_t>(at) == s) break;
      }
      if (path.empty() || path.front().get() != crosses[s].get()) {
        ++missing;
        engine::Debug::LogError("TrafficCrossPathTable: no route from " + crosses[s]->gameObject()->name() + " to " +
                                crosses[t]->gameObject()->name());
        // The pair still gets an entry, a direct one of two crossings, so the table keeps its n *
        // n shape for lookups.
        path = {crosses[s], crosses[t]};
      }
      nav.crossPathList[s * n + t] = TrafficCrossPath(std::move(path));
    }
  }
  return missing;
}
