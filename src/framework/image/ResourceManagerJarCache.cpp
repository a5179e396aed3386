// The archives of the record store that are open for the images decoded in this frame. UI thread only.
#include "framework/image/ResourceManager.h"
#include "framework/io/RecordStore.h"
#include "framework/util/JarInflater.h"

namespace {

struct JarCache {
    int RsId = 0;
    int RcId = 0;
    Ref<JarInflater> Jar;
};

std::vector<JarCache> jarCache_;

}  // namespace

Ref<JarInflater> ResourceManager::OpenJarCache(int rsId, int rcId) {
    for (const JarCache& entry : jarCache_) {
        if (entry.RsId == rsId && entry.RcId == rcId) return entry.Jar;
    }
    jarCache_.push_back({rsId, rcId, New<JarInflater>(RecordStore::ReadRecord(rsId, rcId))});
    return jarCache_.back().Jar;
}

void ResourceManager::CloseJarCache() {
    for (; !jarCache_.empty(); jarCache_.pop_back()) jarCache_.back().Jar->Close();
}
