// promoshot: the promotion windows filled with made-up games, drawn offscreen.
//   promoshot --window featured|all|list|offerwall|news [--games N] [--size WxH] --out shot.png
// "featured" and "all" are the two tabs of the tabbed more-games window,
// "list" the full-screen more-games list, "offerwall" the offer wall (games
// with rewards), "news" the news pop-up (template "VantorBroadcast"). The games' icons are coloured
// squares written to a temporary folder and loaded through file:// links, so
// the download queue and the cards' picture slots run as in the game.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/media/Texture2D.h"
#include "engine/platform/Files.h"
#include "engine/render/Graphics.h"
#include "engine/render/Window.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/StartupHooks.h"
#include "engine/runtime/Resources.h"
#include "promotion/JsonCustom.h"
#include "promotion/VantorBroadcast.h"
#include "promotion/VantorMoreGamesList.h"
#include "promotion/VantorOfferWallList.h"
#include "promotion/VantorMoregames.h"
#include "promotion/VantorSystemManagers.h"
#include "tools/snapshot/Snapshot.h"

using namespace VantorSystem;
namespace fs = std::filesystem;

namespace {

const char* kNames[] = {"Road Rail", "Harbor Crane", "Sky Tow", "Bus Days", "Dump Run", "Ice Plow",
                        "Fire Dash", "Tram Town", "Cargo Bay", "Mine Cart", "Tow Pro", "Rail Yard"};

std::string WriteIcon(const fs::path& folder, int i) {
  engine::Texture2D t(64, 64);
  float hue = static_cast<float>(i % 12) / 12.0f;
  // Three cosines a third of a turn apart make the colour: i = 0 gives about (1.0, 0.26, 0.23), a
  // red, and the colours repeat after 12 icons.
  glm::vec3 base(0.5f + 0.5f * std::cos(6.283f * hue), 0.5f + 0.5f * std::cos(6.283f * (hue - 0.33f)),
                 0.5f + 0.5f * std::cos(6.283f * (hue - 0.66f)));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float shade = 0.6f + 0.4f * static_cast<float>(y) / 63.0f;
      // The white ring covers the pixels between 14 and 22 from the centre.
      bool ring = std::abs(std::hypot(x - 32.0f, y - 32.0f) - 18.0f) < 4.0f;
      glm::vec3 c = ring ? glm::vec3(1.0f) : base * shade;
      t.SetPixel(x, y, {c, 1.0f});
    }
  auto bytes = t.EncodeToPNG();
  fs::path file = folder / ("icon" + std::to_string(i) + ".png");
  engine::Files::WriteAllBytes(file.string(), bytes);
  return "file://" + file.string();
}

// Fills a game with values that depend on i alone, so two runs show the same cards. With i = 3 the
// rating is 3.8, the installs are 31000, the price is 1.99 and the reward is 125. The prefix keeps
// the game and resource ids of the two lists apart where their indices overlap.
VantorGamePtr MakeGame(const fs::path& folder, int i, const std::string& prefix) {
  auto g = std::make_shared<VantorResponseGameInfoAndResource>();
  g->game_id = prefix + std::to_string(i);
  g->name = kNames[i % 12];
  g->url = "https://store.example.com/store/apps/details?id=com.maker." + g->game_id;
  g->rating_value = 3.5f + 0.1f * static_cast<float>(i % 15);
  g->install = std::to_string(10 + i * 7) + "000";
  g->price = i % 5 == 3 ? "1.99" : "";
  g->gtoken = std::to_string(50 + 25 * (i % 4));
  g->gtoken_desc = "Install and reach level " + std::to_string(2 + i % 3);
  auto icon = std::make_shared<VantorResponseResourceInfo>();
  icon->resource_id = "i" + g->game_id;
  icon->resource_type = VantorResourceType::Icon;
  icon->name = "icon.png";
  icon->url = WriteIcon(folder, i);
  g->resources.push_back(icon);
  return g;
}

}  // namespace

