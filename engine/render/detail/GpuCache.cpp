/*
 * Keeps the GL copies of meshes, picture files, image textures and render textures, made on first
 * request. Entries that mirror a changeable object store its version and are uploaded again when
 * that differs. Meshes are keyed by address and guarded by a weak reference, while images and
 * targets are keyed by object handle. Collect frees the copies of objects that are gone; file
 * textures stay until Clear. Everything here needs the GL context to be current.
 */
#include "engine/render/detail/GpuCache.h"

#include <cstring>
#include <filesystem>

#include <stb_image.h>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/media/Texture2D.h"
#include "engine/platform/Files.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Sprite.h"

namespace engine::render {

namespace {
// Index in the high half, generation in the low: index 5, generation 2 gives 0x0000000500000002.
// KeyAlive splits it again, so the cache can ask about an object without holding a pointer to it.
uint64_t Key(const Object& o) { return (uint64_t(o.handleIndex()) << 32) | o.handleGeneration(); }
bool KeyAlive(uint64_t k) { return detail::Resolve(uint32_t(k >> 32), uint32_t(k)) != nullptr; }
}  // namespace

// Only level 0 is uploaded, so the minifying filter must be set: GL's default expects mipmaps, and
// the texture would be incomplete without them. The first row of rgba lands at v = 0. The new
// texture stays bound.
GLuint UploadTexture(const unsigned char* rgba, int w, int h, bool linear, bool repeat) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  return id;
}

GpuCache::~GpuCache() = default;  // GL objects are freed by Clear() while the context lives

// Must run before the context goes. Placeholder entries borrow the id of white_ or magenta_, so
// they are skipped in the loops and the two shared textures are deleted once at the end.
void GpuCache::Clear() {
  for (auto& [k, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  meshes_.clear();
  auto dropTex = [](GpuTexture& t) {
    if (t.id && !t.placeholder) glDeleteTextures(1, &t.id);
  };
  for (auto& [k, t] : files_) dropTex(t);
  for (auto& [k, t] : images_) dropTex(t);
  for (auto& [k, t] : targets_) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  }
  files_.clear();
  images_.clear();
  targets_.clear();
  materialFiles_.clear();
  badMeshes_.clear();
  if (white_) glDeleteTextures(1, &white_);
  if (magenta_) glDeleteTextures(1, &magenta_);
  white_ = magenta_ = 0;
}

GLuint GpuCache::white() {
  if (!white_) {
    const unsigned char px[4] = {255, 255, 255, 255};
    white_ = UploadTexture(px, 1, 1, false);
  }
  return white_;
}

GLuint GpuCache::magenta() {
  if (!magenta_) {
    const unsigned char px[4] = {255, 0, 255, 255};
    magenta_ = UploadTexture(px, 1, 1, false);
  }
  return magenta_;
}

// Returns null for a missing or invalid mesh, and otherwise a pointer to the cached entry, which
// Collect or Clear can remove. A changed version refills the same buffers and vertex array.
GpuMesh* GpuCache::Mesh(const MeshPtr& mesh) {
  if (!mesh) return nullptr;
  auto it = meshes_.find(mesh.get());
  // The mesh passed in is alive, so an expired source at its address belongs to an earlier one,
  // and its version number could match by chance.
  if (it != meshes_.end() && it->second.source.expired()) {  // a new mesh at a reused address
    GpuMesh& old = it->second;
    glDeleteVertexArrays(1, &old.vao);
    glDeleteBuffers(1, &old.vbo);
    glDeleteBuffers(1, &old.ibo);
    meshes_.erase(it);
    it = meshes_.end();
  }
  if (it != meshes_.end() && it->second.version == mesh->version()) return &it->second;
  std::string why;
  if (!mesh->Validate(&why)) {
    // Logged once for an address, but validated on every call, so a mesh that is put right starts
    // to draw.
    if (!badMeshes_[mesh.get()])
      Debug::LogError("Mesh \"" + mesh->name + "\" cannot be drawn: " + why);
    badMeshes_[mesh.get()] = true;
    return nullptr;
  }
  GpuMesh& g = meshes_[mesh.get()];
  g.source = mesh;
  g.version = mesh->version();
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  // Interleaved: position, normal, uv, colour (12 floats a vertex).
  const size_t n = mesh->vertices.size();
  std::vector<glm::vec3> normals = mesh->normals;
  if (normals.size() != n) {
    // Normals are computed on a copy, so that drawing leaves the shared mesh unchanged.
    engine::Mesh copy = *mesh;
    copy.RecalculateNormals();
    normals = copy.normals;
  }
  std::vector<float> data;
  data.reserve(n * 12);
  for (size_t i = 0; i < n; ++i) {
    const glm::vec3& p = mesh->vertices[i];
    // Vertices without a uv or a colour get (0, 0) and white, so short arrays are never read past
    // their end.
    glm::vec2 uv = i < mesh->uv.size() ? mesh->uv[i] : glm::vec2(0.0f);
    glm::vec4 c = i < mesh->colors.size() ? mesh->colors[i] : glm::vec4(1.0f);
    data.insert(data.end(), {p.x, p.y, p.z, normals[i].x, normals[i].y, normals[i].z, uv.x, uv.y, c.r, c.g, c.b, c.a});
  }
  std::vector<uint32_t> idx;
  g.subMeshes.clear();
  for (int s = 0; s < mesh->subMeshCount(); ++s) {
    const auto& t = mesh->GetTriangles(s);
    // Stores the first index and the count: sub-meshes of 6 and 3 indices give {0, 6} and {6, 3}.
    // All share one vertex range, so indices are copied without an offset.
    g.subMeshes.push_back({static_cast<GLsizei>(idx.size()), static_cast<GLsizei>(t.size())});
    idx.insert(idx.end(), t.begin(), t.end());
  }
  g.hasColors = !mesh->colors.empty();
  // The vertex array records the index buffer and the attribute layout, so it must be bound before
  // they are set.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
               GL_STATIC_DRAW);
  // 48 bytes a vertex: position at 0, normal at 12, uv at 24 and colour at 32.
  const GLsizei stride = 12 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
  // Locations 4 to 7 take the four columns of the instance matrix and advance once per instance.
  // Their pointers come from BindInstances, since buffer and offset differ from draw to draw.
  for (int i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(4 + i);
    glVertexAttribDivisor(4 + i, 1);
  }
  // Unbound so that later index buffer bindings do not change this mesh's vertex array.
  glBindVertexArray(0);
  return &g;
}

