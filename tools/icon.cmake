# hk-make-icon: draws install/hemelkam.png (committed; run by hand after a change of the drawing).
add_executable(hk-make-icon EXCLUDE_FROM_ALL ${HK}/tools/make_icon.cpp)
target_link_libraries(hk-make-icon PRIVATE hk_platform)
hemelkam_warnings(hk-make-icon)
