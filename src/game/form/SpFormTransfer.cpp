// The exchange with the support service. Saves travel in a container: "save", a version digit, the build kind, a
// command id, and then blocks that each follow their length.
#include <algorithm>

#include "framework/cfg/Config.h"
#include "framework/compat/ByteArrayInputStream.h"
#include "framework/compat/JInteger.h"
#include "framework/compat/JString.h"
#include "framework/compat/JSystem.h"
#include "framework/compat/StringEx.h"
#include "framework/io/ByteListOutputStream.h"
#include "framework/io/Http.h"
#include "framework/io/RecordStore.h"
#include "framework/io/RequestFailure.h"
#include "framework/io/ScratchPad.h"
#include "framework/util/Log.h"
#include "framework/util/Property.h"
#include "framework/util/StreamUtil.h"
#include "game/form/SpForm.h"
#include "game/main/AppData.h"

namespace {

constexpr int PIECE_SIZE = 51200;
constexpr int START_DELAY_MILLIS = 100;
constexpr std::string_view CONTAINER_MARK = "save";
constexpr char CONTAINER_VERSION = '0';
constexpr int CONTAINER_KIND_OFFSET = 6;
constexpr int NO_RECORD = -1;

bool StartsWith(const Bytes& data, std::string_view mark) {
    return data.Length() >= std::ssize(mark) && std::equal(mark.begin(), mark.end(), data.begin());
}

String ServiceUrl() {
    return Concat(Config::URL_SP, u"&ver=", AppData::APPLI_VERSION);
}

Bytes Fetch(const String& query) {
    const Bytes reply = Http::Connect(Concat(ServiceUrl(), u"&load=save.bin", query), nullptr, false);
    if (StartsWith(reply, "NG")) throw IOException(u"the support service refused the download");
    return reply;
}

void WriteBlock(OutputStream& container, const Bytes& block) {
    StreamUtil::Write(container, block, true);
}

Bytes ReadBlock(InputStream& container) {
    return StreamUtil::Read(container, true);
}

Bytes ReadScratchPad(int pad) {
    return ScratchPad::ReadByteArray(pad, 0, ScratchPad::GetSPSize(pad));
}

// The record that is known to be `unreadable` goes as a missing block.
void WriteAllRecords(OutputStream& container, int unreadable) {
    if (Config::APPLI_TYPE == 0) return WriteBlock(container, ReadScratchPad(0));
    const RecordStore store(AppData::RS_SYSTEM);
    for (int record = 0, count = store.GetNumRecords(); record < count; ++record) {
        WriteBlock(container, record == unreadable ? nullptr : store.ReadRecord(record));
    }
}

// False for a block that is no saved game, such as that of an empty slot.
bool RefreshSummary(AppData& game, const Bytes& block, int slot, bool automatic) {
    try {
        Property save(AppData::defSaveP_, AppData::defSaveI_, AppData::defSaveL_, AppData::defSaveS_,
                      AppData::defSaveB_);
        save.Load(block);
        game.UpdateSummary(save, slot, automatic);
        return true;
    } catch (const std::exception& e) {
        Log::Info(e);
        return false;
    }
}

// Nothing is written unless the record can take it: a reply of another kind would lock the player out.
void StoreInFirstSlot(AppData& game, const Bytes& block) {
    if (block.Length() == 0) throw IOException(u"the support service sent no game");
    AppData::CheckRecordKind(AppData::RSSYS_SAVE1, block);
    RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1, block);
    if (RefreshSummary(game, block, 0, false)) game.SaveSystem();
}

// The device keeps its own system save, with the summaries of the received games. Every block is checked before
// the first is written.
void StoreAllRecords(AppData& game, InputStream& container) {
    if (Config::APPLI_TYPE == 0) return ScratchPad::WriteByteArray(0, 0, ReadBlock(container));
    const RecordStore store(AppData::RS_SYSTEM);
    Vector<Bytes> blocks;
    for (int record = 0, count = store.GetNumRecords(); record < count; ++record) {
        blocks.Add(ReadBlock(container));
        if (blocks[record]) AppData::CheckRecordKind(record, blocks[record]);
    }
    // A missing block is a record that the sender could not read; the one here stays.
    for (int record = 0; record < blocks.Size(); ++record) {
        const Bytes& block = blocks[record];
        if (!block) continue;
        store.WriteRecord(record, block);
        if (record == AppData::RSSYS_SYSSAVE) continue;
        const bool firstSlot = record == AppData::RSSYS_SAVE1 || record == AppData::RSSYS_AUTO1;
        RefreshSummary(game, block, firstSlot ? 0 : 1,
                       record == AppData::RSSYS_AUTO1 || record == AppData::RSSYS_AUTO2);
    }
    if (game.sysSave_) game.SaveSystem();
}

}  // namespace

void SpForm::Run() {
    try {
        JThread::Sleep(START_DELAY_MILLIS);
        if (state_ != STATE_MAIN) RunSteps(state_ == STATE_SEND);
        succeed_ = true;
    } catch (const std::exception& e) {
        succeed_ = false;
        Log::Info(e);
        IgnoreRequestFailure(e);
    }
    workerDone_ = true;
}

