/*
 * Turns a JSON description into an asset and then serves it: look-ups, enabling, and the link to
 * the devices that evaluate its actions. Reading goes from the root through each map, its actions,
 * then its bindings, and last the control schemes. That order matters, because a binding finds its
 * action by name in the map already filled and joins it as a unit holding an index into the map's
 * binding list. Problems are collected per item and logged together, while a broken root throws.
 * Afterwards the asset holds its devices only weakly: an action being enabled registers the asset
 * with them, and calls from any other devices are ignored.
 */
#include "engine/input/InputActionAsset.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputControlPath.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputNames.h"
#include "engine/input/InputParameters.h"
#include "engine/storage/Json.h"

namespace engine {

// Reads a description into a fresh asset (see InputActionAsset.h for what is tolerated).
class InputDescriptionReader {
public:
    static std::shared_ptr<InputActionAsset> Read(std::string_view text);

private:
    // Any accepts every control and Unsupported accepts none; the other two split the control
    // kinds into Vector2 and all the rest.
    enum class Expect { Any, Vector2, Scalar, Unsupported };

    explicit InputDescriptionReader(InputActionAsset& asset) : asset_(asset) {}
    // Never returns, which is what lets Read dereference the parsed root straight after testing
    // it.
    [[noreturn]] void Fail(const std::string& why) const;
    void Warn(const std::string& what, const std::vector<std::string>& problems) const;
    std::string Text(const Json& object, const char* key, std::vector<std::string>& problems) const;
    bool Flag(const Json& object, const char* key, std::vector<std::string>& problems) const;

    void ReadMap(const Json& map);
    void ReadAction(InputActionMap& map, const Json& action);
    void ReadBindings(InputActionMap& map, const Json& bindings);
    void ReadScheme(const Json& scheme);
    static Expect ExpectationOf(std::string_view controlType);
    static bool Suits(Expect expect, InputControlKind kind);

