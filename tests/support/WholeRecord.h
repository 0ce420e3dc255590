#pragma once
// A preferences record whose parts must agree, for the tests that save while others read or kill: a
// reader that sees a cut file, an empty one or a mix of two saves can tell.
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/FilePreferencesStore.h"

namespace whole_record {

// 1 to 60,000 bytes, so that a torn write shows.
inline std::string Payload(int writer, int count) {
    return std::string(1 + (count * 7919 + writer * 104729) % 60000, static_cast<char>('a' + writer % 26));
}

inline void Fill(engine::PreferencesStore& store, int writer, int count) {
    store.SetInt("writer", writer);
    store.SetInt("count", count);
    store.SetString("payload", Payload(writer, count));
}

// Empty when the text is one whole record as Fill writes it, else what is wrong with it.
inline std::string Check(const std::string& text) {
    std::string reason;
    const auto entries = engine::FilePreferencesStore::ParseText(text, reason);
    if (!entries) return engine::Str("not a whole record (", reason, ") in ", text.size(), " bytes");
    const auto writer = entries->find("writer"), count = entries->find("count"),
               payload = entries->find("payload");
    if (writer == entries->end() || count == entries->end() || payload == entries->end())
        return "a record without its parts";
    const int* w = std::get_if<int>(&writer->second);
    const int* c = std::get_if<int>(&count->second);
    const std::string* p = std::get_if<std::string>(&payload->second);
    if (!w || !c || !p || *p != Payload(*w, *c)) return "a payload that belongs to another save";
    return {};
}

}  // namespace whole_record
