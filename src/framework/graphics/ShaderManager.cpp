/*
 * Looks a shader up in its own table, then on the platform, and stores what the platform yields so
 * that the next lookup ends at the table.
 */
#include "framework/graphics/ShaderManager.h"

ShaderManager& ShaderManager::GetInstance() {
    static ShaderManager& instance = *new ShaderManager;
    return instance;
}

Ref<platform::Shader> ShaderManager::Find(const String& name) {
    if (const auto found = shaders_.find(name); found != shaders_.end()) return found->second;
    const Ref<platform::Shader> packaged(platform::Shader::Find(name.ToUtf8()));
    if (packaged) Regist(packaged);
    return packaged;
}

void ShaderManager::Regist(const Ref<platform::Shader>& shader) {
    // A shader of the same name is replaced.
    shaders_[String::FromUtf8(shader->Name())] = shader;
}
