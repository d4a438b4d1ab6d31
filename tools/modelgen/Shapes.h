#pragma once
// Flat-shaded low-poly shapes (boxes, cylinders, cones, wedges, beams) added
// to one mesh, a sub-mesh per material.
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/model/Model.h"

namespace modelgen {

enum class Axis { X, Y, Z };

class Shape {
 public:
  explicit Shape(std::string name) : name_(std::move(name)) {}
  // A box of `size` centred on `center`, turned by `rot` about its centre.
  Shape& Box(const glm::vec3& center, const glm::vec3& size, int mat, const glm::quat& rot = {1, 0, 0, 0});
  // A cylinder (or a cone when topRadius is 0) centred on `center` along the axis.
  Shape& Cylinder(const glm::vec3& center, float radius, float length, Axis axis, int mat, int segments = 12,
                  float topRadius = -1.0f);
  // A wedge: the box's bottom, its back (-z) side and a slope from the top of
  // the back down to the bottom of the front (+z).
  Shape& Wedge(const glm::vec3& center, const glm::vec3& size, int mat, const glm::quat& rot = {1, 0, 0, 0});
  // A square bar from a to b.
  Shape& Beam(const glm::vec3& a, const glm::vec3& b, float width, float height, int mat);
  bool empty() const { return faces_.empty(); }
  // The mesh and the material of each of its sub-meshes.
  engine::ModelMesh Finish() const;

 private:
  struct Face {
    std::vector<glm::vec3> points;
    glm::vec3 normal;
    int mat;
  };
  void face(std::vector<glm::vec3> poly, const glm::vec3& inside, int mat);
  std::string name_;
  std::vector<Face> faces_;
};

}  // namespace modelgen
