# hk-make-cio-anchors: writes astro/cio_anchors.h (committed; run by hand after a change of the CIO
# locator's integration or of its table's steps).
add_executable(hk-make-cio-anchors EXCLUDE_FROM_ALL ${HK}/tools/make_cio_anchors.cpp)
target_link_libraries(hk-make-cio-anchors PRIVATE hk_astro)
hemelkam_warnings(hk-make-cio-anchors)
