/*
 * Converts .glb bytes to a Model and back, leaving the container and JSON to tinygltf. Loading
 * runs from LoadAsset through FromGlb, which screens header and nesting depth, lets the library
 * parse, then has a Reader copy the result into materials, meshes and nodes, in that order. Saving
 * runs through ToGlb, where a Writer gathers all binary data in one buffer. Both directions share
 * the Mirror functions and swap two corners of each triangle, so a round trip restores the
 * coordinates. Failures come back as false, null or an empty string, with the reason in an error
 * string.
 */
#include "engine/model/Model.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRead.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/Primitives.h"
#include "engine/runtime/Resources.h"

namespace engine {

namespace {

constexpr int kFloat = TINYGLTF_COMPONENT_TYPE_FLOAT;

// Its own inverse, so reading and writing both use it: (2, 1, 5) becomes (-2, 1, 5) and then (2,
// 1, 5) again. Scales are not passed through it, because a mirror in x leaves the factor along
// each axis unchanged.
glm::vec3 Mirror(const glm::vec3& v) { return {-v.x, v.y, v.z}; }
// A rotation seen in the mirror (x flipped): the axis flips in y and z.
glm::quat Mirror(const glm::quat& q) { return {q.w, q.x, -q.y, -q.z}; }

// ---------------------------------------------------------------- reading

struct Reader {
  // Both references belong to the caller, FromGlb: the parsed glTF and the error string it
  // reports. A Reader must not outlive either.
  const tinygltf::Model& g;
  std::string& error;

  // Answers false in every case, so that a check can store its reason and leave in one statement.
  // Callers further up just pass the false on and keep the message already set.
  bool fail(std::string why) {
    error = std::move(why);
    return false;
  }

  // The bytes of an accessor's elements: first element and stride, checked
  // against the view and buffer sizes.
  bool span(int accessorIndex, int wantType, const unsigned char*& first, size_t& stride, size_t& count,
            int& componentType, const char* what) {
    // Each index is checked before it is used to reach the next level: accessor, then buffer view,
    // then buffer. Negative values count as missing, since glTF indices that are absent are held
    // as -1.
    if (accessorIndex < 0 || accessorIndex >= static_cast<int>(g.accessors.size()))
      return fail(Format("{0} refers to accessor {1}, which does not exist", what, accessorIndex));
    const auto& a = g.accessors[static_cast<size_t>(accessorIndex)];
    if (a.sparse.isSparse) return fail(Format("accessor {0} is sparse (not supported)", accessorIndex));
    if (a.type != wantType) return fail(Format("accessor {0} of {1} has the wrong element type", accessorIndex, what));
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(g.bufferViews.size()))
      return fail(Format("accessor {0} has no buffer view", accessorIndex));
    const auto& v = g.bufferViews[static_cast<size_t>(a.bufferView)];
    if (v.buffer < 0 || v.buffer >= static_cast<int>(g.buffers.size()))
      return fail(Format("buffer view {0} refers to a missing buffer", a.bufferView));
    const auto& b = g.buffers[static_cast<size_t>(v.buffer)];
    int compSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    if (compSize <= 0 || comps <= 0) return fail(Format("accessor {0} has an unknown component type", accessorIndex));
    uint64_t elem = static_cast<uint64_t>(compSize) * static_cast<uint64_t>(comps);
    // A stride of 0 means tightly packed elements, so three floats advance by 12 bytes. A larger
    // stride allows interleaved attributes; a smaller one would make elements overlap and is
    // refused below.
    uint64_t st = v.byteStride ? v.byteStride : elem;
    if (st < elem) return fail(Format("buffer view {0} has a stride smaller than its elements", a.bufferView));
    // Every sum is checked against what is left, so that no offset, length
    // or count from the file can wrap around.
    const uint64_t bufSize = b.data.size();
    if (v.byteOffset > bufSize || v.byteLength > bufSize - v.byteOffset)
      return fail(Format("buffer view {0} runs past the end of its buffer", a.bufferView));
    // Example: a 100-byte view, accessor offset 4, elements of 12 bytes and stride 12 leave (100 -
    // 4 - 12) / 12 = 7, so n - 1 may be at most 7. The eighth element then ends exactly at 4 + 84
    // + 12 = 100. Testing elem against the remainder first keeps the subtraction in the division
    // from wrapping.
    uint64_t n = a.count;
    const uint64_t viewLen = v.byteLength;
    // The offset is checked even for an empty accessor: it still places the start pointer.
    if (a.byteOffset > viewLen ||
        (n > 0 && (elem > viewLen - a.byteOffset || (n - 1) > (viewLen - a.byteOffset - elem) / st)))
      return fail(Format("accessor {0} runs past the end of its buffer view", accessorIndex));
    // Points into the buffer held by g, not into a copy, so it is valid only while that buffer is
    // left alone.
    first = b.data.data() + v.byteOffset + a.byteOffset;
    stride = static_cast<size_t>(st);
    count = static_cast<size_t>(n);
    componentType = a.componentType;
    return true;
  }

