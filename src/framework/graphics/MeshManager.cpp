/*
 * Keeps one builder per material and turns their contents into a list of layer meshes in drawing
 * order. BeginMesh empties the builders and puts the depth back to the farthest, GetMeshBuilder
 * hands them out during the paint, and EndMesh or EndAlterRender rebuilds the list that RenderMesh
 * then draws. With an offscreen, groups are drawn as retained meshes; without one, their vertices
 * are sent anew at each draw.
 */
#include "framework/graphics/MeshManager.h"

#include <algorithm>

#include "framework/app/IApplication.h"
#include "framework/form/FormBase.h"
#include "framework/form/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Material.h"
#include "framework/image/Image.h"
#include "framework/util/Log.h"
#include "platform/Gpu.h"

namespace {

// Counted in calls of EndMesh made while the main window is on top; at other times the count
// stands still.
constexpr int IDLE_BATCHES_TO_EXPIRE = 100;
// Makes the layer outweigh the render queue as long as queues stay from 0 to 99999: queue 3000 in
// layer 1 sorts as 103000, after all of layer 0.
constexpr int QUEUES_PER_LAYER = 100000;
constexpr float FARTHEST_SCREEN_Z = -99.9f;

using LayerMeshes = std::vector<MeshManager::LayerMesh>;

bool IsBroken(const Material& material) {
    return material.IsDisposed() || (material.GetImage() && material.GetImage()->IsDisposed());
}

// While a window covers the main screen, that screen's batches are about to be needed again.
bool IsMainWindowOnTop() {
    FormManagerBase* forms = IApplication::HasCurrentApp() ? IApplication::GetCurrentApp().GetFormManager() : nullptr;
    const Ref<FormBase> top = forms ? forms->GetTopForm() : nullptr;
    return top && top->CheckMainWindow();
}

// The greater of the first two different keys in [i, j]; -1 when all are equal.
int Pivot(const LayerMeshes& list, int i, int j) {
    for (int k = i + 1; k <= j; ++k) {
        if (list[k].Queue != list[i].Queue) return list[i].Queue < list[k].Queue ? k : i;
    }
    return -1;
}

// Puts keys below the pivot first and returns where the rest begins. Pivot picks the greater of
// two different keys, so neither part is empty and QuickSort comes to an end. Keys 3, 1, 2 with
// pivot 3 become 2, 1, 3, and the result is 2.
int Partition(LayerMeshes& list, int i, int j, int pivot) {
    int left = i;
    int right = j;
    while (left <= right) {
        while (left <= j && list[left].Queue < pivot) ++left;
        while (right >= i && list[right].Queue >= pivot) --right;
        // The scans have crossed, so both parts are complete; a swap now would put two keys on the
        // wrong sides.
        if (left > right) break;
        std::swap(list[left++], list[right--]);
    }
    return left;
}

// Written out because the order of equal keys shows on the screen, and must be the same with every library.
void QuickSort(LayerMeshes& list, int i, int j) {
    // Recurses into the lower part only and goes on with the upper one in the loop. An empty range
    // gives no pivot, so it ends at once.
    for (int pivot = Pivot(list, i, j); pivot >= 0; pivot = Pivot(list, i, j)) {
        const int split = Partition(list, i, j, list[pivot].Queue);
        QuickSort(list, i, split - 1);
        i = split;
    }
}

// Sets the material's pass, and calls `draw` for each group that holds something.
template <class Draw>
void DrawGroups(const MeshManager::LayerMesh& layerMesh, Draw draw) {
    layerMesh.Material->SetPass();
    for (const Ref<MeshBuilder::Group>& group : layerMesh.Layer->groups) {
        if (group->IndexCount() == 0) continue;
        draw(*group);
        if (Log::IsLoggingDrawCall) Log::AddLogDrawCall(layerMesh.Material.Get(), 1);
    }
}

void DrawInScreenPixels(const MeshBuilder::Group& group) {
    // Kept between calls so that its storage is reused, and never destroyed.
    static auto& vertices = *new std::vector<platform::Vertex>;
    vertices.clear();
    for (const int index : group.indicies) {
        // A copy, since the group must keep its own depth for the next draw. A quad's 4 vertices
        // become 6 here, and an index out of range throws.
        platform::Vertex& vertex = vertices.emplace_back(group.verticies.at(index));
        // Maps depth 0 to 0, 750000 to -49.95 and 1500000 to -99.9.
        vertex.position.z = vertex.position.z * FARTHEST_SCREEN_Z / MeshManager::DEPTH_MAX;
    }
    platform::gpu::Draw(platform::gpu::Primitive::Triangles, vertices);
}

}  // namespace

// The predicate may count, as the one in EndMesh does, because it runs once for each batch.
template <class Predicate>
void MeshManager::DropBatches(Predicate drop) {
    std::erase_if(sortedMeshList_, [&](const Batch& batch) {
        if (!drop(batch)) return false;
        batch.builder->Dispose();
        std::erase_if(layerMeshes_, [&](const LayerMesh& layerMesh) { return layerMesh.Material == batch.material; });
        // The map's key is a plain pointer, so its entry goes while the batch still holds the
        // material.
        meshList_.erase(batch.material.Get());
        return true;
    });
}

