#pragma once

#include "framework/compat/Types.h"

namespace analytics {

// The game's entry to the framework's queue of page views.
class AnalyticsTracker {
public:
    static const String PROPERTY_ID;

    // The parts `p` make one path. With `packageName` it stands under the application's package name.
    static void TrackPageView(bool packageName, ArrayView<String> p);
    static void TrackPageViewId(bool packageName, const String& id, ArrayView<String> p);
    static void DispatchPageView() {}  // the queue sends by itself
};

}  // namespace analytics
