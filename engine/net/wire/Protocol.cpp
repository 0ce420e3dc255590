/*
 * Turns session messages into bytes and back. Each Write has a Read that takes the same fields in
 * the same order and widths; the bytes carry no field names, so both sides have to change
 * together. Readers do not stop at a bad value: they mark the WireReader failed, later reads give
 * zeros, and the caller has to check Ok() before using what was filled in. Object state goes as
 * runs of changed words, and ApplyStateRuns checks them all before it touches its target. Messages
 * too long for one datagram are cut up by InParts.
 */
#include "engine/net/wire/Protocol.h"

#include <algorithm>

namespace engine::protocol {

void Begin(WireWriter& w, Msg kind) {
    w.U8(kVersion);
    w.U8(static_cast<std::uint8_t>(kind));
}

// The kind is set even when the version differs, and it is not checked against the enumerators, so
// a caller has to handle values that name no Msg.
bool ReadHeader(WireReader& r, Msg& kind) {
    const std::uint8_t version = r.U8();
    kind = static_cast<Msg>(r.U8());
    if (version != kVersion) r.Fail();
    return r.Ok();
}

std::vector<std::vector<std::uint8_t>> InParts(std::vector<std::uint8_t> message) {
    std::vector<std::vector<std::uint8_t>> out;
    if (message.size() <= kMaxMessageBytes) {
        out.push_back(std::move(message));
        return out;
    }
    // A message of 262145 bytes, one over the limit, becomes pieces of 262136 and 9 bytes. The
    // part header takes 3 bytes: version, kind and the last-piece flag.
    constexpr std::size_t kPiece = kMaxMessageBytes - 8;  // room for the part's own header
    const std::span<const std::uint8_t> whole(message);
    for (std::size_t at = 0; at < whole.size(); at += kPiece) {
        const auto piece = whole.subspan(at, std::min(kPiece, whole.size() - at));
        WireWriter w(piece.size() + 3);
        Begin(w, Msg::Part);
        w.Bool(at + piece.size() == whole.size());
        w.Bytes(piece);
        out.push_back(w.Take());
    }
    return out;
}

bool IsPrintableName(std::string_view name) {
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, the bytes of a UTF-8 sequence are negative and would compare below
        // 0x20; as unsigned they pass.
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    });
}

std::string CutName(std::string_view name) {
    std::string out;
    for (char c : name)
        if (IsPrintableName(std::string_view(&c, 1))) out += c;
    if (out.size() <= kMaxNameBytes) return out;
    // out[end] is the first byte to be dropped. If a three-byte character fills 127 to 129,
    // out[128] is a continuation byte, so end steps back to its lead byte at 127 and the whole
    // character goes, leaving 127 bytes.
    std::size_t end = kMaxNameBytes;
    while (end > 0 && (static_cast<unsigned char>(out[end]) & 0xC0) == 0x80) --end;  // a continuation byte
    out.resize(end);
    return out;
}

void WriteProperties(WireWriter& w, const SessionProperties& props) {
    // The count is one byte, so it is capped at 255, and the loop stops after as many entries to
    // keep the two in step.
    w.U8(static_cast<std::uint8_t>(std::min<std::size_t>(props.size(), 255)));
    std::size_t n = 0;
    for (const auto& [key, value] : props) {
        if (n++ == 255) break;
        w.String(key);
        // The tags 0, 1 and 2 for int, bool and string have to match the switch in ReadProperties.
        if (auto i = value.AsInt()) {
            w.U8(0);
            w.I32(*i);
        } else if (auto b = value.AsBool()) {
            w.U8(1);
            w.Bool(*b);
        } else {
            w.U8(2);
            w.String(*value.AsString());
        }
    }
}

void ReadProperties(WireReader& r, SessionProperties& props) {
    props.clear();
    const std::size_t n = r.U8();
    // A refused count keeps the loop from starting, so props stays empty. A failure further on
    // leaves the entries read so far.
    if (n > kMaxProperties) r.Fail();
    for (std::size_t i = 0; i < n && r.Ok(); ++i) {
        std::string key = r.String(kMaxPropertyBytes);
        switch (r.U8()) {
            case 0:
                props[key] = SessionProperty(r.I32());
                break;
            case 1:
                props[key] = SessionProperty(r.Bool());
                break;
            case 2:
                props[key] = SessionProperty(r.String(kMaxPropertyBytes));
                break;
            default:
                r.Fail();
        }
    }
}

void WriteSessionInfo(WireWriter& w, const SessionInfo& info) {
    w.String(info.name);
    w.String(info.region);
    w.String(info.lobby);
    w.U16(static_cast<std::uint16_t>(info.playerCount));
    w.U16(static_cast<std::uint16_t>(info.maxPlayers));
    w.Bool(info.isOpen);
    w.Bool(info.isVisible);
    WriteProperties(w, info.properties);
}

