#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "framework/compat/Types.h"
#include "framework/io/HttpObject.h"
#include "framework/system/GameAppli.h"

class InputStream;
class OutputStream;
class SecureString;

// The client of the online services: login, requests by script name, counters and deferred requests. The game
// derives its service object from it and registers that as `instance_`. Requests block, so they belong on workers.
class TavroBase {
public:
    static constexpr int RESERVE_NONE = 0;
    static constexpr int RESERVE_SAVE = 1;
    static constexpr int RESERVE_SAVE_ALL = 2;
    static constexpr int NO_LIMIT = -1;

    struct AccessCount {
        String name_;
        int64_t value_ = 0;

        String ToString() const;
    };

    // While one exists, the requests of the thread that made it go through it and never ask the player to retry.
    class ConnectObject : public HttpObject {
    public:
        explicit ConnectObject(TavroBase& base);
        ~ConnectObject() override { Dispose(); }
        void Dispose();

        const std::thread::id thread_ = std::this_thread::get_id();

    private:
        TavroBase* base_ = nullptr;
    };

    struct ConnectTask {
        Ref<SecureString> url_;
        Bytes send_;
        int64_t time_ = 0;  // when it was queued
        int count_ = 0;     // attempts so far
        int dayMax_ = NO_LIMIT;
        int countMax_ = NO_LIMIT;
    };

    struct ConnectCommand {
        String url_;
        String decodeUrl_;
        Bytes send_;
        Bytes result_ = nullptr;

        bool Equals(const String& url, const Bytes& send) const;
    };

    TavroBase();
    virtual ~TavroBase();

    // The game's service object, or a stand-by that saves nothing until that is registered.
    static TavroBase& GetInstance();

    // Hooks for the game.
    virtual void OnInit() {}
    virtual void OnStart() {}
    virtual void OnLoad(InputStream& /*stream*/) {}
    virtual void OnWrite(OutputStream& /*os*/) {}
    virtual void OnNewGame(bool /*take*/) {}
    virtual void OnLoadGame(InputStream& /*stream*/) {}
    virtual void OnWriteGame(OutputStream& /*os*/) {}
    virtual void Finish() { start_ = false; }
    virtual bool ConnectLogin(bool enforce, bool retry);
    virtual void ConnectAccessCounter();
    // The follow-up work after a request with automatic login. It never fails.
    virtual void Connected(const std::optional<String>& cgi, const Bytes& send, bool split);
    virtual void Save() = 0;
    virtual void SaveAll() = 0;
    virtual void OnSaveGameBegin() {}
    virtual void OnSaveGameEnd() {}
    virtual String Proc_changeUrl(const String& url, const String& /*cgi*/) { return url; }

    // Requests by script name, such as "time.php" followed by its MakeQuery parameters. Without a script only the
    // follow-up work is done, and the result is null.
    static Array<Bytes> Connect(const std::optional<String>& cgi, const Bytes& send, bool split, bool autoLogin);
    static Bytes Connect(const std::optional<String>& cgi, const Bytes& send = nullptr);
    static Array<Bytes> Connect(const std::optional<String>& cgi, std::same_as<bool> auto split) {
        return Connect(cgi, nullptr, split, true);
    }

    // Requests by full address.
    Bytes HttpConnect(const String& url, const Bytes& send, bool check);
    Array<Bytes> HttpConnect(const String& url, const Bytes& send, bool check, bool split);
    [[nodiscard]] Ref<ConnectObject> ReadyConnection();

    Array<String> CgiLogin(const String& userid, const String& c, const String& pkg, const String& r);
    void ConnectTime();
    String CgiTime();
    void ConnectNotificationRegist(const String& gcmId);
    // True when the server wants this pack uploaded.
    bool ConnectLangPackCheck(const String& file, int ver, int hash);
    void ConnectLangPackSet(const String& file, int ver, int hash, const String& data);
    void ConnectLangPackWeb(const String& file, const std::optional<String>& copyFile);
    Array<Bytes> ConnectLangPackLib();
    // Null when there is no list newer than the stamp `time`.
    Array<Bytes> ConnectLineupList(const String& time);
    Array<Bytes> ConnectLineupImage(const String& files);