// The mesh's vertex array must be bound, since the pointers are stored in it. offset is in bytes:
// a batch starting at matrix 10 passes 640, and its third column is read from 672.
void GpuCache::BindInstances(GLuint buffer, size_t offset) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  for (int i = 0; i < 4; ++i)
    glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                          reinterpret_cast<void*>(offset + sizeof(glm::vec4) * i));
}

// A failure is cached as well, so a bad file is read and logged once and stays magenta until
// Clear.
GpuTexture& GpuCache::File(const std::string& path, bool repeat) {
  auto it = files_.find(path);
  if (it != files_.end()) return it->second;
  GpuTexture& t = files_[path];
  std::string error;
  auto bytes = Files::ReadAllBytes(path, &error);
  const ImageLimits caps = Texture2D::DefaultLimits();
  int w = 0, h = 0, n = 0;
  // Cheap checks come first: the file size, then the header's width and height, and only then the
  // full decode, so an oversized picture is refused before its pixels are allocated. stb takes the
  // length as an int, hence the INT32_MAX test. The pixel count is multiplied in 64 bits because
  // 65536 x 65536 would overflow an int.
  if (!bytes) {
    Debug::LogError("Texture " + path + " cannot be read: " + error + "; drawn as magenta");
  } else if (bytes->size() > caps.maxFileBytes || bytes->size() > static_cast<size_t>(INT32_MAX) ||
             !stbi_info_from_memory(bytes->data(), static_cast<int>(bytes->size()), &w, &h, &n)) {
    Debug::LogError("Texture " + path + " does not decode (" + std::to_string(bytes->size()) +
                    " bytes); drawn as magenta");
  } else if (w > caps.maxSide || h > caps.maxSide || static_cast<int64_t>(w) * h > caps.maxPixels) {
    Debug::LogError("Texture " + path + " is too large (" + std::to_string(w) + "x" + std::to_string(h) +
                    "); drawn as magenta");
  } else if (unsigned char* px = stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &w, &h, &n, 4)) {
    // stb gives rows top-down; textures keep the bottom row first.
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    // Row y goes to h - 1 - y, so with three rows the first lands in row 2.
    for (int y = 0; y < h; ++y)
      std::memcpy(rgba.data() + static_cast<size_t>(h - 1 - y) * w * 4, px + static_cast<size_t>(y) * w * 4,
                  static_cast<size_t>(w) * 4);
    stbi_image_free(px);
    t.id = UploadTexture(rgba.data(), w, h, true, repeat);
    t.width = w;
    t.height = h;
    return t;
  } else {
    Debug::LogError("Texture " + path + " does not decode (" + stbi_failure_reason() + "); drawn as magenta");
  }
  t.id = magenta();
  t.width = t.height = 1;
  // The id belongs to the shared magenta texture; the flag keeps Clear from deleting it through
  // this entry.
  t.placeholder = true;
  return t;
}

