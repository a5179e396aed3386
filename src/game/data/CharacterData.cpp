// An adventurer's record: loading, the state of a game, moods and saving.
#include "game/data/CharacterData.h"

#include <algorithm>
#include <cmath>

#include "framework/util/StreamUtil.h"
#include "game/agent/Character2.h"
#include "game/data/JobData.h"
#include "game/data/RecordLine.h"
#include "game/data/TenantData.h"
#include "game/draw/ScreenText.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"

namespace {

// How one of the yearly records is spread over the adventurers.
class YearRecordSpread {
public:
    // Needs at least one adventurer, as their number is the divisor. The divisions before the root
    // drop fractions: records of 10 and 21 give a mean of 15, squares of 25 + 36 = 61, then 61 / 2
    // = 30 and a deviation of about 5.48.
    YearRecordSpread(const Vector<Ref<CharacterData>>& charas, int recordId) : recordId_(recordId) {
        int64_t sum = 0;
        for (const Ref<CharacterData>& chara : charas) sum += chara->year_record_[recordId];
        mean_ = sum / charas.Size();

        int64_t squares = 0;
        for (const Ref<CharacterData>& chara : charas) {
            const int64_t distance = chara->year_record_[recordId] - mean_;
            squares += distance * distance;
        }
        deviation_ = static_cast<float>(std::sqrt(squares / charas.Size()));
    }

    // 25 one deviation below the mean, 75 one above it.
    int Score(const CharacterData& chara) const {
        // Equal records, or a single adventurer, leave no deviation to divide by.
        if (deviation_ == 0) return 25;
        // With a mean of 100 and a deviation of 20, a record of 110 gives (110 - 80) * 50 / 40 +
        // 25 = 62.5 before ToInt. Records far from the mean can score below 0 or above 100;
        // SetContributeParam clamps the weighted sum.
        return ToInt((chara.year_record_[recordId_] - (mean_ - deviation_)) * 50 / (2 * deviation_) + 25);
    }

private:
    int recordId_ = 0;
    int64_t mean_ = 0;
    float deviation_ = 0;
};

// The two directions of the save layout, so that it is written down once, in TransferState.
struct SaveWriter {
    OutputStream& os;
    void Text(const String& value) const { StreamUtil::WriteString(os, value); }
    void Short(int value) const { StreamUtil::WriteShort(os, value); }
    void Int(int value) const { StreamUtil::WriteInt(os, value); }
    void Bool(bool value) const { StreamUtil::WriteBoolean(os, value); }
    void ByJob(const Array<int>& values) const {
        for (const int value : values) Short(value);
    }
};

struct SaveReader {
    InputStream& stream;
    int savedJobs;  // -1 for as many as the record has
    void Text(String& value) const { value = StreamUtil::ReadString(stream); }
    void Short(int& value) const { value = StreamUtil::ReadShort(stream); }
    void Int(int& value) const { value = StreamUtil::ReadInt(stream); }
    void Bool(bool& value) const { value = StreamUtil::ReadBoolean(stream); }
    // A save from before the job table grew has fewer; the jobs that it lacks keep what the new game gave them.
    void ByJob(const Array<int>& values) const {
        const int count = savedJobs != -1 ? savedJobs : values ? values.Length() : 0;
        // Every saved value is read, even one beyond the record's own jobs, because leaving it in
        // the stream would shift all the fields that follow.
        for (int job = 0; job < count; ++job) {
            const int value = StreamUtil::ReadShort(stream);
            if (job < values.Length()) values[job] = value;
        }
    }
};

// The arrays carry no counts: their lengths come from the data tables.
void TransferState(auto save, auto& chara) {
    // These calls are the save format: moving one or changing its width makes existing saves
    // unreadable.
    save.Text(chara.name_);
    save.Short(chara.gender_);
    save.Int(chara.flag_);
    save.Short(chara.state_);
    save.Int(chara.stateCnt_);
    save.Bool(chara.new_);
    save.Short(chara.jobId_);
    save.Short(chara.putUp_);
    // Runs over the slots that the array has now, so a record being loaded must already have the
    // right number of them; Init provides them from the table.
    for (auto& id : chara.equipDataId_) save.Short(id);
    save.Short(chara.comeBackMonth_);
    for (auto& learned : chara.magicLearn_) save.Bool(learned);
    for (auto& increase : chara.jobAddParam_) save.Int(increase);
    for (auto& increase : chara.tenantAddParam_) save.Int(increase);
    for (auto& months : chara.equipDataIdMonth_) save.Short(months);
    for (auto& record : chara.year_record_) save.Int(record);
    save.Short(chara.niconicoValue_);
    for (auto& value : chara.myHouse_) save.Int(value);
    save.Short(chara.medalNum_);
    save.Int(chara.monsterMoney_);
    save.Int(chara.taxMoney_);
    save.Short(chara.quest_nockOutNum_);
    save.Short(chara.quest_downNum_);
    save.Int(chara.monsterDieExp_);
    save.Short(chara.monsterDieNum_);
    save.Int(chara.exp_);
    save.ByJob(chara.lv_);
    save.Int(chara.stockExp_);
    save.Int(chara.stockExpCnt_);
    save.Bool(chara.stockExpLvUp_);
    save.ByJob(chara.jobChangeNum_);
}

}  // namespace

