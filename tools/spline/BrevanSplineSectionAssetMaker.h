/*
 * Holds the settings of the profile maker together with its last result. UpdateMesh hands the
 * settings to CreateSectionMesh, which takes uvList by reference and may rewrite it, and stores
 * the outcome in sectionMesh whether or not a preview is shown. The horizontal texture settings
 * have no storage of their own: they live in the inherited textureUnitSize and textureUVOffset.
 */
#pragma once
// Turns a spline into a cross-section profile: a chain of vertices with
// texture coordinates, optionally closed into a ring with an inner scaled
// copy and a strip joining the two. The profile is kept in sectionMesh; the
// maker can show it extruded straight ahead as a preview instead.
#include <string>
#include <vector>

#include "tools/spline/BrevanSplineMeshMaker.h"

// Custom takes its coordinates from uvList; the other two compute them.
enum class SectionHorizontalUvMode : int { StretchingFill = 0, FixLength = 1, Custom = 2 };
// Read in FixLength mode, where the section may cover just part of the texture.
enum class SectionHorizontalUvAlign : int { Left = 0, Middle = 1, Right = 2 };
enum class HollowPivot : int { VertesCenter = 0, LocalPivot = 1, WorldPivot = 2 };

class BrevanSplineSectionAssetMaker : public BrevanSplineMeshMaker {
  KELVOR_TYPE(BrevanSplineSectionAssetMaker, BrevanSplineMeshMaker)

 public:
  bool hollowShapeCapFlag = false;
  // Scale of the inner copy about the pivot, per axis; all zero means an open profile without an
  // inner copy.
  glm::vec3 hollowShapePercent{0.0f};
  HollowPivot hollowPivot = HollowPivot::LocalPivot;
  bool mirrorX = false, mirrorY = false, mirrorZ = false;
  SectionHorizontalUvMode uvMode = SectionHorizontalUvMode::StretchingFill;
  // Input in Custom mode when long enough, otherwise output: an update replaces its contents.
  std::vector<float> uvList;
  SectionHorizontalUvAlign uvAlign = SectionHorizontalUvAlign::Middle;
  float preViewDistance = 1.0f;
  std::string meshInfo;
  engine::MeshPtr sectionMesh;

  float uvUnitLength() const { return textureUnitSize.x; }
  void uvUnitLength(float v) { textureUnitSize.x = v; }
  // The y component is a repeat count here, not a length, so changing textureUnitSize.y changes
  // the tiling.
  float uvTileValue() const { return textureUnitSize.y; }
  void uvTileValue(float v) { textureUnitSize.y = v; }
  float uvOffset() const { return textureUVOffset.x; }
  void uvOffset(float v) { textureUVOffset.x = v; }
  // A negative distance also counts as a preview and extrudes towards negative z.
  bool preView() const { return preViewDistance != 0.0f; }

  void UpdateMesh() override;
  engine::MeshPtr CreateSectionMesh(bool useWorldPosition, engine::Spline* sectionSpline, bool mirrorX, bool mirrorY,
                                    bool mirrorZ, std::vector<float>& uvList, SectionHorizontalUvAlign uvAlign,
                                    SectionHorizontalUvMode uvMode, float uvUnitLength, float uvTileValue,
                                    float uvOffset, const glm::vec3& hollowShapePercent, bool hollowShapeCapFlag,
                                    HollowPivot hollowPivot, NormalDirection normalDirection,
                                    std::vector<float>& meshSegmentPointTfs, MeshSegmentExtrusion extrusion,
                                    float extrusionParameter, float fromTF, float toTF);
  static engine::MeshPtr CreatePreviewMesh(const engine::Transform* target, const engine::Mesh* sectionMesh,
                                           float distance, const glm::vec3& hollowShapePercent,
                                           bool hollowShapeCapFlag);
  static float CaculateUVValue(float distance, float totalLength, SectionHorizontalUvAlign uvAlign,
                               SectionHorizontalUvMode uvMode, float uvUnitLength, float uvTileValue, float uvOffset);
  static glm::vec3 InverseValue(const glm::vec3& v, bool mirrorX, bool mirrorY, bool mirrorZ);
  template <class T>
  static std::vector<T> GetDoubleWithAddReverse(const std::vector<T>& array) {
    // {a, b, c} becomes {a, b, c, c, b, a}; the last element appears twice in a row.
    std::vector<T> out(array.begin(), array.end());
    out.insert(out.end(), array.rbegin(), array.rend());
    return out;
  }
};