int main(int argc, char** argv) {
  std::string window = "featured", out = "promoshot.png";
  int games = 8, width = 1280, height = 720;
  // Options are read as name and value pairs, hence the step of two.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i], v = argv[i + 1];
    if (a == "--window") window = v;
    else if (a == "--games") games = std::max(1, std::atoi(v.c_str()));
    else if (a == "--out") out = v;
    else if (a == "--size") std::sscanf(v.c_str(), "%dx%d", &width, &height);
    else {
      std::cerr << "promoshot: unknown option " << a << "\n";
      return 2;
    }
  }
  if (!snapshot::OpenWindow("promoshot", width, height)) return 1;
  // The process id in the name keeps runs at the same time out of each other's folder. Creating
  // the data folder also creates its parent, where WriteIcon puts the pictures.
  fs::path folder = fs::temp_directory_path() / ("promoshot-" + std::to_string(::getpid()));
  fs::create_directories(folder / "data");
  snapshot::StartRuntime(folder / "data");

  auto* m = VantorSystemManagers::Instance();
  m->vantorFlag->enable_promote_other = true;
  for (int i = 0; i < games; ++i) m->vantorGames.push_back(MakeGame(folder, i, "a"));
  // The other games: one page of all of them, and the end of the list.
  for (int i = 0; i < games; ++i) m->unVantorGames.push_back(MakeGame(folder, i + 3, "u"));
  m->unVantorGamesPageElementCount = games;
  m->unVantorGamesCurrentPage = -1;

  if (window == "offerwall") {
    m->vantorFlag->enable_offerwall = "1";
    VantorOfferWallList::ShowOfferWall();
  } else if (window == "news") {
    bool ok = false;
    // The icon's link is spliced into the JSON as it is, so the temporary path must not hold
    // characters that need escaping there.
    auto reply = JsonCustom::ToObject<VantorResponseBodyGameBroadcasts>(
        R"({"code":"0000","result":[{"id":"n1","sort":1,"link":"https://store.example.com/news/1",)"
        R"("content":"Road Rail season two: twelve new routes and a night mode!","image":")" + WriteIcon(folder, 5) +
            R"("}]})",
        ok);
    if (!reply || !ok) return 1;
    reply->ExplainValues();
    // The manager gets the news before the pop-up is created from its template.
    m->RequestVantorBroadcastsSuccess(reply);
    engine::Instantiate(engine::Resources::LoadTemplate("VantorBroadcast"));
  } else if (window == "list") {
    auto* w = VantorMoreGamesList::Instance();
    // Steps the runtime until the icons of up to three games are ready. The 600 steps are a limit:
    // after them the list is shown with whatever has arrived.
    for (int i = 0; i < 600 && !m->IsVantorResourceReady(std::min(games, 3), {VantorResourceType::Icon}); ++i)
      engine::Runtime::Step();
    engine::Runtime::RunSeconds(2.5);  // past the readiness start-up wait
    w->ShowAndCheckRightNow(nullptr, nullptr, false);
  } else {
    VantorMoregames* w = VantorMoregames::Open();
    if (!w) return 1;
    engine::Runtime::Step();
    // Tab 0 is the one left showing for "featured", and for a window name that no branch above
    // knows. "all" clicks the second tab, and at() throws if there is none.
    if (window == "all") w->OnTapClick(w->taps.at(1).tapButton.get());
  }
  // Gives the window two seconds of running time before the picture is taken.
  engine::Runtime::RunSeconds(2.0);
  // The picture has to be taken while the runtime and the window still exist. The result is kept
  // until after the clean-up, so the temporary folder is removed even when saving failed.
  const bool ok = engine::Graphics::SaveScreenshot(out);
  engine::Runtime::Shutdown();
  engine::Window::Close();
  // With an error code, a folder that cannot be removed does not throw and does not change the
  // exit code.
  std::error_code ec;
  fs::remove_all(folder, ec);
  if (!ok) {
    std::cerr << "promoshot: no picture was written\n";
    return 1;
  }
  std::printf("promoshot: wrote %s\n", out.c_str());
  return 0;
}
