# Tables that generators write into the build folder (never committed): the
# markup keyword tables with the character entity code points, written
# together by tools/gen_keyword_tables.py. The target below writes them before
# any library that compiles them; headers among them are found through
# TESSALYN_GENERATED_DIR, so `#include "layout/markup/keyword_ids.h"` works as
# for a source header. (resources/ makes its icon data the same way.)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(TESSALYN_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)

set(TESSALYN_GENERATED_FOUNDATION_SOURCES
    ${TESSALYN_GENERATED_DIR}/foundation/characters/char_entity_code_points.cpp)
set(TESSALYN_GENERATED_LAYOUT_SOURCES
    ${TESSALYN_GENERATED_DIR}/layout/markup/keyword_name_lists.cpp
    ${TESSALYN_GENERATED_DIR}/layout/markup/keyword_tag_property_table.cpp
    ${TESSALYN_GENERATED_DIR}/layout/markup/keyword_trie_data.cpp)
set(keyword_table_outputs
    ${TESSALYN_GENERATED_FOUNDATION_SOURCES}
    ${TESSALYN_GENERATED_LAYOUT_SOURCES}
    ${TESSALYN_GENERATED_DIR}/layout/markup/keyword_ids.h
    ${TESSALYN_GENERATED_DIR}/layout/markup/keyword_trie_data.h)
add_custom_command(
  OUTPUT ${keyword_table_outputs}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/gen_keyword_tables.py
          --out ${TESSALYN_GENERATED_DIR}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen_keyword_tables.py
  COMMENT "Writing the markup keyword tables"
  VERBATIM)
add_custom_target(tessalyn_keyword_tables DEPENDS ${keyword_table_outputs})

# The program's strings: resources/strings.txt yields both the string table
# (compiled by resources/) and the header of the texts' names,
# foundation/language/string_ids.h, which every floor from foundation up
# includes. foundation waits for them, so every library above does too.
set(TESSALYN_STRING_LIST ${PROJECT_SOURCE_DIR}/resources/strings.txt)
set(string_list_outputs
    ${TESSALYN_GENERATED_DIR}/foundation/language/string_ids.h
    ${TESSALYN_GENERATED_DIR}/resources/string_table_entries.inc)
add_custom_command(
  OUTPUT ${string_list_outputs}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/resources/strings_make.py ${TESSALYN_STRING_LIST}
          --out ${TESSALYN_GENERATED_DIR}
  DEPENDS ${PROJECT_SOURCE_DIR}/resources/strings_make.py ${TESSALYN_STRING_LIST}
  COMMENT "Writing the string table and the names of its texts"
  VERBATIM)
add_custom_target(tessalyn_string_list DEPENDS ${string_list_outputs})
