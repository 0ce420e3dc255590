#pragma once
// Asks for the notification permission, registers the channel and schedules the localized
// reward-ready reminder.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "game/localization/Language.h"

class NotificationSender : public engine::Component {
public:
    static constexpr const char* Permission = "android.permission.POST_NOTIFICATIONS";
    static constexpr const char* ChannelId = "default_channel";

    NotificationSender();
    void Construct();
    // Schedules the reminder `delay` seconds from now; earlier ones stay scheduled.
    void SendNotification(int delay);

    const std::map<Language, std::string>& Titles() const { return _tittles; }
    const std::map<Language, std::string>& Bodies() const { return _bodies; }

private:
    void RequestAuthorization();
    void RequestNotificationChannel();

    std::map<Language, std::string> _tittles;
    std::map<Language, std::string> _bodies;
};
