#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/GpuObject.h"

namespace platform {

class Texture;

// The fixed-function state that a shader puts in force.
struct PassState {
    enum class Factor { Zero, One, SrcAlpha, OneMinusSrcAlpha };
    enum class DepthTest { Off, Always, LessEqual };
    enum class Stencil { Off, Write0, Write1, NotZero };

    struct Blend {
        Factor source = Factor::One;
        Factor destination = Factor::Zero;
        Factor sourceAlpha = Factor::One;
        Factor destinationAlpha = Factor::Zero;
        bool reverseSubtract = false;

        bool operator==(const Blend&) const = default;
    };

    Blend blend;
    bool colorWrite = true;
    DepthTest depthTest = DepthTest::Off;
    bool depthWrite = false;
    Stencil stencil = Stencil::Off;
    // The program's alpha is the texel's times the vertex's, and it discards fragments whose alpha is below 0.01.
    bool cutout = false;

    bool operator==(const PassState&) const = default;
};

// One drawing pass: its state and its fragment program. The source holds state lines, a line "fragment", and GLSL
// ES 1.00:
//
//     name Some/Name
//     queue 2000
//     blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha     (colour, then alpha: source and destination factor)
//     equation Add | ReverseSubtract
//     colorWrite On | Off
//     depthTest Off | Always | LessEqual
//     depthWrite On | Off
//     stencil Off | Write0 | Write1 | NotZero
//     cutout On | Off                                           (see PassState::cutout)
//     fragment
//     void main() { gl_FragColor = texture2D(_MainTex, uv) * color; }
//
// The program may use `uv`, `color`, `_MainTex`, `_BlendColor` and `_BlendAlpha`. It is linked when first drawn with.
class Shader {
public:
    static constexpr int QUEUE_GEOMETRY = 2000;
    static constexpr int QUEUE_ALPHA_TEST = 2450;
    static constexpr int QUEUE_TRANSPARENT = 3000;

    // Throws std::invalid_argument for a state line that it does not know.
    explicit Shader(std::string_view source);

    // One of the shaders that come with this layer, or null.
    static std::shared_ptr<Shader> Find(std::string_view name);

    const std::string& Name() const { return name_; }
    int RenderQueue() const { return queue_; }
    const PassState& State() const { return state_; }

private:
    friend class Renderer;

    // Shaders with the same fragment code share one.
    struct Program {
        std::string fragment;
        GpuObject object{GpuObject::Kind::Program};
        int blendColorLocation = -1;
        int blendAlphaLocation = -1;
        bool discards = false;  // whether some fragments may leave the target and its buffers as they were

        void Use();
    };

    void ReadStateLine(std::string_view line);

    std::string name_;
    int queue_ = QUEUE_GEOMETRY;
    PassState state_;
    Program* program_ = nullptr;  // programs are never destroyed
};

// A shader with the values of its properties.
class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}

    const std::shared_ptr<Shader>& GetShader() const { return shader_; }
    // The material does not keep the texture alive. Without one it samples white.
    void SetMainTexture(const std::shared_ptr<Texture>& texture) { texture_ = texture; }
    void SetBlendColor(const Color& color) { blendColor_ = color; }
    void SetBlendAlpha(float alpha) { blendAlpha_ = alpha; }

    // Puts the whole state in force for the primitives and meshes that follow.
    bool SetPass() const;

private:
    std::shared_ptr<Shader> shader_;
    std::weak_ptr<Texture> texture_;
    Color blendColor_ = OPAQUE_WHITE;
    float blendAlpha_ = 1;
};

}  // namespace platform
