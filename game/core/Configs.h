#pragma once
// Platform configuration: the mobile flag and the look sensitivities of each platform, and the
// speeds of the computer-controlled characters. Designer data; the values live in content.
struct Configs {
    // Mobile
    bool isMobile = false;  // set at start-up from the platform
    float mobileDefaultSens = 1.5f;
    float mobileMinSens = 0.3f;
    float mobileMaxSens = 4.0f;
    // Desktop
    float desktopDefaultSens = 1.0f;
    float desktopMinSens = 0.1f;
    float desktopMaxSens = 3.0f;
    // Characters
    float nibbetSpeed = 6.0f;   // 1..15
    float monsterSpeed = 8.0f;  // 1..15

    float DefaultSensitivity() const { return isMobile ? mobileDefaultSens : desktopDefaultSens; }
};