void ReadSessionInfo(WireReader& r, SessionInfo& info) {
    info.name = r.String(kMaxNameBytes);
    info.region = r.String(kMaxNameBytes);
    info.lobby = r.String(kMaxNameBytes);
    info.playerCount = r.U16();
    info.maxPlayers = r.U16();
    info.isOpen = r.Bool();
    info.isVisible = r.Bool();
    ReadProperties(r, info.properties);
}

void Write(WireWriter& w, const StartRequest& s) {
    w.U8(static_cast<std::uint8_t>(s.mode));
    w.String(s.name);
    w.String(s.lobby);
    w.Bool(s.hasGenerator);
    w.U16(s.playerCount);
    w.Bool(s.isOpen);
    w.Bool(s.isVisible);
    w.I32(s.sceneIndex);
    WriteProperties(w, s.properties);
}

void Read(WireReader& r, StartRequest& s) {
    const std::uint8_t mode = r.U8();
    if (mode > static_cast<std::uint8_t>(StartMode::CreateGenerated)) r.Fail();
    // On a refused mode this still stores the raw number, which may name no StartMode; only the
    // failed reader tells.
    s.mode = static_cast<StartMode>(mode);
    s.name = r.String(kMaxNameBytes);
    s.lobby = r.String(kMaxNameBytes);
    s.hasGenerator = r.Bool();
    s.playerCount = r.U16();
    s.isOpen = r.Bool();
    s.isVisible = r.Bool();
    s.sceneIndex = r.I32();
    ReadProperties(r, s.properties);
}

void WriteObject(WireWriter& w, const ObjectRecord& o, bool listed) {
    w.U32(o.id.Raw());
    w.U32(o.prefab);
    // `listed` itself is not sent. Both ends have to pass the same value, or the fields after the
    // prefab are read 5 bytes out of place.
    if (listed) {
        w.I32(o.stateAuthority.PlayerId());
        w.U8(o.keyframe);
    }
    w.I32(o.inputAuthority.PlayerId());
    w.U8(o.flags);
    for (int i = 0; i < 3; ++i) w.F32(o.position[i]);
    w.F32(o.rotation.x);
    w.F32(o.rotation.y);
    w.F32(o.rotation.z);
    w.F32(o.rotation.w);
    w.U16(static_cast<std::uint16_t>(o.words.size()));
    w.Words(o.words);
}

void ReadObject(WireReader& r, ObjectRecord& o, bool listed) {
    o.id = NetworkId::FromRaw(r.U32());
    o.prefab = r.U32();
    // An unlisted record carries neither field: the keyframe becomes 0, and stateAuthority keeps
    // what the caller had in it.
    o.keyframe = 0;
    if (listed) {
        o.stateAuthority = PlayerRef::FromId(r.I32());
        o.keyframe = r.U8();
    }
    o.inputAuthority = PlayerRef::FromId(r.I32());
    o.flags = r.U8();
    for (int i = 0; i < 3; ++i) o.position[i] = r.F32();
    o.rotation.x = r.F32();
    o.rotation.y = r.F32();
    o.rotation.z = r.F32();
    o.rotation.w = r.F32();
    const std::uint16_t n = r.U16();
    if (n > kMaxWords) r.Fail();
    r.Words(n, o.words);
    // Id 0 means no object, so a record with it is refused.
    if (!o.id.IsValid()) r.Fail();
}

void Write(WireWriter& w, const JoinedInfo& j) {
    WriteSessionInfo(w, j.session);
    w.I32(j.local.PlayerId());
    w.I32(j.master.PlayerId());
    w.U16(static_cast<std::uint16_t>(j.players.size()));
    for (PlayerRef p : j.players) w.I32(p.PlayerId());
    w.U32(j.tick);
    w.I32(j.sceneIndex);
    w.U32(j.sceneLoad);
}

void Read(WireReader& r, JoinedInfo& j) {
    ReadSessionInfo(r, j.session);
    j.local = PlayerRef::FromId(r.I32());
    j.master = PlayerRef::FromId(r.I32());
    const std::uint16_t n = r.U16();
    // A player takes 4 bytes, so with 12 bytes left a count above 3 cannot be true and is refused
    // before the list grows.
    if (n > r.Remaining() / 4) r.Fail();
    j.players.clear();
    for (std::uint16_t i = 0; i < n && r.Ok(); ++i) j.players.push_back(PlayerRef::FromId(r.I32()));
    j.tick = r.U32();
    j.sceneIndex = r.I32();
    j.sceneLoad = r.U32();
}

void Write(WireWriter& w, const SnapshotInfo& s) {
    w.U32(s.sceneLoad);
    w.U32(s.tick);
    w.U16(static_cast<std::uint16_t>(s.objects.size()));
    for (const auto& o : s.objects) WriteObject(w, o, true);
    w.U16(static_cast<std::uint16_t>(s.playerObjects.size()));
    for (const auto& [player, id] : s.playerObjects) {
        w.I32(player.PlayerId());
        w.U32(id.Raw());
    }
}

