# hemelkam-replay: either program on the headless backend from a key script. hk_replay_session is
# the script, the clock and the snapshots on the headless backend; hk_replay adds the command line
# and runs the programs, for the tests and benchmarks that run them in-process.
add_library(hk_replay_session STATIC ${HK}/tools/replay/snapshot.cpp ${HK}/tools/replay/session.cpp
            ${HK}/tools/replay/output_file.cpp)
target_link_libraries(hk_replay_session PUBLIC hk_headless hk_script)
hemelkam_warnings(hk_replay_session)

add_library(hk_replay STATIC ${HK}/tools/replay/replay_lib.cpp ${HK}/tools/replay/keys_file.cpp)
target_link_libraries(hk_replay PUBLIC hk_program hk_help hk_replay_session)
hemelkam_warnings(hk_replay)

add_executable(hemelkam-replay ${HK}/tools/replay/replay.cpp)
target_link_libraries(hemelkam-replay PRIVATE hk_replay)
hemelkam_warnings(hemelkam-replay)
