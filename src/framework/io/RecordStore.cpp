/*
 * Keeps numbered records either as files of one shared Storage or as device preferences.
 * StoredNames, StoredSize, Fetch, Store and Remove pick the place on each call by usePreference_,
 * and the rest of the class works with names alone. WriteRecord seals a payload behind a checksum
 * and encodes it; ReadRecord undoes this and rejects what does not match. Handle and mode are
 * static, so they hold for every object, and Setup has to run before files are used. When store 1
 * is a view of packaged files, its reads go to the assets and its writes do nothing.
 */
#include "framework/io/RecordStore.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "framework/cfg/Config.h"
#include "framework/compat/ByteArrayInputStream.h"
#include "framework/compat/ByteArrayOutputStream.h"
#include "framework/compat/JInteger.h"
#include "framework/io/Storage.h"
#include "framework/native/TavroPlugin.h"
#include "framework/util/CRC64.h"
#include "framework/util/Encrypter.h"
#include "framework/util/IllegalFileException.h"
#include "framework/util/Log.h"
#include "framework/util/StreamUtil.h"
#include "framework/util/StringUtil.h"

namespace {

constexpr int CHECKSUM_SIZE = 8;
constexpr int RECORD_DIGITS = 3;
// The number in a name divides by this into store and record: "2015" is 2015, so store 2 and
// record 15.
constexpr int RECORDS_PER_STORE = 1000;
constexpr int MAX_ASIDE_TRIES = 1000;  // taken names passed over for one record, folders or links among them

Bytes Seal(const Bytes& payload) {
    ByteArrayOutputStream os;
    // The checksum covers the plain payload, and both are encoded together afterwards; Unseal must
    // keep the reverse order. An empty payload still gives 8 bytes, unlike the zero-length content
    // that AddRecord stores.
    StreamUtil::WriteLong(os, CRC64::GetValue(payload));
    StreamUtil::Write(os, payload);
    Bytes content = os.ToByteArray();
    Encrypter::Encode(content);
    return content;
}

// `name` is that of the record's file, which the player may have to remove.
Bytes Unseal(const Bytes& content, const String& name) {
    const auto damaged = [&] { return IllegalFileException(Concat(u"the save record ", name, u" is damaged")); };
    if (content.Length() < CHECKSUM_SIZE) throw damaged();
    // Works in place: the array passed in holds the decoded bytes from here on.
    Encrypter::Decode(content);
    ByteArrayInputStream stream(content);
    const int64_t checksum = StreamUtil::ReadLong(stream);
    Bytes payload = StreamUtil::Read(stream, stream.Available());
    if (CRC64::GetValue(payload) != checksum) throw damaged();
    return payload;
}

// The device cannot express "no keys": it answers with no list, or with one absent name.
Array<String> PreferenceKeys() {
    // Absent names are dropped and a missing list becomes an empty array, so callers can loop
    // without a test.
    Vector<String> names;
    if (const auto keys = TavroPlugin::GetPreferenceKeys()) {
        for (const std::optional<String>& key : keys) {
            if (key) names.Add(*key);
        }
    }
    return Array<String>::CopyOf(names);
}

// The preferences also hold keys that are no records. A record's key has digits only and more than
// three of them: "0005" gives 5, while "005", "level" and an empty key give nothing.
std::optional<int> RecordNumberOfKey(const String& key) {
    const bool allDigits = std::ranges::all_of(key, [](char16_t unit) { return unit >= u'0' && unit <= u'9'; });
    return allDigits && key.Length() > RECORD_DIGITS ? JInteger::TryParseInt(key) : std::nullopt;
}

// "0003-damaged" is copy 1 of `base` "0003-damaged", and "0003-damaged-12" copy 12: the higher, the newer.
String AsideName(const String& base, int64_t number) {
    return number == 1 ? base : Concat(base, u'-', number);
}

std::optional<int> AsideNumber(const String& stored, const String& base) {
    // The inverse of AsideName, accepting just the spelling that it produces: "0003-damaged" is 1
    // and "0003-damaged-12" is 12, but "0003-damaged-012", "0003-damaged-1" and "0003-damaged-x"
    // are no copies. So each number belongs to one name.
    if (stored == base) return 1;
    if (!stored.StartsWith(Concat(base, u'-'))) return std::nullopt;
    const String digits = stored.Substring(base.Length() + 1);
    const bool plain = !digits.IsEmpty() && digits[0] != u'0' &&
                       std::ranges::all_of(digits, [](char16_t unit) { return unit >= u'0' && unit <= u'9'; });
    const std::optional<int> number = plain ? JInteger::TryParseInt(digits) : std::nullopt;
    return number && *number >= 2 ? number : std::nullopt;
}

// Every read of a record, wherever it lives, asks its size first.
void RefuseOversized(const String& name, int64_t size) {
    // An absent record has the size -1 and passes, as does one of exactly 4,194,304 bytes.
    if (size > RecordStore::MAX_RECORD_SIZE) {
        throw IllegalFileException(
            Concat(u"the save record ", name, u" is damaged: it holds ", size, u" bytes, more than any save"));
    }
}

}  // namespace

