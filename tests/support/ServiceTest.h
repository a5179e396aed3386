#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "framework/cfg/Config.h"
#include "framework/system/TavroBase.h"
#include "framework/text/Language.h"
#include "support/LoopbackServer.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

// A fixture for code that uses the network: a device build of product 64, in English, whose services are all on a
// loopback server. With no application running, calls meant for the UI thread run in place.
class ServiceTest : public testing::Test {
protected:
    using Request = LoopbackServer::Request;

    struct Client : TavroBase {
        Client() { instance_ = this; }
        ~Client() override { instance_ = nullptr; }
        void Save() override { ++saves; }
        void SaveAll() override {}

        int saves = 0;
    };

    ServiceTest() {
        Config::MOBILE_EDITOR = Config::DEBUG = Config::PRINT = false;
        Config::LANGUAGE = Language::ENGLISH;
        Config::PID = 64;
        server_.UseForAllServices();
        client_ = New<Client>();
    }

    String Url(const std::string& path) const { return String::FromUtf8(server_.Url(path)); }
    static Bytes ToBytes(const std::string& text) { return Bytes::CopyOf(text); }
    static std::string ToText(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

    // One parameter of every request that has come for a script.
    std::vector<std::string> Received(const std::string& script, const std::string& key) const {
        std::vector<std::string> values;
        for (Request& request : server_.Requests(script)) values.push_back(request.query[key]);
        return values;
    }

    TempDataDir data_;
    TempAssetDir assets_;
    ScriptedDialogs dialogs_;
    LoopbackServer server_;
    Ref<Client> client_;
};
