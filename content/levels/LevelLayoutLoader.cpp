/*
 * Turns the text of a level layout into a LevelLayout, or into one error message that names the
 * file and the entry at fault. Load reads the file and hands the text to Parse, which parses the
 * JSON and calls ReadLayout; that walks the top-level lists and gives each entry to a Read
 * function. Entry wraps one JSON object and does the type and range checks, and a failed check
 * throws LayoutFault, which ends the whole read at the first fault. Agents are read before links
 * and links before costChangers, because the later lists are checked against the earlier ones.
 */
#include "content/levels/LevelLayoutLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/navigation/NavArea.h"

namespace {

using Json = nlohmann::ordered_json;

// Thrown inside the parser with the entry and the fault; Parse turns it into the result's message.
struct LayoutFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads one JSON object with a name for messages ("geometry[2] 'wall'").
class Entry {
public:
    // Keeps a reference to the JSON, not a copy, so the parsed document must outlive the Entry.
    // The name is stored before the object check runs, so even that first failure can say which
    // entry it was.
    Entry(const Json& json, std::string where) : json_(json), where_(std::move(where)) {
        if (!json_.is_object()) Fail("is not an object");
    }

    // Does not return, so the readers go on after a check without an else branch. The message
    // reads like "geometry[2] 'wall': 'size' is missing"; Parse puts the file name in front.
    [[noreturn]] void Fail(const std::string& what) const { throw LayoutFault(where_ + ": " + what); }
    bool Has(const char* key) const { return json_.contains(key); }
    const Json& At(const char* key) const { return json_.at(key); }
    const std::string& Where() const { return where_; }

