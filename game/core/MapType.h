/*
 * Integer-valued map choices, which EntryPoint::GetSceneByMap turns into a scene.
 */
#pragma once
enum class MapType { Town = 0, Farm = 1, Saloon = 2, Western = 3 };
