#pragma once

// Marks a component that provides an offer wall.
class ITapjoy {
public:
    virtual ~ITapjoy() = default;
};