    // Returns null only for an optional key that is absent, so callers that pass required as true
    // may use the pointer without a test. A key written with a JSON null counts as present and
    // then fails the type check of the caller, rather than falling back to the default.
    const Json* Find(const char* key, bool required) const {
        auto it = json_.find(key);
        if (it != json_.end()) return &*it;
        if (required) Fail(std::string("'") + key + "' is missing");
        return nullptr;
    }
    // A missing optional key leaves `out` as it was; this is how the defaults of the layout
    // structs survive. The same holds for Int, Bool, String and Vec3.
    bool Number(const char* key, float& out, bool required = false) const {
        const Json* v = Find(key, required);
        if (!v) return false;
        if (!v->is_number()) Fail(std::string("'") + key + "' must be a number");
        out = v->get<float>();
        // A number can be valid JSON and still be too large for a float, such as 1e300; it is
        // refused here so that no infinity gets into positions or sizes.
        if (!std::isfinite(out)) Fail(std::string("'") + key + "' is out of range");
        return true;
    }
    // Accepts a whole number in either notation, so 3 and 3.0 both give 3 while 2.5 is refused.
    // Both ends of the range are allowed.
    bool Int(const char* key, int& out, int min, int max, bool required = false) const {
        const Json* v = Find(key, required);
        if (!v) return false;
        // The 0.5 is only a filler for values that are not numbers; as it is not whole, it could
        // not pass for a valid result.
        const double d = v->is_number() ? v->get<double>() : 0.5;
        // The range first: a cast of a number beyond every integer (1e300) is undefined.
        if (!v->is_number() || !(d >= min && d <= max) || d != std::trunc(d))
            Fail(std::string("'") + key + "' must be a whole number from " + std::to_string(min) + " to " +
                 std::to_string(max));
        out = static_cast<int>(d);
        return true;
    }
    // An optional number of at least `min`.
    bool NumberAtLeast(const char* key, float& out, float min) const {
        // The value is compared as a float, the same type as `min`. A file that says 0.1 therefore
        // meets a minimum of 0.1f exactly; as a double, 0.1 is slightly smaller than 0.1f and
        // would be refused.
        const Json* v = Find(key, false);
        if (!v) return false;
        if (!v->is_number() || !std::isfinite(v->get<float>()) || v->get<float>() < min)
            Fail(engine::Str("'", key, "' must be a number of at least ", min));
        out = v->get<float>();
        return true;
    }
    // An optional "color": three numbers from 0 to 1, opaque.
    std::optional<glm::vec4> Color() const {
        const Json* c = Find("color", false);
        if (!c) return std::nullopt;
        bool ok = c->is_array() && c->size() == 3;
        // The size is tested before the loop and `ok` stops it at the first bad part, so no
        // element is read that does not exist or is not a number. [1, 0.5, 0] gives (1, 0.5, 0,
        // 1).
        for (std::size_t i = 0; ok && i < 3; ++i)
            ok = (*c)[i].is_number() && (*c)[i].get<float>() >= 0 && (*c)[i].get<float>() <= 1;
        if (!ok) Fail("'color' must be three numbers from 0 to 1");
        return glm::vec4((*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>(), 1.0f);
    }
    bool Bool(const char* key, bool& out) const {
        const Json* v = Find(key, false);
        if (!v) return false;
        if (!v->is_boolean()) Fail(std::string("'") + key + "' must be true or false");
        out = v->get<bool>();
        return true;
    }
    bool String(const char* key, std::string& out, bool required = false) const {
        const Json* v = Find(key, required);
        if (!v) return false;
        // An empty text is a fault, not the same as leaving the key out, so a name that was read
        // from the file is never blank.
        if (!v->is_string() || v->get<std::string>().empty())
            Fail(std::string("'") + key + "' must be a non-empty text");
        out = v->get<std::string>();
        return true;
    }
    bool Vec3(const char* key, glm::vec3& out, bool required = false) const {
        const Json* v = Find(key, required);
        if (!v) return false;
        out = ToVec3(*v, std::string("'") + key + "'");
        return true;
    }
    // Also used for elements that have no key of their own, such as vertices and waypoints; `what`
    // then names the element in the message, as in "vertices[4] is out of range".
    glm::vec3 ToVec3(const Json& v, const std::string& what) const {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            Fail(what + " must be an array of three numbers");
        const glm::vec3 out(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        if (!std::isfinite(out.x) || !std::isfinite(out.y) || !std::isfinite(out.z))
            Fail(what + " is out of range");
        return out;
    }
    // The entry's "name", or the list's word and the index ("link2") when it has none.
    std::string NameOr(const char* word, std::size_t index) const {
        // The fallback is set first and String overwrites it only when the key is there. The index
        // counts from 0, so the third unnamed link becomes "link2".
        std::string name = word + std::to_string(index);
        String("name", name);
        return name;
    }
    // The size is required, and a zero on one axis is refused too, so a flat plate has to be given
    // some thickness.
    void PositiveSize(glm::vec3& size) const {
        Vec3("size", size, true);
        if (!(size.x > 0 && size.y > 0 && size.z > 0)) Fail("'size' must be positive in x, y and z");
    }

private:
    const Json& json_;
    std::string where_;
};

// "list[i]" plus the entry's name when it has one.
std::string EntryName(const Json& item, const std::string& list, std::size_t index) {
    // Runs before the Entry exists, so it has to cope with an item that is not an object or a name
    // that is not a text. It then leaves the name out, and the reader reports the actual fault.
    std::string where = list + "[" + std::to_string(index) + "]";
    if (item.is_object()) {
        auto it = item.find("name");
        if (it != item.end() && it->is_string()) where += " '" + it->get<std::string>() + "'";
    }
    return where;
}

// A missing list reads as an empty one, so the callers loop without a special case. The empty
// array is static because a reference to it is returned.
const Json& ArrayOrEmpty(const Json& root, const char* key) {
    static const Json kEmpty = Json::array();
    auto it = root.find(key);
    if (it == root.end()) return kEmpty;
    if (!it->is_array()) throw LayoutFault(std::string("'") + key + "' must be an array");
    return *it;
}

engine::NavMeshSettings ReadAgent(const Entry& e) {
    engine::NavMeshSettings s;
    e.Int("id", s.agentTypeId, 0, 1000000, true);
    e.String("name", s.agentTypeName);
    e.Number("radius", s.agentRadius);
    e.Number("height", s.agentHeight);
    e.Number("maxClimb", s.agentMaxClimb);
    e.Number("maxSlope", s.agentMaxSlope);
    e.Number("cellSize", s.cellSize);
    e.Number("cellHeight", s.cellHeight);
    // Checked after all the fields are read, so the values that stand here are the file's or the
    // defaults, whichever apply. A radius or climb of 0 is allowed, a height of 0 is not.
    if (!(s.agentRadius >= 0) || !(s.agentHeight > 0) || !(s.agentMaxClimb >= 0))
        e.Fail("radius and maxClimb must not be negative and height must be positive");
    if (!(s.agentMaxSlope >= 0 && s.agentMaxSlope < 90))
        e.Fail("'maxSlope' must lie from 0 to below 90 degrees");
    if (!(s.cellSize > 0) || !(s.cellHeight > 0)) e.Fail("'cellSize' and 'cellHeight' must be positive");
    return s;
}

LayoutGeometry ReadGeometry(const Entry& e, std::size_t index) {
    LayoutGeometry g;
    g.name = e.NameOr("geometry", index);
    // Set before the lookup, so an entry without a "type" is a box.
    std::string type = "box";
    e.String("type", type);
    if (type == "box")
        g.shape = LayoutShape::Box;
    else if (type == "ramp")
        g.shape = LayoutShape::Ramp;
    else if (type == "mesh")
        g.shape = LayoutShape::Mesh;
    else
        e.Fail("'type' must be \"box\", \"ramp\" or \"mesh\", not \"" + type + "\"");
    // A mesh may leave its position out because its vertices already carry coordinates; a box or a
    // ramp has only its size and needs one.
    e.Vec3("position", g.pose.position, g.shape != LayoutShape::Mesh);
    e.Vec3("rotation", g.pose.rotation);
    if (g.shape == LayoutShape::Mesh) {
        const Json* verts = e.Find("vertices", true);
        const Json* idx = e.Find("indices", true);
        if (!verts->is_array() || verts->empty()) e.Fail("'vertices' must be a non-empty array");
        // The vertices have to be read before the indices, which are checked against their number.
        for (std::size_t i = 0; i < verts->size(); ++i)
            g.vertices.push_back(e.ToVec3((*verts)[i], "vertices[" + std::to_string(i) + "]"));
        if (!idx->is_array() || idx->empty() || idx->size() % 3 != 0)
            e.Fail("'indices' must be an array of three vertex indices per triangle");
        for (const Json& i : *idx) {
            // Stricter than Int: 2.0 is refused here, since only JSON integers count. With 3
            // vertices the valid indices are 0 to 2, so a 3 is refused before anything can read
            // past the vertex list.
            if (!i.is_number_integer() || i.get<long long>() < 0 ||
                i.get<long long>() >= static_cast<long long>(g.vertices.size()))
                e.Fail("'indices' holds " + i.dump() + ", which is not a vertex index");
            g.indices.push_back(i.get<int>());
        }
    } else {
        e.PositiveSize(g.size);
    }
    e.Int("layer", g.layer, 0, 31);
    e.Bool("walkable", g.walkable);
    e.Int("area", g.area, 0, engine::NavArea::Count - 1);
    g.color = e.Color();
    return g;
}

std::vector<LayoutPose> ReadPoints(const Json& list, const std::string& name) {
    if (!list.is_array()) throw LayoutFault("points '" + name + "' must be an array");
    std::vector<LayoutPose> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = "points '" + name + "'[" + std::to_string(i) + "]";
        LayoutPose p;
        if (list[i].is_array()) {
            // A point written as a bare array has no object to wrap, so an empty one stands in. It
            // passes the object check of Entry and lends its message prefix to ToVec3.
            static const Json kNoFields = Json::object();
            p.position = Entry(kNoFields, where).ToVec3(list[i], "the position");
        } else {
            Entry e(list[i], where);
            e.Vec3("position", p.position, true);
            e.Vec3("rotation", p.rotation);
        }
        out.push_back(p);
    }
    return out;
}

LayoutVolume ReadVolume(const Entry& e, std::size_t index) {
    LayoutVolume v;
    v.name = e.NameOr("volume", index);
    e.String("kind", v.kind, true);
    e.Vec3("position", v.pose.position, true);
    e.Vec3("rotation", v.pose.rotation);
    e.PositiveSize(v.size);
    // Needs the kind, which is read above. For volumes of other kinds an "area" key is ignored
    // like an unknown key.
    if (v.kind == "navArea") e.Int("area", v.area, 0, engine::NavArea::Count - 1, true);
    v.color = e.Color();
    if (v.kind == "sound") {
        const Json* sound = e.Find("sound", true);
        // Compares the text with the name of each SoundType. A value that is not a text skips the
        // loop, so it ends in the same message as an unknown name.
        for (int i = 0; i < kSoundTypeCount && sound->is_string(); ++i)
            if (SoundTypeName(static_cast<SoundType>(i)) == sound->get<std::string>())
                v.sound = static_cast<SoundType>(i);
        if (!v.sound) e.Fail("'sound' " + sound->dump() + " is not a sound of the game");
    }
    // `height` is a local so that v.jumpHeight is assigned only when the file gives a value;
    // without one it keeps its default.
    if (float height = 0; v.kind == "trampoline" && e.NumberAtLeast("jumpHeight", height, 0.1f))
        v.jumpHeight = height;
    return v;
}

LayoutLink ReadLink(const Entry& e, std::size_t index) {
    LayoutLink l;
    l.name = e.NameOr("link", index);
    e.Vec3("start", l.start, true);
    e.Vec3("end", l.end, true);
    e.Number("width", l.width);
    if (!(l.width >= 0)) e.Fail("'width' must not be negative");
    e.Bool("bidirectional", l.bidirectional);
    e.Int("area", l.area, 0, engine::NavArea::Count - 1);
    e.Number("costModifier", l.costModifier);
    e.Bool("enabled", l.enabled);
    // Only the range is checked here. Whether an agent with this id exists is checked in
    // ReadLayout, which has the list of agents.
    e.Int("agentType", l.agentType, -1, 1000000);
    return l;
}

LayoutPlatform ReadPlatform(const Entry& e, std::size_t index) {
    LayoutPlatform p;
    p.name = e.NameOr("platform", index);
    std::string kind;
    e.String("kind", kind);
    // A missing kind leaves the text empty and fails here as well, so the message lists the two
    // choices instead of only saying that the key is missing.
    if (kind != "moving" && kind != "rotating") e.Fail("'kind' must be \"moving\" or \"rotating\"");
    p.moving = kind == "moving";
    e.Vec3("position", p.pose.position, true);
    e.Vec3("rotation", p.pose.rotation);
    e.PositiveSize(p.size);
    p.color = e.Color();
    // Only the fields of the platform's own kind are read; a rotating platform may carry
    // "waypoints" or "speed" without effect. The rotation speed has no lower bound, so a negative
    // one is accepted.
    if (p.moving) {
        const Json* points = e.Find("waypoints", false);
        if (!points || !points->is_array() || points->empty())
            e.Fail("'waypoints' must list one point or more");
        for (std::size_t k = 0; k < points->size(); ++k)
            p.waypoints.push_back(e.ToVec3((*points)[k], "waypoints[" + std::to_string(k) + "]"));
        e.NumberAtLeast("speed", p.speed, 0.01f);
        e.NumberAtLeast("delay", p.delay, 0.0f);
    } else {
        e.Number("rotationSpeed", p.rotationSpeed);
    }
    return p;
}

MatchSettings ReadMatch(const Json& json) {
    if (!json.is_object()) throw LayoutFault("'match' must be an object");
    const Entry e(json, "match");
    MatchSettings m;
    e.Int("keysesCount", m.keysesCount, 0, 100, true);
    e.Int("flaskCount", m.flaskCount, 0, 100, true);
    e.Int("peopleCount", m.peopleCount, 1, 6, true);
    return m;
}

// `links` must already hold all the links of the layout. The is_string test comes first in the
// condition because reading any other JSON type as a text throws a library error that would not
// name the entry.
std::vector<std::string> ReadCostChangers(const Json& list, const std::vector<LayoutLink>& links) {
    if (!list.is_array()) throw LayoutFault("'costChangers' must be an array of link names");
    std::vector<std::string> out;
    for (const Json& name : list) {
        const bool known =
            name.is_string() && std::any_of(links.begin(), links.end(), [&](const LayoutLink& l) {
                return l.name == name.get<std::string>();
            });
        if (!known)
            throw LayoutFault("'costChangers' names " + name.dump() + ", which is not a link of the map");
        out.push_back(name.get<std::string>());
    }
    return out;
}

LevelLayout ReadLayout(const Json& root) {
    if (!root.is_object()) throw LayoutFault("the layout must be a JSON object");
    LevelLayout layout;
    Entry top(root, "layout");
    top.String("name", layout.name);

    const Json& agents = ArrayOrEmpty(root, "agents");
    for (std::size_t i = 0; i < agents.size(); ++i) {
        Entry e(agents[i], EntryName(agents[i], "agents", i));
        layout.agents.push_back(ReadAgent(e));
        // Compares the new agent with those before it; `k + 1 < size` leaves out the last element,
        // which is the new agent itself. With one agent the loop does not run.
        for (std::size_t k = 0; k + 1 < layout.agents.size(); ++k)
            if (layout.agents[k].agentTypeId == layout.agents.back().agentTypeId)
                e.Fail("repeats an agent id");
    }
    // Done before the links are read, so that a link may name the id of the default agent.
    if (layout.agents.empty()) layout.agents.emplace_back();

    const Json& areas = ArrayOrEmpty(root, "areas");
    for (std::size_t i = 0; i < areas.size(); ++i) {
        Entry e(areas[i], EntryName(areas[i], "areas", i));
        LayoutArea a;
        e.Int("id", a.id, 0, engine::NavArea::Count - 1, true);
        e.String("name", a.name);
        e.Number("cost", a.cost);
        if (!(a.cost >= 0)) e.Fail("'cost' must not be negative");
        layout.areas.push_back(a);
    }

    const Json& geometry = ArrayOrEmpty(root, "geometry");
    for (std::size_t i = 0; i < geometry.size(); ++i)
        layout.geometry.push_back(ReadGeometry(Entry(geometry[i], EntryName(geometry[i], "geometry", i)), i));

    if (auto it = root.find("points"); it != root.end()) {
        if (!it->is_object()) throw LayoutFault("'points' must be an object of named lists");
        // The ordered JSON type keeps the keys as they stand in the file, so the point lists come
        // out in that order.
        for (const auto& [name, list] : it->items()) layout.points.emplace_back(name, ReadPoints(list, name));
    }

    const Json& volumes = ArrayOrEmpty(root, "volumes");
    for (std::size_t i = 0; i < volumes.size(); ++i)
        layout.volumes.push_back(ReadVolume(Entry(volumes[i], EntryName(volumes[i], "volumes", i)), i));

    const Json& links = ArrayOrEmpty(root, "links");
    for (std::size_t i = 0; i < links.size(); ++i) {
        Entry e(links[i], EntryName(links[i], "links", i));
        LayoutLink l = ReadLink(e, i);
        // Names must be unique because costChangers refers to links by name. Generated names take
        // part too: an unnamed third link clashes with one that is named "link2".
        for (const LayoutLink& other : layout.links)
            if (other.name == l.name) e.Fail("repeats the link name '" + l.name + "'");
        // A negative agentType, which can only be -1 after ReadLink, needs no matching agent. Any
        // other value must equal the id of an agent of this layout.
        bool known = l.agentType < 0;
        for (const auto& a : layout.agents) known |= a.agentTypeId == l.agentType;
        if (!known)
            e.Fail("'agentType' " + std::to_string(l.agentType) + " is not one of the layout's agents");
        layout.links.push_back(std::move(l));
    }
    if (auto it = root.find("match"); it != root.end()) layout.match = ReadMatch(*it);

    const Json& platforms = ArrayOrEmpty(root, "platforms");
    for (std::size_t i = 0; i < platforms.size(); ++i)
        layout.platforms.push_back(
            ReadPlatform(Entry(platforms[i], EntryName(platforms[i], "platforms", i)), i));

    // Has to stay after the links, since the names are looked up in the finished list.
    if (auto it = root.find("costChangers"); it != root.end())
        layout.costChangers = ReadCostChangers(*it, layout.links);
    return layout;
}

}  // namespace

// Does not let a fault in the text escape as an exception: the result carries either a layout or
// an error. Both arguments are only read during the call, so they may be views of temporaries.
LevelLayoutResult LevelLayoutLoader::Parse(std::string_view text, std::string_view file) {
    LevelLayoutResult result;
    try {
        const Json root = Json::parse(text.begin(), text.end());
        result.layout = ReadLayout(root);
        result.layout->file = std::string(file);
        // A layout without a name takes that of its file: "maps/Yard.json" gives "Yard".
        if (result.layout->name.empty()) result.layout->name = std::filesystem::path(file).stem().string();
    } catch (const nlohmann::json::parse_error& e) {
        // This handler must come before the one for std::exception, which is a base of parse_error
        // and would otherwise take these errors without the "not valid JSON" wording.
        result.error = std::string(file) + ": not valid JSON: " + e.what();
    } catch (const std::exception& e) {
        // Clears a layout that was already stored when a later step throws, so that a result with
        // an error does not also test as true.
        result.layout.reset();
        result.error = std::string(file) + ": " + e.what();
    }
    if (!result.error.empty()) engine::Log::Error("Level layout refused: " + result.error);
    return result;
}

LevelLayoutResult LevelLayoutLoader::Load(const std::filesystem::path& file) {
    // Binary mode passes the bytes on unchanged, without line-end translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        LevelLayoutResult result;
        result.error = file.string() + ": cannot be read";
        // Logged here because this path does not reach Parse, which logs its own failures.
        engine::Log::Error("Level layout refused: " + result.error);
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}
