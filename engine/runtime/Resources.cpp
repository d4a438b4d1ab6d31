/*
 * Turns relative paths into files under one asset root, loads them as templates, texts or typed
 * assets, and copies live hierarchies. The loaders share one state, R(): a cached asset is
 * answered without reading its file again, and each newly loaded one is also entered in a reverse
 * map from object to path. BuildObjects builds templates into the template store scene.
 * Instantiate writes the original out with SerializeHierarchy, builds that document as a sleeping
 * copy, places it and only then wakes it. Texts and typed assets stay owned by their caches, so
 * pointers to them end with internalClear.
 */
#include "engine/runtime/Resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRead.h"
#include "engine/platform/Files.h"
#include "engine/runtime/ObjectData.h"
#include "engine/runtime/Scene.h"
#include "engine/core/detail/ObjectAccess.h"
#include "engine/runtime/detail/SceneAccess.h"

#ifndef KELVOR_ASSET_DIR
#define KELVOR_ASSET_DIR "assets"
#endif

namespace engine {
namespace {
struct ResState {
  std::filesystem::path root;
  // LoadTemplate tests the Ref before answering it and builds the template anew when its object is
  // gone.
  std::unordered_map<std::string, Ref<GameObject>> templates;
  std::unordered_map<std::string, std::unique_ptr<TextAsset>> texts;
  // Path and type form the key together, so assets of different types can share one path.
  std::map<std::pair<std::string, std::type_index>, std::unique_ptr<Object>> typed;
  std::unordered_map<std::type_index, AssetLoader> loaders;
  // The keys are only compared, never followed, and own nothing.
  std::unordered_map<const Object*, std::string> paths;
  std::unordered_map<std::string, bool> missing;
};
// Made on first use and never deleted, so it works during static set-up and still stands while
// other statics are destroyed at exit.
ResState& R() {
  static ResState* s = [] {
    auto* st = new ResState();
    const char* env = std::getenv("KELVOR_ASSETS");
    // A KELVOR_ASSETS that is set but empty counts as not set.
    st->root = env && *env ? std::filesystem::path(env) : std::filesystem::path(KELVOR_ASSET_DIR);
    return st;
  }();
  return *s;
}
}  // namespace

const std::filesystem::path& Assets::Root() { return R().root; }
// The caches are left alone: a path loaded under the earlier root keeps answering that asset until
// internalClear.
void Assets::SetRoot(std::filesystem::path root) { R().root = std::move(root); }

std::optional<std::filesystem::path> Assets::Resolve(std::string_view relative) {
  // The check must come before the join below: std::filesystem lets an absolute right-hand path
  // replace the root instead of extending it.
  if (!Files::IsSafeRelativePath(relative)) {
    Debug::LogError("Asset path refused (it must stay inside assets/): \"" + std::string(relative) + "\"");
    return std::nullopt;
  }
  return Root() / std::filesystem::path(std::string(relative));
}

std::optional<std::string> Assets::ReadText(std::string_view relative, std::string* error) {
  auto p = Resolve(relative);
  if (!p) {
    if (error) *error = "path refused";
    return std::nullopt;
  }
  // With an error_code, exists answers false instead of throwing, so a path that can't be examined
  // is reported as not found.
  std::error_code ec;
  if (!std::filesystem::exists(*p, ec)) {
    if (error) *error = "file not found";
    return std::nullopt;
  }
  // Only a regular file of a bounded size: a FIFO, a device or a huge file never stalls a load.
  std::string why;
  auto bytes = Files::ReadAllBytes(p->string(), &why, kMaxAssetBytes);
  if (!bytes) {
    if (error) *error = why;
    return std::nullopt;
  }
  // Built from pointer and length, so NUL bytes inside the file are kept.
  return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

std::optional<Json> Assets::ReadJson(std::string_view relative) {
  std::string error;
  auto text = ReadText(relative, &error);
  if (!text) {
    Debug::LogError(std::string(relative) + ": " + error);
    return std::nullopt;
  }
  return ParseJsonOrLog(*text, relative);
}

// Lets LoadTemplate pass over ordinary JSON without an error of its own; Load then offers the same
// path to LoadText, which also tries .json.
static bool IsTemplateDoc(const Json& j) { return j.is_object() && j.contains("objects"); }

GameObject* Resources::LoadTemplate(std::string_view path) {
  auto& r = R();
  std::string key(path);
  auto it = r.templates.find(key);
  if (it != r.templates.end() && it->second) return it->second.get();
  if (!Files::IsSafeRelativePath(path)) {
    Debug::LogError("Resources.Load refused the path \"" + key + "\"");
    return nullptr;
  }
  std::string file = "resources/" + key + ".json";
  if (!std::filesystem::exists(Assets::Root() / file)) return nullptr;
  // A template that contains itself (directly or through others) would
  // recurse without end.
  static std::vector<std::string> loading;
  // The cache can't catch this, because a template enters it only after its build. If a places b
  // and b places a, loading holds {a, b} when a is asked for again, and that inner call fails.
  if (std::find(loading.begin(), loading.end(), key) != loading.end()) {
    Debug::LogError(file + ": the template contains itself");
    return nullptr;
  }
  auto doc = Assets::ReadJson(file);
  if (!doc || !IsTemplateDoc(*doc)) return nullptr;
  BuildOptions opt;
  opt.file = file;
  opt.scene = detail::SceneAccess::TemplateStore();
  // Template objects must not run Awake or OnEnable; only their copies do.
  opt.awake = false;
  loading.push_back(key);
  auto roots = BuildObjects(*doc, opt);
  loading.pop_back();
  if (roots.empty()) {
    Debug::LogError(file + ": the template has no root object");
    return nullptr;
  }
  // Starts at 1: the first root becomes the template, and the others are destroyed so that they
  // don't linger in the store.
  for (size_t i = 1; i < roots.size(); ++i) {
    Debug::LogError(file + ": a template has one root; '" + roots[i]->name() + "' is ignored");
    Object::DestroyImmediate(roots[i]);
  }
  GameObject* root = roots.front();
  // Template objects are never in play: keep them out of the frame.
  detail::GameObjectAccess::AwakeTree(*root);  // clears the build state; nothing wakes in the template store
  r.templates[key] = Ref<GameObject>(root);
  r.paths[root] = key;
  return root;
}

// Tries the candidate files in order and keeps the first that can be read: with both
// resources/items.txt and data/items.json present, "items" gives the .txt. A miss is not
// remembered, so the next call looks at the disk again.
TextAsset* Resources::LoadText(std::string_view path) {
  auto& r = R();
  std::string key(path);
  auto it = r.texts.find(key);
  if (it != r.texts.end()) return it->second.get();
  if (!Files::IsSafeRelativePath(path)) {
    Debug::LogError("Resources.Load refused the path \"" + key + "\"");
    return nullptr;
  }
  for (const char* pattern : {"resources/%s.txt", "resources/%s.json", "resources/%s.bytes", "data/%s.json",
                              "data/%s.txt", "resources/%s"}) {
    std::string file(pattern);
    // The key is spliced in as plain text, never used as a format string, so a % in it stays as it
    // is.
    file.replace(file.find("%s"), 2, key);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(Assets::Root() / file, ec)) continue;
    auto text = Assets::ReadText(file);
    if (!text) continue;
    auto asset = std::make_unique<TextAsset>(std::move(*text));
    // The name is the part after the last slash: "ui/texts/intro" gives "intro", and a key without
    // a slash is used whole.
    asset->name(key.substr(key.rfind('/') == std::string::npos ? 0 : key.rfind('/') + 1));
    TextAsset* raw = asset.get();
    r.paths[raw] = key;
    r.texts[key] = std::move(asset);
    return raw;
  }
  return nullptr;
}

Object* Resources::Load(std::string_view path) {
  // The template wins: when resources/x.json holds objects, a resources/x.txt beside it is reached
  // only through LoadText.
  if (GameObject* t = LoadTemplate(path)) return t;
  return LoadText(path);
}

// Looks only under resources/, so a text that LoadText finds in data/ answers false here. Nothing
// is read or cached.
bool Resources::Exists(std::string_view path) {
  if (!Files::IsSafeRelativePath(path)) return false;
  std::string key(path);
  for (const char* ext : {".json", ".txt", ".bytes", ""}) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(Assets::Root() / ("resources/" + key + ext), ec)) return true;
  }
  return false;
}

