/*
 * Turns time points into UTC text with whole seconds and reads such text back. Parse drops leading
 * spaces and tries the ISO layout, then the culture layouts; both split the text with Numbers and
 * finish in Make, which checks the ranges and builds the time point. Failure travels up as an
 * empty optional, and only SecondsSince turns it into a warning and a zero. Nothing is kept
 * between calls.
 */
#include "game/persistence/UtcStamp.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "engine/core/Log.h"

namespace UtcStamp {
namespace {

using namespace std::chrono;

bool ValidDate(int y, int m, int d) {
    // A system-clock time point (nanoseconds in 64 bits) holds the years 1678 to 2261; a stamp
    // beyond them would overflow, so it cannot be read.
    if (y < 1700 || y > 2260 || m < 1 || m > 12 || d < 1) return false;
    // The range test above does not know month lengths; ok() does, leap years included, so 30
    // February is refused.
    return year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}}.ok();
}

std::optional<TimePoint> Make(int y, int mo, int d, int h, int mi, int s) {
    if (!ValidDate(y, mo, d) || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
    // sys_days counts from the UTC epoch, so the fields are read as UTC and no local time zone
    // enters.
    const sys_days days{year{y} / month{static_cast<unsigned>(mo)} / day{static_cast<unsigned>(d)}};
    return TimePoint(days) + hours(h) + minutes(mi) + seconds(s);
}

// Reads the text as runs of digits split by the separators; fails on anything else.
bool Numbers(std::string_view text, std::vector<int>& out, std::string& separators) {
    // Both outputs are emptied first, so a caller's old contents never mix with the new runs.
    out.clear();
    separators.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        if (std::isdigit(static_cast<unsigned char>(text[i]))) {
            long value = 0;
            std::size_t start = i;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
                // Four digits are the longest run accepted, enough for a year, which also keeps
                // value far from overflow.
                if (i - start >= 4) return false;
                value = value * 10 + (text[i] - '0');
                ++i;
            }
            out.push_back(static_cast<int>(value));
        } else {
            // Letters, signs and spaces all land here without an error, so callers must compare
            // separators with the layout they expect. "25.12.2026 21:51:39" gives six numbers and
            // ".. ::".
            separators.push_back(text[i]);
            ++i;
        }
    }
    return true;
}

std::optional<TimePoint> ParseIso(std::string_view t) {
    // yyyy-MM-ddTHH:mm:ss with an optional fraction, then Z or +00:00.
    if (t.size() < 20 || t[4] != '-' || t[7] != '-' || (t[10] != 'T' && t[10] != 't') || t[13] != ':' ||
        t[16] != ':')
        return std::nullopt;
    std::string_view zone = t.substr(19);
    if (!zone.empty() && zone.front() == '.') {
        std::size_t n = 1;
        while (n < zone.size() && std::isdigit(static_cast<unsigned char>(zone[n]))) ++n;
        // A dot needs at least one digit after it. The fraction is then dropped, not rounded:
        // 39.750 seconds reads as 39.
        if (n == 1) return std::nullopt;
        zone.remove_prefix(n);
    }
    // A text with no zone is refused here, as is any other offset, because no conversion to UTC is
    // done.
    if (zone != "Z" && zone != "z" && zone != "+00:00") return std::nullopt;
    std::vector<int> n;
    std::string seps;
    if (!Numbers(t.substr(0, 19), n, seps) || n.size() != 6 || seps != "--T::") return std::nullopt;
    return Make(n[0], n[1], n[2], n[3], n[4], n[5]);
}

// The six languages' general date-time texts: month/day/year with AM or PM (English), else
// day.month.year (Russian, Turkish) or day/month/year (Spanish, Portuguese, French), 24 hours.
std::optional<TimePoint> ParseCulture(std::string_view t) {
    bool pm = false;
    bool twelveHour = false;
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    // Guards the look at the third character from the end.
    if (t.size() > 3) {
        std::string_view tail = t.substr(t.size() - 2);
        if ((tail == "AM" || tail == "PM") && t[t.size() - 3] == ' ') {
            twelveHour = true;
            pm = tail == "PM";
            t.remove_suffix(3);
        }
    }
    std::vector<int> n;
    std::string seps;
    if (!Numbers(t, n, seps) || n.size() != 6) return std::nullopt;
    int day = 0, month = 0, year = n[2];
    // Slashes alone do not tell month from day, so the AM or PM mark decides: "03/04/2026 9:05:00
    // PM" is 4 March, and "03/04/2026 21:05:00" is 3 April.
    if (seps == "// ::" && twelveHour) {
        month = n[0];
        day = n[1];
    } else if ((seps == ".. ::" || seps == "// ::") && !twelveHour) {
        day = n[0];
        month = n[1];
    } else {
        return std::nullopt;
    }
    int hour = n[3];
    if (twelveHour) {
        if (hour < 1 || hour > 12) return std::nullopt;
        // The remainder turns 12 into 0 before the half day is added: 12 AM gives 0, 12 PM gives
        // 12 and 9 PM gives 21.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    return Make(year, month, day, hour, n[4], n[5]);
}

}  // namespace

std::string Format(TimePoint time) {
    // Rounding down rather than towards zero keeps the time of day below from going negative for
    // moments before 1970.
    const auto secs = floor<seconds>(time);
    const sys_days days = floor<std::chrono::days>(secs);
    const year_month_day ymd{days};
    const hh_mm_ss<seconds> clock{secs - days};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::optional<TimePoint> Parse(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    if (auto iso = ParseIso(text)) return iso;
    return ParseCulture(text);
}

float SecondsSince(std::string_view text, TimePoint now, std::string_view what) {
    // An empty text is a normal absent stamp and gives no warning; one made only of spaces does
    // get the warning.
    if (text.empty()) return 0.0f;
    const std::optional<TimePoint> stamp = Parse(text);
    if (!stamp) {
        engine::Log::Warning(std::string(what) + ": the saved time \"" + std::string(text) +
                             "\" cannot be read; it counts as absent");
        return 0.0f;
    }
    // A float holds whole seconds exactly up to 16,777,216, about 194 days; longer spans are
    // rounded.
    return std::chrono::duration<float>(now - *stamp).count();
}

}  // namespace UtcStamp
