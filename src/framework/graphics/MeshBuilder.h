#pragma once

#include <span>
#include <vector>

#include "framework/compat/Types.h"
#include "platform/Mesh.h"

class MeshManager;
class MeshRecord;

// The batch of one material. Each primitive lies a step nearer than the one before it in any batch of the manager, so
// the depth test restores the order of the calls.
class MeshBuilder {
public:
    static constexpr int QUAD_INDICES[] = {0, 1, 2, 0, 2, 3};

    // As much geometry as one mesh holds.
    struct Group {
        int VertexCount() const { return static_cast<int>(verticies.size()); }
        int IndexCount() const { return static_cast<int>(indicies.size()); }
        // Drops the index positions listed in removeIndicies, and their vertices, and moves the records along.
        void UpdateRemoveMesh(const Vector<Ref<MeshRecord>>& records);

        std::vector<platform::Vertex> verticies;
        std::vector<int> indicies;
        platform::Mesh mesh;
        int head = 0;  // the first vertex of the primitive being added
        std::vector<int> removeIndicies;
        bool change = false;
    };

    // Covers all layers with a lower number.
    struct Layer {
        static constexpr float DEPTH_MAX = 1498976;

        explicit Layer(int number) : layer(number), groups{New<Group>()} {}
        Group& Current() const { return *groups[currentGroup]; }
        int GetIndexCount() const;

        int layer = 0;
        Vector<Ref<Group>> groups;
        int currentGroup = 0;
    };

    MeshBuilder(MeshManager& manager, bool withColors);

    // Starts a primitive; its indices count from its own first vertex.
    void ReadyAddition();
    void AddVertex(float x, float y, float z, const platform::Color& color) { AddVertex(x, y, z, 0, 0, color); }
    void AddVertex(const platform::Vector3& point, const platform::Color& color) {
        AddVertex(point.x, point.y, point.z, color);
    }
    void AddVertex(float x, float y, float z, float u, float v, const platform::Color& color);
    void AddIndicies(std::span<const int> tris);
    void AddQuadIndicies() { AddIndicies(QUAD_INDICES); }
    // A whole primitive. The corners run clockwise from the top left; (tu, tv) is the texture's bottom left.
    void AddQuad(const FixedArray<platform::Vector3, 4>& vertices, float tu, float tv, float tw, float th,
                 const platform::Color& color = platform::OPAQUE_WHITE);

    int GetTriangleCount() const;
    const Ref<Layer>& GetLayer();
    static platform::Mesh& ConvertMesh(Group& group);
    void Reset();
    void Dispose();

    std::vector<Ref<Layer>> layers;  // in order of first use
    bool vertexColor = true;
    int emptyFrames = 0;

private:
    Group& CurrentGroup() const;

    MeshManager* meshMan = nullptr;
    Layer* currentLayer = nullptr;
    float DEPTH_SCALE = 1;
    float DEPTH_STEP = 0;
};

// Where the indices of some primitives lie, so that they can be taken out of a static batch again.
class MeshRecord {
public:
    struct Range {
        int first = 0;
        int length = 0;
    };

    void Add(const Ref<MeshBuilder::Group>& group, int index, int length);
    void Dispose();

    Vector<Ref<MeshBuilder::Group>> Groups;
    Vector<Range> Indicies;  // in step with Groups
};
