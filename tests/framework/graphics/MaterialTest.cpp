/*
 * Checks which material a drawing state selects, and how quads using those materials are gathered
 * into meshes, ordered, reused and altered. The first fixture asks MaterialManager for materials
 * through a Graphics made over a one-pixel image; the second adds quads to the MeshManager of that
 * same Graphics. The mesh tests work in rounds: BeginMesh opens one, quads are added per material,
 * and EndMesh leaves layerMeshes_ ready to inspect.
 */
#include "framework/graphics/Material.h"

#include "framework/graphics/DrawingTest.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/graphics/MeshManager.h"

namespace {

class Materials : public DrawingTest {
protected:
    Materials() { g.ResetRender(); }

    Ref<Material> Find(const Ref<Image>& image, float alpha = 1, int order = -1) {
        return MaterialManager::GetInstance().GetMaterial(g, image, alpha, false, order);
    }

    // Must stay declared before g, which is constructed from it.
    Ref<Image> opaque = MakeImage(1, 1, 0xFF123456);
    Graphics g{opaque, nullptr};
};

TEST_F(Materials, NamesAndQueuesFollowTheState) {
    const auto describe = [](const Ref<Material>& material) {
        return Concat(material->key_, u' ', material->RenderQueue());
    };
    EXPECT_EQ(describe(Find(opaque)), u"Tavro/Unc/Texture-Opaque 2000");
    EXPECT_EQ(describe(Find(opaque, 0.005f)), u"Tavro/Texture-Alpha 2450");
    EXPECT_EQ(describe(Find(opaque, 0.5f)), u"Tavro/Texture-Trans 3000");
    EXPECT_EQ(describe(Find(opaque, 1, 1)), u"Tavro/Unc/Texture-AlphaOT1 2450");
    EXPECT_EQ(describe(Find(nullptr)), u"Tavro/Shape 2000");
    EXPECT_EQ(describe(MaterialManager::GetInstance().GetMaterial(g, true, false, true)),
              u"Tavro/Clear/DepthStencil 2000");
    EXPECT_EQ(describe(MaterialManager::GetInstance().GetMaterial(g, opaque, 1.0f, true, -1)),
              u"Tavro/Clip/Texture 3000");

    g.SetRenderMode(Graphics::OP_ADD, 0, 100);
    EXPECT_EQ(describe(Find(opaque)), u"Tavro/Texture-Add2-Trans 2999");
    g.SetRenderMode(Graphics::OP_SUB, 128, 255);
    g.SetClipEnable(true);
    // The key spells the colour as red, green, blue and alpha fractions: 0xFF gives 1.000, 0x05
    // gives 5/255 = 0.020 and 0x33 gives 0.200. The queue offset is part of the key as well, and
    // 3000 - 5 = 2995.
    g.SetBlendMode(Graphics::BLEND_COLOR, 0x33FF0500);
    g.SetRenderQueue(-5);
    EXPECT_EQ(describe(Find(opaque)), u"Tavro/ClippedTextureBlend-Sub1-Trans:1.000 0.020 0.000 0.200,q-5 2995");
    EXPECT_EQ(Find(opaque), Find(opaque));
}

TEST_F(Materials, AForcedMaterialDrawsEveryImageWithItsOwnTexture) {
    const Ref<Image> red = MakeImage(1, 1, 0xFFFF0000);
    const Ref<Image> green = MakeImage(1, 1, 0xFF00FF00);
    const platform::Picture picture = app.Draw([&](Graphics& screen) {
        screen.SetRenderMode(Graphics::OP_ADD, 255, 255);
        screen.renderForceMaterial_ = MaterialManager::GetInstance().GetMaterial(screen, opaque, 1.0f, false, -1);
        // Back to the plain mode, so that adding can come from the forced material alone. Red plus
        // green then gives yellow; plain drawing would leave green.
        screen.SetRenderMode();
        screen.DrawImage(red, 0, 0);
        screen.DrawImage(green, 0, 0);
        screen.renderForceMaterial_ = nullptr;
    });
    EXPECT_EQ(Sketch(picture, 0, 0, 1, 1), "y\n");
}

class Meshes : public Materials {
protected:
    Meshes() { meshes.BeginMesh(); }

