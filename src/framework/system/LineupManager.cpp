#include "framework/system/LineupManager.h"

#include <algorithm>
#include <numeric>

#include "framework/compat/ByteArrayInputStream.h"
#include "framework/compat/ByteArrayOutputStream.h"
#include "framework/compat/JInteger.h"
#include "framework/compat/JRandom.h"
#include "framework/compat/JString.h"
#include "framework/compat/JSystem.h"
#include "framework/image/Image.h"
#include "framework/io/RequestFailure.h"
#include "framework/io/Storage.h"
#include "framework/native/TavroPlugin.h"
#include "framework/system/TavroBase.h"
#include "framework/text/Language.h"
#include "framework/util/Compressor.h"
#include "framework/util/JarInflater.h"
#include "framework/util/Log.h"
#include "framework/util/StreamUtil.h"
#include "framework/util/StringUtil.h"

namespace {

constexpr const char16_t* CACHE_FOLDER = u"lineup/";
constexpr const char16_t* LIST_FILE = u"list.bin";
constexpr const char16_t* STAMP_FILE = u"update.txt";
constexpr int NEVER_SHOWN_BONUS = 10'000'000;

String MakeStoreLinkTemplate() {
    const String package = TavroPlugin::GetPackageName();
    return Concat(u"market://details?id=<0>&referrer=utm_source%3Dappli%26utm_medium%3Dhouse_ad%26utm_content%3D",
                  package.Substring(package.LastIndexOf(u'.') + 1), u"_title%26utm_campaign%3Dbanner");
}

void RefreshCachedList() {
    const Bytes stamp = LineupManager::GetPreferences(STAMP_FILE);
    try {
        const Array<Bytes> records = TavroBase::GetInstance().ConnectLineupList(stamp ? JString::New(stamp) : u"");
        if (!records) return;
        LineupManager::PutPreferences(LIST_FILE, records[0]);
        if (records.Length() < 2) throw IOException(u"the line-up list came without its stamp");
        LineupManager::PutPreferences(STAMP_FILE, records[1]);
    } catch (const std::exception& e) {
        Log::Info(e);
        IgnoreRequestFailure(e);
    }
}

// Null when nobody has it.
Bytes FetchBanner(const String& name, const JarInflater& archive) {
    if (archive.Exist(name)) return archive.GetData(name);
    if (LineupManager::ExistPreferences(name)) return LineupManager::GetPreferences(name);
    const Array<Bytes> records = TavroBase::GetInstance().ConnectLineupImage(name);
    if (records.Length() == 0) return nullptr;
    LineupManager::PutPreferences(name, records[0]);
    return records[0];
}

bool LoadBanner(LineupData& entry, const JarInflater& archive) {
    try {
        if (const Bytes picture = FetchBanner(entry.GetFileName(), archive)) entry.image_ = Image::Load(picture);
        return entry.image_ != nullptr;
    } catch (const std::exception& e) {
        Log::Info(e);
        IgnoreRequestFailure(e);
        return false;
    }
}

// The index that a draw below the sum of the weights falls on.
int IndexOfDraw(const Array<int>& weights, int draw) {
    int index = 0;
    while ((draw -= weights[index]) >= 0) ++index;
    return index;
}

}  // namespace

void LineupManager::Load(const Bytes& data) {
    ByteArrayInputStream stream(data);
    const Array<int> counts(StreamUtil::ReadShort(stream));
    for (int& count : counts) count = StreamUtil::ReadByte(stream);
    showCount_ = counts;
}

Bytes LineupManager::Write() const {
    ByteArrayOutputStream stream;
    StreamUtil::WriteShort(stream, showCount_.Length());
    for (const int count : showCount_) StreamUtil::WriteByte(stream, count);
    return stream.ToByteArray();
}

