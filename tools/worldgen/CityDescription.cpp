/*
 * Loads a city description from JSON and checks it in stages, giving back a complete result or
 * none. Reader turns a dotted path into a value, checks its type and range, and adds a message to
 * the shared error list instead of stopping, so one run can report many mistakes. Checks that
 * compare several fields come after the reads they depend on. The crossings of the landmarks are
 * tested last, once the grid values are known to be valid.
 */
#include "tools/worldgen/CityDescription.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/json/JsonRead.h"

namespace {

using Json = nlohmann::json;

// Holds references, so the file name and the error list have to outlive it. A field that fails its
// type or range check in Number, Int or String leaves the output as it was.
struct Reader {
  const std::string& file;
  std::vector<std::string>& errors;
  void Fail(const std::string& field, const std::string& reason) { errors.push_back(file + ": " + field + ": " + reason); }

  // Follows one key per dot: "grid.columns" looks up "grid", then "columns" inside it. Returns
  // null if a step is missing or is not an object. The result points into root and is valid as
  // long as root is unchanged.
  const Json* At(const Json& root, const std::string& path) {
    const Json* j = &root;
    size_t start = 0;
    while (start <= path.size()) {
      size_t dot = path.find('.', start);
      std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
      // The test has to come first: operator[] on a const JSON object must not be given a key that
      // is absent.
      if (!j->is_object() || !j->contains(key)) return nullptr;
      j = &(*j)[key];
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
    return j;
  }
  void Number(const Json& root, const std::string& path, float& out, float lo, float hi) {
    const Json* j = At(root, path);
    if (!j) return Fail(path, "missing");
    if (!j->is_number()) return Fail(path, "not a number");
    // The range is tested on the double, before narrowing, because a value too large for a float
    // has no defined conversion.
    double v = j->get<double>();
    if (!std::isfinite(v) || v < lo || v > hi)
      return Fail(path, "must lie in " + Text(lo) + " .. " + Text(hi) + " (is " + Text(static_cast<float>(v)) + ")");
    out = static_cast<float>(v);
  }
  void Int(const Json& root, const std::string& path, int& out, int lo, int hi) {
    const Json* j = At(root, path);
    if (!j) return Fail(path, "missing");
    // A number written as 3.0 is stored as floating point and is refused here.
    if (!j->is_number_integer()) return Fail(path, "not a whole number");
    // Read wider than int so that 3000000000 fails the range test rather than wrapping into it.
    long long v = j->get<long long>();
    if (v < lo || v > hi) return Fail(path, "must lie in " + std::to_string(lo) + " .. " + std::to_string(hi));
    out = static_cast<int>(v);
  }
  void Vec2(const Json& root, const std::string& path, glm::vec2& out) {
    const Json* j = At(root, path);
    if (!j) return Fail(path, "missing");
    if (!j->is_array() || j->size() != 2 || !(*j)[0].is_number() || !(*j)[1].is_number())
      return Fail(path, "must be two numbers [x, z]");
    // The second number is a z coordinate kept in y, which is why cross.y is compared with GridZ
    // further down.
    out = {(*j)[0].get<float>(), (*j)[1].get<float>()};
    if (!std::isfinite(out.x) || !std::isfinite(out.y)) Fail(path, "not finite");
  }
  void String(const Json& root, const std::string& path, std::string& out) {
    const Json* j = At(root, path);
    if (!j) return Fail(path, "missing");
    if (!j->is_string() || j->get<std::string>().empty()) return Fail(path, "must be a non-empty text");
    out = j->get<std::string>();
  }
  static std::string Text(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }
};

}  // namespace

std::optional<CityDescription> ReadCityDescription(const std::string& path, std::vector<std::string>& errors) {
  // Messages from an earlier call are dropped, so on return the list is empty exactly when a
  // description is returned.
  errors.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.push_back(path + ": the file cannot be read");
    return std::nullopt;
  }
  std::stringstream buf;
  buf << in.rdbuf();
  engine::JsonError err;
  std::optional<Json> parsed = engine::ParseJson(buf.str(), {}, &err);
  if (!parsed) {
    errors.push_back(path + ": malformed JSON at line " + std::to_string(err.line) + ", column " +
                     std::to_string(err.column) + ": " + err.reason);
    return std::nullopt;
  }
  Json root = std::move(*parsed);
  if (!root.is_object()) {
    errors.push_back(path + ": the description must be an object");
    return std::nullopt;
  }
  CityDescription d;
  // Shares the caller's list, so errors.empty() below also reflects what the reader has found.
  Reader r{path, errors};
  r.String(root, "scene", d.scene);
  // Refuses separators and dots, so "maps/city" and "city.scene" both fail.
  if (!d.scene.empty() && d.scene.find_first_of("/\\.") != std::string::npos)
    r.Fail("scene", "must be a plain scene name (no '/', '\\' or '.')");
  r.Int(root, "seed", d.seed, 0, 2147483647);
  r.Int(root, "grid.columns", d.columns, 2, 16);
  r.Int(root, "grid.rows", d.rows, 2, 16);
  r.Number(root, "grid.spacing", d.spacing, 40.0f, 1000.0f);
  r.Number(root, "roads.laneOffset", d.laneOffset, 0.5f, 20.0f);
  r.Number(root, "roads.pointSpacing", d.pointSpacing, 2.0f, 500.0f);
  r.Number(root, "roads.laneEndInset", d.laneEndInset, 1.0f, 19.0f);
  r.Number(root, "roads.width", d.roadWidth, 2.0f, 60.0f);
  r.Number(root, "roads.pavementWidth", d.pavementWidth, 0.5f, 20.0f);
  r.Number(root, "roads.pavementHeight", d.pavementHeight, 0.01f, 1.0f);
  // Runs when the reads so far have succeeded, to avoid follow-up messages about values that were
  // never read. The offset counts on both sides of the centre: with a width of 12, an offset of 6
  // fails and 5.9 passes.
  if (errors.empty() && d.laneOffset * 2.0f >= d.roadWidth) r.Fail("roads.laneOffset", "the lanes must lie on the road");
  // An inset at both ends plus one point spacing has to fit into a block: 10, 10 and 25 need a
  // spacing of at least 45.
  if (errors.empty() && d.laneEndInset * 2.0f + d.pointSpacing > d.spacing)
    r.Fail("roads.laneEndInset", "the lanes between neighbouring crossings would be too short");
  if (const Json* a = r.At(root, "canSpots.alongStreet"); !a || !a->is_array() || a->empty()) {
    r.Fail("canSpots.alongStreet", "must be a non-empty list of distances");
  } else {
    // The distances in the file replace the list rather than add to it.
    d.canSpotsAlong.clear();
    for (const auto& v : *a) {
      // Both limits are excluded: with an inset of 10 and a spacing of 100, a distance has to lie
      // above 10 and below 90. This needs spacing and laneEndInset to have been read already.
      if (!v.is_number() || v.get<float>() <= d.laneEndInset || v.get<float>() >= d.spacing - d.laneEndInset) {
        r.Fail("canSpots.alongStreet", "each distance must lie between the lane ends of a street");
        // One message covers the list, however many entries are wrong.
        break;
      }
      d.canSpotsAlong.push_back(v.get<float>());
    }
  }
  r.Number(root, "canSpots.kerbOffset", d.kerbOffset, 0.0f, 10.0f);
  r.Number(root, "canSpots.bayOffset", d.bayOffset, 0.0f, 30.0f);
  r.Int(root, "buildings.perBlock", d.buildingsPerBlock, 0, 4);
  r.Number(root, "buildings.minSize", d.minSize, 2.0f, 500.0f);
  r.Number(root, "buildings.maxSize", d.maxSize, 2.0f, 500.0f);
  r.Number(root, "buildings.minHeight", d.minHeight, 1.0f, 500.0f);
  r.Number(root, "buildings.maxHeight", d.maxHeight, 1.0f, 500.0f);
  r.Int(root, "buildings.looks", d.looks, 1, 6);
  // Equal minimum and maximum are allowed and fix the value.
  if (errors.empty() && (d.minSize > d.maxSize || d.minHeight > d.maxHeight))
    r.Fail("buildings", "a minimum is larger than its maximum");
  r.Number(root, "fence.halfSize", d.fenceHalfSize, 10.0f, 10000.0f);
  r.Number(root, "fence.height", d.fenceHeight, 0.1f, 20.0f);
  // The pairs hold pointers into d, so the reads fill d.station and d.landfill directly although
  // the pairs are copies.
  for (auto [name, lm] : {std::pair{"station", &d.station}, std::pair{"landfill", &d.landfill}}) {
    std::string base = std::string("landmarks.") + name;
    r.Vec2(root, base + ".cross", lm->cross);
    r.Vec2(root, base + ".direction", lm->direction);
    r.Number(root, base + ".length", lm->length, 30.0f, 1000.0f);
    r.String(root, base + ".template", lm->templatePath);
    // Normalizing a vector of length zero would divide by zero. Other lengths are accepted, so [3,
    // 4] is stored as {0.6, 0.8}.
    if (glm::length(lm->direction) < 1e-3f) r.Fail(base + ".direction", "must not be the zero vector");
    else lm->direction = glm::normalize(lm->direction);
  }
  r.Vec2(root, "landmarks.startYard.offset", d.startYardOffset);
  if (const Json* cars = r.At(root, "traffic.cars"); !cars || !cars->is_array() || cars->empty()) {
    r.Fail("traffic.cars", "must be a non-empty list of NPC car templates");
  } else {
    for (const auto& v : *cars) {
      if (!v.is_string() || v.get<std::string>().empty()) {
        r.Fail("traffic.cars", "each entry must be a template path");
        break;
      }
      d.npcCars.push_back(v.get<std::string>());
    }
  }
  // Stops here because the grid test below needs valid columns, rows and spacing.
  if (!errors.empty()) return std::nullopt;
  // The landmarks must leave from crossings of the grid, on its edge.
  for (auto [name, lm] : {std::pair{"station", &d.station}, std::pair{"landfill", &d.landfill}}) {
    bool found = false;
    // Compares with a tolerance, as the grid positions are floats: both coordinates have to be
    // within 0.01 of the same crossing.
    for (int i = 0; i < d.columns; ++i)
      for (int j = 0; j < d.rows; ++j)
        found |= std::fabs(d.GridX(i) - lm->cross.x) < 0.01f && std::fabs(d.GridZ(j) - lm->cross.y) < 0.01f;
    if (!found) r.Fail(std::string("landmarks.") + name + ".cross", "is not a crossing of the grid");
  }
  if (!errors.empty()) return std::nullopt;
  return d;
}
