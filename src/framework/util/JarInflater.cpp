#include "framework/util/JarInflater.h"

#include "framework/cfg/Config.h"
#include "framework/compat/ByteArrayInputStream.h"
#include "framework/compat/JString.h"
#include "framework/compat/JSystem.h"
#include "framework/io/AssetReader.h"
#include "framework/io/Storage.h"
#include "framework/text/Language.h"
#include "framework/util/Log.h"
#include "framework/util/StreamUtil.h"

JarInflater::JarInflater(const Bytes& data) {
    ByteArrayInputStream stream(data);
    _load(stream);
}

JarInflater::JarInflater(const String& directory)
    : directory_(directory.EndsWith(u"/") ? directory : Concat(directory, u'/')) {
    const String archive = Concat(directory_.Substring(0, directory_.Length() - 1), u".dat");
    Ref<InputStream> stream = GetResourceAsStream(archive);
    if (!stream) stream = GetResourceAsStream(directory_ + archive);
    if (stream) _load(*stream);
}

void JarInflater::Close() {
    files_.clear();
    order_.Clear();
    data_ = nullptr;
    directory_ = {};
}

void JarInflater::_load(InputStream& stream) {
    StreamUtil::ReadInt(stream);  // reserved
    const int dataLength = StreamUtil::ReadInt(stream);
    const int count = StreamUtil::ReadInt(stream);
    if (count < 0) ThrowNegativeLength(count);
    if (dataLength < 0) ThrowNegativeLength(dataLength);

    // The list grows as the names arrive, so a false count costs no memory.
    std::vector<FileInfo> entries;
    for (int i = 0; i < count; ++i) {
        entries.push_back({.Name = JString::New(StreamUtil::Read(stream, true))});  // NOLINT(performance-inefficient-*)
    }
    for (FileInfo& entry : entries) entry.Offset = StreamUtil::ReadInt(stream);
    for (FileInfo& entry : entries) entry.Size = StreamUtil::ReadInt(stream);
    for (FileInfo& entry : entries) entry.Flag = static_cast<uint8_t>(StreamUtil::ReadByte(stream));
    for (const FileInfo& entry : entries) {
        const String key = entry.Name.ToLower();
        if (files_.insert_or_assign(key, entry).second) order_.Add(key);
    }
    data_ = StreamUtil::Read(stream, dataLength);
}

const JarInflater::FileInfo* JarInflater::_search(const String& name) const {
    if (files_.empty()) return nullptr;
    for (const String& candidate : AssetReader::GetAccessFilesList(ConvertExtension(name.Trim()).ToLower())) {
        if (const auto found = files_.find(candidate.ToLower()); found != files_.end()) return &found->second;
    }
    return nullptr;
}

Bytes JarInflater::ReadEntry(const String& name) const {
    const FileInfo* entry = _search(name);
    if (!entry) return nullptr;

    const int offset = entry->Offset;
    if (offset < 0 || offset > data_.Length() - 4) ThrowIndexOutOfRange(offset, data_.Length());
    ByteArrayInputStream block(data_);
    block.SetPosition(offset);
    const int length = StreamUtil::ReadInt(block);
    if (length < 0 || length > block.Available()) ThrowIndexOutOfRange(length, block.Available());

    if ((entry->Flag & FLAG_DEFLATE) != 0 && entry->Size > 0) {
        throw NotSupportedException(u"JarInflater.getInputStream() 圧縮には対応していません");
    }
    return Language::ConvertLanguagePack(name, StreamUtil::Read(block, length));
}

bool JarInflater::Exist(const String& name) const {
    const String file = ConvertExtension(name);
    return IsDirectory() ? CheckResourceAsStream(directory_ + file) : _search(file) != nullptr;
}

Ref<InputStream> JarInflater::GetInputStream(const String& name) const {
    const String file = ConvertExtension(name);
    if (IsDirectory()) {
        if (Ref<InputStream> loose = GetResourceAsStream(directory_ + file)) return loose;
    }
    const Bytes content = ReadEntry(file);
    return content ? New<ByteArrayInputStream>(content) : nullptr;
}

Bytes JarInflater::GetData(const String& name) const {
    const String file = ConvertExtension(name);
    if (IsDirectory()) {
        if (Bytes loose = Storage::Read(Storage::MEDIA_ASSETS, false, directory_ + file)) return loose;
    }
    if (GetSize(file) == -1) {
        Log::Info(Concat(u"JarInflater.getData: [", file, u"]が見つかりません"));
        return nullptr;
    }
    const Ref<InputStream> stream = GetInputStream(file);
    return stream ? StreamUtil::Read(*stream, stream->Available()) : nullptr;
}

int64_t JarInflater::GetSize(const String& name) const {
    const String file = ConvertExtension(name);
    if (IsDirectory()) {
        if (const Ref<InputStream> loose = GetResourceAsStream(directory_ + file)) return loose->Available();
    }
    const FileInfo* entry = _search(file);
    return entry ? entry->Size : -1;
}

Array<String> JarInflater::GetFiles() const {
    return IsDirectory() ? nullptr : Array<String>::CopyOf(order_);
}

Ref<InputStream> JarInflater::GetResourceAsStream(const String& file) {
    try {
        for (const String& name : {file, Concat(file, u".bytes")}) {
            // The packaged list ignores extensions, so it may promise a file that is not there.
            const Bytes content = AssetReader::Exist(name) ? AssetReader::GetData(name) : nullptr;
            if (content) return New<ByteArrayInputStream>(content);
        }
    } catch (const std::exception& e) {
        Swallow(e);
    }
    return nullptr;
}

bool JarInflater::CheckResourceAsStream(const String& file) {
    return GetResourceAsStream(file) != nullptr;
}

String JarInflater::ConvertExtension(const String& file) const {
    String converted = Config::ConvertExtension(file);
    const String lower = converted.ToLower();
    if (!IsDirectory() || !(lower.EndsWith(u".inf") || lower.EndsWith(u".ini"))) return converted;
    return Concat(converted.Substring(0, converted.LastIndexOf(u'.')), u".txt");
}