bool RecordStore::Setup() {
    storage_ = Storage::Open(Storage::MEDIA_RECORDS, true);
    return true;
}

void RecordStore::SetPreferenceMode(bool use) {
    usePreference_ = use && Config::APPLI_TYPE == Config::APPLI_TYPE_ANDROID && !Config::MOBILE_EDITOR;
}

void RecordStore::PreferencesToFile() {
    // Does nothing in preference mode, so the mode has to be set first, and storage_ must be open
    // by the time a record is moved.
    if (usePreference_) return;
    for (const String& key : PreferenceKeys()) {
        const std::optional<int> number = RecordNumberOfKey(key);
        if (!number) continue;
        // One `try` for each key, so that a record that cannot be moved does not hold up the
        // others.
        try {
            // Builds the name from the number rather than taking the key as it is: 2015 becomes
            // store 2, record 15, hence "2015".
            const String name = GetFileName(*number / RECORDS_PER_STORE, *number % RECORDS_PER_STORE);
            RefuseOversized(key, TavroPlugin::GetPreferenceSize(key));  // it stays where it is, unread
            const Bytes content = TavroPlugin::GetPreference(key);
            // A file already there wins, and the preference is then removed without being written.
            // An empty preference is removed without leaving a file.
            if (!storage_->Exists(name) && content && content.Length() > 0) storage_->Write(name, content);
            // Comes after the write: if that throws, the preference is still there for the next
            // run.
            TavroPlugin::RemovePreference(key);
        } catch (const std::exception& e) {
            Log::Info(e);
            Swallow(e);
        }
    }
}

String RecordStore::GetFileName(int rsId, int rcId) {
    return Concat(rsId, StringUtil::FormatString(Concat(rcId), RECORD_DIGITS, u'0'));
}

bool RecordStore::IsRecordName(const String& name) {
    if (!RecordNumberOfKey(name)) return false;
    const std::optional<int> record = JInteger::TryParseInt(name.Substring(1));
    // Comparing with the rebuilt name rejects other spellings of the same number: "0005" gives
    // record 5 and "0005" again, but "00005" also gives "0005" and so is no record's name.
    return record && GetFileName(name[0] - u'0', *record) == name;
}

int RecordStore::GetNumRecords() const {
    if (IsResourceView()) return 0;
    int count = 0;
    for (const String& name : StoredNames()) {
        if (!IsRecordName(name) || name[0] != u'0' + rsId_) continue;
        // IsRecordName has already parsed these digits, so the result can be dereferenced. With
        // records 0 and 4 present the count is 5, not 2.
        count = std::max(count, *JInteger::TryParseInt(name.Substring(1)) % RECORDS_PER_STORE + 1);
    }
    return count;
}

bool RecordStore::ExistRecord(int rcId) const {
    // Only -1 means absent, so the zero-length record from AddRecord exists. In the resource view
    // the size is 0 for any number, and this is therefore true.
    return GetRecordSize(rcId) >= 0;
}

int RecordStore::GetRecordSize(int rcId) const {
    if (IsResourceView()) return 0;
    return static_cast<int>(std::min<int64_t>(StoredSize(GetFileName(rsId_, rcId)), INT_MAX));
}

int RecordStore::AddRecord(int /*size*/) const {
    if (IsResourceView()) return -1;
    // The new number follows the highest one; gaps are not filled.
    const int rcId = GetNumRecords();
    // Stored without a seal, as zero bytes. ReadRecord recognises such a record by its length.
    Store(GetFileName(rsId_, rcId), Bytes(0));
    return rcId;
}

int RecordStore::AddRecord(const Bytes& data) const {
    // The empty record claims the number, and the sealed data then replaces it. In the resource
    // view the number is -1 and WriteRecord does nothing.
    const int rcId = AddRecord(0);
    WriteRecord(rcId, data);
    return rcId;
}

