# bookmake --dictionary writes each definition into the book's text, before
# the end of an HTML body (on a page of its own) or after a plain text, and gives each entry the
# place of its definition as tag 1: the anchor a record set of the words
# table answers points at that word's paragraph (or line) in the text that
# booktext reads back, also for words out of alphabetical order and for
# text that needs escaping.
#
#   cmake -DBOOKMAKE=<bookmake> -DBOOKTEXT=<booktext> -DSCRIPTRUN=<scriptrun> -DWORK=<folder>
#         -P bookmake_dictionary.cmake
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/words.txt" "cat\ta pet\nant\tan insect\ncab\ta <taxi> & more\n")
file(WRITE "${WORK}/walk.js" [=[
var rs = sql_execute("select * from words");
while (!rs.EOF) { Response.Write(rs.orth + " " + rs.anchor + "\n"); rs.MoveNext(); }
]=])

function(check_book input expected_text kind)
  execute_process(COMMAND "${BOOKMAKE}" --dictionary "${WORK}/words.txt" "${input}" "${WORK}/dict.corv"
                  RESULT_VARIABLE made OUTPUT_QUIET ERROR_QUIET)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "bookmake failed on the ${kind} book: ${made}")
  endif()
  execute_process(COMMAND "${BOOKTEXT}" "${WORK}/dict.corv" RESULT_VARIABLE read OUTPUT_VARIABLE text)
  if(NOT read EQUAL 0 OR NOT text STREQUAL expected_text)
    message(FATAL_ERROR "the ${kind} book's text is '${text}' (exit ${read})")
  endif()
  execute_process(COMMAND "${SCRIPTRUN}" --book "${WORK}/dict.corv" "${WORK}/walk.js" RESULT_VARIABLE ran
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT ran EQUAL 0)
    message(FATAL_ERROR "scriptrun failed on the ${kind} book (exit ${ran}): ${err}")
  endif()
  string(REPLACE "\n" ";" rows "${out}")
  set(seen 0)
  foreach(row IN LISTS rows)
    if(row STREQUAL "")
      continue()
    endif()
    if(NOT row MATCHES "^([a-z]+) ##-pos([0-9]+)-tableid")
      message(FATAL_ERROR "the ${kind} book's entry has no position: '${row}'")
    endif()
    set(word "${CMAKE_MATCH_1}")
    set(position "${CMAKE_MATCH_2}")
    string(SUBSTRING "${text}" ${position} -1 rest)
    if(kind STREQUAL "html")
      set(start "<p><b>${word}</b> ")
    else()
      set(start "${word} ")
    endif()
    string(FIND "${rest}" "${start}" at)
    if(NOT at EQUAL 0)
      message(FATAL_ERROR "the ${kind} book's position ${position} of '${word}' leads to '${rest}'")
    endif()
    math(EXPR seen "${seen} + 1")
  endforeach()
  if(NOT seen EQUAL 3)
    message(FATAL_ERROR "the ${kind} book lists ${seen} words: '${out}'")
  endif()
endfunction()

file(WRITE "${WORK}/in.html" "<html><body><p>Words</p></body></html>\n")
check_book("${WORK}/in.html"
           "<html><body><p>Words</p><qvr:pagebreak><p><b>cat</b> a pet</p><p><b>ant</b> an insect</p><p><b>cab</b> a &lt;taxi&gt; &amp; more</p></body></html>\n"
           html)
file(WRITE "${WORK}/in.txt" "Some words")
check_book("${WORK}/in.txt" "Some words\ncat a pet\nant an insect\ncab a <taxi> & more\n" text)