void Read(WireReader& r, SnapshotInfo& s) {
    s.sceneLoad = r.U32();
    s.tick = r.U32();
    const std::uint16_t n = r.U16();
    s.objects.clear();
    // Ok() ends the loop at the first bad record, whatever the count claims. That record stays in
    // the list, partly filled.
    for (std::uint16_t i = 0; i < n && r.Ok(); ++i) {
        s.objects.emplace_back();
        ReadObject(r, s.objects.back(), true);
    }
    const std::uint16_t m = r.U16();
    s.playerObjects.clear();
    for (std::uint16_t i = 0; i < m && r.Ok(); ++i) {
        // Read into a local first: the order in which function arguments are evaluated is not
        // fixed, and the player comes before the id on the wire.
        const PlayerRef p = PlayerRef::FromId(r.I32());
        s.playerObjects.emplace_back(p, NetworkId::FromRaw(r.U32()));
    }
}

void Write(WireWriter& w, const StateHeader& h) {
    w.Var(h.id.Raw());
    w.Var(h.tick);
    w.U8(h.keyframe);
}

void Read(WireReader& r, StateHeader& h) {
    h.id = NetworkId::FromRaw(r.Var());
    h.tick = r.Var();
    h.keyframe = r.U8();
}

// With base {5, 0, 0, 9} and current {5, 7, 8, 9} this writes count 1, offset 1, length 2, then 7
// and 8. One equal word is enough to end a run.
std::size_t WriteStateRuns(WireWriter& w, std::span<const std::uint32_t> current,
                           std::span<const std::uint32_t> base) {
    const std::size_t n = std::min(current.size(), base.size());
    // Calls `run` with each run's offset and length, in order.
    auto forEachRun = [&](auto&& run) {
        std::size_t count = 0;
        for (std::size_t i = 0; i < n;) {
            if (current[i] == base[i]) {
                ++i;
                continue;
            }
            std::size_t end = i + 1;
            while (end < n && current[end] != base[end]) ++end;
            run(i, end - i);
            ++count;
            i = end;
        }
        return count;
    };
    // The count goes in front of the runs: counted first, in a pass that writes nothing.
    const std::size_t count = forEachRun([](std::size_t, std::size_t) {});
    w.Var(static_cast<std::uint32_t>(count));
    // This pass walks the same unchanged spans, so it finds exactly the number of runs just
    // written.
    forEachRun([&](std::size_t at, std::size_t length) {
        w.Var(static_cast<std::uint32_t>(at));
        w.Var(static_cast<std::uint32_t>(length));
        w.Words(current.subspan(at, length));
    });
    return count;
}

void WriteWholeState(WireWriter& w, std::span<const std::uint32_t> current) {
    // An empty state is written as no runs, because SkipStateRuns refuses a run of length 0.
    if (current.empty()) return w.Var(0);
    w.Var(1);
    w.Var(0);
    w.Var(static_cast<std::uint32_t>(current.size()));
    w.Words(current);
}

bool SkipStateRuns(WireReader& r, std::size_t words) {
    const std::uint32_t runs = r.Var();
    for (std::uint32_t k = 0; k < runs && r.Ok(); ++k) {
        const std::size_t offset = r.Var();
        const std::size_t count = r.Var();
        // The offset is tested first so that words - offset cannot wrap. For 10 words, offset 8
        // with count 3 fails, as only 2 are left.
        if (count == 0 || offset > words || count > words - offset) r.Fail();
        r.Skip(count * 4);
    }
    return r.Ok();
}

bool ApplyStateRuns(WireReader& r, std::span<std::uint32_t> target) {
    // Check every run first, so a bad message changes nothing.
    WireReader check = r;
    // Only the copy has failed at this point, so r has to be failed as well for its later reads to
    // stop.
    if (!SkipStateRuns(check, target.size())) {
        r.Fail();
        return false;
    }
    const std::uint32_t runs = r.Var();
    // No check is needed here, since the same bytes just passed on the copy. Where runs overlap,
    // the later one wins.
    for (std::uint32_t k = 0; k < runs; ++k) {
        const std::size_t offset = r.Var();
        const std::size_t count = r.Var();
        r.Words(target.subspan(offset, count));
    }
    return r.Ok();
}

std::vector<std::uint8_t> Forward(Msg kind, PlayerRef source, std::span<const std::uint8_t> body) {
    // Two header bytes and four for the source player go in front of the body.
    WireWriter w(body.size() + 6);
    Begin(w, kind);
    w.I32(source.PlayerId());
    w.Bytes(body);
    return w.Take();
}

}  // namespace engine::protocol