  template <int N>
  bool floats(int accessorIndex, int type, std::vector<glm::vec<N, float>>& out, const char* what) {
    const unsigned char* p;
    size_t stride, count;
    int ct;
    if (!span(accessorIndex, type, p, stride, count, ct, what)) return false;
    const auto& a = g.accessors[static_cast<size_t>(accessorIndex)];
    // The count has passed the checks in span, where every element takes at least one byte of the
    // view, so a huge count in a small file never gets as far as this allocation.
    out.resize(count);
    for (size_t i = 0; i < count; ++i) {
      const unsigned char* e = p + i * stride;
      for (int c = 0; c < N; ++c) {
        float f;
        if (ct == kFloat) {
          // Copied byte by byte because offsets and strides come from the file and need not be
          // aligned for a float. Reading N components stays inside the element as long as the
          // caller's type matches N, as VEC3 does with floats<3>.
          std::memcpy(&f, e + 4 * c, 4);
        } else if (ct == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && a.normalized) {
          // Normalized integers map their full range to 0..1: a byte of 51 gives 0.2 and 255 gives
          // 1. Integers without the normalized flag fall through to the error.
          f = static_cast<float>(e[c]) / 255.0f;
        } else if (ct == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT && a.normalized) {
          uint16_t s;
          std::memcpy(&s, e + 2 * c, 2);
          f = static_cast<float>(s) / 65535.0f;
        } else {
          return fail(Format("accessor {0} of {1} is not float", accessorIndex, what));
        }
        if (!std::isfinite(f)) return fail(Format("accessor {0} of {1} holds a value that is not finite", accessorIndex, what));
        out[i][c] = f;
      }
    }
    return true;
  }

  // Widens 8, 16 and 32 bit indices to uint32_t. Only the storage is checked here; whether an
  // index points at an existing vertex is checked by mesh(), which knows the vertex count.
  bool indices(int accessorIndex, std::vector<uint32_t>& out) {
    const unsigned char* p;
    size_t stride, count;
    int ct;
    if (!span(accessorIndex, TINYGLTF_TYPE_SCALAR, p, stride, count, ct, "indices")) return false;
    out.resize(count);
    for (size_t i = 0; i < count; ++i) {
      const unsigned char* e = p + i * stride;
      if (ct == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
        out[i] = e[0];
      } else if (ct == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
        uint16_t s;
        std::memcpy(&s, e, 2);
        out[i] = s;
      } else if (ct == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
        std::memcpy(&out[i], e, 4);
      } else {
        return fail(Format("index accessor {0} is not of unsigned integers", accessorIndex));
      }
    }
    return true;
  }

