// Data files and earlier high scores from the game's service.
#include "framework/compat/ByteArrayInputStream.h"
#include "framework/compat/JLong.h"
#include "framework/compat/JString.h"
#include "framework/io/RecordStore.h"
#include "framework/util/BitUtil.h"
#include "framework/util/Log.h"
#include "framework/util/Property.h"
#include "framework/util/StreamUtil.h"
#include "framework/util/StringUtil.h"
#include "game/form/BootForm.h"
#include "game/main/AppData.h"

namespace {

// Where one kind of high score is kept in the system save, and what it is while the service knows none.
struct ScoreSlots {
    int local;
    int network;
    int name;
    int64_t initial;
};

// The position in this table is the position in the service's reply: field 0 fills the first row
// and field 1 the second. ParseScores stops at the table's length, so a longer reply can't index
// past it.
constexpr FixedArray<ScoreSlots, 2> SCORES = {
    {AppData::SYSSAVEL_HIGHSCORE, AppData::SYSSAVEL_NET_HIGHSCORE, AppData::SYSSAVES_HIGHSCORE_NAME, 0},
    {AppData::SYSSAVEL_MONEY_HIGHSCORE, AppData::SYSSAVEL_MONEY_NET_HIGHSCORE, AppData::SYSSAVES_MONEY_HIGHSCORE_NAME,
     5000},
};

// An empty field counts as 0.
Vector<int64_t> ParseScores(String line) {
    // The two ends are padded first because the replacement below only finds empty fields between
    // two commas: ",7," becomes "0,7,0" and "1,,2" becomes "1,0,2".
    if (line.StartsWith(u",")) line = u"0" + line;
    if (line.EndsWith(u",")) line += u'0';
    Vector<int64_t> scores;
    for (const String& field : StringUtil::Split(StringUtil::Replace(line, u",,", u",0,"), u",")) {
        if (scores.Size() == SCORES.Length()) break;
        // A field that is still empty after the padding is caught here and never reaches
        // ParseLong.
        scores.AddElement(field.IsEmpty() ? 0 : JLong::ParseLong(field));
    }
    return scores;
}

}  // namespace

void BootForm::Download() {
    AppData& apdat = AppData::GetInstance();
    const Array<int> system = apdat.sysSave_->ints;
    const int files = AppData::strDatFileName_.Length();
    // Counts the files whose records are all stored, so dateFileHead_[done] is the number of
    // records that the store should hold at this point.
    const int done = system[AppData::SYSSAVEI_DLCNT];

    const Ref<RecordStore> store = RecordStore::OpenRecordStore(AppData::RS_RESOURCE);
    // The records of a file that was only partly added go again.
    for (int surplus = store->GetNumRecords() - AppData::dateFileHead_[done]; surplus > 0; --surplus) {
        store->RemoveLastRecord();
    }
    // Progress counts two steps for each file, one after the fetch and one after its last record,
    // and one step for each record. A resumed download starts where it left off: 3 files done with
    // 12 records stored begins at 18.
    loadMax_ = 2 * files + AppData::RSRES_END;
    loadCnt_ = store->GetNumRecords() + 2 * done;
    for (int i = done; i < files; ++i) {
        const Array<Bytes> records = AppData::PhpDlFile(std::nullopt, AppData::strDatFileName_[i]);
        ++loadCnt_;
        for (const Bytes& record : records) {
            store->AddRecord(record);
            ++loadCnt_;
        }
        ++loadCnt_;
        // The count goes up and is saved only once the whole file is in the store. If the download
        // breaks off earlier, the next run removes the partial records and fetches that file
        // again.
        ++system[AppData::SYSSAVEI_DLCNT];
        apdat.SaveSystem();
    }
    store->CloseRecordStore();

    // Reached only after the loop has gone through the last file, so the flag stands for a
    // complete set.
    system[AppData::SYSSAVEI_FLAG] = BitUtil::On(system[AppData::SYSSAVEI_FLAG], AppData::SYSSAVE_FLAG_RES_DOWNLOADED);
    apdat.SaveSystem();
    JThread::Sleep(100);
    Log::Info(Concat(u"ダウンロード=", loadCnt_.load(), u'/', loadMax_.load()));
}

void BootForm::UpdateScoreFromNetwork() {
    AppData& apdat = AppData::GetInstance();
    const Array<String> lines = StringUtil::Split(JString::New(AppData::CgiGetScore(u"0,1")), u"\n");
    const Vector<int64_t> scores = ParseScores(lines[1]);
    Property& system = *apdat.sysSave_;
    for (int i = 0; i < scores.Size(); ++i) {
        const ScoreSlots& slots = SCORES[i];
        // A score of 0 means none is known: the network slot takes the 0, the local slot takes its
        // initial value (5000 in the second row) and the stored name stays as it was.
        system.lngs[slots.network] = scores[i];
        system.lngs[slots.local] = scores[i] != 0 ? scores[i] : slots.initial;
        if (scores[i] != 0) system.strs[slots.name] = u"[以前のスコア]";
    }
    apdat.SaveSystem();
}

Array<Bytes> BootForm::DivServerData(const String& url) {
    try {
        const Bytes data = ReadPackagedFile(url);
        ByteArrayInputStream stream(data);
        Vector<Bytes> blocks;
        // Each block is preceded by a length of 4 bytes, so position keeps pace with the stream:
        // blocks of 10 and 6 bytes give 0, 14 and 24, and the loop ends when 24 is the length of
        // the data.
        for (int position = 0; position < data.Length(); position += 4 + blocks.LastElement().Length()) {
            blocks.AddElement(StreamUtil::Read(stream, true));
        }
        // Empty data still gives one block of no bytes, so a result that isn't null has a first
        // element.
        if (blocks.IsEmpty()) blocks.AddElement(Bytes(0));
        return Array<Bytes>::CopyOf(blocks);
    } catch (const std::exception& e) {
        Log::Info(e);  // the null result tells the caller
        return nullptr;
    }
}
