/*
 * Turns text such as "A(x=1),B" into named items and converts their values on request. The list
 * parser cuts the text at top-level commas, then runs the same splitter over what stands inside
 * each item's parentheses. Values stay strings until Number or Boolean reads them, and keys match
 * through SameName, without regard to ASCII case.
 */
#include "engine/input/InputParameters.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/InputNames.h"

namespace engine {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Splits at commas outside parentheses; nullopt when the parentheses do not balance.
std::optional<std::vector<std::string_view>> SplitTopLevel(std::string_view text) {
    std::vector<std::string_view> parts;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        // A ')' ahead of its '(' drives the depth below zero, so ")a(" fails here although its
        // counts match.
        if (text[i] == ')' && --depth < 0) return std::nullopt;
        if (text[i] == ',' && depth == 0) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (depth != 0) return std::nullopt;
    // The piece after the last comma is kept even when empty: "a," gives "a" and "". The caller
    // decides what an empty piece means.
    parts.push_back(text.substr(start));
    return parts;
}

// With a repeated key the first one written wins. The pointer reaches into `p` and lasts only as
// long as its parameters stay unchanged.
const std::string* Find(const NamedParameters& p, std::string_view key) {
    for (const auto& [k, v] : p.parameters)
        if (SameName(k, key)) return &v;
    return nullptr;
}

}  // namespace

bool NamedParameters::Has(std::string_view key) const { return Find(*this, key) != nullptr; }

std::optional<float> NamedParameters::Number(std::string_view key) const {
    const std::string* v = Find(*this, key);
    if (!v) return std::nullopt;
    float out = 0;
    const char* end = v->data() + v->size();
    auto [ptr, ec] = std::from_chars(v->data(), end, out);
    // The whole value must be used up, so "1.5x" is no number; from_chars does accept "inf" and
    // "nan", hence the finite test.
    if (ec != std::errc() || ptr != end || !std::isfinite(out)) return std::nullopt;
    return out;
}

std::optional<bool> NamedParameters::Boolean(std::string_view key) const {
    const std::string* v = Find(*this, key);
    if (!v) return std::nullopt;
    if (SameName(*v, "true")) return true;
    if (SameName(*v, "false")) return false;
    return std::nullopt;
}

std::vector<NamedParameters> ParseNamedParameterList(std::string_view text, std::string* problem) {
    std::vector<NamedParameters> out;
    // Blank text is a valid empty list; past this point it would count as one item without a name.
    if (Trim(text).empty()) return out;
    auto items = SplitTopLevel(text);
    if (!items) {
        if (problem) *problem = Str("unbalanced parentheses in '", text, "'");
        return out;
    }
    for (std::string_view item : *items) {
        item = Trim(item);
        NamedParameters named;
        const auto open = item.find('(');
        named.name = std::string(Trim(item.substr(0, open)));
        bool ok = !named.name.empty();
        if (ok && open != std::string_view::npos) {
            ok = item.back() == ')';
            // The 2 stands for the two parentheses: in "S(x=1)" open is 1 and the size 6, leaving
            // 3 characters, "x=1". Balanced parentheses guarantee the length is not negative.
            const std::string_view inside = item.substr(open + 1, item.size() - open - 2);
            for (std::string_view param : SplitTopLevel(inside).value_or(std::vector<std::string_view>{})) {
                // Blank parameters are skipped, so "S()" and "S(x=1,)" are accepted.
                if (!ok || Trim(param).empty()) continue;
                const auto eq = param.find('=');
                if (eq == std::string_view::npos) {
                    ok = false;
                    break;
                }
                named.parameters.emplace_back(Trim(param.substr(0, eq)), Trim(param.substr(eq + 1)));
            }
        }
        if (!ok) {
            if (problem) *problem = Str("malformed item '", item, "'");
            continue;
        }
        out.push_back(std::move(named));
    }
    return out;
}

}  // namespace engine
