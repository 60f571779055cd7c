#pragma once
// The names of the ambience's types, for headers in other folders that only point at them (a
// `Ref<T>` or `T*` field, a parameter). The full header comes in the .cpp that uses the type.
class BGSwapper;
class DestroyAfterTime;
class DroneWingSpin;
class GetCameraReference;
class ImageOner;
class ObjectOffOnEnable;
class OffObject;
class RotateAlways;
class ScrollMaterial;
class SkyboxChanger;
class SkyboxRotator;

namespace MistvaleSystem {
class DayNightManager;
}

namespace PedestrianSystem {
class Pedestrian;
class PedestrianSpawner;
class PedestrianSystemManager;
class Waypoint;
}  // namespace PedestrianSystem
