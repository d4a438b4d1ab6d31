/*
 * Applies a machine record's paint, vinyl, wheel and top speed to one model. Start dresses the
 * model, subscribes to later surface changes and sets the speed; each change runs
 * FreashRovelkSurface again, which looks up the record by CarName, finds the model's parts once
 * and writes to the materials. Paint and vinyl are blended on the CPU into one picture that this
 * component owns, rebuilt when the pair of names changes. Decoded source pictures sit in a cache
 * shared by all instances.
 */
#include "machines/Rovelk.h"

#include <algorithm>
#include <map>
#include <memory>

#include "core/Main.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/media/Texture2D.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/model/ModelInstance.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"

using engine::Ref;

KELVOR_REGISTER(Rovelk) {
  r.Field("body", &Rovelk::body)
      .Field("wheel", &Rovelk::wheel)
      .Field("CarName", &Rovelk::CarName)
      .Field("wheelMeshes", &Rovelk::wheelMeshes)
      .Field("wheelMaterial", &Rovelk::wheelMaterial)
      .Field("wheels", &Rovelk::wheels);
  // The cast picks the overload that takes a notification, since the method name is overloaded and
  // this is the form an observer call needs.
  r.Method("FreashRovelkSurface", static_cast<void (Rovelk::*)(const engine::Notification&)>(&Rovelk::FreashRovelkSurface))
      .Method("SetSpeed", &Rovelk::SetSpeed)
      .Method("ChangeWheel", &Rovelk::ChangeWheel)
      .Method("ChangeWheelRandom", &Rovelk::ChangeWheelRandom)
      .Method("Sort", &Rovelk::Sort);
}

namespace {
// Decoded car textures by name; a missing or broken file is remembered as empty.
const engine::Texture2D* Picture(const std::string& resouce) {
  // Entries are not erased, so the returned pointers stay valid for the rest of the run. A failure
  // is cached as null too, so a file added later under that name is not picked up.
  static std::map<std::string, std::unique_ptr<engine::Texture2D>> cache;
  auto it = cache.find(resouce);
  if (it != cache.end()) return it->second.get();
  std::unique_ptr<engine::Texture2D> tex;
  if (auto bytes = engine::Assets::ReadText("textures/" + Rovelk::TexturePath(resouce) + ".png")) {
    tex = std::make_unique<engine::Texture2D>();
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes->data());
    if (!tex->LoadImage(std::span<const std::uint8_t>(p, bytes->size()))) tex.reset();
  }
  return cache.emplace(resouce, std::move(tex)).first->second.get();
}

// The body's picture: the paint with the vinyl laid over it by the vinyl's alpha.
std::unique_ptr<engine::ImageTexture> Compose(const engine::Texture2D* paint, const engine::Texture2D* vinyl) {
  // At least one of the two pictures must be given, since the vinyl is read for the size when
  // there is no paint. The result takes the paint's size.
  const int w = paint ? paint->width() : vinyl->width();
  const int h = paint ? paint->height() : vinyl->height();
  engine::Texture2D out(w, h, engine::TextureFormat::RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      glm::vec4 c = paint ? paint->GetPixel(x, y) : glm::vec4(1.0f);
      if (vinyl && vinyl->width() > 0) {
        // Picks the nearest vinyl pixel by integer scaling: x 100 on a 512 wide paint reads x 50
        // of a 256 wide vinyl.
        const glm::vec4 v = vinyl->GetPixel(x * vinyl->width() / w, y * vinyl->height() / h);
        // With vinyl alpha 0.25, paint 0.8 and vinyl 0.4 give 0.8 x 0.75 + 0.4 x 0.25 = 0.7. The
        // result is opaque here, while paint without a vinyl keeps its own alpha.
        c = glm::vec4(glm::vec3(c) * (1.0f - v.a) + glm::vec3(v) * v.a, 1.0f);
      }
      out.SetPixel(x, y, c);
    }
  return std::make_unique<engine::ImageTexture>(std::move(out));
}

}  // namespace

