# The longest data base path that any program takes (4000 bytes): New makes
# it, Open opens it, and a program started on it opens and uses it; one byte
# more is refused by New and by Open before anything is made or written.
vek_prepare()
if(NOT DEMO)
  message(STATUS "longpath: no program on the application base is built")
  return()
endif()

# Folders of 200 characters down to a path of exactly 4000 bytes.
set(folder ${DATA})
string(LENGTH "${folder}/LONG.VEK" length)
while(length LESS 3800)
  string(REPEAT "f" 199 part)
  string(APPEND folder "/${part}")
  string(LENGTH "${folder}/LONG.VEK" length)
endwhile()
math(EXPR last "4000 - ${length} - 1")
string(REPEAT "g" ${last} part)
string(APPEND folder "/${part}")
file(MAKE_DIRECTORY ${folder})
set(longest ${folder}/LONG.VEK)
set(tooLong ${folder}/LONGX.VEK)
string(LENGTH "${longest}" length)
if(NOT length EQUAL 4000)
  vek_fail("the path is ${length} bytes long")
endif()

# The program the shell starts: the demo program on the data base it is
# given, playing its part of the script (it restarts the shell as it ends,
# which is only written to the transcript).
file(COPY_FILE ${DEMO} ${WORK}/bin/regista)
file(CHMOD ${WORK}/bin/regista PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

vek_run(longest FOLLOW
  SCRIPT "
menu 100
file ${tooLong}
expect \"Can't create \\\"${tooLong}\\\"\\nThe name is longer than 4000 bytes.\"
menu 100
file ${longest}
menu 101
file ${tooLong}
expect \"Can't open \\\"${tooLong}\\\"\\nThe name is longer than 4000 bytes.\"
menu 101
file ${longest}
menu 200
program regista
menu 101
expect \"open, marked in use\"
menu 102
"
  TRANSCRIPT "
title \"VEK []\"
file \"Create New VEK Data Base\" \"*.VEK\"
message \"\" \"Can't create \\\"${tooLong}\\\"\\nThe name is longer than 4000 bytes.\"
file \"Create New VEK Data Base\" \"*.VEK\"
title \"VEK [${longest}]\"
file \"Open VEK Data Base\" \"*.VEK\"
message \"\" \"Can't open \\\"${tooLong}\\\"\\nThe name is longer than 4000 bytes.\"
file \"Open VEK Data Base\" \"*.VEK\"
title \"VEK [${longest}]\"
start @BIN@/regista ${longest} MasterData
message \"Demo\" \"open, marked in use\"
start @BIN@/vek *
exit regista 0
")
if(EXISTS ${tooLong})
  vek_fail("New made the file of a name that is too long")
endif()
vek_expect_setting(VEKDataBase "${longest}")
# The backup of the start.
vek_dbtool(names ${folder}/LONG.bak)
# The started program has ended, and left the data base closed.
file(READ ${longest} marker OFFSET 50 LIMIT 4 HEX)
if(NOT marker STREQUAL "00000000")
  vek_fail("the started program left the data base marked in use")
endif()
vek_dbtool(names ${longest})
