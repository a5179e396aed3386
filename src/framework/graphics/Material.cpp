/*
 * Joins a shader to an image and creates the platform material on first use, binding the image's
 * texture again at each request.
 */
#include "framework/graphics/Material.h"

#include "framework/image/Image.h"

Material::Material(const Ref<platform::Shader>& shader, const Ref<Image>& image)
    : key_(String::FromUtf8(shader->Name())), shader_(shader), image_(image), renderQueue_(shader->RenderQueue()) {}

Material::Material(const platform::Material& material, const Ref<Image>& image)
    : Material(Ref(material.GetShader()), image) {
    // Takes over the given material's settings; the call below then replaces its texture with this
    // image's.
    material_ = material;
    GetMaterial();
}

void Material::SetRenderQueueOffset(int offset) {
    renderQueueOffset_ = offset;
    renderQueue_ = shader_->RenderQueue() + offset;
}

platform::Material& Material::GetMaterial() {
    if (!material_) material_.emplace(shader_.Shared());
    if (image_) material_->SetMainTexture(image_->GetImage().Shared());
    return *material_;
}

bool Material::SetPass(int /*pass*/) {
    return GetMaterial().SetPass();
}
