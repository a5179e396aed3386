/*
 * Turns a shader's text into fixed-function state and a GL program. The constructor splits the
 * text at the "fragment" line, reads the state lines at once and only looks up a Program for the
 * rest; compiling and linking wait until Program::Use, so a Shader can be made without a GL
 * context. Programs are shared by fragment text, so shaders that differ only in state use one GL
 * program. Material::SetPass copies a shader's state and the material's values into the Renderer's
 * current pass.
 */
#include "platform/Shader.h"

#include <GLES3/gl3.h>

#include <initializer_list>
#include <map>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "platform/Renderer.h"

namespace platform {
namespace {

// Positions arrive projected, so that draws under different matrices can be joined.
constexpr const char* VERTEX_SOURCE = R"(#version 100
attribute vec3 position;
attribute vec2 texcoord;
attribute vec4 tint;
varying vec2 uv;
varying vec4 color;
void main() {
    gl_Position = vec4(position, 1.0);
    uv = texcoord;
    color = tint;
}
)";

// Goes in front of each fragment program. GLSL wants #version before anything else but blanks and
// comments, so the text starts right after the opening bracket, and a shader's own code must not
// repeat the line.
constexpr const char* FRAGMENT_PROLOGUE = R"(#version 100
precision highp float;
varying vec2 uv;
varying vec4 color;
uniform highp sampler2D _MainTex;
uniform vec4 _BlendColor;
uniform float _BlendAlpha;
)";

// The blended ones give alpha its own factors, One and OneMinusSrcAlpha, so that coverage adds up
// in the target: alpha 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where SrcAlpha as the source
// factor would give 0.5.
constexpr std::string_view BUILT_IN_SOURCES[] = {
    "name Gui/Opaque\nfragment\nvoid main() { gl_FragColor = texture2D(_MainTex, uv); }",
    "name Gui/Blended\nblend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha\n"
    "fragment\nvoid main() { gl_FragColor = texture2D(_MainTex, uv); }",
    "name Gui/Text\nblend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha\n"
    "fragment\nvoid main() { gl_FragColor = vec4(color.rgb, color.a * texture2D(_MainTex, uv).a); }",
};

// The position of the next word among the choices.
template <class Result>
Result ReadChoice(std::istream& words, std::initializer_list<std::string_view> choices) {
    std::string word;
    words >> word;
    // The index becomes the enum's value, so the choices must stand in the order of the
    // enumerators: "LessEqual" is third, which gives 2. For a bool the word for false comes first.
    // A missing word matches nothing and throws as well.
    int index = 0;
    for (const std::string_view choice : choices) {
        if (choice == word) return static_cast<Result>(index);
        ++index;
    }
    throw std::invalid_argument("unknown word in a shader's state: " + word);
}

PassState::Factor ReadFactor(std::istream& words) {
    return ReadChoice<PassState::Factor>(words, {"Zero", "One", "SrcAlpha", "OneMinusSrcAlpha"});
}

void AttachStage(GLuint program, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    // The result is not asked for here: a stage that fails to compile makes the link fail, and
    // Link reports that.
    glCompileShader(shader);
    glAttachShader(program, shader);
    // Only marks the shader for deletion; GL keeps it for as long as it is attached to the
    // program.
    glDeleteShader(shader);
}

void Link(GLuint program, const std::string& fragment) {
    AttachStage(program, GL_VERTEX_SHADER, VERTEX_SOURCE);
    AttachStage(program, GL_FRAGMENT_SHADER, (FRAGMENT_PROLOGUE + fragment).c_str());
    // Attribute locations take effect at the next link, so they are bound before glLinkProgram.
    glBindAttribLocation(program, Renderer::POSITION_ATTRIBUTE, "position");
    glBindAttribLocation(program, Renderer::TEXCOORD_ATTRIBUTE, "texcoord");
    glBindAttribLocation(program, Renderer::COLOR_ATTRIBUTE, "tint");
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return;
    char log[512] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    throw std::runtime_error("the graphics driver refuses a shader: " + std::string(log) + fragment);
}

}  // namespace

