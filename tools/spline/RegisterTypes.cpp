// The types of kelvor_tools_spline registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"

#include "tools/spline/BrevanSplineMeshMaker.h"
#include "tools/spline/BrevanSplinePlaneMaker.h"
#include "tools/spline/BrevanSplineRectangleMaker.h"
#include "tools/spline/BrevanSplineSectionAssetMaker.h"
#include "tools/spline/BrevanSplineConnector.h"
#include "tools/spline/SplineWalker.h"

KELVOR_LIBRARY_TYPES(kelvor_tools_spline) {
  r.Add<BrevanSplineMeshMaker>();
  r.Add<BrevanSplinePlaneMaker>();
  r.Add<BrevanSplineFenceMaker>();
  r.Add<BrevanSplineRoadMaker>();
  r.Add<BrevanSplineMeshBuilder>();
  r.Add<BrevanSplineRectangleMaker>();
  r.Add<BrevanSplineSectionAssetMaker>();
  r.Add<BrevanSplineConnector>();
  r.Add<BrevanSplineSegmentManager>();
  r.Add<BrevanSplineSelector>();
  r.Add<BrevanSplineCustom>();
  r.Add<SplineWalker>();
}
