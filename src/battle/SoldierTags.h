// The tags and object names that soldiers, gates and obstacles test or look up.
#pragma once

namespace tags {

inline constexpr const char* kPlayer = "PlayerChara";
inline constexpr const char* kEnemy = "EnemyChara";
inline constexpr const char* kBoss = "EnemyCharaBoss";
inline constexpr const char* kObj = "Obj";
inline constexpr const char* kShuriken = "Shuriken";
inline constexpr const char* kPlayerEffects = "WoodPoolManager";
inline constexpr const char* kEnemyEffects = "DieSFXPoolManager";

}  // namespace tags
