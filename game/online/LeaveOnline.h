#pragma once
// Every way out of the room or a match: the session service's runner is shut down normally (when
// there is one) and the online lobby scene is loaded.
void LeaveForOnlineLobby();
