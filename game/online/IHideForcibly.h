#pragma once
// A view that can be hidden at once when the connection fails or the session ends: no animation and
// nothing done to the session (scene loads and runner calls are the caller's).
class IHideForcibly {
public:
    virtual void HideForcibly() = 0;

protected:
    ~IHideForcibly() = default;
};