// A step leaves the list only when it is done, so that a retry goes on with the one that failed.
void SpForm::RunSteps(bool sending) {
    if (!task_) sending ? MakeSendDataTask() : MakeReceiveTask();
    while (!task_->IsEmpty()) {
        if (sending) Upload((*task_)[0]);
        else Download((*task_)[0]);
        task_->RemoveElementAt(0);
        ++taskDone_;
    }
}

void SpForm::SetTask(Vector<Step> steps) {
    taskMax_ = steps.Size();
    task_ = std::move(steps);
}

void SpForm::MakeSendDataTask() {
    const Command& command = commands_[send_];
    const String error = apdat_->sysSave_ ? apdat_->sysSave_->strs[AppData::SYSSAVES_ERROR] : String();
    String info = Concat(u"dev=", apdat_->platform_, u"\nver", AppData::APPLI_VERSION, u"\nerr=", error, u"\n");
    if (command.IsSlot()) info += Concat(command.IsAuto() ? u"auto" : u"save", command.Slot() + 1);
    else info += command.id == COMMAND_SCRATCH_PADS ? u"all" : u"system";
    const Bytes container = BuildContainer(command, info);

    Vector<Step> steps{{.body = StringEx::GetBytes(info), .file = u"info"}};
    for (int position = 0; position < container.Length(); position += PIECE_SIZE) {
        const ArrayView piece(container.begin() + position, std::min(PIECE_SIZE, container.Length() - position));
        steps.Add({.body = Bytes::CopyOf(piece), .file = u"save", .index = position / PIECE_SIZE});
    }
    SetTask(std::move(steps));
}

// For a slot that cannot be read it takes all other records, and adds the reason to `info`.
Bytes SpForm::BuildContainer(const Command& command, String& info) {
    int kind = command.id;
    const int record = command.IsSlot() ? AppData::GameRecordOf(command.Slot(), command.IsAuto()) : NO_RECORD;
    Bytes content;
    try {
        if (record != NO_RECORD) content = RecordStore::ReadRecord(AppData::RS_SYSTEM, record);
    } catch (const std::exception& e) {
        info += Concat(u"\nfailed-read[", ExceptionText(e), u"]");
        kind = COMMAND_ALL_RECORDS;
    }

    ByteListOutputStream container;
    StreamUtil::Write(container, Bytes::CopyOf(CONTAINER_MARK));
    for (const int byte : {int{CONTAINER_VERSION}, Config::APPLI_TYPE, kind}) StreamUtil::WriteByte(container, byte);
    if (kind == COMMAND_ALL_RECORDS) {
        WriteAllRecords(container, record);
    } else if (kind == COMMAND_SCRATCH_PADS) {
        for (const int pad : {0, 1}) WriteBlock(container, ReadScratchPad(pad));
    } else {
        WriteBlock(container, content);
    }
    return container.ToByteArray(0, container.Size());
}

void SpForm::Upload(const Step& step) const {
    Http::Connect(Concat(ServiceUrl(), u"&file=", step.file, u"&index=", step.index, u"&date=(", date_, u")"),
                  step.body, true);
}

void SpForm::MakeReceiveTask() {
    const int total = JInteger::TryParseInt(JString::New(Fetch(u"&size=1"))).value_or(-1);
    if (total < 0 || total > HttpObject::MAX_REPLY_SAVE) throw IOException(u"the support service named no usable size");
    recv_ = Bytes(total);

    Vector<Step> steps;
    for (int position = 0; position < total; position += PIECE_SIZE) {
        steps.Add({.position = position, .length = std::min(PIECE_SIZE, total - position)});
    }
    SetTask(std::move(steps));
}

void SpForm::Download(const Step& step) const {
    const Bytes piece = Fetch(Concat(u"&pos=", step.position, u"&len=", step.length));
    if (piece.Length() != step.length) {
        throw IOException(Concat(u"received ", piece.Length(), u" bytes instead of ", step.length));
    }
    JSystem::Arraycopy(piece, 0, recv_, step.position, step.length);
}

// A single game goes to the first slot, whichever slot it came from.
void SpForm::ApplyDownload() const {
    if (recv_.Length() <= CONTAINER_KIND_OFFSET || !StartsWith(recv_, CONTAINER_MARK)) {
        return StoreInFirstSlot(*apdat_, recv_);
    }
    ByteArrayInputStream container(recv_);
    container.SetPosition(CONTAINER_KIND_OFFSET);
    const int kind = StreamUtil::ReadByte(container);
    if (kind >= COMMAND_SAVE) {
        StoreInFirstSlot(*apdat_, ReadBlock(container));
    } else if (kind == COMMAND_ALL_RECORDS) {
        StoreAllRecords(*apdat_, container);
    } else if (kind == COMMAND_SCRATCH_PADS) {
        for (const int pad : {0, 1}) ScratchPad::WriteByteArray(pad, 0, ReadBlock(container));
    } else {
        throw FormatException(Concat(u"unknown container kind ", kind));
    }
}