  // One glTF mesh: its primitives become sub-meshes of one engine mesh.
  bool mesh(const tinygltf::Mesh& gm, ModelMesh& out) {
    auto m = std::make_shared<Mesh>();
    m->name = gm.name;
    // Starts with no sub-meshes; the count grows by one for each primitive, just before its
    // triangles are set.
    m->subMeshCount(0);
    // Uvs and colours must run parallel to the vertices of the whole mesh, so a first pass finds
    // out whether any primitive has them. Primitives that lack them are then padded with uv (0, 0)
    // or white.
    bool anyUv = false, anyColor = false;
    for (const auto& p : gm.primitives) {
      anyUv |= p.attributes.count("TEXCOORD_0") > 0;
      anyColor |= p.attributes.count("COLOR_0") > 0;
    }
    // Primitives reading the same accessors (as the sub-meshes of one mesh
    // written by ToGlb do) share one copy of their vertices.
    std::map<std::array<int, 4>, uint32_t> shared;
    int sub = 0;
    for (size_t pi = 0; pi < gm.primitives.size(); ++pi) {
      const auto& p = gm.primitives[pi];
      if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1)
        return fail(Format("mesh \"{0}\" primitive {1} is not made of triangles", gm.name, pi));
      auto pos = p.attributes.find("POSITION");
      if (pos == p.attributes.end()) return fail(Format("mesh \"{0}\" primitive {1} has no positions", gm.name, pi));
      std::vector<glm::vec3> v, n;
      std::vector<glm::vec2> uv;
      std::vector<glm::vec4> col;
      if (!floats<3>(pos->second, TINYGLTF_TYPE_VEC3, v, "POSITION")) return false;
      if (auto it = p.attributes.find("NORMAL"); it != p.attributes.end()) {
        if (!floats<3>(it->second, TINYGLTF_TYPE_VEC3, n, "NORMAL")) return false;
        if (n.size() != v.size()) return fail(Format("mesh \"{0}\" has normals and positions of different counts", gm.name));
      }
      if (auto it = p.attributes.find("TEXCOORD_0"); it != p.attributes.end()) {
        if (!floats<2>(it->second, TINYGLTF_TYPE_VEC2, uv, "TEXCOORD_0")) return false;
        if (uv.size() != v.size()) return fail(Format("mesh \"{0}\" has uvs and positions of different counts", gm.name));
      }
      if (auto it = p.attributes.find("COLOR_0"); it != p.attributes.end()) {
        // The element type is looked up before span has checked the index, hence the range test
        // here. A bad index falls back to VEC4, so that floats<4> reaches span and reports the
        // missing accessor.
        int type = g.accessors.size() > static_cast<size_t>(it->second) && it->second >= 0
                       ? g.accessors[static_cast<size_t>(it->second)].type
                       : TINYGLTF_TYPE_VEC4;
        if (type == TINYGLTF_TYPE_VEC3) {
          std::vector<glm::vec3> c3;
          if (!floats<3>(it->second, TINYGLTF_TYPE_VEC3, c3, "COLOR_0")) return false;
          // Colours without alpha become opaque.
          for (auto& c : c3) col.emplace_back(c, 1.0f);
        } else if (!floats<4>(it->second, TINYGLTF_TYPE_VEC4, col, "COLOR_0")) {
          return false;
        }
        if (col.size() != v.size()) return fail(Format("mesh \"{0}\" has colours and positions of different counts", gm.name));
      }
      std::vector<uint32_t> idx;
      if (p.indices >= 0) {
        if (!indices(p.indices, idx)) return false;
      } else {
        // Without an index accessor the vertices are taken in order, three per triangle: six
        // vertices give 0 to 5, two triangles.
        idx.resize(v.size());
        for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<uint32_t>(i);
      }
      if (idx.size() % 3 != 0)
        return fail(Format("mesh \"{0}\" primitive {1} has {2} indices, not whole triangles", gm.name, pi, idx.size()));
      // Done while the indices are still relative to this primitive. Once base has been added, an
      // index that is too large could land on another primitive's vertices and go unnoticed.
      for (uint32_t i : idx)
        if (i >= v.size())
          return fail(Format("mesh \"{0}\" primitive {1} has index {2} past its {3} vertices", gm.name, pi, i, v.size()));
      auto attribute = [&p](const char* key) {
        auto it = p.attributes.find(key);
        return it == p.attributes.end() ? -1 : it->second;
      };
      // Accessor numbers identify the vertex data, with -1 for an attribute that is absent. If two
      // primitives both have the key {0, 1, 2, -1}, the second finds the first one's entry and
      // adds no vertices; a primitive with a different key after 24 stored vertices gets base 24.
      const std::array<int, 4> key{pos->second, attribute("NORMAL"), attribute("TEXCOORD_0"), attribute("COLOR_0")};
      auto [at, isNew] = shared.emplace(key, static_cast<uint32_t>(m->vertices.size()));
      const uint32_t base = at->second;
      // emplace was given the vertex count from before this primitive's vertices are appended,
      // which makes it the position of the first of them. For a known key the stored base stays as
      // it was.
      if (isNew) {
        for (size_t i = 0; i < v.size(); ++i) {
          m->vertices.push_back(Mirror(v[i]));
          if (!n.empty()) m->normals.push_back(Mirror(n[i]));
          if (anyUv) m->uv.push_back(uv.empty() ? glm::vec2(0.0f) : uv[i]);
          if (anyColor) m->colors.push_back(col.empty() ? glm::vec4(1.0f) : col[i]);
        }
      }
      // idx belongs to this primitive alone, so offsetting and turning it happens once per
      // primitive even when the vertices are shared.
      for (auto& i : idx) i += base;
      for (size_t t = 0; t + 2 < idx.size(); t += 3) std::swap(idx[t + 1], idx[t + 2]);  // the mirror turns faces
      m->subMeshCount(sub + 1);
      m->SetTriangles(std::move(idx), sub);
      int mat = p.material;
      // One entry is pushed per primitive, which keeps the list in step with the sub-mesh numbers.
      // A material index outside the file's list becomes -1, no material, instead of failing the
      // load.
      out.materials.push_back(mat >= 0 && mat < static_cast<int>(g.materials.size()) ? mat : -1);
      ++sub;
    }
    // Normals are not padded as uvs are, so one primitive without them leaves the counts unequal,
    // say 24 normals for 32 vertices. All normals are then dropped and computed afresh, including
    // those the file supplied.
    if (m->normals.size() != m->vertices.size()) {
      m->normals.clear();
      m->RecalculateNormals();
    }
    m->RecalculateBounds();
    std::string why;
    if (!m->Validate(&why)) return fail(Format("mesh \"{0}\": {1}", gm.name, why));
    out.mesh = std::move(m);
    return true;
  }

