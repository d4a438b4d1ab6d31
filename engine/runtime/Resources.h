#pragma once
// Assets by path inside assets/: object templates (assets/resources/<path>.json),
// text assets (assets/resources/<path>.txt / .json / any extension given) and
// the typed assets of the facilities (sprites, clips...). Paths with "..",
// a root or a NUL are refused.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {

class GameObject;
class Transform;
class Scene;

// A text asset ("gde_data", "WidgetDatabase").
class TextAsset final : public Object {
 public:
  explicit TextAsset(std::string text) : text_(std::move(text)) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

class Assets {
 public:
  // The asset root (default: the build's assets folder; --assets or KELVOR_ASSETS).
  static const std::filesystem::path& Root();
  static void SetRoot(std::filesystem::path root);
  // Resolves a relative asset path inside the root; nullopt (logged) when
  // Files::IsSafeRelativePath refuses it (it would leave the root).
  static std::optional<std::filesystem::path> Resolve(std::string_view relative);
  // The bytes of a regular file of at most kMaxAssetBytes; nullopt with the
  // reason in *error otherwise.
  static constexpr std::uint64_t kMaxAssetBytes = 64u << 20;
  static std::optional<std::string> ReadText(std::string_view relative, std::string* error = nullptr);
  // Parses JSON with comments (through ParseJson, with its limits); on failure
  // logs "<file>: <reason>" or "<file>:<line>:<column>: <reason>" and answers nullopt.
  static std::optional<Json> ReadJson(std::string_view relative);
};

// Typed asset loaders registered by facilities: a loader gets the path under
// assets/resources (no extension) and answers a new object or nullptr.
using AssetLoader = std::function<std::unique_ptr<Object>(std::string_view path)>;

class Resources {
 public:
  // A template (as a GameObject that is never in play), or a text asset.
  static Object* Load(std::string_view path);
  static GameObject* LoadTemplate(std::string_view path);
  static TextAsset* LoadText(std::string_view path);
  template <class T>
  static T* Load(std::string_view path) {
    return dynamic_cast<T*>(LoadTyped(path, typeid(T)));
  }
  static Object* LoadTyped(std::string_view path, std::type_index type);
  static void RegisterLoader(std::type_index type, AssetLoader loader);
  static bool Exists(std::string_view path);
  // Frees cached assets no longer referenced (templates stay).
  // The path an asset was loaded from (templates, texts, typed assets).
  static std::optional<std::string> AssetPathOf(const Object* o);
  static void UnloadUnusedAssets();
  static void internalClear();
};

// Live copies of templates and of live objects. References inside the copied
// hierarchy are remapped to the copy; the copy is named "<name>(Clone)".
GameObject* Instantiate(const GameObject* original);
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
// Instantiates and answers the copy's component of the same type as original.
// (G only defers the use of GameObject, declared but not defined here, to
// where the template is used.)
template <class T, class G = GameObject>
T* Instantiate(const T* original) {
  if (!original) return nullptr;
  G* g = Instantiate(original->gameObject());
  return g ? g->template GetComponent<T>() : nullptr;
}
template <class T, class G = GameObject>
T* Instantiate(const T* original, Transform* parent, bool worldPositionStays = false) {
  if (!original) return nullptr;
  G* g = Instantiate(original->gameObject(), parent, worldPositionStays);
  return g ? g->template GetComponent<T>() : nullptr;
}

}  // namespace engine
