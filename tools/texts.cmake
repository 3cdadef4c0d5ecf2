# The constellation texts: texts/constellations_*.txt and the English texts/en/constellations_*.txt
# (UTF-8, one file per fill step and language) become one
# generated fill function each, handing code page 437 records to the text store. A fault in a
# text file (a character outside the code page, a line too long, a wrong header or record count)
# stops the build with the file and line.
add_executable(hk-textconv ${HK}/tools/textconv.cpp ${HK}/platform/cp437.cpp)
target_include_directories(hk-textconv PRIVATE ${HK})
hemelkam_warnings(hk-textconv)

set(HK_TEXT_FILL_SOURCES)
foreach(step 01_15 16_30 31_60 61_89)
  string(SUBSTRING ${step} 0 2 first)
  string(SUBSTRING ${step} 3 2 last)
  set(input ${HK}/texts/constellations_${step}.txt)
  set(output ${HK_GENERATED}/text_fill_${step}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND hk-textconv ${first} ${last} fill_texts_${step} ${input} ${output}
    DEPENDS hk-textconv ${input}
    COMMENT "Constellation texts ${first} to ${last}"
    VERBATIM)
  list(APPEND HK_TEXT_FILL_SOURCES ${output})
  set(input ${HK}/texts/en/constellations_${step}.txt)
  set(output ${HK_GENERATED}/text_fill_en_${step}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND hk-textconv --lang en ${first} ${last} fill_texts_en_${step} ${input} ${output}
    DEPENDS hk-textconv ${input}
    COMMENT "Constellation texts ${first} to ${last} in English"
    VERBATIM)
  list(APPEND HK_TEXT_FILL_SOURCES ${output})
endforeach()
target_sources(hk_program PRIVATE ${HK_TEXT_FILL_SOURCES})

# The text catalogues, one per language (texts/catalogue.nl.txt and texts/catalogue.en.txt): the
# keys as an enumeration and the texts of both languages as code page 437. A key missing in
# either language, or a fault in a text, stops the build with the file and line.
file(MAKE_DIRECTORY ${HK_GENERATED}/texts)
set(HK_CATALOGUE_KEYS ${HK_GENERATED}/texts/catalogue_keys.h)
set(HK_CATALOGUE_DATA ${HK_GENERATED}/texts/catalogue_data.cpp)
# The browser's texts of both languages, for the pages (web/page.js reads them).
set(HK_PAGE_TEXTS ${HK_GENERATED}/texts/page_texts.js)
add_custom_command(
  OUTPUT ${HK_CATALOGUE_KEYS} ${HK_CATALOGUE_DATA} ${HK_PAGE_TEXTS}
  COMMAND hk-textconv --catalogue ${HK}/texts/catalogue.nl.txt ${HK}/texts/catalogue.en.txt
          ${HK_CATALOGUE_KEYS} ${HK_CATALOGUE_DATA} ${HK_PAGE_TEXTS}
  DEPENDS hk-textconv ${HK}/texts/catalogue.nl.txt ${HK}/texts/catalogue.en.txt
  COMMENT "Text catalogues in Dutch and English"
  VERBATIM)
target_sources(hk_texts PRIVATE ${HK_CATALOGUE_KEYS} ${HK_CATALOGUE_DATA} ${HK_PAGE_TEXTS})