  // Works in three steps: record each node's parent, choose the roots, then walk down from them.
  // The file may list children before parents, while Model::nodes needs parents first; the walk
  // produces that order and renumbers the nodes.
  bool nodes(Model& out) {
    const size_t count = g.nodes.size();
    std::vector<int> parent(count, -1);
    for (size_t i = 0; i < count; ++i)
      for (int c : g.nodes[i].children) {
        if (c < 0 || static_cast<size_t>(c) >= count) return fail(Format("node {0} has a child {1} that does not exist", i, c));
        // Catches a node claimed by two parents, one listed twice by the same parent, and one that
        // is its own child. Longer cycles pass this test but have no node without a parent, so no
        // root leads to them.
        if (parent[static_cast<size_t>(c)] != -1 || static_cast<size_t>(c) == i)
          return fail(Format("node {0} has more than one parent", c));
        parent[static_cast<size_t>(c)] = static_cast<int>(i);
      }
    std::vector<int> roots;
    if (!g.scenes.empty()) {
      // An absent or invalid default scene falls back to the first. Nodes that the chosen scene
      // does not reach are left out of the model, without an error.
      int s = g.defaultScene >= 0 && g.defaultScene < static_cast<int>(g.scenes.size()) ? g.defaultScene : 0;
      for (int r : g.scenes[static_cast<size_t>(s)].nodes) {
        if (r < 0 || static_cast<size_t>(r) >= count) return fail(Format("the scene lists node {0}, which does not exist", r));
        if (parent[static_cast<size_t>(r)] != -1) return fail(Format("the scene lists node {0}, which has a parent", r));
        roots.push_back(r);
      }
    } else {
      // A file without scenes shows every node that has no parent.
      for (size_t i = 0; i < count; ++i)
        if (parent[i] == -1) roots.push_back(static_cast<int>(i));
    }
    // Depth first, parents before children; a cycle never reaches a root, so
    // its nodes are simply not visited.
    std::vector<char> seen(count, 0);
    struct Visit {
      int node, ourParent, depth;
    };
    std::vector<Visit> stack;
    // Pushed in reverse because the stack hands back the last entry first: roots 3 and 7 go on as
    // 7, 3 and are visited as 3, 7. Children are pushed the same way below, so siblings keep their
    // file order.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back({*it, -1, 1});
    while (!stack.empty()) {
      auto [gi, ourParent, depth] = stack.back();
      stack.pop_back();
      // As every other node has a single parent, only a root that the scene lists twice can
      // trigger this.
      if (seen[static_cast<size_t>(gi)]) return fail(Format("node {0} is reached twice", gi));
      if (depth > kMaxHierarchyDepth)
        return fail(Format("node {0} is nested deeper than {1} levels", gi, kMaxHierarchyDepth));
      seen[static_cast<size_t>(gi)] = 1;
      const auto& gn = g.nodes[static_cast<size_t>(gi)];
      ModelNode n;
      n.name = gn.name.empty() ? Format("Node{0}", gi) : gn.name;
      n.parent = ourParent;
      if (gn.matrix.size() == 16) {
        glm::mat4 m;
        // glTF stores matrices by column, as glm does, so element 12 of the file is m[3][0], the x
        // of the translation.
        for (int c = 0; c < 4; ++c)
          for (int r = 0; r < 4; ++r) m[c][r] = static_cast<float>(gn.matrix[static_cast<size_t>(c * 4 + r)]);
        n.position = glm::vec3(m[3]);
        glm::vec3 sx(m[0]), sy(m[1]), sz(m[2]);
        // The length of each of the first three columns is the scale along that axis. Dividing it
        // out leaves the rotation; if an axis has length zero the division is skipped and the
        // rotation stays at identity.
        n.scale = {glm::length(sx), glm::length(sy), glm::length(sz)};
        if (n.scale.x > 0 && n.scale.y > 0 && n.scale.z > 0)
          n.rotation = glm::quat_cast(glm::mat3(sx / n.scale.x, sy / n.scale.y, sz / n.scale.z));
      } else {
        if (gn.translation.size() == 3)
          n.position = {static_cast<float>(gn.translation[0]), static_cast<float>(gn.translation[1]),
                        static_cast<float>(gn.translation[2])};
        // glTF orders a quaternion x, y, z, w, while this glm constructor takes w first, hence
        // element 3 in front.
        if (gn.rotation.size() == 4)
          n.rotation = glm::normalize(glm::quat(static_cast<float>(gn.rotation[3]), static_cast<float>(gn.rotation[0]),
                                                static_cast<float>(gn.rotation[1]), static_cast<float>(gn.rotation[2])));
        if (gn.scale.size() == 3)
          n.scale = {static_cast<float>(gn.scale[0]), static_cast<float>(gn.scale[1]), static_cast<float>(gn.scale[2])};
      }
      // Mirrored once here for both the matrix and the separate fields, after the values have been
      // read in glTF's own space.
      n.position = Mirror(n.position);
      n.rotation = Mirror(n.rotation);
      // A NaN or an infinity in any of the ten values carries through to the sum, so a single test
      // covers them all.
      if (!std::isfinite(n.position.x + n.position.y + n.position.z + n.scale.x + n.scale.y + n.scale.z +
                         n.rotation.w + n.rotation.x + n.rotation.y + n.rotation.z))
        return fail(Format("node \"{0}\" has a transform that is not finite", n.name));
      // Compares with the meshes already converted, so read() has to fill out.meshes before it
      // calls nodes(). A node without a mesh holds -1 and passes.
      if (gn.mesh >= static_cast<int>(out.meshes.size())) return fail(Format("node \"{0}\" shows a missing mesh", n.name));
      n.mesh = gn.mesh;
      // The children get this new index as their parent, not gi, because numbers in the model
      // follow the visiting order.
      int ours = out.AddNode(std::move(n));
      for (auto c = gn.children.rbegin(); c != gn.children.rend(); ++c) stack.push_back({*c, ours, depth + 1});
    }
    return true;
  }

