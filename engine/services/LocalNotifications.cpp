/*
 * Keeps permissions, channels and pending notifications in one key-value store; the pending ones
 * are a single JSON array that is read, changed and rewritten whole. A system in the attached
 * world runs at the end of each frame, closes a toast whose time is up and about once a second
 * calls ShowDue, which turns one due entry into a toast and takes it out of the store. Due times
 * are compared with the wall clock from now_, toast times with the world's unscaled time.
 */
#include "engine/services/LocalNotifications.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"

namespace engine {
namespace {
constexpr const char* kScheduled = "scheduled";

// The fraction is dropped, so a time after the epoch can come back up to a second earlier than it
// was scheduled.
long long ToSeconds(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// The file is the user's to edit or damage: a field of the wrong kind reads as empty, never throws.
std::string Text(const Json& notification, const char* key) {
    const auto field = notification.find(key);
    return field != notification.end() && field->is_string() ? field->get<std::string>() : std::string();
}

// Seconds since the epoch, within what the clock holds; anything but a whole number is due at once.
std::chrono::system_clock::time_point FireTime(const Json& notification) {
    using namespace std::chrono;
    // The largest count of whole seconds the clock can hold, less one, so the conversion back to
    // its finer ticks can't overflow.
    constexpr long long kLimit = duration_cast<seconds>(system_clock::duration::max()).count() - 1;
    const auto field = notification.find("fireTime");
    long long secondsSinceEpoch = 0;
    // Unsigned comes first: a value above the range of long long must be capped before the cast,
    // as it can't be read as a signed one.
    if (field != notification.end() && field->is_number_unsigned()) {
        secondsSinceEpoch =
            static_cast<long long>(std::min<std::uint64_t>(field->get<std::uint64_t>(), kLimit));
    } else if (field != notification.end() && field->is_number_integer()) {
        secondsSinceEpoch = std::clamp(field->get<long long>(), -kLimit, kLimit);
    }
    return system_clock::time_point(duration_cast<system_clock::duration>(seconds(secondsSinceEpoch)));
}
}  // namespace

LocalNotifications::LocalNotifications(const std::filesystem::path& dataFolder)
    : store_(dataFolder / "notifications"), now_([] { return std::chrono::system_clock::now(); }) {}

void LocalNotifications::Attach(World& world, std::function<std::chrono::system_clock::time_point()> now) {
    world_ = &world;
    // An empty function keeps the clock already set, which is the system clock from the
    // constructor.
    if (now) now_ = std::move(now);
    std::weak_ptr<LocalNotifications> weak = weak_from_this();
    world.AddSystem(Phase::EndFrame, [weak] {
        auto self = weak.lock();
        // After Detach the system stays registered but does nothing.
        if (!self || !self->world_) return;
        const double t = self->world_->GetTime().unscaledTime;
        // Closing comes before the check, so ShowDue can fill the free place in the same frame.
        if (self->toast_.IsOpen() && t >= self->toastUntil_) self->toast_.Close();
        if (t < self->nextCheck_) return;
        self->nextCheck_ = t + 1.0;
        self->ShowDue();
    });
}

bool LocalNotifications::HasPermission(const std::string& permission) const {
    // A permission that was never requested reads as 0, so it is not granted.
    return store_.GetInt("permission:" + permission, 0) == 1;
}
void LocalNotifications::RequestPermission(const std::string& permission) {
    // A desktop has no permission dialog for this: asking grants it.
    store_.SetInt("permission:" + permission, 1);
    store_.Save();
}
void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    Json c = {
        {"name", channel.name}, {"description", channel.description}, {"importance", channel.importance}};
    // Registering the same id again replaces the earlier channel.
    store_.SetString("channel:" + channel.id, DumpJson(c));
    store_.Save();
}

std::vector<ScheduledNotification> LocalNotifications::Pending() const {
    std::vector<ScheduledNotification> list;
    const std::optional<Json> json = ParseJson(store_.GetString(kScheduled, "[]"));
    if (!json || !json->is_array()) return list;
    for (const Json& n : *json) {
        // Damaged entries are skipped singly, so the rest survive; the next Store writes the list
        // without them.
        if (!n.is_object()) continue;
        ScheduledNotification s;
        s.title = Text(n, "title");
        s.text = Text(n, "text");
        s.fireTime = FireTime(n);
        s.smallIcon = Text(n, "smallIcon");
        s.largeIcon = Text(n, "largeIcon");
        s.channelId = Text(n, "channel");
        list.push_back(std::move(s));
    }
    return list;
}

void LocalNotifications::Store(const std::vector<ScheduledNotification>& list) {
    Json array = Json::array();
    for (const auto& n : list)
        array.push_back({{"title", n.title},
                         {"text", n.text},
                         {"fireTime", ToSeconds(n.fireTime)},
                         {"smallIcon", n.smallIcon},
                         {"largeIcon", n.largeIcon},
                         {"channel", n.channelId}});
    store_.SetString(kScheduled, DumpJson(array));
    store_.Save();
}

void LocalNotifications::Schedule(const ScheduledNotification& notification) {
    // An unknown channel only earns a warning: the notification is stored and shown all the same.
    if (!store_.HasKey("channel:" + notification.channelId))
        Log::Warning(Str("notifications: channel '", notification.channelId, "' was never registered"));
    auto list = Pending();
    list.push_back(notification);
    Store(list);
}

void LocalNotifications::ShowNotice(const std::string& title, const std::string& text) {
    if (!world_) return;
    // A notification that gives way here has already left the store, so it doesn't come back after
    // the notice.
    toast_.Close();
    toast_ = OverlayPanel::Build(*world_, "Notice", PanelPlace::Top, "");
    toast_.title->SetText(title);
    toast_.body->SetText(text);
    toastUntil_ = world_->GetTime().unscaledTime + kToastSeconds;
}

void LocalNotifications::ShowDue() {
    // While a toast is up, due entries wait in the store for a later check.
    if (!world_ || toast_.IsOpen()) return;
    auto list = Pending();
    const auto now = now_();
    for (auto it = list.begin(); it != list.end(); ++it) {
        // The list is in order of scheduling, not of time: of two due entries the one scheduled
        // first is shown first, even if its time is the later one.
        if (it->fireTime > now) continue;
        toast_ = OverlayPanel::Build(*world_, "Notification", PanelPlace::Top, "");
        toast_.title->SetText(it->title);
        toast_.body->SetText(it->text);
        toastUntil_ = world_->GetTime().unscaledTime + kToastSeconds;
        // Removed as soon as it is on screen, so a restart doesn't show it again. The erase
        // invalidates the iterator, which is why the loop has to be left right after.
        list.erase(it);
        Store(list);
        return;  // one at a time; the next shows when this one is gone
    }
}

}  // namespace engine