// A second registration for the same type replaces the first.
void Resources::RegisterLoader(std::type_index type, AssetLoader loader) { R().loaders[type] = std::move(loader); }

Object* Resources::LoadTyped(std::string_view path, std::type_index type) {
  auto& r = R();
  // These two types keep their own caches, so the typed and untyped calls answer the same object.
  if (type == typeid(GameObject)) return LoadTemplate(path);
  if (type == typeid(TextAsset)) return LoadText(path);
  auto key = std::make_pair(std::string(path), type);
  auto it = r.typed.find(key);
  if (it != r.typed.end()) return it->second.get();
  if (!Files::IsSafeRelativePath(path)) {
    Debug::LogError("Resources.Load refused the path \"" + std::string(path) + "\"");
    return nullptr;
  }
  auto lit = r.loaders.find(type);
  if (lit == r.loaders.end()) return nullptr;
  auto obj = lit->second(path);
  // A failed load is not cached; the next call runs the loader again.
  if (!obj) return nullptr;
  Object* raw = obj.get();
  r.paths[raw] = std::string(path);
  r.typed[key] = std::move(obj);
  return raw;
}

// Answers the path as it was asked for, without folder or added extension. Copies made by
// Instantiate are not entered, so they give nullopt.
std::optional<std::string> Resources::AssetPathOf(const Object* o) {
  auto& r = R();
  auto it = r.paths.find(o);
  if (it == r.paths.end()) return std::nullopt;
  return it->second;
}