  // Materials and meshes are appended one for one in file order, so the glTF indices kept in
  // sub-meshes and nodes remain valid in the model without translation.
  bool read(Model& out) {
    for (const auto& gm : g.materials) {
      ModelMaterial m;
      m.name = gm.name;
      const auto& f = gm.pbrMetallicRoughness.baseColorFactor;
      // Any other number of components leaves the colour at the white default of ModelMaterial.
      if (f.size() == 4)
        m.color = {static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]), static_cast<float>(f[3])};
      m.transparent = gm.alphaMode == "BLEND";
      out.materials.push_back(std::move(m));
    }
    for (const auto& gm : g.meshes) {
      ModelMesh mm;
      if (!mesh(gm, mm)) return false;
      out.meshes.push_back(std::move(mm));
    }
    return nodes(out);
  }
};

// The depth of arrays and objects in the JSON chunk of a .glb; the glTF
// library's reader recurses per level, so deep text is refused before it.
// Empty when the chunk is within the limit, else the reason.
std::string JsonChunkTooDeep(std::string_view bytes) {
  // A .glb starts with a 12-byte header, followed by the 8-byte header of the JSON chunk, so the
  // text begins at byte 20 and its length is stored at byte 12.
  if (bytes.size() < 20) return {};  // the library reports the short header
  auto u32 = [&bytes](size_t at) {
    uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  const uint64_t length = u32(12);
  // The stated length is cut to the bytes present, so a length that is too large cannot push the
  // scan past the end.
  const std::string_view json = bytes.substr(20, static_cast<size_t>(std::min<uint64_t>(length, bytes.size() - 20)));
  int depth = 0;
  bool quoted = false;
  for (size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    // Brackets inside strings do not count, and a backslash skips the character after it so that
    // an escaped quote does not end the string. For {"a":["[["]} the depth reaches 2, not 4.
    if (quoted) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kJsonMaxDepth) return Format("its JSON is nested deeper than {0} levels", kJsonMaxDepth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return {};
}

// External files (buffers or images beside the model) are never read: a
// model is one self-contained file.
bool RefuseRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
  if (err) *err = "the model refers to an outside file (" + path + "), which is not read";
  return false;
}
bool NoFile(const std::string&, void*) { return false; }
std::string SamePath(const std::string& p, void*) { return p; }
bool RefuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
  if (err) *err = "no files are written while reading";
  return false;
}
// Pictures inside a model are not used (colours come from the materials).
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  // Answering true tells the library that the picture was handled, so a model with embedded images
  // still loads.
  return true;
}

