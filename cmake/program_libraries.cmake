# The libraries of both programs without their entry points, the same in the native and in the
# browser build: the astronomy engine (with the standard routines, the target HK_ERFA_TARGET names),
# the language and text catalogues, the planetarium (start-up, loop, sky, fields, shared records,
# texts), the help viewer and the key-script language
# with its clock (script/). The including build has defined hk_platform, hemelkam_warnings and HK.
file(GLOB HK_ASTRO_SOURCES CONFIGURE_DEPENDS ${HK}/astro/*.cpp)
add_library(hk_astro STATIC ${HK_ASTRO_SOURCES})
target_include_directories(hk_astro PUBLIC ${HK})
target_link_libraries(hk_astro PUBLIC ${HK_ERFA_TARGET})
hemelkam_warnings(hk_astro)

# The language of the run and the text catalogues of both languages, shared by both programs.
set(HK_TEXTS_SOURCES ${HK}/texts/language.cpp ${HK}/texts/catalogue.cpp)
add_library(hk_texts STATIC ${HK_TEXTS_SOURCES})
target_link_libraries(hk_texts PUBLIC hk_platform)
hemelkam_warnings(hk_texts)

file(GLOB HK_PROGRAM_SOURCES CONFIGURE_DEPENDS ${HK}/main/*.cpp ${HK}/sky/*.cpp ${HK}/fields/*.cpp
     ${HK}/shared/*.cpp ${HK}/texts/*.cpp)
list(REMOVE_ITEM HK_PROGRAM_SOURCES ${HK}/main/main.cpp ${HK_TEXTS_SOURCES})
add_library(hk_program STATIC ${HK_PROGRAM_SOURCES})
target_link_libraries(hk_program PUBLIC hk_astro hk_platform hk_texts)
target_compile_definitions(hk_program PRIVATE HEMELKAM_VERSION="${PROJECT_VERSION}")
hemelkam_warnings(hk_program)

file(GLOB HK_HELP_SOURCES CONFIGURE_DEPENDS ${HK}/helpview/*.cpp)
list(REMOVE_ITEM HK_HELP_SOURCES ${HK}/helpview/main.cpp)
add_library(hk_help STATIC ${HK_HELP_SOURCES})
target_link_libraries(hk_help PUBLIC hk_platform hk_texts)
target_compile_definitions(hk_help PRIVATE HEMELKAM_VERSION="${PROJECT_VERSION}")
hemelkam_warnings(hk_help)

# The key-script language and the scripted clock with its calendar: the replay tool's scripts, the
# web page's links and key bar.
file(GLOB HK_SCRIPT_SOURCES CONFIGURE_DEPENDS ${HK}/script/*.cpp)
add_library(hk_script STATIC ${HK_SCRIPT_SOURCES})
target_link_libraries(hk_script PUBLIC hk_platform hk_texts)
hemelkam_warnings(hk_script)