    MeshBuilder& AddQuad(const Ref<Material>& material, float x = 0) {
        material->GetMaterial();
        MeshBuilder& builder = *meshes.GetMeshBuilder(material);
        builder.AddQuad({{x, 1, 0}, {x + 1, 1, 0}, {x + 1, 0, 0}, {x, 0, 0}}, 0, 0, 1, 1);
        return builder;
    }

    MeshManager& meshes = g.GetMeshManager();
};

TEST_F(Meshes, AreOrderedByLayerThenQueueThenNewestFirst) {
    AddQuad(Find(nullptr));
    AddQuad(Find(nullptr, 0.5f));
    AddQuad(Find(opaque));
    meshes.EndMesh();
    ASSERT_EQ(meshes.layerMeshes_.size(), 3u);
    // The shape and the opaque image share queue 2000, so the one added later comes first.
    EXPECT_EQ(meshes.layerMeshes_[0].Material, Find(opaque));
    EXPECT_EQ(meshes.layerMeshes_[1].Material, Find(nullptr));

    meshes.CurrentDepthLayer = 1;
    AddQuad(Find(nullptr));
    meshes.EndMesh();
    std::vector<int> queues;
    // A layer adds 100000 to the queue, so 2000 on layer 1 becomes 102000 and sorts behind the
    // 3000 of layer 0. The earlier quads are still listed because no BeginMesh came in between.
    for (const MeshManager::LayerMesh& mesh : meshes.layerMeshes_) queues.push_back(mesh.Queue);
    EXPECT_EQ(queues, (std::vector{2000, 2000, 3000, 102000}));
}

TEST_F(Meshes, AFullGroupIsFollowedByAnotherWhichLaterBatchesReuse) {
    for (int batch = 0; batch < 3; ++batch) {
        meshes.BeginMesh();
        for (int quad = 0; quad < 9999; ++quad) AddQuad(Find(opaque));
        // 10000 quads make 20000 triangles and 60000 indices. The first group ends after 9167
        // quads (9167 * 6 = 55002) and the second takes the other 833. Later rounds must find two
        // groups again, not four or six.
        const MeshBuilder& builder = AddQuad(Find(opaque));
        EXPECT_EQ(builder.GetTriangleCount(), 20000);
        ASSERT_EQ(builder.layers[0]->groups.Size(), 2);
        EXPECT_EQ(builder.layers[0]->groups[0]->IndexCount(), 55002);
        EXPECT_EQ(builder.layers[0]->groups[0]->verticies[0].position.z, 1498873.625f);
    }
}

TEST_F(Meshes, BuildersGoWhenIdleOrWhenTheirImageIsDisposed) {
    AddQuad(Find(nullptr));
    AddQuad(Find(opaque));
    meshes.EndMesh();
    opaque->Dispose();
    EXPECT_TRUE(meshes.CheckBrokenMesh());
    for (int idle = 1; idle <= 100; ++idle) {
        meshes.BeginMesh();
        meshes.EndMesh();
        // The builder of the disposed image is gone by the first round. The shape's builder
        // outlives 99 rounds without quads and goes in the hundredth.
        ASSERT_EQ(meshes.meshList_.size(), idle < 100 ? 1u : 0u) << idle;
    }
}

TEST_F(Meshes, AnAlterationTakesAPrimitiveOutAndMovesTheRecordsAlong) {
    const Ref<MeshRecord> record = meshes.meshRecord_ = New<MeshRecord>();
    meshes.meshRecordList_.Add(record);
    for (const float x : {10.0f, 20.0f, 30.0f}) AddQuad(Find(opaque), x);
    MeshBuilder::Group& group = *record->Groups[0];
    // These are the six indices of the middle quad. Its vertices 4 to 7 go with it, so the third
    // quad's 8 to 11 become 4 to 7, and its record starts at index 6 instead of 12.
    group.removeIndicies = {11, 10, 9, 8, 7, 6};
    meshes.EndAlterRender();

    EXPECT_EQ(group.indicies, (std::vector{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    ASSERT_EQ(group.VertexCount(), 8);
    EXPECT_EQ(group.verticies[4].position.x, 30);
    EXPECT_EQ(record->Indicies[2].first, 6);
}

}  // namespace