// A layer covers all before it, so the depth buffer is cleared between two.
template <class Draw>
void MeshManager::ForEachLayerMesh(Draw draw) {
    // Comparing neighbours is enough because the list keeps each layer's entries together: layers
    // 0, 0, 2 cause one clear, before the third entry.
    for (size_t i = 0; i < layerMeshes_.size(); ++i) {
        if (i > 0 && layerMeshes_[i].Layer->layer != layerMeshes_[i - 1].Layer->layer)
            graphics_->GLClear(true, false, false, -1);
        draw(layerMeshes_[i]);
    }
}

const Ref<MeshBuilder>& MeshManager::GetMeshBuilder(const Ref<Material>& material) {
    const int queue = material->RenderQueue();
    // A material seen for the first time gets an empty entry here, which the next lines fill.
    Ref<MeshBuilder>& builder = meshList_[material.Get()];
    if (!builder) {
        builder = New<MeshBuilder>(*this, !material->UntiColor);
        // A new material goes before those of equal queue: with 2000, 3000, 3000 in the list,
        // another 3000 takes the second place.
        const auto notEarlier = [queue](const Batch& batch) { return batch.material->RenderQueue() >= queue; };
        sortedMeshList_.insert(std::ranges::find_if(sortedMeshList_, notEarlier), {material, builder});
    }
    return builder;
}

void MeshManager::BeginMesh() {
    DropBatches([](const Batch& batch) { return IsBroken(*batch.material); });
    for (const Batch& batch : sortedMeshList_) batch.builder->Reset();
    // The builders have just been emptied, so the recorded positions no longer point at anything.
    for (const Ref<MeshRecord>& record : meshRecordList_) record->Dispose();
    meshRecordList_.Clear();
    CurrentDepth = MeshBuilder::Layer::DEPTH_MAX;
    CurrentDepthLayer = 0;
}

void MeshManager::EndMesh() {
    AlterStaticMesh = false;
    if (IsMainWindowOnTop()) {
        DropBatches([](const Batch& batch) {
            int& emptyFrames = batch.builder->emptyFrames;
            emptyFrames = batch.builder->GetTriangleCount() == 0 ? emptyFrames + 1 : 0;
            // The count rises by one at a time and any triangle sets it back to 0, so equality
            // catches the hundredth empty paint in a row.
            return emptyFrames == IDLE_BATCHES_TO_EXPIRE;
        });
    }
    UpdateLayerMeshes(false);
}

void MeshManager::EndAlterRender() {
    AlterStaticMesh = false;
    UpdateLayerMeshes(true);
}

void MeshManager::UpdateLayerMeshes(bool changedOnly) {
    layerMeshes_.clear();
    for (const auto& [material, builder] : sortedMeshList_) {
        for (const Ref<MeshBuilder::Layer>& layer : builder->layers) {
            for (const Ref<MeshBuilder::Group>& group : layer->groups) {
                if (changedOnly && !group->change) continue;
                // Comes before the conversion and the count below, so that dropped indices reach
                // neither the mesh nor the decision to list the layer.
                if (changedOnly) group->UpdateRemoveMesh(meshRecordList_);
                if (offscreen_ && group->IndexCount() > 0) MeshBuilder::ConvertMesh(*group);
            }
            // Layers and groups outlive Reset, so empty ones are common. Unchanged groups still
            // count here, and so stay in the list after an altered paint.
            if (layer->GetIndexCount() == 0) continue;
            // A material that has not been used yet counts as broken, and would cost a static batch its content.
            if (!dynamic_) material->GetMaterial();
            layerMeshes_.push_back({material, layer, material->RenderQueue() + layer->layer * QUEUES_PER_LAYER});
        }
    }
    const auto layersDiffer = [](const LayerMesh& a, const LayerMesh& b) { return a.Layer->layer != b.Layer->layer; };
    // With a single layer the list already follows the order of sortedMeshList_, and sorting could
    // only disturb equal keys.
    if (std::ranges::adjacent_find(layerMeshes_, layersDiffer) != layerMeshes_.end()) {
        QuickSort(layerMeshes_, 0, static_cast<int>(layerMeshes_.size()) - 1);
    }
}

// Neither EndMesh nor EndAlterRender clears these flags; until this runs, each further
// EndAlterRender converts the same groups again.
void MeshManager::ClearChanges() {
    for (const Batch& batch : sortedMeshList_) {
        for (const Ref<MeshBuilder::Layer>& layer : batch.builder->layers) {
            for (const Ref<MeshBuilder::Group>& group : layer->groups) group->change = false;
        }
    }
}

void MeshManager::RenderMesh(const platform::Matrix4& matrix) {
    if (offscreen_) ForEachLayerMesh([&](const LayerMesh& layerMesh) { DrawLayerMesh(layerMesh, matrix); });
    else RenderMeshGL(matrix);
}

void MeshManager::RenderMeshGL(const platform::Matrix4& /*matrix*/) {
    ForEachLayerMesh([](const LayerMesh& layerMesh) { DrawGroups(layerMesh, DrawInScreenPixels); });
}

void MeshManager::DrawLayerMesh(const LayerMesh& layerMesh, const platform::Matrix4& matrix) {
    DrawGroups(layerMesh, [&](const MeshBuilder::Group& group) { group.mesh.DrawNow(matrix); });
}

// Uses the test by which BeginMesh drops batches, but changes nothing, so a caller can find out
// beforehand that content would be lost.
bool MeshManager::CheckBrokenMesh() const {
    return std::ranges::any_of(sortedMeshList_, [](const Batch& batch) { return IsBroken(*batch.material); });
}

void MeshManager::Clear() {
    DropBatches([](const Batch&) { return true; });
}
