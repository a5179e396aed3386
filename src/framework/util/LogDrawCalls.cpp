#include "framework/graphics/Material.h"
#include "framework/image/Image.h"
#include "framework/util/Log.h"

namespace {

String NameOf(const Image& image) {
    return image.GetName().IsEmpty() ? u"unknown" : image.GetName();
}

String NameOf(const Material& material) {
    const String name = Concat(material.RenderQueue(), u' ', String::FromUtf8(material.GetShader()->Name()));
    return material.GetImage() ? Concat(name, u" : ", NameOf(*material.GetImage())) : name;
}

}  // namespace

void Log::AddLogDrawCall(const String& name, int count) {
    drawCallLog_[name] += count;
}

void Log::AddLogDrawCall(const Image* image, int count) {
    AddLogDrawCall(image ? NameOf(*image) : u"null", count);
}

void Log::AddLogDrawCall(const Material* material, int count) {
    AddLogDrawCall(material ? NameOf(*material) : u"null", count);
}

const std::map<String, int>& Log::EndLogDrawCall() {
    IsLoggingDrawCall = false;
    return drawCallLog_;
}