// The default constructor runs first and links apdat_, from which Init takes the number of jobs.
CharacterData::CharacterData(const String& src) : CharacterData() {
    Load(src);
    Init();
}

void CharacterData::Load(const String& src) {
    RecordLine line(src);
    id_ = line.NextInt();
    name_ = init_name_ = line.NextText();
    gender_ = init_gender_ = line.NextInt();
    init_jobId_ = line.NextInt();

    const Array<int> jobs = line.NextList();
    const Array<int> levels = line.NextList();
    initLv_ = Array<Int2>(jobs.Length());
    // Pairs two parallel columns: jobs 0 and 3 with levels 2 and 5 become {0, 2} and {3, 5}. The
    // level list must be at least as long as the job list, which sets the count.
    for (int i = 0; i < jobs.Length(); ++i) initLv_[i] = {jobs[i], levels[i]};

    init_putUp_ = line.NextInt();
    needMyHomeHeart_ = line.NextInt();
    needMyHomeCost_ = line.NextInt();
    execsScript_ = line.NextScript();
    execsScriptHope_ = line.NextScript();
    init_equipDataId_ = line.NextList();
    init_baseParam_ = line.NextList();
    flag_ = init_flag_ = line.NextInt();
}

void CharacterData::Init() {
    const int jobCount = apdat_->jobData_.Length();
    state_ = STATE_UNFINDED;
    name_ = init_name_;
    gender_ = init_gender_;
    flag_ = init_flag_;
    jobId_ = init_jobId_;
    jobChangeNum_ = Array<int>(jobCount);
    lv_ = Array<int>(jobCount);
    // The fill comes before the starting levels, which then replace it for the jobs that initLv_
    // names.
    lv_.Fill(LV_MIN);
    for (const Int2& start : initLv_) lv_[start[0]] = start[1];
    exp_ = 0;
    ClearStockExp();
    stockExpLvUp_ = false;

    putUp_ = init_putUp_;
    niconicoValue_ = 0;
    myHouse_.Fill(0);
    medalNum_ = 0;
    monsterMoney_ = 0;
    taxMoney_ = 0;
    comeBackMonth_ = 0;
    ResetYearRecord();
    InitQuestParam();
    InitStockMonsterExp();

    // A clone, so that changing equipment during a game leaves the table's list intact for the
    // next Init.
    equipDataId_ = init_equipDataId_.Clone();
    equipDataIdMonth_.Fill(0);
    magicLearn_.Fill(false);
    tenantAddParam_.Fill(0);
    // Comes last because the parameters derive from the job, levels, put-up value, equipment and
    // increases set above.
    UpdateBattleParam();
}

