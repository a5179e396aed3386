#pragma once

#include "game/data/BaseData.h"

class CharacterData;

// A job that an adventurer can hold: one line of job.txt.
class JobData : public BaseData {
public:
    static constexpr int FLAG_MAGIC = 2;
    static constexpr int FLAG_ADVENTURE = 4;
    static constexpr int FLAG_JB_MARCHANT = 8;
    static constexpr int FLAG_JB_COCK = 16;
    static constexpr int FLAG_JB_NIGHT = 32;
    static constexpr int FLAG_JB_BOW = 64;
    static constexpr int FLAG_JB_MAGIC = 128;
    static constexpr int FLAG_JB_KING = 256;

    static constexpr int CHARGETYPE_SLASH = 0;
    static constexpr int CHARGETYPE_BOW = 1;

    static constexpr int BATTLETYPE_NIGHT = 0;
    static constexpr int BATTLETYPE_MAGIC = 1;
    static constexpr int BATTLETYPE_MONK = 2;
    static constexpr int BATTLETYPE_BOW = 3;
    static constexpr int BATTLETYPE_KING = 4;

    static constexpr int GENDER_MAN = 0;
    static constexpr int GENDER_WOMAN = 1;
    static constexpr int GENDER_TYPE_COMMON = -1;
    static constexpr int GENDER_TYPE_MAN = 0;
    static constexpr int GENDER_TYPE_WOMAN = 1;

    // What the job's holders do for the village's facilities.
    static constexpr int JBTYPE_MARCHANT = 0;
    static constexpr int JBTYPE_COCK = 1;
    static constexpr int JBTYPE_NIGHT = 2;
    static constexpr int JBTYPE_BOW = 3;
    static constexpr int JBTYPE_MAGIC = 4;
    static constexpr int JBTYPE_KING = 5;
    static constexpr int JBTYPE_CLOWN = 6;
    static constexpr int JBTYPE_MYHOME = 7;
    static constexpr int JBTYPE_FARMER = 8;
    static constexpr int JBTYPE_BUILDER = 9;
    static constexpr int JBTYPE_MAX = 10;

    // The found adventurers by the bonus of their current job, as of the last CalJobBonusTypeNum.
    static inline FixedArray<int, JBTYPE_MAX> jbTypeNum;
    // UserData::Setting fills these. magicJob_ holds the jobs that teach magic, in the order of the spells.
    static inline Vector<Ref<JobData>> magicJob_;
    static inline Ref<JobData> magicJobData;
    static inline Ref<JobData> adventureJobData;

    JobData() { LinkSingletons(); }
    explicit JobData(const String& src) : JobData() { Load(src); }

    void Load(const String& src);
    void NewGame();
    void Init() { ResetState(); }
    void ChangeState(int state) { EnterState(state); }
    void Serialize(OutputStream& os) const { WriteState(os); }
    void Deserialize(InputStream& stream) { ReadState(stream); }

    int GetImgId() const { return imgId_[GENDER_MAN]; }
    int GetImgId(const Ref<CharacterData>& charaData) const;

    static void CalJobBonusTypeNum();

    int older_ = 0;
    FixedArray<int, 2> imgId_;  // by gender
    int genderType_ = 0;
    int battleType_ = BATTLETYPE_NIGHT;
    int presentType_ = 0;
    int jobBonusType_ = 0;
    Array<int> bp_xlsMax_;                   // by base parameter: the increase at level 10
    Array<int> bp_xlsRate_;                  // by base parameter: percent, while it is the current job
    FixedArray<int, 2> salary_;              // a month, at level 1 and at level 10
    FixedArray<int, 2> tenantUseDifficult_;  // the quality that pleases, at nico-nico 0 and 100
    int jobChangeCost_ = 0;                  // town points
    int jobChangeMedalNum_ = 0;
    Array<int> presentItemType_;  // liking, by ItemData::type2_
    int masterBonusType_ = 0;     // 0 to 5 raises that base parameter; 10 + k teaches spell k
    int masterBonusValue_ = 0;
    int lvUpDifficult_ = 0;
    int lvUpBPRoot_ = 0;
    String jobBonusExplain_;
};
