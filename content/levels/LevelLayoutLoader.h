#pragma once
// Reads level layouts: JSON files a designer edits, every entry of them (the one reader of the
// format). Optional fields may be left out (they keep the defaults shown below); unknown keys are
// ignored (a designer's notes, such as a sound volume's "surface"). Damaged data is refused: the
// result then carries no layout and a message naming the file and the entry.
//
// {
//   "name": "Yard",
//   "agents": [ {"id": 0, "name": "Humanoid", "radius": 0.4, "height": 1.8, "maxClimb": 0.4,
//                "maxSlope": 45, "cellSize": 0.15, "cellHeight": 0.1} ],       default: one agent, id 0
//   "areas": [ {"id": 3, "name": "Mud", "cost": 3} ],                           ids 0..15, cost >= 0
//   "geometry": [
//     {"name": "floor", "type": "box", "position": [0, -0.5, 0], "size": [30, 1, 30]},
//     {"name": "ramp", "type": "ramp", "position": [5, 1, 0], "size": [2, 2, 6], "rotation": [0, 90, 0]},
//     {"name": "rock", "type": "mesh", "vertices": [[0,0,0], [1,0,0], [0,1,0]], "indices": [0, 2, 1]}
//   ],                 every entry: "layer" 0..31 (0), "walkable" (true), "area" 0..15 (0), "rotation"
//                      ([0,0,0]), "color" [r, g, b] (0..1; the colour it is drawn with, undrawn without)
//   "points": { "playerSpawn": [ [0, 0, 0], {"position": [2, 0, 0], "rotation": [0, 180, 0]} ] },
//   "volumes": [ {"name": "bush", "kind": "hide", "position": [3, 1, 3], "size": [2, 2, 2]} ],
//                every volume: "rotation", "color"; a "navArea" volume needs "area"; a "sound" volume
//                needs "sound", the name of a SoundType ("Branch"); a "trampoline" may give
//                "jumpHeight" (0.1 or more)
//   "links": [ {"name": "gap", "start": [1, 0, 0], "end": [3, 0, 0], "width": 0, "bidirectional": true,
//               "area": 2, "costModifier": -1, "enabled": true, "agentType": -1} ],
//   "match": {"keysesCount": 6, "flaskCount": 3, "peopleCount": 4},   all three; keysesCount and
//                flaskCount 0..100, peopleCount 1..6 (the hiders of a match)
//   "platforms": [ {"name": "lift", "kind": "moving", "position": [x, y, z], "size": [x, y, z],
//                   "rotation": [0, 0, 0], "color": [r, g, b], "waypoints": [[x, y, z], ...],
//                   "speed": 1, "delay": 1}, {"kind": "rotating", ..., "rotationSpeed": 30} ],
//                one or more waypoints, speed 0.01 or more, delay 0 or more
//   "costChangers": ["troughJump"]                                   names of the layout's links
// }
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "content/levels/LevelLayout.h"

struct LevelLayoutResult {
    std::optional<LevelLayout> layout;
    std::string error;
    explicit operator bool() const { return layout.has_value(); }
};

class LevelLayoutLoader {
public:
    static LevelLayoutResult Load(const std::filesystem::path& file);
    // `file` names the text in messages.
    static LevelLayoutResult Parse(std::string_view text, std::string_view file);
};
