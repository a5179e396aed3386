/*
 * Caches materials by image, and under each image by a key made of shader name, tint and queue
 * offset. A request lets ShaderBuilder turn the context's state into a shader name and looks that
 * up. On a miss the shader comes from ShaderManager, or is built and registered there, and the new
 * material is stored. Copies of a given material for another image share the same cache.
 */
#include "framework/graphics/MaterialManager.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Material.h"
#include "framework/graphics/ShaderBuilder.h"
#include "framework/graphics/ShaderManager.h"
#include "framework/image/Image.h"

namespace {

// With three decimals, whatever the locale.
String ChannelText(float channel) {
    const int thousandths = ToInt(channel * 1000 + 0.5f);
    // Adding 1000 and cutting off the first digit keeps leading zeros: 0.05 gives 50, then 1050,
    // then "0.050".
    return Concat(thousandths / 1000, u'.', Concat(1000 + thousandths % 1000).Substring(1));
}

// An offset of 2 without a tint adds ",q+2"; a negative number brings its own sign. With neither,
// the key equals the shader name, which the plain lookup in GetMaterial relies on.
String KeyOf(const String& shaderName, const platform::Color* tint, int queueOffset) {
    String key = shaderName;
    if (tint)
        key += Concat(u':', ChannelText(tint->r), u' ', ChannelText(tint->g), u' ', ChannelText(tint->b), u' ',
                      ChannelText(tint->a));
    if (queueOffset != 0) key += Concat(u",q", queueOffset > 0 ? u"+" : u"", queueOffset);
    return key;
}

Ref<platform::Shader> FindOrCompile(const ShaderBuilder& builder) {
    ShaderManager& shaders = ShaderManager::GetInstance();
    if (Ref<platform::Shader> shader = shaders.Find(builder.GetName())) return shader;
    const Ref<platform::Shader> shader = builder.ToShader();
    shaders.Regist(shader);
    return shader;
}

}  // namespace

MaterialManager& MaterialManager::GetInstance() {
    // Never destroyed, so code that runs during static destruction can still reach it.
    static MaterialManager& instance = *new MaterialManager;
    return instance;
}

Ref<Material> MaterialManager::GetMaterial(Graphics& g, const Ref<Image>& image,
                                           std::span<const platform::Color> colors, float alpha, bool clipRegion,
                                           int opaTransOrder, bool clearDepth, bool clearColor, bool clearStencil) {
    ShaderBuilder builder;
    builder.Init(g, image, colors, alpha, clipRegion, opaTransOrder, clearDepth, clearColor, clearStencil);
    const String& name = builder.GetName();
    // The blend colour enters the key only if the shader uses it; otherwise each new colour would
    // make a needless material.
    const platform::Color* tint = builder.useBlendColor ? &g.blendColor_ : nullptr;
    const int queueOffset = g.GetRenderQueue();

    // The plain key is the name itself, and costs no allocation.
    auto& materials = MaterialsOf(image);
    // A missing key leaves a null entry, filled below through the reference. Should the shader
    // fail with an exception, the entry stays null and the next request tries again.
    Ref<Material>& material = tint || queueOffset != 0 ? materials[KeyOf(name, tint, queueOffset)] : materials[name];
    if (material) return material;

    material = New<Material>(FindOrCompile(builder), image);
    material->key_ = KeyOf(name, tint, queueOffset);
    material->UntiColor = builder.untiColor;
    material->SetRenderQueueOffset(queueOffset);
    // The tint is not part of the shader name, so it has to be set on the material itself.
    if (tint) {
        material->GetMaterial().SetBlendAlpha(tint->a);
        material->GetMaterial().SetBlendColor({tint->r, tint->g, tint->b, 1});
    }
    return material;
}

Ref<Material> MaterialManager::GetMaterial(Graphics& g, const Ref<Image>& image, float alpha, bool clipRegion,
                                           int opaTransOrder, bool clearDepth, bool clearColor, bool clearStencil) {
    return GetMaterial(g, image, {}, alpha, clipRegion, opaTransOrder, clearDepth, clearColor, clearStencil);
}

Ref<Material> MaterialManager::GetMaterial(Graphics& g, bool clearDepth, bool clearColor, bool clearStencil) {
    return GetMaterial(g, nullptr, {}, 1, false, -1, clearDepth, clearColor, clearStencil);
}

Ref<Material> MaterialManager::GetMaterial(Material& material, const Ref<Image>& image) {
    // Later requests return the first copy, so settings changed on `material` afterwards do not
    // reach it.
    Ref<Material>& copy = MaterialsOf(image)[material.key_];
    if (!copy) {
        copy = New<Material>(material.GetMaterial(), image);
        copy->SetRenderQueueOffset(material.GetRenderQueueOffset());
    }
    return copy;
}

std::unordered_map<String, Ref<Material>>& MaterialManager::MaterialsOf(const Ref<Image>& image) {
    // Disposed images are swept only when a new image arrives, so a hit costs one lookup. The null
    // entry of shapes survives the sweep.
    if (const auto found = materlas_.find(image.Get()); found != materlas_.end()) return found->second.byKey;
    // Grey copies and render targets come and go; without this their materials would pile up.
    std::erase_if(materlas_, [](const auto& entry) { return entry.second.image && entry.second.image->IsDisposed(); });
    return materlas_.emplace(image.Get(), ImageMaterials{image, {}}).first->second.byKey;
}