    // The reader lives on the stack of Read, declared after the shared pointer that owns the
    // asset, so this reference cannot outlive its target.
    InputActionAsset& asset_;
};

// Logs before throwing, so the reason reaches the log even when a caller swallows the exception.
void InputDescriptionReader::Fail(const std::string& why) const {
    const std::string message = Str("Input description '", asset_.name_, "': ", why);
    Log::Error(message);
    throw InputDescriptionError(message);
}

// Joins one item's problems into a single line: two problems p and q come out as "Input 'name':
// what: p; q". An empty list logs nothing, so callers may call this unconditionally.
void InputDescriptionReader::Warn(const std::string& what, const std::vector<std::string>& problems) const {
    if (problems.empty()) return;
    std::string text = Str("Input '", asset_.name_, "': ", what, ": ");
    for (std::size_t i = 0; i < problems.size(); ++i) text += (i ? "; " : "") + problems[i];
    Log::Warning(text);
}

// A missing key and a null both read as empty text without complaint. A value of another type also
// reads as empty but adds a problem, so callers cannot tell these cases apart from the result
// alone.
std::string InputDescriptionReader::Text(const Json& object, const char* key,
                                         std::vector<std::string>& problems) const {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    problems.push_back(Str("\"", key, "\" is not a text"));
    return {};
}

// Only a real JSON boolean counts: the number 1 or the text "true" gives false plus a problem,
// while a missing key or null gives false silently.
bool InputDescriptionReader::Flag(const Json& object, const char* key,
                                  std::vector<std::string>& problems) const {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return false;
    if (it->is_boolean()) return it->get<bool>();
    problems.push_back(Str("\"", key, "\" is not true or false"));
    return false;
}

// No expected type admits everything, whereas an unlisted one such as "Quaternion" becomes
// Unsupported, so that every control bound to the action is dropped with a warning instead of
// delivering values of the wrong shape.
InputDescriptionReader::Expect InputDescriptionReader::ExpectationOf(std::string_view type) {
    if (type.empty()) return Expect::Any;
    for (auto t : {"Vector2", "Stick", "Dpad", "Delta"})
        if (SameName(type, t)) return Expect::Vector2;
    for (auto t : {"Button", "Axis", "Key", "Analog", "Digital", "Integer", "Double"})
        if (SameName(type, t)) return Expect::Scalar;
    return Expect::Unsupported;
}

bool InputDescriptionReader::Suits(Expect expect, InputControlKind kind) {
    switch (expect) {
        case Expect::Any:
            return true;
        case Expect::Vector2:
            return kind == InputControlKind::Vector2;
        case Expect::Scalar:
            return kind != InputControlKind::Vector2;
        case Expect::Unsupported:
            return false;
    }
    return false;
}

// Builds the asset top down and returns it only when the root is usable; if Fail throws, the
// shared pointer frees the half-filled asset. Items below the root never abort the read: they are
// left out or read with defaults, and warned about.
std::shared_ptr<InputActionAsset> InputDescriptionReader::Read(std::string_view text) {
    // The shared pointer has to exist before the asset is used, as registering with devices later
    // relies on shared_from_this.
    std::shared_ptr<InputActionAsset> asset(new InputActionAsset());
    InputDescriptionReader reader(*asset);
    std::string error;
    const std::optional<Json> root = ParseJson(text, &error);
    if (!root) reader.Fail(Str("not JSON (", error, ")"));
    if (!root->is_object()) reader.Fail("not a JSON object");
    std::vector<std::string> problems;
    // Read before the maps because every later message quotes the asset's name.
    asset->name_ = reader.Text(*root, "name", problems);
    const auto maps = root->find("maps");
    // An empty list passes and gives an asset without maps; only a missing list or another type is
    // fatal.
    if (maps == root->end() || !maps->is_array()) reader.Fail("no \"maps\" list");
    for (const Json& map : *maps) reader.ReadMap(map);
    const auto schemes = root->find("controlSchemes");
    // Leaving the key out is fine, but a null here is reported, unlike a null text or flag.
    if (schemes != root->end()) {
        if (schemes->is_array())
            for (const Json& scheme : *schemes) reader.ReadScheme(scheme);
        else
            problems.push_back("\"controlSchemes\" is not a list");
    }
    reader.Warn("the description", problems);
    return asset;
}

// Registers the map before reading its contents, so actions and bindings can refer to it. Actions
// or bindings that are missing or not lists are skipped without a warning.
void InputDescriptionReader::ReadMap(const Json& json) {
    std::vector<std::string> problems;
    if (!json.is_object()) return Warn("a map", {"not an object; left out"});
    std::string name = Text(json, "name", problems);
    if (name.empty()) return Warn("a map", {"it has no name; left out"});
    // The look-up also compares ids, so a map named exactly like an earlier map's id is left out
    // too.
    if (asset_.FindActionMap(name))
        return Warn(Str("map '", name, "'"), {"a second map of this name; left out"});
    // The reference is to the heap object, not to the vector's slot, so it stays valid when
    // further maps are added.
    auto& map =
        *asset_.maps_.emplace_back(new InputActionMap(asset_, std::move(name), Text(json, "id", problems)));
    Warn(Str("map '", map.Name(), "'"), problems);
    const auto actions = json.find("actions");
    if (actions != json.end() && actions->is_array())
        for (const Json& action : *actions) ReadAction(map, action);
    const auto bindings = json.find("bindings");
    if (bindings != json.end() && bindings->is_array()) ReadBindings(map, *bindings);
}

void InputDescriptionReader::ReadAction(InputActionMap& map, const Json& json) {
    std::vector<std::string> problems;
    if (!json.is_object()) return Warn(Str("an action of '", map.Name(), "'"), {"not an object; left out"});
    std::string name = Text(json, "name", problems);
    // Built before the name is moved into the action, since the last warning still needs it.
    const std::string where = Str("action '", map.Name(), "/", name, "'");
    if (name.empty()) return Warn(where, {"it has no name; left out"});
    if (map.FindAction(name)) return Warn(where, {"a second action of this name; left out"});
    const std::string typeText = Text(json, "type", problems);
    // Value is the fallback, so an action with an unrecognized type still works and the warning
    // says how it was read.
    InputActionType type = InputActionType::Value;
    if (SameName(typeText, "Button")) {
        type = InputActionType::Button;
    } else if (SameName(typeText, "PassThrough")) {
        type = InputActionType::PassThrough;
    } else if (!SameName(typeText, "Value")) {
        problems.push_back(Str("unknown type '", typeText, "', read as Value"));
    }
    auto* action = new InputAction(map, std::move(name), Text(json, "id", problems), type,
                                   Text(json, "expectedControlType", problems),
                                   Flag(json, "initialStateCheck", problems));
    map.actions_.emplace_back(action);
    // These apply to the whole action, on top of the processors each binding parses for itself.
    action->processors_ = InputProcessor::ParseList(Text(json, "processors", problems), problems);
    if (!Text(json, "interactions", problems).empty())
        problems.push_back("interactions are not supported; ignored");
    Warn(where, problems);
}

// Walks the list once, in order, since a part belongs to a composite only by position: it joins
// the last composite before it, until a plain binding ends the group. A part's own action name
// serves only the warning text. Bindings that cannot work stay in the map's list but get no unit,
// so no action reads them.
void InputDescriptionReader::ReadBindings(InputActionMap& map, const Json& list) {
    bool inComposite = false;                // parts that follow belong to the last composite
    InputAction* compositeAction = nullptr;  // its action, unless the composite was left out
    for (const Json& json : list) {
        std::vector<std::string> problems;
        if (!json.is_object()) {
            Warn(Str("a binding of '", map.Name(), "'"), {"not an object; left out"});
            // An entry that is not an object adds nothing to the list and leaves the current
            // composite open.
            continue;
        }
        InputBinding b;
        b.name = Text(json, "name", problems);
        b.id = Text(json, "id", problems);
        b.path = Text(json, "path", problems);
        b.interactions = Text(json, "interactions", problems);
        b.processors = Text(json, "processors", problems);
        b.groups = Text(json, "groups", problems);
        b.action = Text(json, "action", problems);
        b.isComposite = Flag(json, "isComposite", problems);
        b.isPartOfComposite = Flag(json, "isPartOfComposite", problems);
        // Splits at semicolons and drops empty pieces: "A;;B" yields "A" at 0 to 1, nothing at 2,
        // then "B" at 3 to 4. The minimum turns "not found" into the text's end, after which start
        // passes the size and the loop stops.
        for (std::size_t start = 0; start <= b.groups.size();) {
            const auto end = std::min(b.groups.find(';', start), b.groups.size());
            if (end > start) b.groupList.push_back(b.groups.substr(start, end - start));
            start = end + 1;
        }
        b.processorList = InputProcessor::ParseList(b.processors, problems);
        if (!b.interactions.empty()) problems.push_back("interactions are not supported; ignored");

        InputAction* action = map.FindAction(b.action);
        // The slot this binding will take once it is appended at the end of the loop body. Units
        // store this number, so nothing may be added to the list in between.
        const int index = static_cast<int>(map.bindings_.size());
        const std::string where = Str("binding '", b.path, "' of '", map.Name(), "/", b.action, "'");
        if (b.isPartOfComposite) {
            constexpr std::pair<std::string_view, InputCompositePart> kParts[] = {
                {"up", InputCompositePart::Up},
                {"down", InputCompositePart::Down},
                {"left", InputCompositePart::Left},
                {"right", InputCompositePart::Right},
            };
            // A name that matches no direction leaves the part as it was, which the check for None
            // below relies on.
            for (auto [text, part] : kParts)
                if (SameName(b.name, text)) b.part = part;
            ResolvedControlPath resolved = ResolveControlPath(b.path);
            if (!resolved.problem.empty()) problems.push_back(resolved.problem + "; it binds to nothing");
            b.controls = std::move(resolved.controls);
            // The parts of a composite that was left out (with a warning) go with it.
            if (!inComposite) {
                // The binding is still listed in the map; it only has no unit.
                problems.push_back("a part without a composite before it; left out");
            } else if (compositeAction && b.part == InputCompositePart::None) {
                problems.push_back(Str("a 2D vector has no part '", b.name, "'; left out"));
            } else if (compositeAction) {
                // The last unit of this action is the open composite: only composites and plain
                // bindings add units, and either one replaces or clears compositeAction first.
                compositeAction->units_.back().parts.push_back(index);
            }
        } else if (b.isComposite) {
            // Set even if the composite is refused below. Its parts then find inComposite true and
            // compositeAction null and are skipped quietly, instead of each being reported as
            // having no composite.
            inComposite = true;
            compositeAction = nullptr;
            std::string problem;
            const auto items = ParseNamedParameterList(b.path, &problem);
            if (!problem.empty()) problems.push_back(problem);
            if (!action) {
                problems.push_back("its action is not in the map; left out");
            } else if (items.size() != 1 ||
                       (!SameName(items[0].name, "2DVector") && !SameName(items[0].name, "Dpad"))) {
                problems.push_back("unknown composite; left out");
            } else if (!Suits(ExpectationOf(action->ExpectedControlType()), InputControlKind::Vector2)) {
                problems.push_back(
                    Str("a 2D vector does not suit an action expecting ", action->ExpectedControlType()));
            } else {
                // The number must equal 0, 1 or 2 exactly: "mode=2" is cast to the enum, while
                // "mode=1.5" or a mode that is no number gives a warning and leaves the default.
                const auto mode = items[0].Number("mode");
                if (items[0].Has("mode") && (!mode || (*mode != 0 && *mode != 1 && *mode != 2)))
                    problems.push_back("mode is 0, 1 or 2; the default 0 is used");
                else if (mode)
                    b.compositeMode = static_cast<Vector2CompositeMode>(static_cast<int>(*mode));
                action->units_.push_back({index, {}});
                compositeAction = action;
            }
        } else {
            // A plain binding closes the composite, so a part after it counts as stray.
            inComposite = false;
            compositeAction = nullptr;
            ResolvedControlPath resolved = ResolveControlPath(b.path);
            if (!resolved.problem.empty()) problems.push_back(resolved.problem + "; it binds to nothing");
            if (action) {
                const Expect expect = ExpectationOf(action->ExpectedControlType());
                // Remembered to see whether the filter removed anything. With three controls found
                // and one unsuitable, two stay and one warning is logged; a path that resolved to
                // none gives 0 and 0, hence no second warning.
                const std::size_t found = resolved.controls.size();
                std::erase_if(resolved.controls,
                              [&](const InputControl& c) { return !Suits(expect, c.kind); });
                if (resolved.controls.size() < found)
                    problems.push_back(Str("controls that do not suit an action expecting ",
                                           action->ExpectedControlType(), " are left out"));
                b.controls = std::move(resolved.controls);
                // Added even when no control is left: the unit then simply has nothing to read.
                action->units_.push_back({index, {}});
            } else {
                problems.push_back("its action is not in the map; left out");
            }
        }
        // Runs for left-out bindings as well, which keeps the index equal to the position. The
        // binding is moved from here, so the warning uses the text built earlier.
        map.bindings_.push_back(std::move(b));
        Warn(where, problems);
    }
}

// Schemes are kept even without a name or with one already used; device entries that are not
// objects are skipped silently.
void InputDescriptionReader::ReadScheme(const Json& json) {
    std::vector<std::string> problems;
    if (!json.is_object()) return Warn("a control scheme", {"not an object; left out"});
    InputControlScheme scheme;
    scheme.name = Text(json, "name", problems);
    scheme.bindingGroup = Text(json, "bindingGroup", problems);
    const auto devices = json.find("devices");
    if (devices != json.end() && devices->is_array()) {
        for (const Json& d : *devices) {
            if (!d.is_object()) continue;
            scheme.devices.push_back({Text(d, "devicePath", problems), Flag(d, "isOptional", problems),
                                      Flag(d, "isOR", problems)});
        }
    }
    Warn(Str("control scheme '", scheme.name, "'"), problems);
    asset_.schemes_.push_back(std::move(scheme));
}

// ---- the asset ----

std::shared_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text) {
    return InputDescriptionReader::Read(text);
}

