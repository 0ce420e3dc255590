#pragma once
// Locks the cursor to the game window while playing on a desktop; does nothing on mobile.
class CursorLock {
public:
    void Lock();
    void Unlock();
};