    // Addresses. MakeQuery gives "&key=value", or nothing for an empty value.
    static String MakeQuery(const String& query, const std::optional<String>& param);
    static String MakeQuery(const String& query, int param);
    String MakeUrl(const String& cgi, const Bytes& send = nullptr);
    static String DecodeUrl(const String& url);
    static String GetCommonServer();

    // Deferred requests, given up after `count` attempts or `day` days.
    static void ConnectAsync(const String& cgi, const Bytes& send, int count, int day);
    static void ExecuteAsyncConnects();
    void ExecuteConnectTask();
    int GetAsyncConnectNum();

    // Batching records requests and answers them from stored replies. Null means: send the request.
    Bytes RegistConnectBatching(const String& url, const Bytes& send, bool check);
    Array<Bytes> RegistConnectBatching(const String& url, const Bytes& send, bool check, bool split);

    // The list of our applications.
    void LoadAppList();
    static Array<GameAppli> LoadAppList(const Bytes& data, int& date);
    Array<GameAppli> GetAppList(bool languageOnly, bool releaseOnly);

    // Type 0 counts accesses, any other users.
    void AccessCounter(int type, const String& name, int up = 1, bool save = true);
    void SetReserveSave(bool all);
    void SetReserveSaveEnable(bool enable) { reserveSaveEnable = enable; }
    void SetGameState(bool playing);
    bool IsGamePlaying() const { return isPlaying_; }
    void SetSystemStartProgress(int progress);
    static bool CheckNetwork();
    bool CheckUserId() const;
    String GetUserId() const;
    String GetFriendId() const;
    int GetLatestVersion() const;
    bool IsLogin() const { return login_; }
    bool IsInit() const { return init_; }

    static inline std::atomic<TavroBase*> instance_ = nullptr;

    static inline bool isStartConnectBatching_ = false;
    static inline Vector<ConnectCommand> connectBatching_;                 // with replies to give
    static inline Vector<ConnectCommand> connectBatchingNew_;              // recorded
    static inline Vector<String> connectBatchingCgi_;                      // what was decided for each address
    static inline Vector<std::pair<int, String>> connectBatchingCgiList_;  // patterns of addresses to record

    std::atomic<int> reserveSave = RESERVE_NONE;
    std::atomic<bool> reserveSaveEnable = true;
    Ref<SecureString> host_;  // null unless the settings name one
    int appliVersion_ = 206;
    int latestVersion_ = 0;
    int pkgId_ = -1;
    int networkLevel_ = 0;  // a failed login is thrown: 0 never, 1 when there is no network, 2 always
    std::atomic<bool> login_ = false;
    int startCount_ = 0;
    bool init_ = false;
    bool start_ = false;
    Vector<AccessCount> accessCounter_;
    Vector<AccessCount> userCounter_;
    Array<String> arguments_ = Array<String>(0);
    Array<int> argumentsInt_ = Array<int>(0);
    std::optional<String> gcmId_;
    bool isPlaying_ = false;
    std::map<String, int> cgiLogLevel_;
    Int2 prgStart_;  // the start-up progress in percent comes first

private:
    static Array<Bytes> ConnectLangPack(const String& query, const Bytes& send, bool split);
    void StoreLogin(const Array<String>& lines);
    void RegistPushId();
    void UploadCounter(Vector<AccessCount>& counter, const String& script, const String& moreQuery);
    String AddCommonQuery(String query) const;
    String MakeClearTail(const String& cgi) const;
    ConnectObject* FindConnection();
    int LastErrorCode();
    std::optional<ConnectTask> TakeConnectTask();
    void RecordForBatching(const String& url, const Bytes& send);
    void AdoptAppList(int media, const String& name, bool scrambled);

    mutable std::mutex idLock_;
    Ref<SecureString> userId_;
    Ref<SecureString> friendId_;
    std::recursive_mutex ExecuteConnectTask_Lock;  // one pass over the queue at a time
    std::mutex connectTaskLock_;
    Vector<ConnectTask> connectTaskList_;
    Array<GameAppli> appList_ = Array<GameAppli>(0);
    int appListDate_ = 0;
    std::mutex connectsLock_;
    Vector<ConnectObject*> connects_;
};
