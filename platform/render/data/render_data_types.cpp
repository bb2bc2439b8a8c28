#include "platform/render/data/render_data_types.h"

#include "platform/render/data/camera.h"
#include "platform/render/data/light.h"
#include "platform/render/data/mesh_renderer.h"
#include "platform/render/data/model_renderer.h"
#include "platform/render/data/sky.h"

namespace engine {

void RegisterRenderDataTypes(ClassDb& db) {
  db.Register<Camera, Behaviour>("Camera");
  db.Register<Light, Behaviour>("Light");
  db.Register<MeshRenderer, Behaviour>("MeshRenderer");
  db.Register<ModelRenderer, Behaviour>("ModelRenderer");
  db.Register<Skybox, Behaviour>("Skybox");
}

}  // namespace engine
