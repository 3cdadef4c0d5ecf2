# hemelkam-replay: either program on the headless backend from a key script. The library serves
# the tests and benchmarks that run the programs in-process.
add_library(hk_replay STATIC ${HK}/tools/replay_lib.cpp)
target_link_libraries(hk_replay PUBLIC hk_program hk_help hk_headless)
hemelkam_warnings(hk_replay)

add_executable(hemelkam-replay ${HK}/tools/replay.cpp)
target_link_libraries(hemelkam-replay PRIVATE hk_replay)
hemelkam_warnings(hemelkam-replay)
