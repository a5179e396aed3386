#pragma once

#include <map>

#include "framework/compat/Types.h"

class Image;
class Material;

// Receives every error line, on the thread that logged it.
class LogListener {
public:
    virtual ~LogListener() = default;
    virtual void OnRecvLog(const String& log) = 0;
};

// The developer's log, printed to stderr while Config::PRINT is set, and the statistic of draw calls.
class Log {
public:
    // Each returns its line: the short name of the exception, ":" and the text.
    static String Info(const String& text);
    static String Info(const String& text, const std::exception& t);
    static String Error(const String& text);
    static String Error(const String& text, const std::exception& t);
    static String Error(const std::exception& t);
    // Prints only the exception, and returns the empty text.
    static String Info(const std::exception& t);
    // Prints whatever Config::PRINT says.
    static void DebugLog(const String& text);

    static String GetThrowableLog(const std::optional<String>& text, const std::exception& t);
    // "EOF" for an EOFException.
    static String GetThrowableName(const std::exception& t);

    // Callers test IsLoggingDrawCall first. Main thread only.
    static void AddLogDrawCall(const String& name, int count);
    static void AddLogDrawCall(const Image* image, int count);
    static void AddLogDrawCall(const Material* material, int count);
    // Stops the counting; the counts stay.
    static const std::map<String, int>& EndLogDrawCall();

    static inline bool IsLoggingDrawCall = false;
    static inline Ref<LogListener> listener_;

private:
    static inline std::map<String, int> drawCallLog_;
};