void Resources::UnloadUnusedAssets() {}

// The root and the registered loaders stay for the next world. The paths must go together with the
// assets, or a new object at a reused address would answer an old path.
void Resources::internalClear() {
  auto& r = R();
  r.templates.clear();
  r.texts.clear();
  r.typed.clear();
  r.paths.clear();
}

// ---------------------------------------------------------------- Instantiate
namespace {
// Gives every rectangle of the copy the anchored position of its original,
// parents first (the two hierarchies have the same shape).
void CopyAnchored(const Transform* original, Transform* copy) {
  auto* ro = dynamic_cast<const RectTransform*>(original);
  auto* rc = dynamic_cast<RectTransform*>(copy);
  // A node that is not a rectangle on both sides is passed over, but its children are still
  // visited.
  if (ro && rc) rc->anchoredPosition3D(ro->anchoredPosition3D());
  const auto& a = original->children();
  const auto& b = copy->children();
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) CopyAnchored(a[i], b[i]);
}

// Leaves the copy asleep; each Instantiate must place it and then call AwakeTree, so that Awake
// already sees the final position.
GameObject* Copy(const GameObject* original, Transform* parent) {
  if (!original || !IsAlive(original)) {
    Debug::LogError("Instantiate: the object to copy is null or destroyed");
    return nullptr;
  }
  Json doc = SerializeHierarchy(*original);
  BuildOptions opt;
  opt.file = "Instantiate(" + original->name() + ")";
  // Without a parent the copy becomes a root of the active scene, whatever scene the original is
  // in; a template's copy thus lands in play.
  opt.parent = parent;
  opt.awake = false;
  auto roots = BuildObjects(doc, opt);
  if (roots.empty()) return nullptr;
  GameObject* g = roots.front();
  g->name(original->name() + "(Clone)");
  // The copy's rectangles take the original's places against their anchors
  // (their local positions alone would shift under a parent of another size).
  if (parent != original->transform()->parent()) CopyAnchored(original->transform(), g->transform());
  return g;
}
}  // namespace

GameObject* Instantiate(const GameObject* original) {
  GameObject* g = Copy(original, nullptr);
  if (!g) return nullptr;
  // The copy is a root, so local values alone would lose what the original's parents add. With a
  // plain parent at (10,0,0) and a local position of (1,0,0), the copy stands at (11,0,0).
  g->transform()->position(original->transform()->position());
  g->transform()->rotation(original->transform()->rotation());
  detail::GameObjectAccess::AwakeTree(*g);
  return g;
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldStays) {
  GameObject* g = Copy(original, parent);
  if (!g) return nullptr;
  // Otherwise the copy keeps its place relative to the new parent.
  if (worldStays) {
    g->transform()->position(original->transform()->position());
    g->transform()->rotation(original->transform()->rotation());
  }
  detail::GameObjectAccess::AwakeTree(*g);
  return g;
}

GameObject* Instantiate(const GameObject* original, const glm::vec3& pos, const glm::quat& rot, Transform* parent) {
  GameObject* g = Copy(original, parent);
  if (!g) return nullptr;
  // The place is given in world space, even under a parent.
  g->transform()->position(pos);
  g->transform()->rotation(rot);
  detail::GameObjectAccess::AwakeTree(*g);
  return g;
}

}  // namespace engine