std::string Rovelk::TexturePath(const std::string& resouce) { return engine::Format(kTexturePath, resouce); }

bool Rovelk::TextureExists(const std::string& resouce) {
  // An empty name means an unfilled slot; without this test the path would be built from the bare
  // folder.
  if (resouce.empty()) return false;
  auto p = engine::Assets::Resolve("textures/" + TexturePath(resouce) + ".png");
  // The error code overload makes a file system error count as a missing file instead of throwing.
  std::error_code ec;
  return p && std::filesystem::is_regular_file(*p, ec);
}

float Rovelk::TopSpeedOf(const std::string& carKey, bool* found) {
  Main* hub = Main::Sington();
  auto car = hub ? hub->TryGetCustom<GDECarData>(carKey) : nullptr;
  // Lets the caller tell a missing record from a real top speed of 0.
  if (found) *found = car != nullptr;
  if (!car) return 0.0f;
  // A speed of 20 with addspeed 2 at level 3 gives 26.
  return car->speed() + car->addspeed() * static_cast<float>(car->nowLevel());
}

void Rovelk::Start() {
  // Dresses the model directly first, as a change posted before the subscription below would not
  // reach it.
  FreashRovelkSurface();
  engine::NotificationCenter::DefaultCenter().AddObserver(this, "FreashRovelkSurface");
  SetSpeed();
}

// Defined here because the header only forward declares ImageTexture, and destroying the
// unique_ptr needs the full type.
Rovelk::~Rovelk() = default;

void Rovelk::OnDestroy() {
  engine::NotificationCenter::DefaultCenter().RemoveObserver(this);
  composed_.reset();
}

void Rovelk::FindParts() {
  if (partsFound_) return;
  // Set before the search, so a model without a ModelInstance is not searched again either.
  partsFound_ = true;
  auto* model = gameObject()->GetComponent<engine::ModelInstance>();
  if (model) {
    // Parts already assigned in the layout win; the model fills in what is empty.
    if (!body) body = Ref<engine::Material>(model->FindMaterial("Paint"));
    if (!wheel) wheel = Ref<engine::Material>(model->FindMaterial("Rim"));
  }
  if (wheels.empty() && model)
    for (auto& part : model->parts())
      if (part && part->gameObject()->name().rfind("Wheel", 0) == 0 && part->GetComponent<engine::MeshFilter>())
        wheels.emplace_back(part->gameObject());
}

