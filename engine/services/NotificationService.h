#pragma once
// Local notifications: a permission, channels and notifications scheduled for a time.
#include <chrono>
#include <string>

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
};

struct ScheduledNotification {
    std::string title;
    std::string text;
    std::chrono::system_clock::time_point fireTime;
    std::string smallIcon;
    std::string largeIcon;
    std::string channelId;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual bool HasPermission(const std::string& permission) const = 0;
    // Asks the user; the answer arrives later (nobody waits for it).
    virtual void RequestPermission(const std::string& permission) = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void Schedule(const ScheduledNotification& notification) = 0;
};

}  // namespace engine
