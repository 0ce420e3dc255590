#pragma once
// The saved date-time stamps (the daily reward's last claim, the level chest's last take): written
// as ISO 8601 in UTC ("2026-12-25T21:51:39Z"); read as that first, then as the general date and
// time text of the game's six languages as older saves may hold it ("12/25/2026 9:51:39 PM",
// "25.12.2026 21:51:39", "25/12/2026 21:51:39"), so a record written either way keeps working.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace UtcStamp {

using TimePoint = std::chrono::system_clock::time_point;

std::string Format(TimePoint time);
// Nothing for an empty text or one that is not a valid stamp.
std::optional<TimePoint> Parse(std::string_view text);
// Seconds from the stamp to `now` (negative for a stamp in the future); 0 for an empty text, and
// for a text that cannot be read (with a warning naming `what`), which so counts as absent.
float SecondsSince(std::string_view text, TimePoint now, std::string_view what);

}  // namespace UtcStamp
