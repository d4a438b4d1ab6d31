// Promotion card list figure: filling a card list of 200 games from a reply
// (the reply parsed, the manager's lists taken from it, the list's cards
// filled and laid out) against parsing the same reply alone. The fill must
// cost at most 3 times the parse. Cards are kept and refilled across
// iterations as a list does when new games come; the first fill, which also
// makes the 200 card objects, is reported on its own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "promotion/JsonCustom.h"
#include "promotion/VantorMessageBodies.h"
#include "promotion/VantorMoregames.h"
#include "promotion/VantorScrollList.h"
#include "promotion/VantorSystemManagers.h"
#include "bench/support/BenchSupport.h"

namespace {

using namespace VantorSystem;

constexpr int kGames = 200;

// An advertised-games reply of 200 games, each with an icon and a video.
std::string Reply() {
  std::string s = R"({"code":"0000","msg":"ok","inner_games":[)";
  for (int i = 0; i < kGames; ++i) {
    std::string id = std::to_string(100000 + i);
    s += (i ? "," : "");
    s += R"({"name":"Game )" + id + R"( &amp; Friends","game_id":"g)" + id + R"(","gtoken":"20","gtoken_desc":"Play 3 levels",)" +
         R"("price":")" + (i % 7 == 0 ? "1.99" : "") + R"(","url":"https://store.example.com/store/apps/details?id=com.maker.g)" +
         id + R"(","interstitial":)" + (i % 3 == 0 ? "true" : "false") + R"(,"install":"10000-50000","rating_value":4.)" +
         std::to_string(i % 10) + R"(,"rating_count":"1)" + id + R"(","resources":[)" +
         R"({"resource_id":"i)" + id + R"(","resource_type":0,"name":"icon.png","md5":"","url":"https://cdn.example.com/i)" + id + R"(.png"},)" +
         R"({"resource_id":"v)" + id + R"(","resource_type":4,"name":"clip.mp4","md5":"","url":"https://cdn.example.com/v)" + id + R"(.mp4"}]})";
  }
  return s + "]}";
}

struct World {
  benchsupport::BenchDir dir{"kelvor-cards-bench"};
  VantorSystemManagers* manager = nullptr;
  VantorScrollList* list = nullptr;
  engine::RectTransform* content = nullptr;
  World() {
    engine::RuntimeOptions o;
    o.loadBuildList = false;
    o.dataDir = dir.path;
    o.seed = 1;
    engine::Runtime::Init(std::move(o));
    manager = VantorSystemManagers::Instance();
    manager->vantorFlag->enable_promote_other = true;
    manager->cullInstalledGames(false);
    // The featured tab of the more-games window: a horizontal list of cards.
    VantorMoregames* window = VantorMoregames::Open();
    if (!window) {
      std::fprintf(stderr, "promotion_cards_bench: no VantorMoregames template\n");
      std::abort();
    }
    engine::Runtime::Step();
    list = window->taps.at(0).scrollList.get();
    content = list->itemParent.get();
  }
  ~World() { engine::Runtime::Shutdown(); }
};

World& TheWorld() {
  static World w;
  return w;
}

const std::string& TheReply() {
  static const std::string r = Reply();
  return r;
}

void Fill(World& w) {
  auto reply = JsonCustom::ToObject<VantorResponseBodyOnVantorGames>(TheReply());
  w.manager->RequestVantorListSuccess(reply);
  GameList games = w.manager->vantorGames;
  w.list->SetInfos(&games);
  engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(w.content);
  benchmark::DoNotOptimize(w.list->items.size());
}

void BM_ParseReply200(benchmark::State& state) {
  for (auto _ : state) {
    auto reply = JsonCustom::ToObject<VantorResponseBodyOnVantorGames>(TheReply());
    benchmark::DoNotOptimize(reply);
  }
  state.SetItemsProcessed(state.iterations() * kGames);
}
BENCHMARK(BM_ParseReply200)->Unit(benchmark::kMillisecond);

void BM_FillCardList200(benchmark::State& state) {
  World& w = TheWorld();
  Fill(w);  // the card objects exist from here on
  if (w.list->items.size() != static_cast<std::size_t>(kGames)) {
    std::fprintf(stderr, "promotion_cards_bench: %zu cards for %d games\n", w.list->items.size(), kGames);
    std::abort();
  }
  for (auto _ : state) Fill(w);
  state.SetItemsProcessed(state.iterations() * kGames);
}
BENCHMARK(BM_FillCardList200)->Unit(benchmark::kMillisecond);

using RatioReporter = benchsupport::TimesByName;

}  // namespace

int main(int argc, char** argv) {
  engine::Debug::SetConsole(false);
  std::vector<char*> storage;
  benchsupport::InterleaveByDefault(argc, argv, storage);
  benchmark::Initialize(&argc, argv);
  // The first fill makes the 200 cards; timed once, on its own.
  {
    World& w = TheWorld();
    auto t0 = std::chrono::steady_clock::now();
    Fill(w);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("first fill of 200 cards (making the card objects): %.2f ms\n", ms);
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto fill = reporter.ns.find("BM_FillCardList200");
  auto parse = reporter.ns.find("BM_ParseReply200");
  if (fill != reporter.ns.end() && parse != reporter.ns.end() && parse->second > 0) {
    double ratio = fill->second / parse->second;
    std::printf("fill 200 cards: %.3f ms, parse the reply alone: %.3f ms, ratio %.2f (limit 3) %s\n", fill->second,
                parse->second, ratio, ratio <= 3.0 ? "OK" : "OVER");
  }
  benchmark::Shutdown();
  return 0;
}
