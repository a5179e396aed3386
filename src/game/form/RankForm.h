#pragma once

#include "framework/compat/Types.h"
#include "game/form/MyFormBase.h"

class CharacterData;

// The high-score screen: the best clear score and the most money, each with the village that set it.
class RankForm : public MyFormBase {
public:
    static constexpr int STATE_TOP = 0;
    // The left and right soft key, as indexes of AppData::softLabels_.
    static const Table<int, 1, 2> softLabels_;

    RankForm();

    String ToString() const override;
    bool Init() override;
    void Draw(Graphics& g) override;
    bool Update() override;
    int GetTouchValue(int type, int index) override;
    void SetTouchValue(int type, int value) override;
    bool Finish() override;

    void ChangeState(int state);
    void SetSoftLabel();
    void _draw(Graphics& g);

    int state_ = STATE_TOP;
    int frame_ = 0;
    int page_ = 0;                          // 0 shows the clear score, 1 the money
    Vector<Ref<CharacterData>> charaList_;  // the adventurers who walk below it

private:
    void ChooseAdventurers();
    void DrawAdventurers(Graphics& g) const;
    void DrawScore(Graphics& g) const;
};