// ---------------------------------------------------------------- writing

struct Writer {
  tinygltf::Model g;
  // Relies on the buffer the constructor adds, the only one a Writer uses. ToGlb may remove that
  // buffer at the very end, after which this must not be called.
  std::vector<unsigned char>& data() { return g.buffers[0].data; }

  Writer() {
    g.buffers.emplace_back();
    g.asset.version = "2.0";
    g.asset.generator = "kelvor";
  }

  // Appends the bytes to the shared buffer and answers the index of a new view over them. Padding
  // comes first and the offset is taken after it, so a buffer of 10 bytes would grow to 12 and the
  // view start there; glTF requires such alignment for float and 32-bit data.
  int view(const void* bytes, size_t size, int target) {
    while (data().size() % 4) data().push_back(0);
    tinygltf::BufferView v;
    v.buffer = 0;
    v.byteOffset = data().size();
    v.byteLength = size;
    v.target = target;
    const auto* b = static_cast<const unsigned char*>(bytes);
    data().insert(data().end(), b, b + size);
    g.bufferViews.push_back(v);
    return static_cast<int>(g.bufferViews.size() - 1);
  }

  template <int N>
  int floats(const std::vector<glm::vec<N, float>>& v, int type, bool minMax) {
    tinygltf::Accessor a;
    // Copies the vector's memory as it stands, which relies on glm::vec<N, float> being exactly N
    // floats: 24 positions give 24 * 4 * 3 = 288 bytes.
    a.bufferView = view(v.data(), v.size() * sizeof(float) * N, TINYGLTF_TARGET_ARRAY_BUFFER);
    a.componentType = kFloat;
    a.count = v.size();
    a.type = type;
    // glTF demands the minimum and maximum for positions, so ToGlb asks for them there and not for
    // the other attributes. They are taken per component, so the two corners need not be actual
    // vertices.
    if (minMax && !v.empty()) {
      glm::vec<N, float> lo = v[0], hi = v[0];
      for (const auto& e : v) {
        lo = glm::min(lo, e);
        hi = glm::max(hi, e);
      }
      for (int c = 0; c < N; ++c) {
        a.minValues.push_back(lo[c]);
        a.maxValues.push_back(hi[c]);
      }
    }
    g.accessors.push_back(a);
    return static_cast<int>(g.accessors.size() - 1);
  }

  int indices(const std::vector<uint32_t>& idx) {
    tinygltf::Accessor a;
    a.bufferView = view(idx.data(), idx.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
    a.count = idx.size();
    a.type = TINYGLTF_TYPE_SCALAR;
    g.accessors.push_back(a);
    return static_cast<int>(g.accessors.size() - 1);
  }
};

}  // namespace

int Model::AddNode(ModelNode node) {
  nodes.push_back(std::move(node));
  return static_cast<int>(nodes.size() - 1);
}

// Names need not be unique; the first match in node order wins, and -1 means none.
int Model::FindNode(std::string_view name) const {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == name) return static_cast<int>(i);
  return -1;
}

std::unique_ptr<Model> Model::FromGlb(std::string_view bytes, std::string name, std::string& error) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "glTF") {
    error = "not a glTF binary file";
    return nullptr;
  }
  if (bytes.size() > 0x7fffffffu) {
    error = "the file is too large";
    return nullptr;
  }
  // Has to come before the loader is called, because it is the loader's recursion that this limit
  // protects.
  if (std::string deep = JsonChunkTooDeep(bytes); !deep.empty()) {
    error = std::move(deep);
    return nullptr;
  }
  tinygltf::TinyGLTF loader;
  // Set before loading, so that a reference to an outside file ends in RefuseRead instead of
  // reaching the disk.
  loader.SetFsCallbacks({&NoFile, &SamePath, &RefuseRead, &RefuseWrite, nullptr});
  loader.SetImageLoader(&SkipImage, nullptr);
  tinygltf::Model g;
  std::string err, warn;
  bool ok = false;
  // An exception from the library is turned into the same error path as an ordinary failure, since
  // callers expect null and a message.
  try {
    ok = loader.LoadBinaryFromMemory(&g, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<unsigned int>(bytes.size()), "");
  } catch (const std::exception& e) {
    err = e.what();
  }
  if (!ok) {
    while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
    error = err.empty() ? "the glTF data could not be read" : err;
    return nullptr;
  }
  auto out = std::make_unique<Model>();
  out->name(std::move(name));
  Reader r{g, error};
  try {
    // On failure the reason is already in error, through the reference the Reader holds, and the
    // partly filled model is released with out.
    if (!r.read(*out)) return nullptr;
  } catch (const std::exception& e) {
    // Out of memory for what the file claims: refused like any bad file.
    error = std::string("the model data cannot be held (") + e.what() + ")";
    return nullptr;
  }
  return out;
}

