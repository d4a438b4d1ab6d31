/*
 * Registers the fields of Material and MeshRenderer under the names given as strings.
 */
#include "play/MeshRenderer.h"

KELVOR_REGISTER(Material) { r.Field("color", &Material::color).Field("mainTexture", &Material::mainTexture); }

KELVOR_REGISTER(MeshRenderer) { r.Field("material", &MeshRenderer::material).Field("enabled", &MeshRenderer::enabled); }
