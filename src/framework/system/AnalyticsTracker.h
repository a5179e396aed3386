#pragma once

#include "framework/compat/Types.h"

// Reports page views. Each becomes a complete address in a queue that survives restarts, and one background thread
// sends them, oldest first. Nothing is queued or sent unless the settings name an analytics host.
class AnalyticsTracker {
public:
    struct AnalyticsData {
        String Url;
        int Retry = 0;     // failed attempts
        int64_t Date = 0;  // when it was queued
    };

    static void Setup();
    // The page's path is made of the parts `p`, behind the package name when `packageName` is set.
    static void TrackPageView(bool packageName, const String& id, ArrayView<String> p);
    static void DispatchPageView();
    static void Save();
    static bool IsSending();
    // Back to the program's start: not set up and nothing queued. For the tests of the framework, which share a
    // process; it does nothing while a sender runs, which still needs its queue.
    static void Reset();

    static String MakeClientId();
    static String Encode(const String& url);
    static String GetApplicationName();

private:
    static void Run();
    static void TrackFirstStart();
};
