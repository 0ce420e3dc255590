/*
 * Builds processors from their written form and runs them over input values. ParseList matches
 * each parsed item by name, fills in defaults for what is not given, and appends every complaint
 * to `problems` while carrying on with the rest. ApplyProcessors then hands each result to the
 * next processor, so the written order matters: scaling before a dead zone changes which lengths
 * it silences.
 */
#include "engine/input/InputProcessor.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/input/InputNames.h"
#include "engine/input/InputParameters.h"

namespace engine {
namespace {

// Reports parameters the processor does not know.
void CheckKeys(const NamedParameters& p, std::initializer_list<std::string_view> known,
               std::vector<std::string>& problems) {
    for (const auto& [key, value] : p.parameters) {
        bool ok = false;
        for (auto k : known) ok = ok || SameName(k, key);
        // An unknown key is only reported; the processor is still added with its other parameters.
        if (!ok) problems.push_back(Str("processor ", p.name, " has no parameter '", key, "'"));
    }
}

float Number(const NamedParameters& p, std::string_view key, float fallback,
             std::vector<std::string>& problems) {
    // An absent key takes the fallback silently, while one that is present but unreadable takes it
    // with a report.
    if (!p.Has(key)) return fallback;
    if (auto v = p.Number(key)) return *v;
    problems.push_back(Str("processor ", p.name, ": '", key, "' is not a number"));
    return fallback;
}

bool Boolean(const NamedParameters& p, std::string_view key, bool fallback,
             std::vector<std::string>& problems) {
    if (!p.Has(key)) return fallback;
    if (auto v = p.Boolean(key)) return *v;
    problems.push_back(Str("processor ", p.name, ": '", key, "' is not true or false"));
    return fallback;
}

}  // namespace

std::vector<InputProcessor> InputProcessor::ParseList(std::string_view text,
                                                      std::vector<std::string>& problems) {
    std::string problem;
    std::vector<InputProcessor> out;
    for (const NamedParameters& p : ParseNamedParameterList(text, &problem)) {
        if (SameName(p.name, "InvertVector2")) {
            CheckKeys(p, {"invertX", "invertY"}, problems);
            InputProcessor proc(Type::InvertVector2);
            // The default is true, so a bare "InvertVector2" flips both axes, while
            // "InvertVector2(invertX=false)" gives factors 1 and -1.
            proc.x_ = Boolean(p, "invertX", true, problems) ? -1.0f : 1.0f;
            proc.y_ = Boolean(p, "invertY", true, problems) ? -1.0f : 1.0f;
            out.push_back(proc);
        } else if (SameName(p.name, "ScaleVector2")) {
            CheckKeys(p, {"x", "y"}, problems);
            InputProcessor proc(Type::ScaleVector2);
            proc.x_ = Number(p, "x", 1.0f, problems);
            proc.y_ = Number(p, "y", 1.0f, problems);
            out.push_back(proc);
        } else if (SameName(p.name, "StickDeadzone")) {
            CheckKeys(p, {"min", "max"}, problems);
            InputProcessor proc(Type::StickDeadzone);
            proc.min_ = Number(p, "min", kDefaultDeadzoneMin, problems);
            proc.max_ = Number(p, "max", kDefaultDeadzoneMax, problems);
            // Keeps max_ - min_ above zero, since Apply divides by it. The pair is replaced
            // together: "StickDeadzone(min=0.95)" fails against the default max of 0.925, and both
            // return to their defaults.
            if (!(proc.min_ >= 0.0f && proc.min_ < proc.max_)) {
                problems.push_back(
                    Str("processor StickDeadzone needs 0 <= min < max; the defaults are used"));
                proc.min_ = kDefaultDeadzoneMin;
                proc.max_ = kDefaultDeadzoneMax;
            }
            out.push_back(proc);
        } else {
            problems.push_back(Str("unknown processor '", p.name, "'"));
        }
    }
    // The list parser's own complaint comes after those about single processors.
    if (!problem.empty()) problems.push_back(problem);
    return out;
}

InputValue InputProcessor::Apply(InputValue value) const {
    // A scalar enters as (value, 0) and leaves as a vector, since each processor type returns one.
    const glm::vec2 v = value.Raw();
    switch (type_) {
        case Type::InvertVector2:
        case Type::ScaleVector2:
            return InputValue::Vector(v * glm::vec2(x_, y_));
        case Type::StickDeadzone: {
            const float length = glm::length(v);
            // The second test matters when min_ is 0: a centred stick would otherwise divide by
            // zero below.
            if (length < min_ || length <= 0.0f) return InputValue::Vector(glm::vec2(0.0f));
            // With the defaults a length of 0.525 maps to (0.525 - 0.125) / 0.8 = 0.5, so (0.525,
            // 0) becomes (0.5, 0). The clamp holds lengths beyond max_ at 1.
            const float mapped = std::clamp((length - min_) / (max_ - min_), 0.0f, 1.0f);
            return InputValue::Vector(v / length * mapped);
        }
    }
    return value;
}

InputValue ApplyProcessors(const std::vector<InputProcessor>& processors, InputValue value) {
    for (const auto& p : processors) value = p.Apply(value);
    return value;
}

}  // namespace engine
