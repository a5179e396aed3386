#pragma once

#include <unordered_map>

#include "framework/compat/Types.h"
#include "platform/Shader.h"

// The shaders made so far, by name.
class ShaderManager {
public:
    static ShaderManager& GetInstance();

    // Null when neither this table nor the platform has one of that name.
    Ref<platform::Shader> Find(const String& name);
    void Regist(const Ref<platform::Shader>& shader);

private:
    std::unordered_map<String, Ref<platform::Shader>> shaders_;
};