// Maps a material's name to a file under textures, as "wood/oak" to wood/oak.png, and remembers
// the answer. A miss is stored as an empty string, so it warns once and then returns null, which
// tells the caller to use the plain colour. Hits go through File with repeat on, so uvs beyond 0
// to 1 tile.
GpuTexture* GpuCache::MaterialTexture(const std::string& path) {
  if (path.empty()) return nullptr;
  auto it = materialFiles_.find(path);
  if (it != materialFiles_.end()) return it->second.empty() ? nullptr : &File(it->second, true);
  std::filesystem::path file = Assets::Root() / "textures" / (path + ".png");
  std::error_code ec;
  if (path.find("..") != std::string::npos || !std::filesystem::is_regular_file(file, ec)) {
    Debug::LogWarning("Material texture \"" + path + "\": no file " + file.string() + ", drawn with its colour");
    materialFiles_[path] = "";
    return nullptr;
  }
  materialFiles_[path] = file.string();
  return &File(file.string(), true);
}

GpuTexture& GpuCache::Image(const ImageTexture& src) {
  GpuTexture& t = images_[Key(src)];
  if (t.id && t.version == src.version()) return t;
  const Texture2D& px = src.pixels();
  // A picture without pixels borrows the white texture; its version is stored so that it is looked
  // at again only after a change.
  if (px.width() <= 0 || px.height() <= 0) {
    t.id = white();
    t.placeholder = true;
    t.version = src.version();
    return t;
  }
  std::vector<unsigned char> rgba;
  auto p32 = px.GetPixels32();
  rgba.resize(p32.size() * 4);
  std::memcpy(rgba.data(), p32.data(), rgba.size());
  // The old texture is deleted only if this entry owns it; the shared white one must survive.
  if (t.id && !t.placeholder) glDeleteTextures(1, &t.id);
  t.id = UploadTexture(rgba.data(), px.width(), px.height());
  t.placeholder = false;
  t.width = px.width();
  t.height = px.height();
  t.version = src.version();
  return t;
}

// Returns the framebuffer and textures for a render texture, rebuilt when its version changes. A
// rebuild leaves framebuffer 0 bound, so bind the wanted framebuffer after this call.
GpuTarget& GpuCache::Target(const RenderTexture& src) {
  GpuTarget& t = targets_[Key(src)];
  if (t.fbo && t.version == src.version()) return t;
  if (t.fbo) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    // Clears the old depth name too, which a new version without depth would otherwise keep after
    // its deletion.
    t = GpuTarget{};
  }
  t.width = src.width();
  t.height = src.height();
  t.version = src.version();
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  // Null data reserves storage without filling it, so the contents are undefined until something
  // is drawn or cleared.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  // Any depth above 0 gives the same 24-bit depth and 8-bit stencil buffer; 0 leaves the target
  // without either.
  if (src.depth() > 0) {
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t.width, t.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Debug::LogError(Format("Render texture {0}x{1} is not complete", t.width, t.height));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return t;
}

// Sprites clamp at the edge, so filtering at a border does not blend in the opposite side.
GLuint GpuCache::SpriteTexture(const ui::Sprite* s) {
  if (!s || !s->hasImage()) return white();
  return File(s->imageFile().string(), false).id;
}

// Null and objects of other kinds give white, so the caller gets a texture to bind either way. A
// render texture may be rebuilt here, which changes the framebuffer binding, so fetch the id
// before binding the one to draw into.
GLuint GpuCache::TextureOf(const Object* o) {
  if (!o) return white();
  if (auto* s = dynamic_cast<const ui::Sprite*>(o)) return SpriteTexture(s);
  if (auto* r = dynamic_cast<const RenderTexture*>(o)) return Target(*r).color;
  if (auto* i = dynamic_cast<const ImageTexture*>(o)) return Image(*i).id;
  return white();
}

// Pointers and references got earlier for objects that are gone end here. erase returns the next
// entry, so the loops step forward only when they keep one.
void GpuCache::Collect() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      // Forgetting the address lets a new mesh placed there log its own error.
      badMeshes_.erase(it->first);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  // Image and target copies of objects that are gone.
  for (auto it = images_.begin(); it != images_.end();) {
    if (KeyAlive(it->first)) {
      ++it;
      continue;
    }
    if (it->second.id && !it->second.placeholder) glDeleteTextures(1, &it->second.id);
    it = images_.erase(it);
  }
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (KeyAlive(it->first)) {
      ++it;
      continue;
    }
    glDeleteFramebuffers(1, &it->second.fbo);
    glDeleteTextures(1, &it->second.color);
    if (it->second.depth) glDeleteRenderbuffers(1, &it->second.depth);
    it = targets_.erase(it);
  }
}

}  // namespace engine::render
