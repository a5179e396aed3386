#pragma once

#include "framework/compat/Types.h"
#include "platform/Shader.h"

class Image;

// A shader variant paired with the image that it draws. Mesh batches are kept and ordered by material.
class Material {
public:
    // The image is null for shapes.
    Material(const Ref<platform::Shader>& shader, const Ref<Image>& image);
    Material(const platform::Material& material, const Ref<Image>& image);

    int GetRenderQueueOffset() const { return renderQueueOffset_; }
    void SetRenderQueueOffset(int offset);
    int RenderQueue() const { return renderQueue_; }
    const Ref<platform::Shader>& GetShader() const { return shader_; }
    const Ref<Image>& GetImage() const { return image_; }

    // Bound to the image's present texture.
    platform::Material& GetMaterial();
    // A shader has one pass, whatever `pass` says.
    bool SetPass(int pass = 0);
    // Also true before the first use.
    bool IsDisposed() const { return !material_; }
    void Dispose() { material_.reset(); }

    String key_;
    bool UntiColor = false;  // draws without vertex colours

private:
    Ref<platform::Shader> shader_;
    Ref<Image> image_;
    std::optional<platform::Material> material_;
    int renderQueueOffset_ = 0;
    int renderQueue_ = 0;
};
