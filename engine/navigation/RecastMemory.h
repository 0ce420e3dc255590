/*
 * Lets std::unique_ptr own Recast and Detour objects: Owned<T> pairs the pointer with Free, whose
 * overloads select the library's matching free function by pointer type.
 */
#pragma once
// Owning handles for Recast's and Detour's heap objects (navigation internals).
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <memory>

namespace engine::recast {

struct Free {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

// A type that Free has no overload for fails to compile where its handle is destroyed.
template <class T>
using Owned = std::unique_ptr<T, Free>;

}  // namespace engine::recast
