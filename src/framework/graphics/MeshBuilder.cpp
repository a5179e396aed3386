/*
 * Turns primitives into vertex and index lists for one material, split by depth layer and into
 * groups of limited size. ReadyAddition picks the layer and group and takes the next depth from
 * the manager; vertices and indices added afterwards go to that group until the next start. The
 * current depth and layer belong to the manager, so its builders share one depth sequence. Mesh
 * records note where indices went, and UpdateRemoveMesh shifts them when a group is compacted.
 */
#include "framework/graphics/MeshBuilder.h"

#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MeshManager.h"

namespace {

// A group that has reached either takes no further primitive.
constexpr int FULL_VERTEX_COUNT = 60000;
// Checked only when a primitive starts, so a group can end up past it: 9166 quads give 54996
// indices, and one more quad still goes in, for 55002.
constexpr int FULL_INDEX_COUNT = 55000;
constexpr float COARSE_DEPTH_SCALE = 1024;

}  // namespace

// Marks first and compacts afterwards, so a position listed twice does no harm. A vertex goes as
// soon as one of its indices is listed, so the list must name each index that uses it. When the
// first of two quads goes, the second's indices 4, 5, 6, 4, 6, 7 become 0, 1, 2, 0, 2, 3.
void MeshBuilder::Group::UpdateRemoveMesh(const Vector<Ref<MeshRecord>>& records) {
    if (removeIndicies.empty()) return;
    const Array<bool> indexGoes(IndexCount());
    const Array<bool> vertexGoes(VertexCount());
    for (const int position : removeIndicies) {
        indexGoes[position] = true;
        vertexGoes[indicies[position]] = true;
    }
    removeIndicies.clear();

    const Array<int> newVertex(VertexCount());
    int kept = 0;
    for (int i = 0; i < newVertex.Length(); ++i) {
        newVertex[i] = kept;
        if (!vertexGoes[i]) verticies[kept++] = verticies[i];
    }
    verticies.resize(kept);

    const Array<int> newPosition(IndexCount());
    kept = 0;
    for (int i = 0; i < newPosition.Length(); ++i) {
        newPosition[i] = kept;
        if (!indexGoes[i]) indicies[kept++] = newVertex[indicies[i]];
    }
    indicies.resize(kept);

    for (const Ref<MeshRecord>& record : records) {
        for (int entry = 0; entry < record->Groups.Size(); ++entry) {
            // A record of that second quad moves from position 6 to 0. Entries of other groups,
            // and those whose first index was dropped, keep their start.
            int& first = record->Indicies[entry].first;
            if (record->Groups[entry] == this && first < indexGoes.Length() && !indexGoes[first])
                first = newPosition[first];
        }
    }
}

int MeshBuilder::Layer::GetIndexCount() const {
    int count = 0;
    for (const Ref<Group>& group : groups) count += group->IndexCount();
    return count;
}

MeshBuilder::MeshBuilder(MeshManager& manager, bool withColors)
    : layers{New<Layer>(0)}, vertexColor(withColors), meshMan(&manager) {
    const bool fineDepth = manager.HasOffscreen() && manager.GetGraphics().GetDepthBits() > 16;
    DEPTH_SCALE = fineDepth ? 1 : COARSE_DEPTH_SCALE;
    // The coarse step is 102.4. The fine one is 0.1, but near the starting depth floats lie 0.125
    // apart, so it comes out as 0.125.
    DEPTH_STEP = DEPTH_SCALE * 0.1f;
}

void MeshBuilder::ReadyAddition() {
    currentLayer = GetLayer().Get();
    const Group& last = currentLayer->Current();
    if (last.VertexCount() >= FULL_VERTEX_COUNT || last.IndexCount() >= FULL_INDEX_COUNT) {
        // Reset keeps the groups, so the next one may already exist, empty; a new one is made only
        // past the end.
        if (++currentLayer->currentGroup == currentLayer->groups.Size()) currentLayer->groups.Add(New<Group>());
    }
    Group& group = currentLayer->Current();
    group.change = true;
    // Must be set before the first vertex is added, because AddIndicies adds it to the primitive's
    // own indices.
    group.head = group.VertexCount();
    meshMan->CurrentDepth -= DEPTH_STEP;
}

void MeshBuilder::AddVertex(float x, float y, float z, float u, float v, const platform::Color& color) {
    CurrentGroup().verticies.push_back(
        {{x, y, DEPTH_SCALE * z + meshMan->CurrentDepth}, u, v, vertexColor ? color : platform::OPAQUE_WHITE});
}

void MeshBuilder::AddIndicies(std::span<const int> tris) {
    Group& group = CurrentGroup();
    // Has to come before the append, while IndexCount() is still the position of the first new
    // index.
    if (meshMan->meshRecord_) {
        meshMan->meshRecord_->Add(currentLayer->groups[currentLayer->currentGroup], group.IndexCount(),
                                  static_cast<int>(tris.size()));
    }
    for (const int index : tris) group.indicies.push_back(group.head + index);
}

void MeshBuilder::AddQuad(const FixedArray<platform::Vector3, 4>& vertices, float tu, float tv, float tw, float th,
                          const platform::Color& color) {
    ReadyAddition();
    for (int i = 0; i < 4; ++i) {
        const platform::Vector3& corner = vertices[i];
        // Corners 1 and 2 form the right side, 0 and 1 the top: corner 0 gets (tu, tv + th),
        // corner 2 (tu + tw, tv).
        AddVertex(corner.x, corner.y, corner.z, i == 1 || i == 2 ? tu + tw : tu, i < 2 ? tv + th : tv, color);
    }
    AddQuadIndicies();
}

int MeshBuilder::GetTriangleCount() const {
    int indices = 0;
    for (const Ref<Layer>& layer : layers) indices += layer->GetIndexCount();
    return indices / 3;
}

const Ref<MeshBuilder::Layer>& MeshBuilder::GetLayer() {
    for (const Ref<Layer>& layer : layers) {
        if (layer->layer == meshMan->CurrentDepthLayer) return layer;
    }
    // This may move the vector's storage, so a reference returned earlier must not be kept across
    // it. The layers themselves stay in place, which lets currentLayer be a plain pointer.
    return layers.emplace_back(New<Layer>(meshMan->CurrentDepthLayer));
}

platform::Mesh& MeshBuilder::ConvertMesh(Group& group) {
    group.mesh.Set(group.verticies, group.indicies);
    return group.mesh;
}

void MeshBuilder::Reset() {
    for (const Ref<Layer>& layer : layers) {
        layer->currentGroup = 0;
        for (const Ref<Group>& group : layer->groups) {
            group->verticies.clear();
            group->indicies.clear();
            group->head = 0;
        }
    }
}

void MeshBuilder::Dispose() {
    // It points into a layer that is about to go. Once null, it makes CurrentGroup throw until
    // ReadyAddition runs again.
    currentLayer = nullptr;
    layers.clear();
}

MeshBuilder::Group& MeshBuilder::CurrentGroup() const {
    if (!currentLayer) throw InvalidOperationException(u"no primitive has been started");
    return currentLayer->Current();
}

void MeshRecord::Add(const Ref<MeshBuilder::Group>& group, int index, int length) {
    Groups.Add(group);
    Indicies.Add({index, length});
}

void MeshRecord::Dispose() {
    Groups.Clear();
    Indicies.Clear();
}
