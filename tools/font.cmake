# The 8 x 8 code page 437 font: hk-fontconv turns the readable source platform/font8x8.txt into the
# table pc::font_8x8 at build time; a malformed source stops the build at the offending line.
add_executable(hk-fontconv ${HK}/tools/fontconv.cpp)
hemelkam_warnings(hk-fontconv)

add_custom_command(
  OUTPUT ${HK_GENERATED}/font_table.cpp
  COMMAND hk-fontconv ${HK}/platform/font8x8.txt ${HK_GENERATED}/font_table.cpp
  DEPENDS hk-fontconv ${HK}/platform/font8x8.txt
  COMMENT "Generating the 8 x 8 font table from platform/font8x8.txt"
  VERBATIM)
target_sources(hk_platform PRIVATE ${HK_GENERATED}/font_table.cpp)