void LineupManager::Start(int num) {
    try {
        appliLinkUrl_ = MakeStoreLinkTemplate();
        const Bytes packaged = Storage::Read(Storage::MEDIA_ASSETS, false, u"lineup.dat");
        if (!packaged) return;
        JarInflater archive(packaged);

        RefreshCachedList();
        Bytes list = GetPreferences(LIST_FILE);
        if (!list) list = archive.GetData(LIST_FILE);
        if (!list) return;
        LoadLineupList(list);
        GrowShowCount();

        const Vector<Ref<LineupData>> picked = Pick(num, archive);
        if (picked.Size() < num) return UnloadImage();
        showLineups_ = Array<Ref<LineupData>>::CopyOf(picked);
        for (const Ref<LineupData>& entry : picked) ++showCount_[entry->gameId_];
    } catch (const std::exception& e) {
        Log::Info(e);
        IgnoreRequestFailure(e);
    }
}

void LineupManager::LoadLineupList(const Bytes& data) {
    try {
        std::vector<Vector<Ref<LineupData>>> byLanguage(Language::Get() + 1);
        for (const String& line : StringUtil::Split(JString::New(Compressor::Expand(data)), u"\n")) {
            const Array<String> fields = StringUtil::Split(line, u"\t");
            const int gameId = JInteger::ParseInt(fields[0]);
            for (int language = 0; language + 1 < fields.Length(); ++language) {
                const Ref<LineupData> entry = ParseEntry(gameId, fields[language + 1]);
                const bool showable = entry->HasSafeFileName() && entry->GetRatio() >= 1;
                if (showable && language < std::ssize(byLanguage)) byLanguage[language].Add(entry);
            }
        }
        while (byLanguage.size() > 1 && byLanguage.back().IsEmpty()) byLanguage.pop_back();
        lineupList_ = Array<Ref<LineupData>>::CopyOf(byLanguage.back());
    } catch (const std::exception& e) {
        Log::Info(e);
        Swallow(e);
    }
}

Ref<LineupData> LineupManager::ParseEntry(int gameId, const String& field) const {
    const Ref<LineupData> entry = New<LineupData>();
    entry->Load(gameId, field);
    const bool isPackageId = !entry->url_.Contains(u"http://") && !entry->url_.StartsWith(u"https://");
    if (isPackageId) entry->url_ = StringUtil::Replace(appliLinkUrl_, entry->url_);
    return entry;
}

void LineupManager::GrowShowCount() {
    int length = std::max(1, showCount_.Length());
    for (const Ref<LineupData>& entry : lineupList_) length = std::max(length, entry->gameId_ + 1);
    const Array<int> grown(length);
    std::ranges::copy(showCount_, grown.begin());
    showCount_ = grown;
}

// The list holds no entry for this product itself: its ratio is 0.
Array<int> LineupManager::MakeWeights() const {
    const Array<int> weights(lineupList_.Length());
    for (int i = 0; i < weights.Length(); ++i) {
        const LineupData& entry = *lineupList_[i];
        const bool pushed = showCount_[entry.gameId_] == 0 && entry.priority_ >= 1;
        weights[i] = entry.GetRatio() + (pushed ? NEVER_SHOWN_BONUS : 0);
    }
    return weights;
}

Vector<Ref<LineupData>> LineupManager::Pick(int num, JarInflater& archive) {
    const Array<int> weights = MakeWeights();
    JRandom random(JSystem::CurrentTimeMillis());
    Vector<Ref<LineupData>> picked;
    while (picked.Size() < num) {
        const int total = std::accumulate(weights.begin(), weights.end(), 0);
        if (total < 1) break;
        const int index = IndexOfDraw(weights, random.NextInt(total));
        if (LoadBanner(*lineupList_[index], archive)) picked.Add(lineupList_[index]);
        weights[index] = 0;
    }
    return picked;
}

void LineupManager::UnloadImage() {
    for (const Ref<LineupData>& entry : lineupList_) {
        if (entry->image_) entry->image_->Dispose();
        entry->image_ = nullptr;
    }
}

Bytes LineupManager::GetPreferences(const String& key) {
    return Storage::Read(Storage::MEDIA_FILES, true, CACHE_FOLDER + key);
}

void LineupManager::PutPreferences(const String& key, const Bytes& data) {
    Storage::Write(Storage::MEDIA_FILES, true, CACHE_FOLDER + key, data ? data : Bytes(0));
}

bool LineupManager::ExistPreferences(const String& key) {
    return Storage::Exists(Storage::MEDIA_FILES, CACHE_FOLDER + key);
}