void CharacterData::NewGame() {
    Init();
    state_ = STATE_UNFINDED;
    if (!Check(FLAG_INIT)) return;
    ChangeState(STATE_FINDED);
    // ChangeState has just marked the record as a first discovery; an adventurer present from the
    // start should not carry that mark.
    new_ = false;
}

void CharacterData::ChangeState(int state) {
    // Asked before EnterState overwrites the old state that the test compares.
    const bool discovered = IsFirstDiscovery(state);
    EnterState(state);
    // Prices depend on the jobs of the found adventurers, of whom this is now one.
    if (discovered) TenantData::UpdateAllTenantParam();
}

void CharacterData::Serialize(OutputStream& os) const {
    TransferState(SaveWriter{os}, *this);
}

void CharacterData::Deserialize(InputStream& stream, int savedJobs) {
    TransferState(SaveReader{stream, savedJobs}, *this);
    // The save leaves out baseParam_ and equipParam_, so they are derived again once the fields
    // they depend on are read.
    UpdateBattleParam();
}

String CharacterData::GetName() const {
    return ScreenText::LT(name_);
}

// Leaves the MHP_HOUSELV entry as it was.
void CharacterData::SetMyHome(Int2 address, int state) {
    myHouse_[MHP_AX] = address[0];
    myHouse_[MHP_AY] = address[1];
    ChangeMyHomeState(state);
}

void CharacterData::SetContributeParam() {
    Vector<Ref<CharacterData>> found;
    for (const Ref<CharacterData>& chara : apdat_->characterData_) {
        if (chara->state_ != STATE_UNFINDED) found.AddElement(chara);
    }
    // YearRecordSpread divides by the number of adventurers, so an empty list must not reach it.
    if (found.IsEmpty()) return;

    const YearRecordSpread townPoints(found, YEARRECORD_TOWNPOINT);
    const YearRecordSpread money(found, YEARRECORD_MONEY);
    for (const Ref<CharacterData>& chara : found) {
        // Scores of 75 for town points and 50 for money give 75 * 0.5 + 50 * 0.5 = 62.5 before
        // ToInt.
        chara->contribute_ = std::clamp(ToInt(townPoints.Score(*chara) * W_TP + money.Score(*chara) * W_MO), 0, 100);
    }
}

void CharacterData::AddNicoNico(int add) {
    niconicoValue_ = std::clamp(niconicoValue_ + add, NICONICO_MIN, NICONICO_MAX);
}

// Compares the facility's quality with a demand derived from the guest's present mood and the two
// tenantUseDifficult_ values of their job, shifted by a random whim. Meeting it exactly is enough.
void CharacterData::AddNicoNicoValue(const Ref<TenantData>& tenantData, const Ref<Character2>& chara, bool popular,
                                     const Ref<Tenant>& tenant) {
    const Ref<CharacterData> guest = chara->GetCharacterData();
    const Int2 demands = chara->GetJobData()->tenantUseDifficult_;
    const int demand =
        GameUtil::RateConvert(guest->niconicoValue_, NICONICO_MIN, NICONICO_MAX, demands[0], demands[1], true);
    const int whim = GameUtil::Random(10) - 5;
    const int add = tenantData->GetTenantParamAndBonus(TenantData::TP_QUALITY, tenant) >= demand + whim ? 1 : 0;

    guest->AddNicoNico(add);
    // Receives the same 0 or 1 as the guest, not what the clamp let through: a guest already at
    // 100 gains nothing, yet the point is still passed on for the village.
    udat_->AddTownPopularPoint(add, popular, UserData::TPPID_CHARA);
}

// Changes putUp_ alone; the parameters that derive from it stay as they were until
// UpdateBattleParam runs.
void CharacterData::AddPutUp(int add) {
    putUp_ = std::clamp(putUp_ + add, PUTUP_MIN, PUTUP_MAX);
}