// The maps are freed with the asset, so plain pointers to them from the look-ups end here.
InputActionAsset::~InputActionAsset() = default;

// Names are compared without regard to case, ids exactly, and the first map that matches either
// wins.
InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId, bool throwIfNotFound) const {
    for (const auto& m : maps_)
        if (SameName(m->Name(), nameOrId) || m->Id() == nameOrId) return m.get();
    if (throwIfNotFound) {
        const std::string message = Str("Input '", name_, "' has no action map '", nameOrId, "'");
        Log::Error(message);
        throw InputDescriptionError(message);
    }
    return nullptr;
}

// Only the first slash separates: "A/B/C" looks for action "B/C" in map "A". The map is looked up
// without throwing, so a missing map is reported as a missing action under the full path.
InputAction* InputActionAsset::FindAction(std::string_view nameOrPath, bool throwIfNotFound) const {
    InputAction* found = nullptr;
    const auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        if (InputActionMap* map = FindActionMap(nameOrPath.substr(0, slash)))
            found = map->FindAction(nameOrPath.substr(slash + 1));
    } else {
        for (const auto& m : maps_)
            if ((found = m->FindAction(nameOrPath))) break;
    }
    if (!found && throwIfNotFound) {
        const std::string message = Str("Input '", name_, "' has no action '", nameOrPath, "'");
        Log::Error(message);
        throw InputDescriptionError(message);
    }
    return found;
}

