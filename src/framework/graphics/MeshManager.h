#pragma once

#include <unordered_map>
#include <vector>

#include "framework/compat/Types.h"
#include "framework/graphics/MeshBuilder.h"

class Graphics;
class Material;
class Offscreen;

// Collects a context's primitives by material between BeginMesh and EndMesh, and orders the batches by render queue.
class MeshManager {
public:
    static constexpr float DEPTH_MAX = 1500000;

    // What one material holds in one depth layer.
    struct LayerMesh {
        Ref<::Material> Material;
        Ref<MeshBuilder::Layer> Layer;
        int Queue = 0;
    };

    // With an offscreen the batches become retained meshes.
    MeshManager(Graphics& g, Offscreen* offscreen, bool dynamic)
        : graphics_(&g), dynamic_(dynamic), offscreen_(offscreen) {}
    // Takes the other's settings, and none of its batches.
    explicit MeshManager(const MeshManager& other) : MeshManager(*other.graphics_, other.offscreen_, other.dynamic_) {}
    MeshManager& operator=(const MeshManager&) = delete;

    const Ref<MeshBuilder>& GetMeshBuilder(const Ref<Material>& material);
    void BeginMesh();
    void EndMesh();
    // Ends a paint that added to a static batch, or took from it, without beginning it anew.
    void EndAlterRender();
    // Clears `change` in every group.
    void ClearChanges();
    void RenderMesh(const platform::Matrix4& matrix);
    void RenderMeshGL(const platform::Matrix4& matrix);
    // Draws the retained meshes of one layer mesh.
    static void DrawLayerMesh(const LayerMesh& layerMesh, const platform::Matrix4& matrix);
    bool CheckBrokenMesh() const;
    void Clear();

    bool IsDynamic() const { return dynamic_; }
    bool HasOffscreen() const { return offscreen_ != nullptr; }
    Graphics& GetGraphics() const { return *graphics_; }

    float CurrentDepth = MeshBuilder::Layer::DEPTH_MAX;
    int CurrentDepthLayer = 0;
    bool AlterStaticMesh = false;
    std::unordered_map<const Material*, Ref<MeshBuilder>> meshList_;  // sortedMeshList_ keeps the keys alive
    std::vector<LayerMesh> layerMeshes_;                              // of the batch ended last, in drawing order
    Ref<MeshRecord> meshRecord_;                                      // while set, it records all new indices
    Vector<Ref<MeshRecord>> meshRecordList_;

private:
    struct Batch {
        Ref<Material> material;
        Ref<MeshBuilder> builder;
    };

    template <class Predicate>
    void DropBatches(Predicate drop);
    template <class Draw>
    void ForEachLayerMesh(Draw draw);
    void UpdateLayerMeshes(bool changedOnly);

    Graphics* graphics_ = nullptr;
    bool dynamic_ = true;
    Offscreen* offscreen_ = nullptr;
    std::vector<Batch> sortedMeshList_;
};
