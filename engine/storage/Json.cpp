/*
 * Reads JSON text into a Json tree and writes a tree back as compact text in which integers and
 * finite floats stay distinguishable. ParseJson feeds nlohmann's parser events to a
 * DocumentBuilder, which hangs each value in the tree as it arrives; DumpJson walks the tree
 * recursively through Append. JsonInt and JsonFloat then narrow a number to the smaller type, or
 * give nullopt when it does not fit.
 */
#include "engine/storage/Json.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// nlohmann hands a floating number over as its nearest double, which names the wrong float when that
// double is exactly a midpoint between two floats (7.038531e-26 is one); the text settles it.
double FaithfulToFloat(double value, const std::string& text) {
    float named = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), named);
    if (ec == std::errc() && std::isfinite(named) && static_cast<float>(value) != named) {
        // One double's step towards the named float is enough: the value leaves the midpoint, so a
        // later cast to float rounds to the float the text names, while the double moves by the
        // least possible amount.
        return std::nextafter(value, static_cast<double>(named));
    }
    return value;
}

// Builds the document from nlohmann's event parser, which (unlike its own builder) sees number texts.
class DocumentBuilder final : public nlohmann::json_sax<Json> {
public:
    explicit DocumentBuilder(Json& root) : root_(root) {}

    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(number_integer_t value) override { return Add(value); }
    bool number_unsigned(number_unsigned_t value) override { return Add(value); }
    bool number_float(number_float_t value, const string_t& text) override {
        return Add(FaithfulToFloat(value, text));
    }
    bool string(string_t& value) override { return Add(std::move(value)); }
    bool binary(binary_t&) override { return false; }  // JSON text has no binary values
    bool start_object(std::size_t) override {
        open_.push_back(Place(Json::object()));
        return true;
    }
    bool key(string_t& key) override {
        // operator[] creates the member as null, or finds it again for a repeated key, so
        // {"a":1,"a":2} ends with a as 2. The value's event comes right after its key, which is
        // why one pointer serves every nesting depth.
        member_ = &(*open_.back())[key];
        return true;
    }
    bool end_object() override {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        open_.push_back(Place(Json::array()));
        return true;
    }
    bool end_array() override {
        open_.pop_back();
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const Json::exception&) override {
        errorPosition_ = position;
        return false;
    }

    std::size_t ErrorPosition() const { return errorPosition_; }

private:
    // Only the innermost open container grows, so the pointers to the outer ones stay valid.
    Json* Place(Json&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& parent = *open_.back();
        if (parent.is_array()) {
            // Growing the array may move its elements, but earlier child containers have been
            // popped by now: in [[1],[2]] the pointer to [1] is gone before [2] is added.
            parent.push_back(std::move(value));
            return &parent.back();
        }
        *member_ = std::move(value);
        return member_;
    }
    bool Add(Json value) {
        Place(std::move(value));
        return true;
    }

    Json& root_;
    std::vector<Json*> open_;
    Json* member_ = nullptr;
    std::size_t errorPosition_ = 0;
};

void AppendString(const std::string& text, std::string& out) {
    const Json value(text);
    try {
        out += value.dump();
    } catch (const Json::type_error&) {
        Log::Warning("JSON: a string with invalid UTF-8 is written with U+FFFD in place of the bad bytes");
        // The strict dump threw before anything was appended to out, so this second try does not
        // follow half a string.
        out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

void AppendFloating(double value, std::string& out) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[64];
    const float narrow = static_cast<float>(value);
    const bool isFloat =
        std::fabs(value) <= std::numeric_limits<float>::max() && static_cast<double>(narrow) == value;
    // A value that a float holds exactly is printed with float digits: 0.4f is 0.4000000059604645
    // as a double, yet comes out as 0.4.
    const auto result = isFloat ? std::to_chars(buffer, buffer + sizeof buffer, narrow)
                                : std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view text(buffer, result.ptr - buffer);
    out += text;
    // to_chars prints 3.0 as 3, which would read back as an integer; 1e+20 already has its mark.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void Append(const Json& value, std::string& out) {
    switch (value.type()) {
        case Json::value_t::object: {
            out += '{';
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (it != value.begin()) out += ',';
                AppendString(it.key(), out);
                out += ':';
                Append(it.value(), out);
            }
            out += '}';
            return;
        }
        case Json::value_t::array: {
            out += '[';
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (it != value.begin()) out += ',';
                Append(*it, out);
            }
            out += ']';
            return;
        }
        case Json::value_t::string:
            AppendString(value.get_ref<const std::string&>(), out);
            return;
        case Json::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            return;
        case Json::value_t::number_integer:
            out += std::to_string(value.get<std::int64_t>());
            return;
        case Json::value_t::number_unsigned:
            // Read as unsigned, since a number above the int64 range would come out negative
            // through the case before.
            out += std::to_string(value.get<std::uint64_t>());
            return;
        case Json::value_t::number_float:
            AppendFloating(value.get<double>(), out);
            return;
        case Json::value_t::null:
        case Json::value_t::binary:
        case Json::value_t::discarded:
            out += "null";
            return;
    }
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    auto fail = [&](std::string reason) -> std::optional<Json> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    if (text.empty()) return fail("the text is empty");
    Json root;
    DocumentBuilder builder(root);
    try {
        // False means the parser or a handler stopped early; text left over after the document
        // counts as an error too.
        if (!Json::sax_parse(text.data(), text.data() + text.size(), &builder)) {
            return fail(Str("not valid JSON or UTF-8 near byte ", builder.ErrorPosition()));
        }
    } catch (const std::exception& e) {
        return fail(Str("not read: ", e.what()));
    }
    return root;
}

std::string DumpJson(const Json& value) {
    std::string out;
    Append(value, out);
    return out;
}

std::optional<int> JsonInt(const Json& value) {
    // Tested first because is_number_integer also holds for unsigned numbers: 18446744073709551615
    // read as int64 would be -1 and pass the range check.
    if (value.is_number_unsigned()) {
        const std::uint64_t number = value.get<std::uint64_t>();
        if (std::in_range<int>(number)) return static_cast<int>(number);
    } else if (value.is_number_integer()) {
        const std::int64_t number = value.get<std::int64_t>();
        if (std::in_range<int>(number)) return static_cast<int>(number);
    } else if (value.is_number_float()) {
        const double number = value.get<double>();
        // 3.0 gives 3 and 3.5 gives nothing. NaN fails the first comparison and infinity the
        // range, so the cast below only sees values an int can hold.
        if (std::trunc(number) == number && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    }
    return std::nullopt;
}

std::optional<float> JsonFloat(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    // Integers are accepted and may round: 16777217 becomes 16777216. 1e39 becomes infinity and is
    // refused.
    const float number = static_cast<float>(value.get<double>());
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

}  // namespace engine