std::string Model::ToGlb(std::string& error) const {
  Writer w;
  for (const auto& m : materials) {
    tinygltf::Material gm;
    gm.name = m.name;
    gm.pbrMetallicRoughness.baseColorFactor = {m.color.r, m.color.g, m.color.b, m.color.a};
    // Written out because glTF takes metallic as 1 when the factor is absent, which would make
    // plain colours look like metal.
    gm.pbrMetallicRoughness.metallicFactor = 0.0;
    gm.pbrMetallicRoughness.roughnessFactor = 1.0;
    if (m.transparent) gm.alphaMode = "BLEND";
    w.g.materials.push_back(gm);
  }
  for (const auto& mm : meshes) {
    tinygltf::Mesh gm;
    if (!mm.mesh) {
      error = "a model mesh is empty";
      return {};
    }
    const Mesh& m = *mm.mesh;
    std::string why;
    if (!m.Validate(&why)) {
      error = "mesh \"" + m.name + "\": " + why;
      return {};
    }
    gm.name = m.name;
    std::vector<glm::vec3> v, n;
    for (const auto& p : m.vertices) v.push_back(Mirror(p));
    for (const auto& p : m.normals) n.push_back(Mirror(p));
    // Vertex data is written once per mesh, and each sub-mesh below refers to the same accessors.
    // That is what lets Reader::mesh recognise them as shared and store one copy on the way back.
    int pos = w.floats<3>(v, TINYGLTF_TYPE_VEC3, true);
    int nor = n.empty() ? -1 : w.floats<3>(n, TINYGLTF_TYPE_VEC3, false);
    int uv = m.uv.empty() ? -1 : w.floats<2>(m.uv, TINYGLTF_TYPE_VEC2, false);
    int col = m.colors.empty() ? -1 : w.floats<4>(m.colors, TINYGLTF_TYPE_VEC4, false);
    for (int s = 0; s < m.subMeshCount(); ++s) {
      const auto& tris = m.GetTriangles(s);
      // An empty sub-mesh gets no primitive, so later ones move up when the file is read: of three
      // with the middle one empty, the third returns as the second. Its material is looked up by
      // the old number s and stays with its triangles.
      if (tris.empty()) continue;
      tinygltf::Primitive p;
      p.attributes["POSITION"] = pos;
      if (nor >= 0) p.attributes["NORMAL"] = nor;
      if (uv >= 0) p.attributes["TEXCOORD_0"] = uv;
      if (col >= 0) p.attributes["COLOR_0"] = col;
      // The corners are swapped in a copy, since the mesh is shared and must keep its own winding.
      std::vector<uint32_t> flipped(tris);
      for (size_t t = 0; t + 2 < flipped.size(); t += 3) std::swap(flipped[t + 1], flipped[t + 2]);
      p.indices = w.indices(flipped);
      p.mode = TINYGLTF_MODE_TRIANGLES;
      int mat = s < static_cast<int>(mm.materials.size()) ? mm.materials[static_cast<size_t>(s)] : -1;
      p.material = mat >= 0 && mat < static_cast<int>(materials.size()) ? mat : -1;
      gm.primitives.push_back(p);
    }
    w.g.meshes.push_back(gm);
  }
  tinygltf::Scene scene;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const auto& n = nodes[i];
    // Also guarantees that the parent has already been added to w.g.nodes when this node is
    // appended to its children below. Nodes are written in model order, so their indices carry
    // over unchanged.
    if (n.parent >= static_cast<int>(i)) {
      error = "node \"" + n.name + "\" comes before its parent";
      return {};
    }
    tinygltf::Node gn;
    gn.name = n.name;
    glm::vec3 p = Mirror(n.position);
    glm::quat q = Mirror(n.rotation);
    // Parts of the transform equal to glTF's defaults are left out; the reader then keeps the same
    // defaults from ModelNode.
    if (p != glm::vec3(0.0f)) gn.translation = {p.x, p.y, p.z};
    if (q != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) gn.rotation = {q.x, q.y, q.z, q.w};
    if (n.scale != glm::vec3(1.0f)) gn.scale = {n.scale.x, n.scale.y, n.scale.z};
    gn.mesh = n.mesh >= 0 && n.mesh < static_cast<int>(meshes.size()) ? n.mesh : -1;
    w.g.nodes.push_back(gn);
    if (n.parent < 0)
      scene.nodes.push_back(static_cast<int>(i));
    else
      w.g.nodes[static_cast<size_t>(n.parent)].children.push_back(static_cast<int>(i));
  }
  // A model without meshes has no binary data: the file then has no BIN
  // chunk and lists no buffer (an empty one is not readable).
  if (w.data().empty()) w.g.buffers.clear();
  w.g.scenes.push_back(scene);
  w.g.defaultScene = 0;
  tinygltf::TinyGLTF writer;
  std::ostringstream out;
  if (!writer.WriteGltfSceneToStream(&w.g, out, false, true)) {
    error = "the glTF data could not be written";
    return {};
  }
  return out.str();
}

