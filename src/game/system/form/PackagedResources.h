#pragma once

#include "framework/image/ResourceManager.h"
#include "framework/io/Storage.h"

// Loads an archive that lies among the packaged assets.
inline Ref<ResourceManager> LoadPackagedResources(const String& archive) {
    const Ref<ResourceManager> resources = New<ResourceManager>();
    resources->SetRecordNameBits(0).Load(Storage::Read(Storage::MEDIA_ASSETS, false, archive));
    return resources;
}
