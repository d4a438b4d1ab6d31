/*
 * Builds the game's models in code and writes them out as .glb files. Generate walks the list from
 * Catalogue and hands each name to Build, which finds its entry, makes a fresh Gen, reads the
 * entry's template if it has one, runs the builder function and takes the model from Done.
 * Builders first ask Gen for material indices, then draw boxes, cylinders and the like into a
 * Shape, add the shape as a mesh and hang the mesh on a node. Node places a node by the builder's
 * own numbers, while Part takes place, scale and parent from the template, so UseTemplate has to
 * come before the first Part. A part the template lacks does not stop a builder; it is noted and
 * makes Done fail.
 */
#include "tools/modelgen/ModelGen.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Maths.h"
#include "tools/modelgen/Shapes.h"

namespace modelgen {

namespace {

using glm::vec3;
using glm::vec4;
using engine::Model;
using engine::ModelNode;

// Takes degrees. In a product such as AboutY(a) * AboutX(b) the right-hand turn acts first, so a
// shape is tilted about x and then swung about y.
glm::quat AboutX(float deg) { return glm::angleAxis(glm::radians(deg), vec3(1, 0, 0)); }
glm::quat AboutY(float deg) { return glm::angleAxis(glm::radians(deg), vec3(0, 1, 0)); }

// A template's parts by name: parent name (empty at the root), position, scale.
struct TemplatePart {
  // Empty also for the children of the template's root: the root is not kept as a part, and Part
  // turns an empty parent into -1.
  std::string parent;
  vec3 position{0.0f};
  vec3 scale{1.0f};
  glm::quat rotation{1, 0, 0, 0};
};

// Works in two passes over "objects", because a child names its parent by id and the parent may
// stand later in the list. The first pass maps ids to names and finds the root; the second turns
// each object that has a parent into a TemplatePart. On failure the error text is set and the
// result is false.
bool ReadTemplate(const std::filesystem::path& file, std::map<std::string, TemplatePart>& out, std::string& error) {
  std::ifstream f(file);
  if (!f) {
    error = file.string() + ": the template cannot be read";
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  // The third argument turns exceptions off, so bad JSON comes back as a discarded value, tested
  // just below; the fourth lets the template contain comments.
  nlohmann::json doc = nlohmann::json::parse(ss.str(), nullptr, false, true);
  if (doc.is_discarded() || !doc.contains("objects") || !doc["objects"].is_array()) {
    error = file.string() + ": not a template (no \"objects\" list)";
    return false;
  }
  std::map<std::string, std::string> nameOfId;
  std::string rootId;
  for (const auto& o : doc["objects"]) {
    if (!o.contains("id") || !o.contains("name")) continue;
    nameOfId[o["id"].get<std::string>()] = o["name"].get<std::string>();
    // The root is the first object with an id and a name but no parent. Later objects without a
    // parent do not replace it.
    if (!o.contains("parent") && rootId.empty()) rootId = o["id"].get<std::string>();
  }
  // Reads a three-number array; a missing key, another type or another length gives the default,
  // so a part without "scale" gets 1, 1, 1 and not 0.
  auto vec = [](const nlohmann::json& o, const char* key, vec3 def) {
    if (!o.contains(key) || !o[key].is_array() || o[key].size() != 3) return def;
    return vec3(o[key][0].get<float>(), o[key][1].get<float>(), o[key][2].get<float>());
  };
  for (const auto& o : doc["objects"]) {
    // Objects without a parent, the root among them, are left out, so Part cannot find them by
    // name.
    if (!o.contains("id") || !o.contains("parent")) continue;
    TemplatePart p;
    std::string parentId = o["parent"].get<std::string>();
    // With root "Truck" holding "ArmMount", which holds "ArmRoot", ArmMount gets an empty parent
    // and ArmRoot gets "ArmMount".
    p.parent = parentId == rootId ? std::string() : nameOfId[parentId];
    p.position = vec(o, "position", vec3(0.0f));
    p.scale = vec(o, "scale", vec3(1.0f));
    vec3 e = vec(o, "rotation", vec3(0.0f));
    p.rotation = engine::Quat::Euler(e.x, e.y, e.z);
    // emplace leaves an entry that is already there, which is what lets the first of a name win;
    // assigning with [] would let the last one win.
    out.emplace(o["name"].get<std::string>(), p);  // the first of a name: parts come before sequences
  }
  return true;
}

// Builds one model: materials by name, meshes, nodes; nodes named after a
// template part are placed where the template places it.
class Gen {
 public:
  explicit Gen(std::string name) : model_(std::make_unique<Model>()) { model_->name(std::move(name)); }

  // Must run before the first call of Part, which looks only in parts_.
  bool UseTemplate(const std::filesystem::path& file, std::string& error) { return ReadTemplate(file, parts_, error); }

  // Finds or adds, and compares the name alone: a second call with the same name and another
  // colour returns the index made first and the new colour is dropped. This lets Palette, Heap and
  // ExcavatorHouse ask for materials the builder already has without doubling them.
  int Mat(const std::string& name, vec4 color) {
    for (size_t i = 0; i < model_->materials.size(); ++i)
      if (model_->materials[i].name == name) return static_cast<int>(i);
    // The last field is set when alpha is below 1. New materials go at the end, so indices already
    // drawn into shapes stay valid.
    model_->materials.push_back({name, color, color.a < 1.0f});
    return static_cast<int>(model_->materials.size() - 1);
  }
  int Mat(const std::string& name, float r, float g, float b) { return Mat(name, vec4(r, g, b, 1.0f)); }

  // Finishes the shape, so all drawing into it has to be done before. The returned index can be
  // given to several nodes, as the wheels do.
  int AddMesh(const Shape& s) {
    model_->meshes.push_back(s.Finish());
    return static_cast<int>(model_->meshes.size() - 1);
  }

  // A new node (not in the template).
  int Node(const std::string& name, int parent, vec3 pos, int mesh = -1, glm::quat rot = {1, 0, 0, 0},
           vec3 scale = vec3(1.0f)) {
    ModelNode n;
    n.name = name;
    n.parent = parent;
    n.position = pos;
    n.rotation = rot;
    n.scale = scale;
    n.mesh = mesh;
    return model_->AddNode(n);
  }

  // The node of a template part (and of its parents), where the template has it.
  int Part(const std::string& name, int mesh = -1) {
    // A part made earlier, by name or as the parent of another part, is reused. Its mesh is
    // replaced only if one is given, so asking for a parent again cannot wipe its mesh.
    int have = model_->FindNode(name);
    if (have >= 0) {
      if (mesh >= 0) model_->nodes[static_cast<size_t>(have)].mesh = mesh;
      return have;
    }
    auto it = parts_.find(name);
    if (it == parts_.end()) {
      // The name is noted and a stand-alone node at the origin takes its place, so the builder
      // gets a usable index and runs to its end. Done can then list all the missing parts in one
      // message instead of the first alone.
      missing_ += (missing_.empty() ? "" : ", ") + name;
      return Node(name, -1, vec3(0.0f), mesh);
    }
    // Calls itself up the chain until it meets a part without a parent or one that already has a
    // node. Parents therefore get their nodes before their children, and the index needed for the
    // new node is known.
    int parent = it->second.parent.empty() ? -1 : Part(it->second.parent);
    return Node(name, parent, it->second.position, mesh, it->second.rotation, it->second.scale);
  }

  // Ends the build: the model is moved out to the caller, so this Gen cannot be used afterwards.
  // With missing parts the result is null and error names them.
  std::unique_ptr<Model> Done(std::string& error) {
    if (!missing_.empty()) {
      error = model_->name() + ": the template has no part " + missing_;
      return nullptr;
    }
    return std::move(model_);
  }

 private:
  std::unique_ptr<Model> model_;
  std::map<std::string, TemplatePart> parts_;
  std::string missing_;
};

// ---------------------------------------------------------------- shared pieces

Shape WheelShape(const std::string& name, float radius, float width, int tyre, int rim) {
  Shape s(name);
  // Three discs on one axle, each smaller one a little wider than the one around it, so its face
  // stands out and does not share a plane with the larger. For the truck's width of 0.38 the
  // widths are 0.38, 0.40 and 0.44.
  s.Cylinder(vec3(0.0f), radius, width, Axis::X, tyre, 14);
  s.Cylinder(vec3(0.0f), radius * 0.55f, width + 0.02f, Axis::X, rim, 10);
  s.Cylinder(vec3(0.0f), radius * 0.18f, width + 0.06f, Axis::X, tyre, 6);
  return s;
}

// The garage's wheel models of a machine (style 1 to 5): the same tyre with
// another rim each; style 1 is WheelShape. They ride in the machine's model
// file, unattached, for the garage to put on its wheels ("Truck#TruckWheel3").
Shape WheelStyle(const std::string& name, float radius, float width, int tyre, int rim, int style) {
  if (style == 1) return WheelShape(name, radius, width, tyre, rim);
  Shape s(name);
  s.Cylinder(vec3(0.0f), radius, width, Axis::X, tyre, 14);
  // The rim grows with the style: 0.58 of the tyre's radius for style 2, up to 0.70 for style 5.
  const float r = radius * (0.5f + 0.04f * static_cast<float>(style));
  s.Cylinder(vec3(0.0f), r * 0.35f, width + 0.06f, Axis::X, rim, 8);  // hub
  s.Cylinder(vec3(0.0f), r, width + 0.01f, Axis::X, tyre, 12);        // the rim's well
  const int spokes = 2 + style;
  for (int k = 0; k < spokes; ++k) {
    // Each bar runs across the whole diameter, so the bars are spread over half a turn and not a
    // full one. Style 3 has 5 bars, 36 degrees apart, which make 10 arms. The angle is in radians
    // here and goes back to degrees for AboutX.
    const float a = 3.14159265f * static_cast<float>(k) / static_cast<float>(spokes);
    s.Box(vec3(0.0f), {width + 0.03f, r * 2.0f, r * (style == 5 ? 0.5f : 0.22f)}, rim, AboutX(glm::degrees(a)));
  }
  s.Cylinder(vec3(0.0f), r * 1.04f, width + 0.02f, Axis::X, rim, 12);
  s.Cylinder(vec3(0.0f), r * 0.96f, width + 0.04f, Axis::X, tyre, 12);
  return s;
}

void WheelStyles(Gen& g, const std::string& base, float radius, float width, int tyre, int rim) {
  // Adds meshes without nodes, named by base and number, such as "TruckWheel2" to "TruckWheel5".
  // Style 1 is skipped because the caller has already added that shape under the base name.
  for (int style = 2; style <= 5; ++style) g.AddMesh(WheelStyle(base + std::to_string(style), radius, width, tyre, rim, style));
}

void Wheels(Gen& g, int mesh, float halfTrack, float y, std::initializer_list<std::pair<const char*, float>> axles) {
  // For each axle two nodes share the one mesh, for example "WheelFrontLeft" and
  // "WheelFrontRight". They are made with Node at the top level, so the numbers passed in place
  // them and not the template.
  for (auto [axle, z] : axles) {
    g.Node(std::string("Wheel") + axle + "Left", -1, vec3(-halfTrack, y, z), mesh);
    g.Node(std::string("Wheel") + axle + "Right", -1, vec3(halfTrack, y, z), mesh);  // the wheel is symmetric
  }
}

// The materials common to the vehicles. The members are set in the order they are declared, which
// is also the order in which new materials enter the model.
struct Palette {
  int dark, tyre, rim, glass, lamp, tail;
  explicit Palette(Gen& g)
      : dark(g.Mat("Chassis", 0.13f, 0.13f, 0.14f)),
        tyre(g.Mat("Tyre", 0.06f, 0.06f, 0.06f)),
        rim(g.Mat("Metal", 0.72f, 0.73f, 0.75f)),
        glass(g.Mat("Glass", 0.22f, 0.32f, 0.42f)),
        lamp(g.Mat("Lamp", 1.0f, 0.95f, 0.7f)),
        tail(g.Mat("TailLamp", 0.85f, 0.1f, 0.08f)) {}
};

// A heap of garbage: a few tilted lumps in garbage colours.
void Heap(Shape& s, vec3 at, vec3 size, Gen& g, int seed) {
  // A braced list is worked out from left to right, so these three materials enter the model in a
  // fixed order.
  int mats[3] = {g.Mat("Garbage", 0.42f, 0.36f, 0.28f), g.Mat("GarbageBags", 0.18f, 0.2f, 0.22f),
                 g.Mat("GarbagePaper", 0.82f, 0.8f, 0.7f)};
  s.Box(at, size, mats[0]);
  for (int i = 0; i < 5; ++i) {
    // Sine and cosine of the seed stand in for random numbers, so the same seed gives the same
    // heap at every run. An offset of at most 0.35 of the size plus half a lump, 0.14, makes 0.49,
    // which keeps a lump's middle height over the base box before it is turned.
    float fx = std::sin(static_cast<float>(seed * 7 + i * 3)) * 0.35f;
    float fz = std::cos(static_cast<float>(seed * 5 + i * 2)) * 0.35f;
    vec3 p = at + vec3(fx * size.x, size.y * 0.45f, fz * size.z);
    vec3 lump = size * vec3(0.28f, 0.6f, 0.28f);
    // The colour moves on by one with each lump, starting at the seed: seed 1 starts with index 1,
    // GarbageBags. The seed must not be negative, or the index could fall below 0.
    s.Box(p, lump, mats[(i + seed) % 3], AboutY(static_cast<float>(i * 37 + seed * 11)) * AboutX(12.0f));
  }
}

// ---------------------------------------------------------------- the truck

void Truck(Gen& g, int variant) {
  // The variant changes the tank alone: 2 is round, 3 is tall, any other value gives the plain
  // box. Wheels, arms, lid, pusher, tank door and lights are common, so the variants need the same
  // parts from the template.
  Palette c(g);
  // A material apart from Metal although the colour is the same: the wheels use Rim and the fuel
  // tank uses Metal, so one can be recoloured without the other.
  int wheelRim = g.Mat("Rim", 0.72f, 0.73f, 0.75f);
  int paint = g.Mat("Paint", 0.16f, 0.52f, 0.27f);
  int paintDark = g.Mat("PaintDark", 0.1f, 0.36f, 0.18f);
  int cab = g.Mat("Cab", 0.93f, 0.93f, 0.89f);
  int arm = g.Mat("Arm", 0.96f, 0.62f, 0.1f);
  int stripe = g.Mat("Stripe", 0.96f, 0.82f, 0.15f);
  int beacon = g.Mat("Beacon", 1.0f, 0.55f, 0.05f);

  Shape body("TruckBody");
  body.Box({0, 0.65f, 0}, {1.5f, 0.25f, 6.0f}, c.dark);              // frame
  body.Box({0, 0.55f, 3.0f}, {2.4f, 0.3f, 0.2f}, c.dark);            // bumper
  body.Box({0, 1.4f, 2.45f}, {2.4f, 1.5f, 1.1f}, cab);               // cab
  body.Box({0, 2.2f, 2.4f}, {2.3f, 0.12f, 1.0f}, cab);
  // The cab's front is at z 3.0 (2.45 + 0.55). The pane is centred there with a depth of 0.04, so
  // it shows 0.02 in front of the cab and its face does not flicker against the wall. The side
  // windows and lamps are set the same way.
  body.Box({0, 1.72f, 3.0f}, {2.1f, 0.65f, 0.04f}, c.glass);         // windscreen
  for (float x : {-1.21f, 1.21f}) body.Box({x, 1.75f, 2.6f}, {0.04f, 0.55f, 0.65f}, c.glass);
  for (float x : {-0.85f, 0.85f}) body.Box({x, 0.95f, 3.0f}, {0.35f, 0.2f, 0.05f}, c.lamp);
  body.Box({0, 0.95f, 3.0f}, {0.95f, 0.35f, 0.04f}, c.dark);         // grille
  body.Box({0, 2.32f, 2.4f}, {1.2f, 0.12f, 0.2f}, beacon);           // roof beacons
  if (variant == 2) {  // a round tank on a saddle
    body.Cylinder({0, 1.65f, -0.7f}, 1.15f, 4.6f, Axis::Z, paint, 16);
    body.Box({0, 0.95f, -0.7f}, {2.0f, 0.5f, 4.4f}, c.dark);
    // The bands have a radius of 1.18 against the tank's 1.15, so they stand 0.03 out of it.
    for (float z : {-2.6f, -0.7f, 1.2f}) body.Cylinder({0, 1.65f, z}, 1.18f, 0.14f, Axis::Z, stripe, 16);
  } else if (variant == 3) {  // a tall tank with ribs and a ladder
    body.Box({0, 1.75f, -0.7f}, {2.5f, 2.0f, 4.6f}, paint);
    body.Box({0, 1.15f, -0.7f}, {2.52f, 0.16f, 4.6f}, stripe);
    for (float z : {-2.3f, -1.5f, -0.7f, 0.1f, 0.9f}) body.Box({0, 1.75f, z}, {2.56f, 2.02f, 0.08f}, paintDark);
    for (float y : {0.9f, 1.4f, 1.9f, 2.4f}) body.Box({1.3f, y, -2.85f}, {0.06f, 0.06f, 0.5f}, c.dark);
    body.Box({0, 2.9f, -0.7f}, {1.6f, 0.12f, 3.0f}, c.dark);
  } else {
    body.Box({0, 1.55f, -0.7f}, {2.4f, 1.6f, 4.6f}, paint);            // the tank
    body.Box({0, 1.15f, -0.7f}, {2.42f, 0.16f, 4.6f}, stripe);
  }
  // Spans z 1.6 to 2.4 and so closes the gap between the tank's front at 1.6 and the cab's back at
  // 1.9, whichever tank was drawn.
  body.Box({0, 2.15f, 2.0f}, {2.4f, 0.5f, 0.8f}, paint);             // hopper walls
  for (float x : {-1.0f, 1.0f}) body.Box({x, 1.0f, -3.0f}, {0.2f, 0.2f, 0.05f}, c.tail);
  body.Cylinder({-1.05f, 0.75f, 1.2f}, 0.25f, 0.8f, Axis::Z, c.rim, 10);  // fuel tank
  g.Node("TruckBody", -1, vec3(0.0f), g.AddMesh(body));

  Shape wheel = WheelShape("TruckWheel", 0.5f, 0.38f, c.tyre, wheelRim);
  // The height 0.5 equals the wheel's radius, so the tyres touch y 0. Change both together.
  Wheels(g, g.AddMesh(wheel), 1.05f, 0.5f, {{"Front", 2.2f}, {"Rear", -1.6f}, {"Rear2", -2.5f}});
  WheelStyles(g, "TruckWheel", 0.5f, 0.38f, c.tyre, wheelRim);

  // Front arms: pivot tube, a beam each side down to the holder, the grips.
  // The arm's frame is turned round by the template (ArmMount): its -z is
  // the truck's forward.
  Shape armMesh("TruckArm");
  // The moving pieces from here on are drawn around their pivot at the origin and hung at zero
  // offset under a template part. Whatever turns that part then turns the mesh about its hinge.
  armMesh.Cylinder({0, 0, 0}, 0.12f, 2.5f, Axis::X, c.dark, 8);
  for (float x : {-1.12f, 1.12f}) armMesh.Beam({x, 0, 0}, {x, -0.6f, -1.0f}, 0.16f, 0.2f, arm);
  armMesh.Box({0, -0.6f, -1.0f}, {2.4f, 0.14f, 0.14f}, arm);
  for (float x : {-0.55f, 0.55f}) armMesh.Box({x, -0.6f, -1.05f}, {0.08f, 0.5f, 0.45f}, arm);
  int armRoot = g.Part("ArmRoot");
  g.Node("ArmMesh", armRoot, vec3(0.0f), g.AddMesh(armMesh));

  Shape clamp("TruckClamp");
  clamp.Box({0, 0, -0.22f}, {1.0f, 0.06f, 0.45f}, arm);
  clamp.Box({0, -0.08f, -0.45f}, {1.0f, 0.16f, 0.05f}, c.dark);
  // Part and AddMesh are arguments of one call, and C++ does not fix which runs first. It makes no
  // difference here, since one touches the nodes and the other the meshes.
  g.Node("ClampMesh", g.Part("ClampRoot"), vec3(0.0f), g.AddMesh(clamp));

  Shape lid("TruckHopperLid");
  lid.Box({0, 0, -0.45f}, {2.3f, 0.08f, 0.9f}, paintDark);
  lid.Cylinder({0, 0, 0}, 0.06f, 2.3f, Axis::X, c.dark, 6);
  g.Node("HopperLidMesh", g.Part("HopperLidRoot"), vec3(0.0f), g.AddMesh(lid));

  Shape pusher("TruckPusher");
  pusher.Box({0, 0, 0}, {2.1f, 1.4f, 0.1f}, c.dark);
  g.Node("PusherMesh", g.Part("Pusher"), vec3(0.0f), g.AddMesh(pusher));

  Shape door("TruckTankDoor");
  // Hangs from the hinge: centre -0.95 and height 1.9 put it between y 0 and y -1.9, so it swings
  // about its upper edge.
  door.Box({0, -0.95f, -0.07f}, {2.4f, 1.9f, 0.12f}, paint);
  door.Box({0, -1.2f, -0.14f}, {2.0f, 0.14f, 0.03f}, stripe);
  door.Cylinder({0, 0, 0}, 0.08f, 2.4f, Axis::X, c.dark, 6);
  g.Node("TankDoorMesh", g.Part("TankDoorRoot"), vec3(0.0f), g.AddMesh(door));

  // Work lights: seen only while the template switches them on.
  Shape work("TruckWorkLight");
  work.Box({0, 0, 0}, {0.25f, 0.15f, 0.1f}, c.lamp);
  int workMesh = g.AddMesh(work);
  // Both lamps use one mesh. Each hangs under its own light part, so it follows that part and can
  // be shown or hidden with it.
  for (const char* l : {"WorkLight1", "WorkLight2"}) g.Node(std::string(l) + "Lamp", g.Part(l), vec3(0.0f), workMesh);
  Shape often("TruckBeacon");
  often.Cylinder({0, 0, 0}, 0.12f, 0.16f, Axis::Y, beacon, 8);
  g.Node("WorkOftenLightLamp", g.Part("WorkOftenLight"), vec3(0.0f), g.AddMesh(often));
}

// ---------------------------------------------------------------- the loader

void Loader(Gen& g, int variant) {
  Palette c(g);
  int wheelRim = g.Mat("Rim", 0.72f, 0.73f, 0.75f);
  int yellow = g.Mat("Paint", 0.95f, 0.74f, 0.1f);
  int bucketPaint = g.Mat("Bucket", 0.55f, 0.45f, 0.12f);

  Shape body("LoaderBody");
  // Both engines end at z -0.4 in front (-1.35 + 0.95 and -1.2 + 0.8); the longer one grows
  // backwards, to -2.3 instead of -2.0.
  if (variant == 2) {  // a longer engine with a roll bar and side steps
    body.Box({0, 1.35f, -1.35f}, {2.1f, 1.2f, 1.9f}, yellow);
    for (float x : {-0.8f, 0.8f}) body.Box({x, 2.9f, -0.8f}, {0.1f, 0.5f, 0.1f}, c.dark);
    body.Box({0, 3.15f, -0.8f}, {1.7f, 0.1f, 0.1f}, c.dark);
    for (float x : {-1.0f, 1.0f}) body.Box({x, 0.75f, 0.0f}, {0.2f, 0.06f, 0.6f}, c.dark);
  } else {
    body.Box({0, 1.3f, -1.2f}, {2.0f, 1.1f, 1.6f}, yellow);    // engine
  }
  body.Box({0, 0.95f, -2.0f}, {2.1f, 0.7f, 0.3f}, c.dark);   // counterweight
  body.Box({0, 1.0f, 0.8f}, {1.2f, 0.6f, 2.2f}, yellow);     // front frame
  body.Box({0, 1.05f, -0.1f}, {1.8f, 0.5f, 1.4f}, yellow);
  body.Box({0, 1.95f, 0.0f}, {1.4f, 1.3f, 1.3f}, c.glass);   // cab
  body.Box({0, 2.66f, 0.0f}, {1.6f, 0.12f, 1.5f}, yellow);
  for (float x : {-0.68f, 0.68f})
    for (float z : {-0.62f, 0.62f}) body.Box({x, 1.95f, z}, {0.08f, 1.3f, 0.08f}, yellow);
  body.Cylinder({0.6f, 2.2f, -1.6f}, 0.06f, 0.7f, Axis::Y, c.dark, 6);  // exhaust
  for (float x : {-0.5f, 0.5f}) body.Box({x, 1.3f, -2.0f}, {0.25f, 0.15f, 0.05f}, c.tail);
  g.Node("LoaderBody", -1, vec3(0.0f), g.AddMesh(body));

  Shape wheel = WheelShape("LoaderWheel", 0.7f, 0.5f, c.tyre, wheelRim);
  // As on the truck, the height 0.7 is the wheel's radius.
  Wheels(g, g.AddMesh(wheel), 1.05f, 0.7f, {{"Front", 1.1f}, {"Rear", -1.2f}});
  WheelStyles(g, "LoaderWheel", 0.7f, 0.5f, c.tyre, wheelRim);

  // In the arm's turned frame (LoaderArmMount): -z is the loader's forward.
  Shape arm("LoaderArm");
  arm.Cylinder({0, 0, 0}, 0.15f, 1.7f, Axis::X, c.dark, 8);
  for (float x : {-0.72f, 0.72f}) arm.Box({x, 0, -1.2f}, {0.2f, 0.3f, 2.5f}, yellow);
  arm.Cylinder({0, 0, -1.4f}, 0.1f, 1.45f, Axis::X, c.dark, 8);
  g.Node("LoaderArmMesh", g.Part("LoaderArmRoot"), vec3(0.0f), g.AddMesh(arm));

  // The bucket opens forward: floor, back and sides, a cutting edge.
  Shape bucket("LoaderBucket");
  // The pivot lies in the back plate: the floor runs from z 0 to z 1 and the sides and the edge
  // follow it.
  bucket.Box({0, -0.45f, 0.5f}, {2.4f, 0.08f, 1.0f}, bucketPaint);
  bucket.Box({0, 0.0f, 0.0f}, {2.4f, 0.9f, 0.08f}, bucketPaint);
  for (float x : {-1.18f, 1.18f}) bucket.Wedge({x, -0.05f, 0.5f}, {0.06f, 0.85f, 1.0f}, bucketPaint);
  bucket.Box({0, -0.47f, 1.02f}, {2.4f, 0.05f, 0.08f}, c.rim);
  g.Node("BucketMesh", g.Part("BucketRoot"), vec3(0.0f), g.AddMesh(bucket));

  Shape load("LoaderBucketLoad");
  // The load's lowest box starts at y -0.425, a little below the top of the bucket's floor at
  // -0.41, so no gap shows. Its width of 2.1 fits between the sides, whose inner faces are 2.3
  // apart.
  Heap(load, {0, -0.25f, 0.45f}, {2.1f, 0.35f, 0.8f}, g, 1);
  g.Node("BucketLoadMesh", g.Part("BucketLoad"), vec3(0.0f), g.AddMesh(load));

  int n = 0;
  for (const char* h : {"DropHeap1", "DropHeap2", "DropHeap3"}) {
    Shape heap(std::string("Loader") + h);
    // Gives the seeds 2, 3 and 4, so the three heaps differ from each other and from the bucket's
    // load, which has seed 1.
    Heap(heap, {0, 0, 0}, {0.8f, 0.45f, 0.8f}, g, 2 + n++);
    g.Node(std::string(h) + "Mesh", g.Part(h), vec3(0.0f), g.AddMesh(heap));
  }
}

// ---------------------------------------------------------------- the trash can

void TrashCan(Gen& g) {
  // The four kinds' colours (the game switches the body's material by kind).
  int harmful = g.Mat("Harmful", 0.85f, 0.15f, 0.12f);
  // No shape here uses these three, so their indices are dropped. The calls are still needed, as
  // they are what puts the materials into the model.
  g.Mat("Recycle", 0.12f, 0.35f, 0.85f);
  g.Mat("Kichen", 0.2f, 0.65f, 0.2f);
  g.Mat("Other", 0.5f, 0.5f, 0.5f);
  int dark = g.Mat("Plastic", 0.16f, 0.17f, 0.18f);
  int tyre = g.Mat("Tyre", 0.06f, 0.06f, 0.06f);

  // Body and rim are unit shapes: the template scales them.
  Shape body("TrashCanBody");
  body.Box({0, 0, 0}, {1, 1, 1}, harmful);
  // These sizes are shares of the body and not metres, since the template's scale acts on them
  // too: 0.9 is nine tenths of the body's height.
  for (float x : {-0.5f, 0.5f}) body.Box({x, 0.0f, 0.0f}, {0.04f, 0.9f, 0.2f}, harmful);
  g.Part("Body", g.AddMesh(body));
  Shape rim("TrashCanRim");
  rim.Box({0, 0, 0}, {1, 1, 1}, harmful);
  g.Part("Rim", g.AddMesh(rim));

  Shape fit("TrashCanFittings");
  // Unlike the body, the fittings are drawn in their final size and sit at the top level, where
  // the template's scale does not reach them. If the template's can changes size, these numbers
  // have to be changed by hand.
  fit.Box({0, 1.18f, 0.0f}, {0.96f, 0.06f, 0.98f}, dark);      // lid
  fit.Box({0, 1.05f, -0.52f}, {0.7f, 0.06f, 0.08f}, dark);     // handle
  for (float x : {-0.3f, 0.3f}) fit.Box({x, 1.05f, -0.48f}, {0.06f, 0.06f, 0.1f}, dark);
  for (float x : {-0.38f, 0.38f}) fit.Cylinder({x, 0.13f, -0.45f}, 0.13f, 0.1f, Axis::X, tyre, 10);
  fit.Cylinder({0, 0.13f, -0.45f}, 0.03f, 0.86f, Axis::X, dark, 6);
  g.Node("TrashCanFittings", -1, vec3(0.0f), g.AddMesh(fit));

  // The garbage inside: unit shapes the template sizes.
  struct Item {
    const char* name;
    vec4 color;
    int kind;  // 0 box, 1 cylinder, 2 wedge
  };
  const Item items[] = {
      {"Battery", {0.15f, 0.15f, 0.2f, 1}, 1}, {"PaintTin", {0.75f, 0.75f, 0.2f, 1}, 1},
      {"Bottle", {0.2f, 0.55f, 0.3f, 1}, 1},   {"Carton", {0.7f, 0.55f, 0.35f, 1}, 0},
      {"Peel", {0.95f, 0.85f, 0.2f, 1}, 2},    {"Leftovers", {0.5f, 0.35f, 0.2f, 1}, 0},
      {"Bag", {0.12f, 0.12f, 0.12f, 1}, 0},    {"Box", {0.65f, 0.5f, 0.3f, 1}, 0},
  };
  // The item's name serves three times: as the material, as the end of the mesh's name and as the
  // template part to look up. Renaming an item means renaming the part in the template.
  for (const auto& it : items) {
    Shape s(std::string("Garbage") + it.name);
    int m = g.Mat(it.name, it.color);
    if (it.kind == 0) s.Box({0, 0, 0}, {1, 1, 1}, m);
    // Radius 0.5 and height 1 fill the same unit cube as the box and the wedge, so one scale in
    // the template means the same size for all three.
    if (it.kind == 1) s.Cylinder({0, 0, 0}, 0.5f, 1.0f, Axis::Y, m, 8);
    if (it.kind == 2) s.Wedge({0, 0, 0}, {1, 1, 1}, m);
    g.Part(it.name, g.AddMesh(s));
  }
}

// ---------------------------------------------------------------- the station

void Station(Gen& g) {
  int wall = g.Mat("Wall", 0.72f, 0.74f, 0.78f);
  int roof = g.Mat("Roof", 0.55f, 0.22f, 0.16f);
  int concrete = g.Mat("Concrete", 0.58f, 0.58f, 0.56f);
  int steel = g.Mat("Steel", 0.45f, 0.48f, 0.5f);
  int stripe = g.Mat("Stripe", 0.96f, 0.82f, 0.15f);
  int doorPaint = g.Mat("Door", 0.25f, 0.42f, 0.62f);
  int sign = g.Mat("Sign", 0.16f, 0.52f, 0.27f);
  int dark = g.Mat("Dark", 0.15f, 0.15f, 0.16f);

  Shape hall("StationHall");
  hall.Box({0, -0.06f, 4.0f}, {8.0f, 0.1f, 22.0f}, concrete);  // the yard floor, just under the lift
  for (float x : {-3.6f, 3.6f}) hall.Box({x, 3.0f, 0.0f}, {0.25f, 6.0f, 12.0f}, wall);
  // The two wall pieces cover 1.8 to 3.6 on each side and leave a gateway 3.6 wide. The piece
  // above it starts at y 4. The door leaves, each 1.8 wide and 4.0 high, fill exactly this
  // opening.
  for (float x : {-2.7f, 2.7f}) hall.Box({x, 3.0f, 6.0f}, {1.8f, 6.0f, 0.25f}, wall);
  hall.Box({0, 5.0f, 6.0f}, {3.6f, 2.0f, 0.25f}, wall);
  hall.Box({0, 6.1f, 0.0f}, {7.7f, 0.2f, 12.4f}, roof);
  hall.Box({0, 6.8f, -6.1f}, {4.0f, 1.0f, 0.15f}, sign);
  for (float x : {-3.45f, 3.45f}) hall.Box({x, 0.5f, -5.9f}, {0.3f, 1.0f, 0.3f}, stripe);
  // The bunker behind the doors: side walls, the far wall, the pit floor.
  for (float x : {-2.2f, 2.2f}) hall.Box({x, 2.5f, 10.5f}, {0.3f, 5.0f, 9.0f}, concrete);
  hall.Box({0, 2.5f, 15.0f}, {4.7f, 5.0f, 0.3f}, concrete);
  hall.Box({0, 0.02f, 13.0f}, {4.1f, 0.06f, 3.8f}, dark);
  g.Node("StationHall", -1, vec3(0.0f), g.AddMesh(hall));

  Shape lift("StationLift");
  // The deck's top is at the part's own y 0, so the height of Lift is the height the wheels stand
  // at.
  lift.Box({0, -0.15f, 0}, {3.5f, 0.3f, 8.0f}, steel);
  for (float x : {-1.7f, 1.7f}) lift.Box({x, 0.02f, 0}, {0.12f, 0.06f, 8.0f}, stripe);
  lift.Box({0, 0.15f, 3.9f}, {3.5f, 0.3f, 0.2f}, stripe);  // the wheel stop at the back
  g.Part("Lift", g.AddMesh(lift));

  Shape left("StationDoorLeft"), right("StationDoorRight");
  // Each leaf has its origin on its outer edge and reaches inwards, the left towards +x and the
  // right towards -x, so turning the part swings the leaf like a hinged door.
  left.Box({0.9f, 0, 0}, {1.8f, 4.0f, 0.12f}, doorPaint).Box({0.9f, -1.2f, -0.07f}, {1.6f, 0.2f, 0.03f}, stripe);
  right.Box({-0.9f, 0, 0}, {1.8f, 4.0f, 0.12f}, doorPaint).Box({-0.9f, -1.2f, -0.07f}, {1.6f, 0.2f, 0.03f}, stripe);
  g.Node("DoorLeftMesh", g.Part("DoorLeft"), vec3(0.0f), g.AddMesh(left));
  g.Node("DoorRightMesh", g.Part("DoorRight"), vec3(0.0f), g.AddMesh(right));

  Shape clear("StationClearDoor");
  // Reaches from the hinge at z 0 to z 1.5, so it turns about that edge.
  clear.Box({0, 0, 0.75f}, {4.0f, 0.1f, 1.5f}, steel);
  clear.Cylinder({0, 0, 0}, 0.08f, 4.0f, Axis::X, dark, 6);
  g.Node("ClearDoorMesh", g.Part("ClearDoor"), vec3(0.0f), g.AddMesh(clear));

  Shape floor("StationHopperFloor");
  floor.Box({0, 0, 0}, {4.0f, 0.2f, 3.0f}, steel);
  g.Part("HopperFloor", g.AddMesh(floor));

  // The loose pieces: 0.5 m lumps (the template gives their materials).
  int paper = g.Mat("Paper", 0.9f, 0.9f, 0.8f);
  int plastic = g.Mat("Plastic", 0.2f, 0.5f, 0.9f);
  int scrap = g.Mat("Scrap", 0.45f, 0.35f, 0.25f);
  Shape cube("StationPiece");
  cube.Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, paper);
  Shape bag("StationBag");
  bag.Box({0, 0, 0}, {0.5f, 0.45f, 0.5f}, plastic).Box({0, 0.27f, 0}, {0.15f, 0.1f, 0.15f}, plastic);
  Shape crate("StationScrap");
  crate.Wedge({0, 0, 0}, {0.5f, 0.5f, 0.5f}, scrap);
  int cubeMesh = g.AddMesh(cube), bagMesh = g.AddMesh(bag), scrapMesh = g.AddMesh(crate);
  // Three meshes serve five parts: the bag is used for Plastic and RandomBag, the cube for Paper
  // and RandomCrate.
  g.Part("Paper", cubeMesh);
  g.Part("Plastic", bagMesh);
  g.Part("Scrap", scrapMesh);
  g.Part("RandomBag", bagMesh);
  g.Part("RandomCrate", cubeMesh);
}

// ---------------------------------------------------------------- the landfill

Shape ExcavatorHouse(const std::string& name, Gen& g) {
  // Asks for the same names and colours as LandFill, which has added them by then, so these calls
  // return the existing indices.
  int paint = g.Mat("Excavator", 0.96f, 0.6f, 0.1f);
  int dark = g.Mat("Chassis", 0.13f, 0.13f, 0.14f);
  int glass = g.Mat("Glass", 0.22f, 0.32f, 0.42f);
  Shape s(name);
  for (float x : {-1.1f, 1.1f}) s.Box({x, -0.1f, 0}, {0.6f, 0.8f, 3.2f}, dark);  // tracks
  s.Box({0, 0.6f, -0.3f}, {2.4f, 1.0f, 2.6f}, paint);
  s.Box({-0.6f, 1.55f, 0.45f}, {0.9f, 0.95f, 1.0f}, glass);
  s.Box({-0.6f, 2.06f, 0.45f}, {1.0f, 0.08f, 1.1f}, paint);
  s.Box({0, 0.75f, -1.7f}, {2.4f, 0.8f, 0.5f}, dark);
  return s;
}

void LandFill(Gen& g) {
  int dirt = g.Mat("Dirt", 0.45f, 0.38f, 0.28f);
  int paint = g.Mat("Excavator", 0.96f, 0.6f, 0.1f);
  int dark = g.Mat("Chassis", 0.13f, 0.13f, 0.14f);
  int dumperPaint = g.Mat("Dumper", 0.82f, 0.3f, 0.1f);
  int glass = g.Mat("Glass", 0.22f, 0.32f, 0.42f);
  int tyre = g.Mat("Tyre", 0.06f, 0.06f, 0.06f);
  int rim = g.Mat("Metal", 0.72f, 0.73f, 0.75f);

  Shape ground("LandFillGround");
  ground.Box({0, -0.03f, 0}, {18.0f, 0.1f, 18.0f}, dirt);  // just over the city ground
  // Banks one metre high on three sides; the -z side stays open. The turn brings each bank's long
  // side along its edge.
  for (float x : {-9.0f, 9.0f}) ground.Wedge({x, 0.5f, 0}, {18.0f, 1.0f, 1.0f}, dirt, AboutY(x < 0 ? 90.0f : -90.0f));
  ground.Wedge({0, 0.5f, 9.0f}, {18.0f, 1.0f, 1.0f}, dirt, AboutY(180.0f));
  // Drawn into the ground's own shape, so this heap is part of the ground mesh and cannot be moved
  // or hidden by itself.
  Heap(ground, {-4.0f, 0.4f, 5.0f}, {4.0f, 0.8f, 3.0f}, g, 3);  // the excavator's heap
  g.Node("LandFillGround", -1, vec3(0.0f), g.AddMesh(ground));

  int house = g.AddMesh(ExcavatorHouse("ExcavatorHouse", g));
  Shape boom("ExcavatorBoom"), arm("ExcavatorArm"), bucket("ExcavatorBucket");
  boom.Beam({0, 0, 0}, {0, 0, 3.0f}, 0.35f, 0.45f, paint).Cylinder({0, 0, 0}, 0.2f, 0.5f, Axis::X, dark, 8);
  arm.Beam({0, 0, 0}, {0, -2.0f, 0}, 0.3f, 0.3f, paint).Cylinder({0, 0, 0}, 0.17f, 0.45f, Axis::X, dark, 8);
  bucket.Wedge({0, -0.35f, 0.2f}, {1.0f, 0.7f, 0.8f}, dark, AboutY(180.0f));
  // Both excavators share these meshes and the house; a change of shape shows on both.
  int boomMesh = g.AddMesh(boom), armMesh = g.AddMesh(arm), bucketMesh = g.AddMesh(bucket);
  g.Node("ExcavatorHouse", g.Part("ExcavatorBase"), vec3(0.0f), house);
  g.Node("ExcavatorBoomMesh", g.Part("ExcavatorBoom"), vec3(0.0f), boomMesh);
  g.Node("ExcavatorArmMesh", g.Part("ExcavatorArm"), vec3(0.0f), armMesh);
  g.Node("ExcavatorBucketMesh", g.Part("ExcavatorBucket"), vec3(0.0f), bucketMesh);
  // The NPC excavator turns and lifts its boom; its arm and bucket stay put.
  g.Node("NpcExcavatorHouse", g.Part("NpcExcavatorBase"), vec3(0.0f), house);
  int npcBoom = g.Part("NpcExcavatorBoom");
  g.Node("NpcExcavatorBoomMesh", npcBoom, vec3(0.0f), boomMesh);
  // The offset is the boom's length, 3.0, and the bucket below hangs at the arm's length, 2.0.
  // They repeat the ends of the beams drawn above, so a longer boom or arm needs them changed too.
  int npcArm = g.Node("NpcExcavatorArm", npcBoom, vec3(0, 0, 3.0f), armMesh, AboutX(30.0f));
  g.Node("NpcExcavatorBucket", npcArm, vec3(0, -2.0f, 0), bucketMesh);

  Shape dumper("DumperChassis");
  dumper.Box({0, 0.75f, 0.2f}, {1.8f, 0.3f, 4.6f}, dark);
  dumper.Box({0, 1.55f, 1.8f}, {2.2f, 1.3f, 1.2f}, dumperPaint);
  dumper.Box({0, 1.75f, 2.41f}, {1.9f, 0.6f, 0.04f}, glass);
  // The dumper's wheels are drawn into the chassis mesh and have no nodes, so they cannot turn by
  // themselves.
  for (float z : {1.6f, -1.3f})
    for (float x : {-1.1f, 1.1f}) {
      dumper.Cylinder({x, 0.6f, z}, 0.6f, 0.45f, Axis::X, tyre, 12);
      dumper.Cylinder({x, 0.6f, z}, 0.3f, 0.47f, Axis::X, rim, 8);
    }
  g.Node("DumperChassis", g.Part("Dumper"), vec3(0.0f), g.AddMesh(dumper));
  // In the bed's turned frame (DumperBedMount): -z is the dumper's forward.
  Shape bed("DumperBed");
  bed.Box({0, 0.05f, -1.15f}, {2.3f, 0.1f, 2.5f}, dumperPaint);
  for (float x : {-1.15f, 1.15f}) bed.Box({x, 0.45f, -1.15f}, {0.1f, 0.8f, 2.5f}, dumperPaint);
  // The bed reaches from z 0.1 at the pivot to -2.4, where this front wall stands. The other end
  // has no wall, so the load can slide out there when the bed tips.
  bed.Box({0, 0.5f, -2.4f}, {2.3f, 0.9f, 0.1f}, dumperPaint);
  g.Node("DumperBedMesh", g.Part("DumperBed"), vec3(0.0f), g.AddMesh(bed));

  Shape plane("GarbagePlane");
  Heap(plane, {0, 0.15f, 0}, {6.0f, 0.3f, 6.0f}, g, 4);
  g.Node("GarbagePlaneMesh", g.Part("GarbagePlane"), vec3(0.0f), g.AddMesh(plane));
}

// ---------------------------------------------------------------- the city

// Rows of windows on every side of a block of `size` standing on y 0, a
// door in the middle of the front (+z) side.
void Windows(Shape& s, vec3 size, float floorHeight, int window, int door) {
  // The division is cut down to whole floors: 9 / 3 gives 3, and 5.5 / 2.75 gives 2. A block lower
  // than one floor still gets one row. floorHeight must be above 0.
  int floors = std::max(1, static_cast<int>(size.y / floorHeight));
  for (int f = 0; f < floors; ++f) {
    float y = floorHeight * (static_cast<float>(f) + 0.55f);
    for (int side = 0; side < 4; ++side) {
      // Sides 0 and 1 are the -z and +z faces, with windows spread along x; sides 2 and 3 are the
      // -x and +x faces, spread along z.
      bool alongX = side < 2;
      float extent = alongX ? size.x : size.z;
      float facePos = (side % 2 ? 0.5f : -0.5f) * (alongX ? size.z : size.x);
      int cols = std::max(1, static_cast<int>(extent / 3.0f));
      for (int c = 0; c < cols; ++c) {
        // Divides the face into equal columns and takes their middles: a 12 wide face has 4
        // columns, at -4.5, -1.5, 1.5 and 4.5.
        float u = (static_cast<float>(c) + 0.5f) / static_cast<float>(cols) * extent - extent * 0.5f;
        // One column of the ground floor on the front becomes the door in place of a window. With
        // 3 columns it is the middle one; with 4 it is index 2, at 1.5.
        bool isDoor = f == 0 && side == 1 && c == cols / 2;
        vec3 p = alongX ? vec3(u, y, facePos) : vec3(facePos, y, u);
        vec3 sz = alongX ? vec3(1.3f, 1.5f, 0.08f) : vec3(0.08f, 1.5f, 1.3f);
        if (isDoor) {
          // Centre 1.1 and height 2.2 set the door on y 0, where a window of a 3 high floor would
          // hang from 0.9 to 2.4.
          p.y = 1.1f;
          sz.y = 2.2f;
        }
        s.Box(p, sz, isDoor ? door : window);
      }
    }
  }
}

// A block building: walls, a roof slab and rows of windows on every side.
void Building(Gen& g, vec3 size, vec4 wallColor, vec4 roofColor, float floorHeight) {
  int wall = g.Mat("Wall", wallColor);
  int roof = g.Mat("Roof", roofColor);
  Shape s("Building");
  s.Box({0, size.y * 0.5f, 0}, size, wall);
  // Rests on the walls, as 0.15 is half its thickness, and sticks out 0.2 on every side.
  s.Box({0, size.y + 0.15f, 0}, {size.x + 0.4f, 0.3f, size.z + 0.4f}, roof);
  int window = g.Mat("Window", 0.25f, 0.35f, 0.48f);  // one by one: the order of the materials is the file's
  int door = g.Mat("Door", 0.3f, 0.22f, 0.16f);
  Windows(s, size, floorHeight, window, door);
  g.Node("Building", -1, vec3(0.0f), g.AddMesh(s));
}

// A house with a gable roof (two wedges back to back) and a chimney.
void House(Gen& g) {
  vec3 size(8.0f, 5.5f, 8.0f);
  int wall = g.Mat("Wall", 0.93f, 0.88f, 0.78f);
  int roof = g.Mat("Roof", 0.62f, 0.24f, 0.18f);
  Shape s("House");
  s.Box({0, size.y * 0.5f, 0}, size, wall);
  // Half the depth plus 0.3 of eaves, 4.3 here. Each wedge is that deep and centred at half of it,
  // so the two meet at z 0 under the ridge.
  float rh = 2.6f, half = size.z * 0.5f + 0.3f;
  s.Wedge({0, size.y + rh * 0.5f, half * 0.5f}, {size.x + 0.5f, rh, half}, roof);
  s.Wedge({0, size.y + rh * 0.5f, -half * 0.5f}, {size.x + 0.5f, rh, half}, roof, AboutY(180.0f));
  // Reaches from y 6.3, under the roof's slope, to 8.3, which is 0.2 above the ridge at 8.1.
  s.Box({2.2f, size.y + 1.8f, -1.2f}, {0.7f, 2.0f, 0.7f}, g.Mat("Brick", 0.55f, 0.3f, 0.25f));
  int window = g.Mat("Window", 0.25f, 0.35f, 0.48f);
  int door = g.Mat("Door", 0.3f, 0.22f, 0.16f);
  Windows(s, size, 2.75f, window, door);
  g.Node("House", -1, vec3(0.0f), g.AddMesh(s));
}

// A low shop: a wide front window under a striped awning and a sign.
void Shop(Gen& g) {
  vec3 size(14.0f, 4.5f, 10.0f);
  int wall = g.Mat("Wall", 0.78f, 0.8f, 0.72f);
  int glass = g.Mat("Window", 0.25f, 0.35f, 0.48f);
  int stripeA = g.Mat("Awning", 0.85f, 0.2f, 0.2f), stripeB = g.Mat("AwningLight", 0.95f, 0.95f, 0.92f);
  Shape s("Shop");
  s.Box({0, size.y * 0.5f, 0}, size, wall);
  s.Box({0, size.y + 0.12f, 0}, {size.x + 0.3f, 0.24f, size.z + 0.3f}, g.Mat("Roof", 0.32f, 0.33f, 0.35f));
  s.Box({0, 1.6f, size.z * 0.5f}, {size.x - 2.0f, 2.2f, 0.08f}, glass);
  // Seven strips of 2.0 make up the shop's width of 14, from centre -6 to 6. The count is not
  // worked out from the size, so a wider shop needs more strips.
  for (int i = 0; i < 7; ++i) {
    float x = -size.x * 0.5f + 1.0f + 2.0f * static_cast<float>(i);
    s.Wedge({x, 3.3f, size.z * 0.5f + 0.75f}, {2.0f, 0.6f, 1.5f}, i % 2 ? stripeB : stripeA);
  }
  s.Box({0, 4.05f, size.z * 0.5f + 0.05f}, {6.0f, 0.8f, 0.12f}, g.Mat("Sign", 0.16f, 0.52f, 0.27f));
  g.Node("Shop", -1, vec3(0.0f), g.AddMesh(s));
}

void Tree(Gen& g) {
  int bark = g.Mat("Bark", 0.4f, 0.27f, 0.15f);
  int leaves = g.Mat("Leaves", 0.2f, 0.55f, 0.22f);
  int leavesDark = g.Mat("LeavesDark", 0.14f, 0.42f, 0.17f);
  Shape s("Tree");
  s.Cylinder({0, 1.0f, 0}, 0.18f, 2.0f, Axis::Y, bark, 6);
  // The crowns overlap the trunk and each other: the trunk ends at y 2.0, the lower crown covers
  // 1.3 to 3.9 and the upper one 2.7 to 4.7.
  s.Cylinder({0, 2.6f, 0}, 1.5f, 2.6f, Axis::Y, leavesDark, 7, 0.0f);
  s.Cylinder({0, 3.7f, 0}, 1.1f, 2.0f, Axis::Y, leaves, 7, 0.0f);
  g.Node("Tree", -1, vec3(0.0f), g.AddMesh(s));
}

void Lamp(Gen& g) {
  int pole = g.Mat("Pole", 0.3f, 0.32f, 0.35f);
  int light = g.Mat("Lamp", 1.0f, 0.95f, 0.7f);
  Shape s("Lamp");
  s.Cylinder({0, 0.2f, 0}, 0.16f, 0.4f, Axis::Y, pole, 8);
  s.Cylinder({0, 2.6f, 0}, 0.08f, 5.2f, Axis::Y, pole, 8);
  s.Beam({0, 5.1f, 0}, {0, 5.1f, 1.3f}, 0.1f, 0.1f, pole);
  s.Box({0, 5.0f, 1.3f}, {0.4f, 0.15f, 0.7f}, pole);
  // The light's top at 4.93 goes just into the lamp head, whose underside is at 4.925, so no gap
  // shows and the lit face points down.
  s.Box({0, 4.91f, 1.3f}, {0.3f, 0.04f, 0.55f}, light);
  g.Node("Lamp", -1, vec3(0.0f), g.AddMesh(s));
}

void Wheel(Gen& g) {
  Palette c(g);
  // Has the truck wheel's measures, but its rim is Metal and not Rim. The origin is the wheel's
  // centre, so it has to be placed at the height of its radius to stand on the ground.
  g.Node("Wheel", -1, vec3(0.0f), g.AddMesh(WheelShape("Wheel", 0.5f, 0.38f, c.tyre, c.rim)));
}


// ---------------------------------------------------------------- NPC cars

// A small town car: a painted shell ("Body", coloured by its template's
// material), the glass, lamps and bumpers ("Trim") and four wheels on the
// template's wheel parts. Front along +z, standing on y 0.
struct CarShape {
  // Entries fills the fields by position, and the four after this are plain floats. Changing their
  // order would still compile and give wrong cars.
  vec3 size;        // of the lower shell
  float cabinFrom;  // z of the cabin's back and front
  float cabinTo;
  float cabinHeight;
  float cabinInset;  // narrower than the shell by this much each side
};

void NpcCarModel(Gen& g, const CarShape& k) {
  Palette c(g);
  int paint = g.Mat("Paint", 0.8f, 0.2f, 0.16f);
  const float ground = 0.25f;  // the shell's bottom
  Shape body("Body");
  body.Box({0, ground + k.size.y * 0.5f, 0}, k.size, paint);
  float cabinLen = k.cabinTo - k.cabinFrom;
  // For the sedan: width 1.8 - 2 * 0.12 = 1.56, height 0.65 and length 0.8 + 1.2 = 2.0, standing
  // on the shell's top at y 0.95.
  vec3 cabin(k.size.x - 2.0f * k.cabinInset, k.cabinHeight, cabinLen);
  float top = ground + k.size.y;
  body.Box({0, top + cabin.y * 0.5f, (k.cabinFrom + k.cabinTo) * 0.5f}, cabin, paint);
  Shape trim("Trim");
  float half = k.size.z * 0.5f;
  // Windows on the cabin: a band slightly proud of each side.
  vec3 mid(0, top + cabin.y * 0.55f, (k.cabinFrom + k.cabinTo) * 0.5f);
  // Two crossed boxes make all the windows. This one is 0.02 wider than the cabin on each side but
  // shorter, so it shows at the sides; the next is longer but narrower, so it shows at the front
  // and the back. The painted cabin hides the rest.
  trim.Box(mid, {cabin.x + 0.04f, cabin.y * 0.6f, cabinLen - 0.3f}, c.glass);
  trim.Box(mid, {cabin.x - 0.3f, cabin.y * 0.6f, cabinLen + 0.04f}, c.glass);
  // Lamps and bumpers.
  for (float side : {-1.0f, 1.0f}) {
    trim.Box({side * (k.size.x * 0.5f - 0.3f), ground + k.size.y * 0.65f, half + 0.01f}, {0.35f, 0.16f, 0.04f}, c.lamp);
    trim.Box({side * (k.size.x * 0.5f - 0.3f), ground + k.size.y * 0.65f, -half - 0.01f}, {0.35f, 0.14f, 0.04f}, c.tail);
  }
  trim.Box({0, ground + 0.12f, half + 0.05f}, {k.size.x, 0.2f, 0.12f}, c.dark);
  trim.Box({0, ground + 0.12f, -half - 0.05f}, {k.size.x, 0.2f, 0.12f}, c.dark);
  // The body goes on the template's part, while the trim is a node of its own at the origin. The
  // two line up as long as the template leaves Body unmoved.
  g.Part("Body", g.AddMesh(body));
  g.Node("Trim", -1, vec3(0.0f), g.AddMesh(trim));
  int wheel = g.AddMesh(WheelShape("NpcWheel", 0.33f, 0.24f, c.tyre, c.rim));
  for (const char* w : {"WheelFrontLeft", "WheelFrontRight", "WheelRearLeft", "WheelRearRight"}) g.Part(w, wheel);
}

struct Entry {
  // Its name is the key for Build and the file's name; an empty templ means no template is read.
  ModelSpec spec;
  std::function<void(Gen&)> build;
};

// The one list of models: a new model needs a line here and nothing in Catalogue or Generate. The
// entries without a template must use builders that place everything with Node, since any Part
// would be reported as missing.
std::vector<Entry> Entries() {
  return {
      {{"Truck", "Bus/car1"}, [](Gen& g) { Truck(g, 1); }},
      {{"Truck2", "Bus/car1"}, [](Gen& g) { Truck(g, 2); }},
      {{"Truck3", "Bus/car1"}, [](Gen& g) { Truck(g, 3); }},
      {{"Loader", "Bus/loader1"}, [](Gen& g) { Loader(g, 1); }},
      {{"Loader2", "Bus/loader1"}, [](Gen& g) { Loader(g, 2); }},
      {{"TrashCan", "Props/TrashCan"}, TrashCan},
      {{"GarbageStation", "Station/GarbageStation"}, Station},
      {{"LandFill", "Station/LandFill"}, LandFill},
      {{"Wheel", ""}, Wheel},
      {{"Building1", ""}, [](Gen& g) { Building(g, {12, 9, 12}, {0.86f, 0.8f, 0.66f, 1}, {0.5f, 0.3f, 0.22f, 1}, 3); }},
      {{"Building2", ""}, [](Gen& g) { Building(g, {10, 18, 10}, {0.62f, 0.68f, 0.76f, 1}, {0.3f, 0.32f, 0.36f, 1}, 3); }},
      {{"Building3", ""}, [](Gen& g) { Building(g, {16, 6, 10}, {0.72f, 0.36f, 0.28f, 1}, {0.35f, 0.35f, 0.35f, 1}, 3); }},
      {{"Building4", ""}, [](Gen& g) { Building(g, {8, 27, 8}, {0.9f, 0.9f, 0.92f, 1}, {0.2f, 0.45f, 0.5f, 1}, 3); }},
      {{"House", ""}, House},
      {{"Shop", ""}, Shop},
      {{"Tree", ""}, Tree},
      {{"Lamp", ""}, Lamp},
      {{"NpcSedan", "Npc/NpcCar1"}, [](Gen& g) { NpcCarModel(g, {{1.8f, 0.7f, 4.2f}, -1.2f, 0.8f, 0.65f, 0.12f}); }},
      {{"NpcHatch", "Npc/NpcCar2"}, [](Gen& g) { NpcCarModel(g, {{1.7f, 0.7f, 3.6f}, -1.6f, 0.6f, 0.7f, 0.1f}); }},
      {{"NpcVan", "Npc/NpcCar3"}, [](Gen& g) { NpcCarModel(g, {{1.9f, 1.0f, 4.6f}, -2.2f, 1.4f, 0.9f, 0.05f}); }},
  };
}

}  // namespace

// Gives the specs without the builder functions, in the order of Entries, which is also the order
// in which Generate writes.
std::vector<ModelSpec> Catalogue() {
  std::vector<ModelSpec> out;
  for (auto& e : Entries()) out.push_back(e.spec);
  return out;
}

// The name must match exactly. The result belongs to the caller; it is null, with error set, for
// an unknown name, a template that cannot be used or missing parts.
std::unique_ptr<engine::Model> Build(const std::string& name, const std::filesystem::path& assetRoot,
                                     std::string& error) {
  for (auto& e : Entries()) {
    if (e.spec.name != name) continue;
    Gen g(name);
    // A templ of "Bus/car1" is read from resources/Bus/car1.json under assetRoot. Each build reads
    // its template anew, so the three trucks share no state.
    if (!e.spec.templ.empty() && !g.UseTemplate(assetRoot / "resources" / (e.spec.templ + ".json"), error))
      return nullptr;
    e.build(g);
    return g.Done(error);
  }
  error = "no model named " + name;
  return nullptr;
}

// Stops at the first model that fails and leaves error as set there; files written before it stay
// in outDir.
bool Generate(const std::filesystem::path& assetRoot, const std::filesystem::path& outDir, std::string& error) {
  std::error_code ec;
  // With an error_code this call does not throw, and a directory that already exists is no error.
  std::filesystem::create_directories(outDir, ec);
  for (auto& spec : Catalogue()) {
    auto m = Build(spec.name, assetRoot, error);
    if (!m) return false;
    if (!m->WriteGlb(outDir / (spec.name + ".glb"), error)) return false;
  }
  return true;
}

}  // namespace modelgen
