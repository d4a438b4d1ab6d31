#pragma once
// GL copies of meshes and textures, made on first draw and again when the
// source's version changes; entries whose source is gone are dropped by
// Collect(). Textures that cannot be read log one error and draw as magenta.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/mesh/Mesh.h"

namespace engine {
class RenderTexture;
class ImageTexture;
class Object;
namespace ui {
class Sprite;
}
}  // namespace engine

namespace engine::render {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  uint64_t version = 0;
  std::weak_ptr<Mesh> source;
  struct Range {
    GLsizei first = 0, count = 0;
  };
  std::vector<Range> subMeshes;
  bool hasColors = false;
};

struct GpuTexture {
  GLuint id = 0;
  int width = 0, height = 0;
  uint64_t version = 0;
  bool placeholder = false;
};

struct GpuTarget {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  uint64_t version = 0;
};

class GpuCache {
 public:
  ~GpuCache();
  void Clear();

  // Null when the mesh has no triangles or fails validation (logged once).
  GpuMesh* Mesh(const MeshPtr& mesh);
  // The instance-matrix attributes (4..7) of a mesh's array, fed from the
  // bound instance buffer at `offset` bytes.
  static void BindInstances(GLuint instanceBuffer, size_t offset);

  GLuint white();
  GLuint magenta();
  // A picture file (sprite images clamp at their edges, material textures repeat).
  GpuTexture& File(const std::string& path, bool repeat);
  // A material texture path below assets/textures; null when there is no such
  // file (logged once: the material draws with its colour).
  GpuTexture* MaterialTexture(const std::string& path);
  GpuTexture& Image(const ImageTexture& t);
  GpuTarget& Target(const RenderTexture& t);
  // The GL texture of a sprite, a render texture or an image texture (white for none).
  GLuint TextureOf(const Object* o);
  GLuint SpriteTexture(const ui::Sprite* s);

  // Drops copies whose sources are gone.
  void Collect();

 private:
  std::unordered_map<const engine::Mesh*, GpuMesh> meshes_;
  std::unordered_map<std::string, GpuTexture> files_;
  std::unordered_map<std::string, std::string> materialFiles_;  // path -> file ("" when missing)
  // By the source's handle (index and generation), so that a dead source is noticed.
  std::unordered_map<uint64_t, GpuTexture> images_;
  std::unordered_map<uint64_t, GpuTarget> targets_;
  std::unordered_map<const engine::Mesh*, bool> badMeshes_;
  GLuint white_ = 0, magenta_ = 0;
};

// Uploads RGBA8 pixels (rows bottom-up) into a new texture.
GLuint UploadTexture(const unsigned char* rgba, int w, int h, bool linear = true, bool repeat = true);

}  // namespace engine::render