void RecordStore::WriteRecord(int rcId, const Bytes& data) const {
    if (!IsResourceView()) Store(GetFileName(rsId_, rcId), Seal(data));
}

void RecordStore::WriteRecord(int rcId, const Array<Bytes>& data) const {
    // The view is tested before the payload is taken, so data[0] keeps it when nothing would be
    // written.
    if (!IsResourceView()) WriteRecord(rcId, std::exchange(data[0], nullptr));
}

Bytes RecordStore::ReadRecord(int rcId) const {
    if (IsResourceView()) {
        const String& file = resourceFiles_[rcId];
        // Packaged files are returned as they are, without checksum or decoding, and may be listed
        // with or without the extension.
        return Storage::Read(Storage::MEDIA_ASSETS, false, file.EndsWith(u".dat") ? file : Concat(file, u".dat"));
    }
    const String name = GetFileName(rsId_, rcId);
    const Bytes content = Fetch(name);
    // Zero-length content must not reach Unseal, which would report a record fresh from AddRecord
    // as damaged.
    return content && content.Length() > 0 ? Unseal(content, name) : Bytes(0);
}

void RecordStore::RemoveLastRecord() const {
    // Needs no test for the resource view, where the count is 0.
    if (const int count = GetNumRecords(); count > 0) Remove(GetFileName(rsId_, count - 1));
}

void RecordStore::RemoveAllRecord() const {
    if (IsResourceView()) return;
    // StoredNames returns an array of its own, so removing entries does not disturb the loop.
    // Called on the resource view, nothing is removed, from the other stores either.
    for (const String& name : StoredNames()) {
        if (IsRecordName(name)) Remove(name);
    }
}

// A new copy is numbered above every copy there, so that the numbers tell the order. A name that is taken though no
// copy shows under it, such as a folder's or a link's, is passed over. No copy is removed to make room.
String RecordStore::SetAside(int rcId, const String& label) const {
    const String name = GetFileName(rsId_, rcId);
    const String base = Concat(name, u'-', label);
    int64_t number = 1;
    for (const String& stored : StoredNames()) {
        // With "0003-damaged" and "0003-damaged-4" present the number becomes 5; the gap at 2 and
        // 3 is left open. The sum is made in 64 bits because a copy may carry the largest int.
        if (const std::optional<int> copy = AsideNumber(stored, base)) number = std::max(number, int64_t{*copy} + 1);
    }
    for (int attempt = 1; attempt <= MAX_ASIDE_TRIES; ++attempt, ++number) {
        const String aside = AsideName(base, number);
        const bool renamed =
            usePreference_ ? TavroPlugin::RenamePreference(name, aside) : storage_->Rename(name, aside);
        // A false result moves on to the next number, while an exception from the rename ends the
        // search.
        if (renamed) return aside;
    }
    throw IOException(Concat(u"no free name to keep the save record ", name, u" aside"));
}

void RecordStore::RemoveRecord(int rcId) const {
    if (!IsResourceView()) Remove(GetFileName(rsId_, rcId));
}

String RecordStore::GetLocation(const String& name) {
    if (usePreference_) return TavroPlugin::GetPreferenceLocation(name);
    return Concat(Storage::GetFolder(Storage::MEDIA_RECORDS), u'/', name);
}

Array<String> RecordStore::StoredNames() {
    // In preference mode the list includes any key of the application's, and in file mode any file
    // in the folder, so callers filter it with IsRecordName or AsideNumber.
    return usePreference_ ? PreferenceKeys() : storage_->GetFiles();
}

int64_t RecordStore::StoredSize(const String& name) {
    return usePreference_ ? TavroPlugin::GetPreferenceSize(name) : storage_->GetSize(name);
}

// The size is asked first: a file of gigabytes in a record's place would otherwise be read whole into memory.
Bytes RecordStore::Fetch(const String& name) {
    RefuseOversized(name, StoredSize(name));
    return usePreference_ ? TavroPlugin::GetPreference(name) : storage_->Read(name);
}

void RecordStore::Store(const String& name, const Bytes& content) {
    if (usePreference_) TavroPlugin::PutPreference(name, content);
    else storage_->Write(name, content);
}

void RecordStore::Remove(const String& name) {
    if (usePreference_) TavroPlugin::RemovePreference(name);
    else storage_->Delete(name);
}
