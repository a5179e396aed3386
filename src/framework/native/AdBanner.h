#pragma once

// A banner advert that the device lays over the screen.
class AdBanner {
public:
    virtual ~AdBanner() = default;

    virtual void Start() = 0;
    virtual bool IsStart() = 0;
    virtual bool IsLoad() = 0;
    virtual int GetAdHeight() = 0;  // device pixels
};