// With duplicate names the first scheme wins.
int InputActionAsset::FindControlSchemeIndex(std::string_view name) const {
    for (std::size_t i = 0; i < schemes_.size(); ++i)
        if (SameName(schemes_[i].name, name)) return static_cast<int>(i);
    return -1;
}

const InputControlScheme* InputActionAsset::FindControlScheme(std::string_view name) const {
    const int i = FindControlSchemeIndex(name);
    return i < 0 ? nullptr : &schemes_[i];
}

std::vector<InputAction*> InputActionAsset::Actions() const {
    std::vector<InputAction*> out;
    for (const auto& m : maps_)
        for (const auto& a : m->Actions()) out.push_back(a.get());
    return out;
}

std::vector<const InputBinding*> InputActionAsset::Bindings() const {
    std::vector<const InputBinding*> out;
    for (const auto& m : maps_)
        for (const auto& b : m->Bindings()) out.push_back(&b);
    return out;
}

void InputActionAsset::Enable() {
    for (const auto& m : maps_) m->Enable();
}

void InputActionAsset::Disable() {
    // Locking the weak pointer gives null when no shared owner is left, where shared_from_this
    // would throw, so Disable still works then.
    const auto keep = weak_from_this().lock();  // a cancel callback may let go of this asset
    for (const auto& m : maps_) m->Disable();
}

