/*
 * Ties each GL name to the number of the context that made it, so that owners can outlive contexts
 * and die on any thread. A destructor makes no GL call but puts the name on a shared list, which
 * DeleteAbandoned empties later. ForgetContext raises the number when a context goes, after which
 * Create gives each surviving owner a new object. A mutex guards the list, since owners may add to
 * it from other threads.
 */
#include "platform/GpuObject.h"

#include <GLES3/gl3.h>

#include <mutex>
#include <vector>

namespace platform {
namespace {

struct Abandoned {
    GpuObject::Kind kind;
    GLuint name;
};

struct Registry {
    std::mutex mutex;
    // Starts above the 0 of a new GpuObject, so the first Create always makes an object.
    unsigned context = 1;  // counts the contexts of this run
    std::vector<Abandoned> abandoned;
};

// Never destroyed, since the owner of an object may be a static.
Registry& GetRegistry() {
    static Registry& registry = *new Registry;
    return registry;
}

// Gives a name in the current context, which must exist.
GLuint Generate(GpuObject::Kind kind) {
    GLuint name = 0;
    switch (kind) {
        case GpuObject::Kind::Texture: glGenTextures(1, &name); break;
        case GpuObject::Kind::Renderbuffer: glGenRenderbuffers(1, &name); break;
        case GpuObject::Kind::Framebuffer: glGenFramebuffers(1, &name); break;
        case GpuObject::Kind::Buffer: glGenBuffers(1, &name); break;
        case GpuObject::Kind::VertexArray: glGenVertexArrays(1, &name); break;
        case GpuObject::Kind::Program: name = glCreateProgram(); break;
    }
    return name;
}

void Delete(const Abandoned& object) {
    switch (object.kind) {
        case GpuObject::Kind::Texture: glDeleteTextures(1, &object.name); break;
        case GpuObject::Kind::Renderbuffer: glDeleteRenderbuffers(1, &object.name); break;
        case GpuObject::Kind::Framebuffer: glDeleteFramebuffers(1, &object.name); break;
        case GpuObject::Kind::Buffer: glDeleteBuffers(1, &object.name); break;
        case GpuObject::Kind::VertexArray: glDeleteVertexArrays(1, &object.name); break;
        case GpuObject::Kind::Program: glDeleteProgram(object.name); break;
    }
}

}  // namespace

GpuObject::~GpuObject() {
    if (name_ == 0) return;
    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.mutex);
    // A name from an earlier context is dropped: the same number may by now belong to another
    // object.
    if (context_ == registry.context) registry.abandoned.push_back({kind_, name_});
}

// After a change of context the old name is overwritten, not deleted, as it went with its context.
// A true result tells the caller that the object is empty and has to be filled again.
bool GpuObject::Create() {
    const unsigned context = GetRegistry().context;
    if (context_ == context) return false;
    name_ = Generate(kind_);
    context_ = context;
    return true;
}

void GpuObject::DeleteAbandoned() {
    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.mutex);
    for (const Abandoned& object : registry.abandoned) Delete(object);
    registry.abandoned.clear();
}

unsigned GpuObject::CurrentContext() {
    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.mutex);
    return registry.context;
}

void GpuObject::ForgetContext() {
    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.mutex);
    // These names die with their context; deleting them in the next one could hit its new objects.
    // Clearing and counting under one lock keeps a dying owner from adding an old name in between.
    registry.abandoned.clear();
    ++registry.context;
}

}  // namespace platform
