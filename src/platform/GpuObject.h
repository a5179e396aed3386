#pragma once

namespace platform {

// Owns the name of one object of the GL context. The owner may die on any thread and after the context: the object is
// deleted by the main thread, once no queued draw can need it, or goes with its context.
class GpuObject {
public:
    enum class Kind { Texture, Renderbuffer, Framebuffer, Buffer, VertexArray, Program };

    explicit GpuObject(Kind kind) : kind_(kind) {}
    GpuObject(const GpuObject&) = delete;
    GpuObject& operator=(const GpuObject&) = delete;
    ~GpuObject();

    // Makes the object unless the current context has it already. True when it is new.
    bool Create();
    unsigned Name() const { return name_; }

    // Main thread only.
    static void DeleteAbandoned();
    static void ForgetContext();
    // Counts the contexts of this run; objects of an earlier one are gone.
    static unsigned CurrentContext();

private:
    Kind kind_;
    unsigned name_ = 0;
    unsigned context_ = 0;
};

}  // namespace platform
