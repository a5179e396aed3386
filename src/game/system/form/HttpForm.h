#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <map>

#include "game/form/MyFormBase.h"

class JThread;

// Runs one blocking request on a worker under a turning mark, then closes and hands the outcome to the screen thread.
class HttpForm : public MyFormBase {
public:
    static constexpr int FORMID_HTTP = 909;

    static constexpr int THSTATE_NONE = 0;
    static constexpr int THSTATE_RUN = 1;
    static constexpr int THSTATE_SUCCESS = 2;
    static constexpr int THSTATE_FAILURE = 3;

    // What the connect method leaves for the result method.
    class ResultData {
    public:
        void Add(const String& key, const String& data) { data_[key] = data; }
        bool HasKey(const String& key) const { return data_.contains(key); }
        std::optional<String> Get(const String& key) const;
        auto begin() const { return data_.begin(); }
        auto end() const { return data_.end(); }

        std::exception_ptr Exception;
        String Error;  // for the player
        bool Succeed = false;

    private:
        std::map<String, String> data_;
    };

    using HttpMethod = std::function<void(HttpForm&, ResultData&)>;

    // The connect method runs on the worker and fails by throwing. Either may be empty.
    HttpForm(HttpMethod connectMethod, HttpMethod resultMethod);
    void SetConnectMethod(HttpMethod method) { connectMethod_ = std::move(method); }
    void SetResultMethod(HttpMethod method) { resultMethod_ = std::move(method); }

    bool Init() override;
    bool Update() override;
    void Draw(Graphics& g) override;
    bool CheckMainWindow() override { return false; }
    static void DrawConnect(Graphics& g);

    // True shows a failure in a dialog; false passes it to the result method.
    bool ProcessError = true;

private:
    void Run();

    HttpMethod connectMethod_;
    HttpMethod resultMethod_;
    // The worker sets it last; from then on resultData_ is the screen thread's.
    std::atomic<int> threadState_ = THSTATE_NONE;
    Ref<JThread> thread_;
    ResultData resultData_;
};
