// How the plugins and the HTTP client reach the UI thread and the device.
#pragma once

#include <functional>
#include <optional>
#include <type_traits>

#include "framework/native/DeviceBridge.h"

// True in a device build outside the editor. Everywhere else the plugins answer with fixed fallbacks.
bool IsOnDevice();

// The current resolution in percent of the device's, and device pixels turned into its pixels.
float ResolutionScaleRatio();
int FromDevicePixels(int pixels);

// Runs `task` on the UI thread and waits; its error is thrown here. With no application yet, it runs in place.
void AwaitUiTask(const std::function<void()>& task);

template <class Task>
auto OnUiThread(Task task) {
    using Result = std::invoke_result_t<Task>;
    if constexpr (std::is_void_v<Result>) {
        AwaitUiTask(task);
    } else {
        std::optional<Result> result;
        AwaitUiTask([&] { result.emplace(task()); });
        return std::move(*result);
    }
}

// Calls a member of the device on the UI thread; off the device nothing happens.
template <class Member, class... Args>
void TellDevice(Member member, const Args&... args) {
    OnUiThread([&] {
        if (IsOnDevice()) (DeviceBridge::Get().*member)(args...);
    });
}

// The same for a member that answers; off the device the answer is `fallback`.
template <class Result, class... Params, class... Args>
Result AskDevice(Result (DeviceBridge::*member)(Params...), const std::type_identity_t<Result>& fallback,
                 const Args&... args) {
    return OnUiThread([&] { return IsOnDevice() ? (DeviceBridge::Get().*member)(args...) : fallback; });
}