Shader::Shader(std::string_view source) {
    // The newline on each side keeps the word from matching inside another line, and it means that
    // at least one line must precede "fragment".
    constexpr std::string_view separator = "\nfragment\n";
    const size_t split = source.find(separator);
    if (split == std::string_view::npos) throw std::invalid_argument("a shader has no fragment program");

    std::istringstream lines{std::string(source.substr(0, split))};
    for (std::string line; std::getline(lines, line);) ReadStateLine(line);

    // A map does not move its elements when it grows, so the pointers that shaders hold stay
    // valid.
    static auto& programs = *new std::map<std::string, Program>;
    const std::string fragment(source.substr(split + separator.size()));
    program_ = &programs[fragment];
    program_->fragment = fragment;
    // A plain text search: the word in a comment or a longer name sets it too, so it may be true
    // without need, but it is not false for a program that discards.
    program_->discards = fragment.find("discard") != std::string::npos;
}

void Shader::ReadStateLine(std::string_view line) {
    std::istringstream words{std::string(line)};
    std::string key;
    words >> key;
    PassState::Blend& blend = state_.blend;
    if (key == "name") {
        words >> name_;
    } else if (key == "queue") {
        words >> queue_;
    } else if (key == "blend") {
        for (auto* factor : {&blend.source, &blend.destination, &blend.sourceAlpha, &blend.destinationAlpha}) {
            *factor = ReadFactor(words);
        }
    } else if (key == "equation") {
        blend.reverseSubtract = ReadChoice<bool>(words, {"Add", "ReverseSubtract"});
    } else if (key == "colorWrite") {
        state_.colorWrite = ReadChoice<bool>(words, {"Off", "On"});
    } else if (key == "depthTest") {
        state_.depthTest = ReadChoice<PassState::DepthTest>(words, {"Off", "Always", "LessEqual"});
    } else if (key == "depthWrite") {
        state_.depthWrite = ReadChoice<bool>(words, {"Off", "On"});
    } else if (key == "cutout") {
        state_.cutout = ReadChoice<bool>(words, {"Off", "On"});
    } else if (key == "stencil") {
        state_.stencil = ReadChoice<PassState::Stencil>(words, {"Off", "Write0", "Write1", "NotZero"});
    } else {
        // An unknown key, and so a blank line too, takes the same way out as a value that cannot
        // be read, such as "queue high".
        words.setstate(std::ios::failbit);
    }
    if (!words) throw std::invalid_argument("unreadable line in a shader's state: " + std::string(line));
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    // Made on the first call and kept, so later calls for one name return the same Shader.
    static const auto& shaders = *[] {
        auto* made = new std::vector<std::shared_ptr<Shader>>;
        for (const std::string_view source : BUILT_IN_SOURCES) made->push_back(std::make_shared<Shader>(source));
        return made;
    }();
    for (const auto& shader : shaders) {
        if (shader->Name() == name) return shader;
    }
    return nullptr;
}

void Shader::Program::Use() {
    // Create is true when the GL object is new and still empty. Uniform locations belong to a
    // link, so they are fetched again with it; one that the program does not use is -1, which
    // glUniform calls ignore.
    if (object.Create()) {
        Link(object.Name(), fragment);
        blendColorLocation = glGetUniformLocation(object.Name(), "_BlendColor");
        blendAlphaLocation = glGetUniformLocation(object.Name(), "_BlendAlpha");
    }
    glUseProgram(object.Name());
}

bool Material::SetPass() const {
    Renderer& renderer = Renderer::Get();
    // Replaces the whole pass, so the blend values must be set after it. A texture that has died
    // locks to null.
    renderer.pass = Renderer::StateOf(*shader_, texture_.lock());
    renderer.pass.blendColor = blendColor_;
    renderer.pass.blendAlpha = blendAlpha_;
    return true;
}

}  // namespace platform
