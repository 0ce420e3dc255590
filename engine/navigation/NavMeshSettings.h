#pragma once
// How a nav mesh is baked for one agent type. Lengths in metres, angles in degrees.
#include <string>

namespace engine {

struct NavMeshSettings {
    int agentTypeId = 0;
    std::string agentTypeName = "Humanoid";
    float agentRadius = 0.5f;    // the mesh keeps this far from walls and ledges
    float agentHeight = 2.0f;    // the clearance a walkable surface needs above it
    float agentMaxClimb = 0.4f;  // the highest step the agent walks up
    float agentMaxSlope = 45.0f;

    // Voxel size: smaller is finer and slower to bake.
    float cellSize = 0.15f;
    float cellHeight = 0.1f;
    // Regions smaller than this (square metres) are dropped; regions smaller than the merge size
    // are merged into their neighbours.
    float minRegionArea = 0.5f;
    float mergeRegionArea = 4.0f;
    float maxEdgeLength = 12.0f;
    float maxSimplificationError = 1.3f;  // in cells
    float detailSampleDistance = 6.0f;    // in cells; 0 turns detail height sampling off
    float detailSampleMaxError = 1.0f;    // in cells of height
};

}  // namespace engine