bool Model::WriteGlb(const std::filesystem::path& file, std::string& error) const {
  // The bytes are complete before the file is opened, so a model that cannot be converted leaves
  // an existing file as it was. Opening it empties it.
  std::string bytes = ToGlb(error);
  if (bytes.empty()) return false;
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Covers a failed open as well, because the stream is then in a failed state and write does
  // nothing.
  if (!f) {
    error = file.string() + ": cannot be written";
    return false;
  }
  return true;
}

std::unique_ptr<Model> Model::LoadAsset(std::string_view path) {
  // Remembers failed files for the life of the process: a later request answers null without a new
  // message or another read, even if the file has since been put right. The key includes the asset
  // root, so the same name under another root is tried separately.
  static auto* failed = new std::set<std::string>();
  std::string file = "models/" + std::string(path) + ".glb";
  std::string key = (Assets::Root() / file).string();
  if (failed->count(key)) return nullptr;  // said once already
  auto bytes = Assets::ReadText(file);
  if (!bytes) {
    failed->insert(key);
    Debug::LogError(file + ": the model file is missing or cannot be read");
    return nullptr;
  }
  std::string error;
  size_t slash = path.rfind('/');
  // The model is named after the last part of the path: "vehicles/Truck" gives "Truck".
  auto model = FromGlb(*bytes, std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)), error);
  if (!model) {
    failed->insert(key);
    Debug::LogError(file + ": the model is malformed (" + error + ")");
  }
  return model;
}

const Model& Model::Placeholder() {
  // Built on the first call and never freed, so references to it and its mesh stay valid until the
  // program ends.
  static const Model* p = [] {
    auto* m = new Model();
    m->name("MissingModel");
    MeshPtr box = Primitives::Box(glm::vec3(1.0f));
    box->name = "MissingModel";
    m->meshes.push_back({box, {-1}});
    ModelNode n;
    n.name = "MissingModel";
    n.position = {0.0f, 0.5f, 0.0f};  // standing on the origin
    n.mesh = 0;
    m->AddNode(n);
    return m;
  }();
  return *p;
}

namespace {
// "Truck#TruckArm": the mesh "TruckArm" of models/Truck.glb. A mesh that
// cannot be found shows the placeholder box (logged).
MeshPtr ResolveMeshPath(const std::string& path) {
  const MeshPtr& missing = Model::Placeholder().meshes[0].mesh;
  size_t hash = path.find('#');
  if (hash == std::string::npos) {
    Debug::LogError("The mesh path \"" + path + "\" is not of the form Model#Mesh");
    return missing;
  }
  // Split at the first '#', so a later one belongs to the mesh name: "Truck#A#B" looks for the
  // mesh "A#B" in Truck.
  std::string model = path.substr(0, hash), mesh = path.substr(hash + 1);
  // A path naming the placeholder itself gets its box directly, without looking for a file of that
  // name and logging an error.
  if (model == "MissingModel") return missing;
  const Model* m = Resources::Load<Model>(model);
  if (!m) return missing;  // logged by the loader
  // The first mesh with the name is used if several share it.
  for (const auto& mm : m->meshes)
    if (mm.mesh && mm.mesh->name == mesh) return mm.mesh;
  Debug::LogError("models/" + model + ".glb has no mesh \"" + mesh + "\"");
  return missing;
}

// The constant exists for its initialiser, which runs during static initialisation and connects
// Resources::Load<Model> to LoadAsset and the paths of MeshFilter to ResolveMeshPath.
const bool kLoader = [] {
  Resources::RegisterLoader(typeid(Model), [](std::string_view path) -> std::unique_ptr<Object> {
    return Model::LoadAsset(path);
  });
  MeshFilter::SetPathResolver(&ResolveMeshPath);
  return true;
}();
}  // namespace

}  // namespace engine
