/*
 * Builds reward reminders in the player's language and hands them to the platform's notification
 * service. Construct asks for permission and registers the channel, which should happen before the
 * first reminder is sent. The two text tables share the same six languages, and SendNotification
 * relies on that.
 */
#include "game/services/NotificationSender.h"

#include <chrono>

#include "engine/services/PlatformServices.h"
#include "game/localization/LocalizationService.h"

NotificationSender::NotificationSender()
    : _tittles{{Language::English, "Take the Reward"},
               {Language::Russian, "Забери Награду"},
               {Language::Turkish, "Ödülü Al"},
               {Language::Spanish, "Toma la recompensa"},
               {Language::Portuguese, "Pegue a recompensa"},
               {Language::French, "Prenez la récompense"}},
      _bodies{{Language::English, "Your reward is ready and waiting for you!"},
              {Language::Russian, "Твоя награда готова и ждет тебя!"},
              {Language::Turkish, "Ödülünüz hazır ve sizi bekliyor!"},
              {Language::Spanish, "¡Tu recompensa está lista y esperándote!"},
              {Language::Portuguese, "Sua recompensa está pronta e esperando por você!"},
              {Language::French, "Votre récompense est prête et vous attend !"}} {}

void NotificationSender::Construct() {
    RequestAuthorization();
    RequestNotificationChannel();
}

void NotificationSender::RequestAuthorization() {
    auto& n = engine::PlatformServices::Notifications();
    // Asked only while not granted, so a player who has agreed is not prompted at later starts.
    if (!n.HasPermission(Permission)) n.RequestPermission(Permission);
}

void NotificationSender::RequestNotificationChannel() {
    // Reminders carry this same ChannelId; Android does not show a notification whose channel is
    // unregistered.
    engine::PlatformServices::Notifications().RegisterChannel({ChannelId, "Default Channel", "Reward", 3});
}

void NotificationSender::SendNotification(int delay) {
    auto service = LocalizationService::Shared();
    Language language = service ? service->Current() : Language::English;
    // Only the titles are checked, so a language added to one table must be added to both, or the
    // lookup of the body throws.
    if (!_tittles.count(language)) language = Language::English;
    engine::ScheduledNotification n;
    n.title = _tittles.at(language);
    n.text = _bodies.at(language);
    // The delay counts from this call: 3600 fires one hour from now.
    n.fireTime = std::chrono::system_clock::now() + std::chrono::seconds(delay);
    n.smallIcon = "icon_0";
    n.largeIcon = "icon_1";
    n.channelId = ChannelId;
    engine::PlatformServices::Notifications().Schedule(n);
}