void Rovelk::FreashRovelkSurface() {
  Main* hub = Main::Sington();
  auto car = hub ? hub->TryGetCustom<GDECarData>(CarName) : nullptr;
  // Without a record the present look stays as it is.
  if (!car) return;
  FindParts();
  auto paint = car->nowpaint(), vinyl = car->nowimage(), wheelItem = car->nowwheel();
  const std::string paintTex = paint ? paint->resouce() : std::string();
  const std::string vinylTex = vinyl ? vinyl->resouce() : std::string();
  const std::string wheelTex = wheelItem ? wheelItem->resouce() : std::string();
  auto warn = [&](const std::string& tex, const char* kind, const std::shared_ptr<GDEItemData>& item) {
    // One flag serves all three slots and every later refresh, so a component logs at most one
    // missing texture.
    if (!tex.empty() && !TextureExists(tex) && !warned_) {
      warned_ = true;
      engine::Debug::LogError(engine::Format("Rovelk \"{0}\": the {1} \"{2}\" names the texture \"{3}\", which does not "
                                             "exist; the slot is left empty",
                                             CarName, kind, item ? item->Key() : std::string(), TexturePath(tex)),
                              this);
    }
  };
  warn(paintTex, "paint", paint);
  warn(vinylTex, "vinyl", vinyl);
  warn(wheelTex, "wheel", wheelItem);
  if (engine::Material* b = body.get()) {
    b->color = glm::vec4(1.0f);
    b->mainTexture = TextureExists(paintTex) ? TexturePath(paintTex) : std::string();
    const std::string p = TextureExists(paintTex) ? paintTex : std::string();
    const std::string v = TextureExists(vinylTex) ? vinylTex : std::string();
    // The key joins both names, such as "red|flame", so a refresh that changes neither skips the
    // blend over every pixel.
    if (!composed_ || composedKey_ != p + "|" + v) {
      const engine::Texture2D* pp = p.empty() ? nullptr : Picture(p);
      const engine::Texture2D* vp = v.empty() ? nullptr : Picture(v);
      composed_ = pp || vp ? Compose(pp, vp) : nullptr;
      composedKey_ = p + "|" + v;
    }
    b->texture = Ref<engine::Object>(composed_.get());
    // The detail slot gets the blended picture while a vinyl applies and is cleared otherwise, so
    // a removed vinyl does not linger.
    b->SetTexture("_Detail", Ref<engine::Object>(composed_ && !v.empty() ? composed_.get() : nullptr));
  }
  if (engine::Material* w = wheel.get()) {
    w->color = glm::vec4(1.0f);
    w->mainTexture = TextureExists(wheelTex) ? TexturePath(wheelTex) : std::string();
  }
  // The wheel model follows the applied wheel's place in the machine's list.
  if (!wheelMeshes.empty() && wheelItem) {
    const int index = Main::GetListIndex(car->wheel_list(), wheelItem);
    // The range is tested here so that a record listing more wheels than this model has keeps the
    // present wheel without ChangeWheel's error.
    if (index >= 0 && index < static_cast<int>(wheelMeshes.size())) ChangeWheel(index);
  }
}

void Rovelk::SetSpeed() {
  auto* vc = gameObject()->GetComponent<engine::VehicleController>();
  if (!vc) return;
  bool found = false;
  const float top = TopSpeedOf(CarName, &found);
  // A missing record leaves the vehicle's own maxSpeed instead of setting it to 0.
  if (found) vc->maxSpeed = top;
}

void Rovelk::ChangeWheel(int index) {
  // Callable by name before Start has run, so the wheels are looked up here as well.
  FindParts();
  if (index < 0 || index >= static_cast<int>(wheelMeshes.size())) {
    engine::Debug::LogError(engine::Format("Rovelk \"{0}\": no wheel model {1} (it has {2})", CarName, index,
                                           wheelMeshes.size()),
                            this);
    return;
  }
  for (auto& w : wheels) {
    if (!w) continue;
    if (auto* mf = w->GetComponent<engine::MeshFilter>()) {
      mf->meshPath = wheelMeshes[static_cast<std::size_t>(index)];
      // Drops the mesh held for the former path, so the new path is not paired with the old model.
      mf->sharedMesh(nullptr);
    }
    // A shorter material list or an empty entry leaves the wheel's current material.
    if (index < static_cast<int>(wheelMaterial.size()) && wheelMaterial[static_cast<std::size_t>(index)])
      if (auto* mr = w->GetComponent<engine::MeshRenderer>())
        mr->material = wheelMaterial[static_cast<std::size_t>(index)];
  }
}

void Rovelk::ChangeWheelRandom() {
  // With no models even index 0 would be out of range and log an error.
  if (wheelMeshes.empty()) return;
  ChangeWheel(engine::Random::Range(0, static_cast<int>(wheelMeshes.size())));
}

void Rovelk::Sort() {
  // The lists are sorted separately, one by mesh path and one by material name, with empty
  // materials first. ChangeWheel pairs them by index, so both names must sort in the same order;
  // sorting also changes which model a record's wheel index selects.
  std::sort(wheelMeshes.begin(), wheelMeshes.end());
  std::sort(wheelMaterial.begin(), wheelMaterial.end(), [](const Ref<engine::Material>& a, const Ref<engine::Material>& b) {
    return (a ? a->name() : std::string()) < (b ? b->name() : std::string());
  });
}
