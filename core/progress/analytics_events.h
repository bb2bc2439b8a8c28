// Names of the play-progress analytics events. They carry no parameters; a
// level index travels as a decimal suffix ("VOXA5_GP_CarT_" + "0").
#pragma once

namespace game::events {

inline constexpr const char* MainMenu = "VOXA5_MM";
inline constexpr const char* PickCarParking = "VOXA5_CarP_Mode";
inline constexpr const char* PickBikeParking = "VOXA5_BikeP_Mode";
inline constexpr const char* PickCarTransport = "VOXA5_CarT_Mode";
inline constexpr const char* PickBikeTransport = "VOXA5_BikeT_Mode";
inline constexpr const char* PlayCarParking = "VOXA5_GP_CarP_";
inline constexpr const char* PlayBikeParking = "VOXA5_GP_BikeP_";
inline constexpr const char* PlayCarTransport = "VOXA5_GP_CarT_";
inline constexpr const char* PlayBikeTransport = "VOXA5_GP_BikeT_";
inline constexpr const char* CompleteCarParking = "VOXA5_LC_CarP_";
inline constexpr const char* CompleteBikeParking = "VOXA5_LC_BikeP_";
inline constexpr const char* CompleteCarTransport = "VOXA5_LC_CarT_";
inline constexpr const char* CompleteBikeTransport = "VOXA5_LC_BikeT_";

}  // namespace game::events
