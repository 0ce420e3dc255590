#pragma once
// The desktop's notifications: permission granted on request, channels and scheduled notifications
// kept in the data folder (notifications/prefs.json), and each one shown as a toast at the top of the
// screen once it is due while the game runs (a notification due while the game was closed shows at
// the next start).
#include <filesystem>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/NotificationService.h"
#include "engine/services/OverlayPanel.h"
#include "engine/storage/FilePreferencesStore.h"

namespace engine {

class LocalNotifications final : public NotificationService,
                                 public std::enable_shared_from_this<LocalNotifications> {
public:
    static constexpr float kToastSeconds = 5.0f;

    explicit LocalNotifications(const std::filesystem::path& dataFolder);
    // Shows due notifications in `world` from now on; `now` is the wall clock (tests give their own).
    // The service must be held by a shared_ptr; the world's system holds it weakly.
    void Attach(World& world, std::function<std::chrono::system_clock::time_point()> now = {});

    // Before the world goes: no more panels are made in it.
    void Detach() { world_ = nullptr; }

    bool HasPermission(const std::string& permission) const override;
    void RequestPermission(const std::string& permission) override;
    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const ScheduledNotification& notification) override;

    // A notice of the platform's own (an address that could not be opened), shown at once in the
    // toast's place for as long as a toast; a notification on screen gives way to it.
    void ShowNotice(const std::string& title, const std::string& text);

    std::vector<ScheduledNotification> Pending() const;
    bool IsToastShown() const { return toast_.IsOpen(); }
    // Shows what is due (the attached world calls it about once a second).
    void ShowDue();

private:
    void Store(const std::vector<ScheduledNotification>& list);

    FilePreferencesStore store_;
    World* world_ = nullptr;
    std::function<std::chrono::system_clock::time_point()> now_;
    double nextCheck_ = 0;
    OverlayPanel toast_;
    double toastUntil_ = 0;
};

}  // namespace engine
