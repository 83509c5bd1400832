#pragma once
// The fixed tag texts the game sorts contacts by, and the name of the layer terrain sits on.
namespace knockabout::tags {

inline constexpr const char* Weapon = "Weapon";
inline constexpr const char* Ground = "Ground";
inline constexpr const char* BodyPart = "BodyPart";
inline constexpr const char* Loose = "Loose";
/// The name of the player's body root: pick-ups and the exit door answer its body parts only.
inline constexpr const char* PlayerRoot = "Player";

/// Terrain and platforms are on this physics layer (downward rays look for it only).
inline constexpr const char* GroundLayer = "Default";

}  // namespace knockabout::tags