bool InputActionAsset::Enabled() const {
    for (const auto& m : maps_)
        if (m->Enabled()) return true;
    return false;
}

// Registers at once only if something is already enabled; otherwise the next action to be enabled
// does it through AttachDevices. The former devices need no notice, as their calls fail the
// identity check in Evaluate and TakeBaseline.
void InputActionAsset::UseDevices(InputDevices& devices) {
    devices_ = devices.weak_from_this();
    if (Enabled()) devices.Register(shared_from_this());
}

// The returned pointer does not keep the devices alive; null means none were chosen yet or they
// are gone.
InputDevices* InputActionAsset::Devices() const { return devices_.lock().get(); }

// Keeps the devices already chosen while they live, and otherwise takes those of the current
// world. So devices given to UseDevices beforehand win, and an asset whose devices have died moves
// to the current world's when an action is next enabled.
void InputActionAsset::AttachDevices() {
    auto devices = devices_.lock();
    if (!devices) {
        World* world = World::Current();
        if (!world) {
            if (!warnedNoWorld_)
                Log::Warning(
                    Str("Input '", name_, "' was enabled without a world; its actions read no devices"));
            warnedNoWorld_ = true;
            // The devices stay unset, so a later enabling tries again; only the warning is limited
            // to once per asset.
            return;
        }
        devices = InputDevices::Of(*world).shared_from_this();
        devices_ = devices;
    }
    devices->Register(shared_from_this());
}

// Skips disabled actions and does nothing when called by devices the asset no longer reads, whose
// state would be the wrong baseline.
void InputActionAsset::TakeBaseline(const InputDevices& devices) {
    if (devices_.lock().get() != &devices) return;
    for (const auto& m : maps_)
        for (const auto& a : m->Actions())
            if (a->enabled_) a->TakeBaseline(devices);
}

// Runs in description order, maps first and then their actions, so callbacks of one frame follow
// that order across actions.
void InputActionAsset::Evaluate(const InputDevices& devices) {
    if (devices_.lock().get() != &devices) return;  // moved to other devices
    for (const auto& m : maps_)
        for (const auto& a : m->Actions()) a->Evaluate(devices);
}

}  // namespace engine
