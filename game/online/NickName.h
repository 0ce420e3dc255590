#pragma once
// The one cleaning of a player's nickname: the lobby applies it to what the player types and to
// the saved record, and the room and the avatar to the names other peers send. Control characters
// and malformed UTF-8 go, the rest is cut to kMaxLength characters (code points, never inside a
// sequence, since the networked name strings hold that many); white space stays as typed.
#include <string>
#include <string_view>

namespace NickName {

inline constexpr int kMaxLength = 16;

std::string Clean(std::string_view name);
// Empty or white space only: such a name is shown as "Player" and four digits.
bool IsBlank(std::string_view name);

}  // namespace NickName
