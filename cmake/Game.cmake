# lumorisle_game: every game folder, one class per header/source pair.
set(LUMORISLE_GAME_FOLDERS app board level screens widgets state store payments net services)
set(_game_sources)
foreach(folder IN LISTS LUMORISLE_GAME_FOLDERS)
  file(GLOB _folder_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND _game_sources ${_folder_sources})
endforeach()
add_library(lumorisle_game STATIC ${_game_sources})
target_include_directories(lumorisle_game PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(lumorisle_game PUBLIC engine platform pugixml::pugixml nlohmann_json::nlohmann_json
  OpenSSL::Crypto ZLIB::ZLIB spdlog::spdlog fmt::fmt)
lumorisle_warnings(lumorisle_game)
