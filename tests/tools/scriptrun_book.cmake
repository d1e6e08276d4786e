# scriptrun --book runs a script over a dictionary that bookmake made with
# spelling blocks, opened as the reader opens it: sql_execute walks a
# look-up query's record set, also over a table named by the address of
# another book beside it; OpenDatabase makes, saves and opens again an
# object database in the reader's database folder, and a missing database
# file answers 13. indexquery runs a query over that other book's address
# and --spell gives the closest keys of a misspelt word. audiodecode
# decodes an Ogg file the reader opens and refuses one the reader would not
# open as audio.
#
#   cmake -DBOOKMAKE=<bookmake> -DSCRIPTRUN=<scriptrun> -DINDEXQUERY=<indexquery>
#         -DAUDIODECODE=<audiodecode> -DWORK=<folder> -P scriptrun_book.cmake
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/words.txt" "ant\tan insect\ncab\ta taxi\ncat\ta pet\ndog\ta friend\n")
file(WRITE "${WORK}/in.html" "<p>Words</p>\n")
execute_process(COMMAND "${BOOKMAKE}" --dictionary "${WORK}/words.txt" --spelling "${WORK}/in.html"
                        "${WORK}/dict.corv" RESULT_VARIABLE made OUTPUT_QUIET ERROR_QUIET)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "bookmake failed: ${made}")
endif()
file(WRITE "${WORK}/others.txt" "bee\ta bug\nbull\tan ox\n")
execute_process(COMMAND "${BOOKMAKE}" --dictionary "${WORK}/others.txt" "${WORK}/in.html" "${WORK}/other.corv"
                RESULT_VARIABLE made OUTPUT_QUIET ERROR_QUIET)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "bookmake failed: ${made}")
endif()
file(WRITE "${WORK}/walk.js" [=[
var rs = sql_execute("select * from words where orth like 'c%'");
while (!rs.EOF) { Response.Write(rs.orth + " "); rs.MoveNext(); }
rs = sql_execute("select * from 'other.corv' as o where o like 'b%'");
while (!rs.EOF) { Response.Write(rs.orth + " "); rs.MoveNext(); }
var db = OpenDatabase("oeb:database?name=notes");
db.CreateTable("notes"); db.AddField("notes", "n", TYPE_UINT);
var t = db.OpenTable("notes"); t.AddNew(); t.n = 42; t = null;
Response.Write(db.Save() + "|");
Response.Write(OpenDatabase("oeb:database?name=notes").OpenTable("notes").n);
]=])
execute_process(COMMAND "${SCRIPTRUN}" --book "${WORK}/dict.corv" "${WORK}/walk.js" RESULT_VARIABLE ran
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT ran EQUAL 0 OR NOT out STREQUAL "cab cat bee bull |42")
  message(FATAL_ERROR "scriptrun --book gave '${out}' (exit ${ran}): ${err}")
endif()
if(NOT EXISTS "${WORK}/eBooks/database/notes.ebase")
  message(FATAL_ERROR "the database was not saved in the reader's database folder")
endif()
file(WRITE "${WORK}/missing.js" "OpenDatabase('\\\\eBooks\\\\none.ebase');\n")
execute_process(COMMAND "${SCRIPTRUN}" --book "${WORK}/dict.corv" "${WORK}/missing.js" RESULT_VARIABLE ran
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT ran EQUAL 1 OR NOT err MATCHES "13")
  message(FATAL_ERROR "a missing database gave exit ${ran}: ${err}")
endif()
if(EXISTS "${WORK}/eBooks/none.ebase")
  message(FATAL_ERROR "a missing database was made")
endif()
execute_process(COMMAND "${INDEXQUERY}" "${WORK}/dict.corv" "select * from 'other.corv' as o where o like 'bu%'"
                RESULT_VARIABLE looked OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT looked EQUAL 0 OR NOT out STREQUAL "bull\n")
  message(FATAL_ERROR "indexquery over another book's address gave '${out}' (exit ${looked}): ${err}")
endif()
execute_process(COMMAND "${INDEXQUERY}" "${WORK}/dict.corv" --spell cta RESULT_VARIABLE looked OUTPUT_VARIABLE out)
if(NOT looked EQUAL 0 OR NOT out STREQUAL "cat 300\nanswer 0\n")
  message(FATAL_ERROR "indexquery --spell gave '${out}' (exit ${looked})")
endif()

# audiodecode: an Ogg file made by sox and oggenc decodes to its PCM; the
# same bytes under a name the reader does not open as audio are refused.
execute_process(COMMAND sox -R -n -r 8000 -c 1 -b 16 -e signed-integer -t wav "${WORK}/tone.wav" synth 0.2 sine 440
                RESULT_VARIABLE made ERROR_QUIET)
if(made EQUAL 0)
  execute_process(COMMAND oggenc -Q -o "${WORK}/tone.ogg" "${WORK}/tone.wav" RESULT_VARIABLE made)
endif()
if(NOT made EQUAL 0)
  message(FATAL_ERROR "sox and oggenc could not make the Ogg file (${made})")
endif()
execute_process(COMMAND "${AUDIODECODE}" "${WORK}/tone.ogg" -o "${WORK}/tone.raw" RESULT_VARIABLE decoded
                ERROR_VARIABLE err)
file(SIZE "${WORK}/tone.raw" size)
if(NOT decoded EQUAL 0 OR NOT size EQUAL 3200)
  message(FATAL_ERROR "audiodecode gave ${size} bytes (exit ${decoded}): ${err}")
endif()
file(COPY_FILE "${WORK}/tone.ogg" "${WORK}/tone.dat")
execute_process(COMMAND "${AUDIODECODE}" "${WORK}/tone.dat" -o "${WORK}/dat.raw" RESULT_VARIABLE decoded
                ERROR_VARIABLE err)
if(NOT decoded EQUAL 1)
  message(FATAL_ERROR "audiodecode decoded a file the reader does not open as audio (exit ${decoded})")
endif()
