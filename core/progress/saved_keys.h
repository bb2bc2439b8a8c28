// Every key of the key-value store that the game reads or writes, the mode
// strings and the level counts. A progress key holds the 0-based index of the
// highest unlocked level of its mode.
#pragma once

#include <string>

namespace game::keys {

inline constexpr const char* Mode = "Mode";
inline constexpr const char* CurrLevelIndex = "CurrLevelIndex";
inline constexpr const char* CurrLevelIndexBike = "CurrLevelIndexBike";
inline constexpr const char* ParkingLevelIndex = "ParkingLevelIndex";
inline constexpr const char* ParkingLevelIndexBike = "ParkingLevelIndexBike";
inline constexpr const char* PlayerScore = "PlayerScore";
inline constexpr const char* PlayerScoreUI = "PlayerScoreUI";
inline constexpr const char* Cash = "Cash";
inline constexpr const char* GameCurrency = "GameCurrency";
inline constexpr const char* earing = "earing";
inline constexpr const char* PLAYERIndex = "PLAYERIndex";
inline constexpr const char* welcomereward = "welcomereward";
inline constexpr const char* SecondMode = "SecondMode";
inline constexpr const char* ThirdMode = "ThirdMode";
inline constexpr const char* LockAdd = "LockAdd";
inline constexpr const char* BNum = "BNum";
inline constexpr const char* FLAG = "FLAG";
inline constexpr const char* Success = "Success";
inline constexpr const char* RATEUS = "RATEUS";
inline constexpr const char* RateSeen = "RateSeen";
inline constexpr const char* Rated = "Rated";
inline constexpr const char* rateUs = "rateUs";
inline constexpr const char* CurrentLevel = "CurrentLevel";
inline constexpr const char* LevelLock = "LevelLock";
inline constexpr const char* InventoryStoredToLoad = "InventoryStoredToLoad";
inline constexpr const char* SCENELOAD = "SCENELOAD";
inline constexpr const char* Skip_Button = "Skip_Button";
inline constexpr const char* GDPRConsentAd = "GDPRConsentAd";

// "PLAYER" followed by the vehicle index in decimal: 1 = owned (vehicle 0 has no key).
inline std::string PLAYER(int vehicleIndex) { return "PLAYER" + std::to_string(vehicleIndex); }
// "unlockmenuthing0" .. "unlockmenuthing5".
inline std::string unlockmenuthing(int item) { return "unlockmenuthing" + std::to_string(item); }

}  // namespace game::keys

namespace game::modes {

inline constexpr const char* CarParking = "CarP_Mode_";
inline constexpr const char* CarTransport = "CarT_Mode_";
inline constexpr const char* BikeParking = "BikeP_Mode_";
inline constexpr const char* BikeTransport = "BikeT_Mode_";

// Transport modes have 20 levels, 0..19; after the last, next level jumps to a random 0..17.
inline constexpr int kTransportLevels = 20;
inline constexpr int kTransportLastLevel = 19;
inline constexpr int kTransportRandomNextMax = 17;

}  // namespace game::modes
